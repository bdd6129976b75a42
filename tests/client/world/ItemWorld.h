#pragma once

#include <memory>
#include <string>

#include "EntityWorld.h"
#include "client/data/ClientRecipe.h"
#include "client/world/ParticleProfile.h"

// The entity world with items, recipes and a few more kinds: a box of 3
// slots (50) and a stall of 2 merchant slots (60), both near the player.
class ItemWorldFixture : public EntityWorldFixture {
 protected:
  void SetUp() override {
    EntityWorldFixture::SetUp();
    addItems(*_client);
    enterItemWorld(*_client);
  }

  static ClientItem &addItem(Client &c, const std::string &id, const std::string &name) {
    auto &items = W::gameData(c).items;
    auto it = items.emplace(id, ClientItem(c, id, name)).first;
    return it->second;
  }

  static void addItems(Client &c) {
    GameData &data = W::gameData(c);
    addItem(c, "wood", "Wood");
    addItem(c, "stone", "Stone");
    ClientItem &sword = addItem(c, "sword", "Iron Sword");
    sword._gearSlot = Item::WEAPON;
    sword._maxHealth = 100;
    ClientItem &cap = addItem(c, "cap", "Leather Cap");
    cap._gearSlot = Item::HEAD;
    ClientItem &ring = addItem(c, "ring", "Iron Ring");
    ring._gearSlot = Item::JEWELRY;
    ring._binding = Item::BIND_ON_PICKUP;

    ClientRecipe plank("plank");
    plank._name = "Plank";
    data.recipes.insert(plank);

    auto box = std::make_unique<ClientObjectType>("box");
    box->_name = "Small Box";
    box->_maxHealth = 10;
    box->_containerSlots = 3;
    data.addObjectType(std::move(box));
    auto stall = std::make_unique<ClientObjectType>("stall");
    stall->_name = "Market Stall";
    stall->_maxHealth = 10;
    stall->_merchantSlots = 2;
    stall->_containerSlots = 5;
    data.addObjectType(std::move(stall));

    if (ParticleProfile *floating = data.addParticleProfile("floatingText"))
      floating->addVariety("ember", 1, {-2, -2, 4, 4});
  }

  static void enterItemWorld(Client &c) {
    c.handleMessages(wire("<102|50|955|650|box><102|60|965|630|stall>"));
  }
};
