#pragma once

#include <memory>
#include <string>

#include "client/core/MessageCases.h"
#include "client/data/ClientNPCType.h"
#include "client/data/ClientVehicleType.h"
#include "client/world/ClientNPC.h"
#include "client/world/ClientObject.h"
#include "client/world/ClientVehicle.h"
#include "client/core/ClientTestAccess.h"
#include "client/world/WorldTestAccess.h"

// A client in the game with a small world around the player "hero" at
// (960, 640), made by the server's own messages: a tree (10), a wolf (20), a
// cart (30), a chest (40), and the player "ann" at (980, 630). The kinds are
// put into the game data directly.
class EntityWorldFixture : public OneClientFixture {
 protected:
  using W = WorldTestAccess;

  void SetUp() override {
    OneClientFixture::SetUp();
    ClientTestAccess::connection(*_client).lastAttempt(SDL_GetTicks());
    addTypes(*_client);
    enterWorld(*_client);
  }

  static void addTypes(Client &c) {
    GameData &data = W::gameData(c);
    auto tree = std::make_unique<ClientObjectType>("tree");
    tree->_name = "Oak Tree";
    tree->_maxHealth = 40;
    tree->_canGather = true;
    tree->setYield("wood", 3);
    tree->addTag("wood", 1.0);
    tree->_collisionRect = {-4, -2, 8, 4};
    tree->_collides = true;
    data.addObjectType(std::move(tree));

    auto wolf = std::make_unique<ClientNPCType>("wolf", "", 60, data);
    wolf->_name = "Grey Wolf";
    wolf->_canBeTamed = true;
    wolf->_collisionRect = {-8, -3, 16, 6};
    data.addObjectType(std::move(wolf));

    auto cart = std::make_unique<ClientVehicleType>("cart");
    cart->_name = "Hand Cart";
    cart->_speed = 1.5;
    cart->_maxHealth = 150;
    data.addObjectType(std::move(cart));

    auto chest = std::make_unique<ClientObjectType>("chest");
    chest->_name = "Wooden Chest";
    chest->_maxHealth = 80;
    chest->_containerSlots = 8;
    data.addObjectType(std::move(chest));

    data.classes["Warrior"] = ClassInfo("Warrior");
  }

  static void enterWorld(Client &c) {
    W::username(c) = "hero";
    W::character(c).setName("hero");
    W::loggedIn(c) = true;
    c.handleMessages(wire("<94|hero|960|640><102|10|970|650|tree><102|20|1000|640|wolf>"
                          "<102|30|940|640|cart><102|40|950|660|chest><93|ann|980|630>"));
    W::loaded(c) = true;
  }

  ClientObject *object(std::uint32_t serial) {
    auto &objects = W::objects(*_client);
    auto it = objects.find(Serial(serial));
    return it == objects.end() ? nullptr : it->second;
  }
  Avatar *user(const std::string &name) {
    auto &users = W::otherUsers(*_client);
    auto it = users.find(name);
    return it == users.end() ? nullptr : it->second;
  }
  Avatar &hero() { return W::character(*_client); }
  bool inEntities(const Sprite *sprite) {
    for (const Sprite *s : W::entities(*_client))
      if (s == sprite) return true;
    return false;
  }
  void handle(const std::string &readable) { _client->handleMessages(wire(readable)); }
  std::string log() const { return readFile("client.log"); }
};

// The same world on a client connected to a listener of the test, so what
// the client sends can be read back.
class ConnectedWorldFixture : public EntityWorldFixture {
 protected:
  void SetUp() override {
    ClientFixture::SetUp();
    ASSERT_TRUE(connectNewClient(_client, _server));
    addTypes(*_client);
    enterWorld(*_client);
    setModifiers(false, false, false);
  }
  void TearDown() override {
    setModifiers(false, false, false);
    EntityWorldFixture::TearDown();
  }

  // What the client sent since the last call, written readably; keep-alives
  // left out.
  std::string sent() {
    std::string bytes;
    for (std::string got = _server.read(100); !got.empty(); got = _server.read(50)) bytes += got;
    std::string readable;
    std::size_t start = 0;
    while ((start = bytes.find('\x02', start)) != std::string::npos) {
      const std::size_t end = bytes.find('\x03', start);
      if (end == std::string::npos) break;
      std::string frame = bytes.substr(start, end - start + 1);
      start = end + 1;
      if (frame.compare(0, 3, "\x02" "4\x1f") == 0) continue;
      for (char &ch : frame) {
        if (ch == '\x02') ch = '<';
        else if (ch == '\x03') ch = '>';
        else if (ch == '\x1f') ch = '|';
      }
      readable += frame;
    }
    return readable;
  }

  // The keyboard state the client reads its modifiers from.
  static void setModifiers(bool ctrl, bool alt, bool shift) {
    auto *keys = const_cast<Uint8 *>(SDL_GetKeyboardState(nullptr));
    keys[SDL_SCANCODE_LCTRL] = ctrl;
    keys[SDL_SCANCODE_RALT] = alt;
    keys[SDL_SCANCODE_LSHIFT] = shift;
  }

  Listener _server;
};
