#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "client/core/Client.h"
#include "client/data/CDataLoader.h"
#include "client/data/ClientObjectType.h"
#include "client/world/Avatar.h"
#include "client/world/ClientObject.h"
#include "client/world/WorldTestAccess.h"

// A busy stretch of the sample world, the same on every run: the sample
// data and map (the working folder must be the deployment), the own avatar
// in the middle of the map, and `count` entities scattered over the screen:
// objects and creatures of every sample kind, some hurt, some named, and
// other players with their name plates, one of them with a city and king.
// One object is under the mouse and one is the target.
class WorldScene {
 public:
  static void build(Client &client, int count) {
    using W = WorldTestAccess;
    CDataLoader(client, "Data").load();
    W::loggedIn(client) = true;
    W::loaded(client) = true;
    W::cursor(client) = nullptr;
    W::username(client) = "me";
    W::character(client).setName("me");
    const TerrainMap &map = W::map(client);
    W::character(client).setLocation({map.width() * 16.0, map.height() * 16.0});
    W::centreCamera(client);

    std::vector<const ClientObjectType *> kinds(W::gameData(client).objectTypes.begin(),
                                                W::gameData(client).objectTypes.end());
    if (kinds.empty()) return;
    const Point<double> topLeft(-W::offset(client).x, -W::offset(client).y);
    std::uint32_t seed = 12345;
    auto next = [&seed](std::uint32_t below) {
      seed = seed * 1103515245u + 12345u;  // the C library's old generator
      return (seed >> 16) % below;
    };
    for (int i = 0; i < count; ++i) {
      // No two bottoms alike: equal bottoms are drawn in the order of their
      // addresses, which change from run to run. The fraction rounds away.
      const Point<double> at(topLeft.x + next(640), topLeft.y + 20 + next(360) + i * 0.0004);
      if (i % 20 == 0) {
        auto *user = new Avatar("Wanderer" + std::to_string(i), at, client);
        if (i % 40 == 0) user->setCity("Riverton");
        if (i % 80 == 0) user->setKing(true);
        if (i % 60 == 0) user->setHealth(user->maxHealth() / 2);
        client.addEntity(user);
        W::otherUsers(client)[user->name()] = user;
        continue;
      }
      auto *object = new ClientObject(Serial(1000 + i), kinds[i % kinds.size()], at, client);
      if (i % 7 == 0) {  // the player's own, named: its plate shows
        object->setOwner(ClientObject::Owner::PLAYER, "me");
        object->setCustomName("Store " + std::to_string(i));
      }
      if (i % 5 == 0 && object->maxHealth() > 1) object->setHealth(object->maxHealth() * 2 / 3);
      client.addEntity(object);
      W::objects(client)[object->serial()] = object;
      if (i == 3) W::mouseOverEntity(client) = object;
      if (i == 11) client.setTarget(object, false);
    }
  }
};
