/*
 * Extends the entity world of the tests with items, a recipe, two object types and one placed
 * object of either type. The types go straight into the client's game data, while the objects
 * arrive as 102 frames through handleMessages, so addItems has to run before enterItemWorld. Both
 * fixtures do this after the SetUp of their base class, which prepares the client they add to.
 */
#pragma once

#include <memory>
#include <string>

#include "EntityWorld.h"
#include "client/data/ClientRecipe.h"
#include "client/world/ParticleProfile.h"

// Items, a recipe and two more kinds for the entity world: a box of 3
// slots (50) and a stall of 2 merchant slots and 5 container slots (603),
// both near the player.
namespace itemworld {
// emplace keeps an entry that already exists, so a repeated id returns the first item under its
// first name. The reference lets the caller set gear slot, health or binding on the stored item
// itself.
inline ClientItem &addItem(Client &c, const std::string &id, const std::string &name) {
  auto &items = WorldTestAccess::gameData(c).items;
  return items.emplace(id, ClientItem(c, id, name)).first->second;
}

inline void addItems(Client &c) {
  GameData &data = WorldTestAccess::gameData(c);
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

inline void enterItemWorld(Client &c) {
  c.handleMessages(wire("<102|50|955|650|box><102|603|965|630|stall>"));
}
}  // namespace itemworld

class ItemWorldFixture : public EntityWorldFixture {
 protected:
  void SetUp() override {
    EntityWorldFixture::SetUp();
    itemworld::addItems(*_client);
    itemworld::enterItemWorld(*_client);
  }
};

class ConnectedItemWorldFixture : public ConnectedWorldFixture {
 protected:
  void SetUp() override {
    ConnectedWorldFixture::SetUp();
    itemworld::addItems(*_client);
    itemworld::enterItemWorld(*_client);
    // Discards what the client sent during the setup, so that a test reads only the messages it
    // causes.
    sent();
  }
};
