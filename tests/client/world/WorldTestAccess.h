/*
 * Hands tests and benchmarks direct references into a Client, so that a scene can be set up and
 * inspected without playing through a login. Writing through an accessor changes the client's own
 * field at once and runs no other client code. The camera is derived state: place the avatar
 * first, then call centreCamera, which reads the location as it is at that moment.
 */
#pragma once

#include <memory>
#include <string>

#include "client/core/Client.h"

// Reaches the Client's world state (no test framework in here: the
// benchmarks use it too).
struct WorldTestAccess {
  static SpriteSet &entities(Client &c) { return c._entities; }
  static SpriteSet &landmarks(Client &c) { return c._landmarks; }
  static std::map<Serial, ClientObject *> &objects(Client &c) { return c._objects; }
  static std::map<std::string, Avatar *> &otherUsers(Client &c) { return c._otherUsers; }
  static std::map<std::string, std::string> &userCities(Client &c) { return c._userCities; }
  static Avatar &character(Client &c) { return c._character; }
  static Wars &warsAgainstUsers(Client &c) { return c._warsAgainstUsers; }
  static Wars &warsAgainstCities(Client &c) { return c._warsAgainstCities; }
  static Wars &cityWarsAgainstUsers(Client &c) { return c._cityWarsAgainstUsers; }
  static Wars &cityWarsAgainstCities(Client &c) { return c._cityWarsAgainstCities; }
  static Point<double> &respawnPoint(Client &c) { return c._respawnPoint; }
  static std::string &actionMessage(Client &c) { return c._actionMessage; }
  static const SoundProfile *&avatarSounds(Client &c) { return c._avatarSounds; }
  static std::string &username(Client &c) { return c._username; }
  static std::string &allowedTerrain(Client &c) { return c._allowedTerrain; }
  static Stats &stats(Client &c) { return c._stats; }
  static Target &target(Client &c) { return c._target; }
  // A reference to the pointer itself, so assigning to it chooses which sprite counts as under the
  // mouse.
  static Sprite *&mouseOverEntity(Client &c) { return c._currentMouseOverEntity; }
  static TerrainMap &map(Client &c) { return c._map; }
  static std::list<Window *> &windows(Client &c) { return c._windows; }
  static Point<double> &offset(Client &c) { return c._offset; }
  static Point<int> &intOffset(Client &c) { return c._intOffset; }
  static Point<int> &mouse(Client &c) { return c._mouse; }
  static const Texture *&cursor(Client &c) { return c._currentCursor; }
  static bool &loggedIn(Client &c) { return c._loggedIn; }
  static bool &loaded(Client &c) { return c._loaded; }
  static GameData &gameData(Client &c) { return c.gameData; }
  static SpriteType &avatarSpriteType(Client &c) { return c._avatarSpriteType; }
  static const std::vector<Sprite *> &drawList(Client &c) { return c.spritesToDraw(); }
  // Builds a separate set on each call and returns it by value: inserting or erasing here leaves
  // the client's list alone. The order is SpriteSet's, so use drawList to check the drawing order.
  static SpriteSet spritesToDraw(Client &c) {
    const std::vector<Sprite *> &list = c.spritesToDraw();
    return SpriteSet(list.begin(), list.end());
  }
  static Tooltip &terrainTooltip(Client &c) { return c._terrainTooltip; }
  static std::vector<ItemSlot> &inventory(Client &c) { return c._inventory; }
  static GridSlot &draggedItem(Client &c) { return c._draggedItem; }
  static unsigned &actionLength(Client &c) { return c._actionLength; }
  static unsigned &actionTimer(Client &c) { return c._actionTimer; }
  static std::set<std::string> &knownRecipes(Client &c) { return c._knownRecipes; }
  static std::set<std::string> &knownConstructions(Client &c) { return c._knownConstructions; }

  // The camera on the own avatar, as the game frame sets it.
  static void centreCamera(Client &c) {
    const Point<double> &at = c._character.location();
    // A world point shows at its location plus this offset, which puts the avatar at (320, 180),
    // the middle of the 640 by 360 screen. An avatar at (100, 50) gives (220, 130).
    c._offset = {320 - at.x, 180 - at.y};
    // Must follow the line above; otherwise the whole-pixel offset would still hold the previous
    // camera position.
    c._intOffset = Point<int>(c._offset);
  }
};
