// The client's entity set with its indexes, movement on valid ground, and
// the window list.
#include <algorithm>
#include <cmath>
#include <vector>

#include "TerrainList.h"
#include "client/core/Client.h"
#include "client/data/ClientObjectType.h"
#include "client/ui/Window.h"
#include "client/world/Avatar.h"
#include "client/world/ClientObject.h"
#include "platform/Assert.h"

namespace {
// Objects and players farther than this along either axis are dropped.
constexpr double CULL_DISTANCE = 500;

// Edges count: each rectangle starts at or before the other's end.
bool overlaps(const Rect<double> &a, const Rect<double> &b) {
  return a.x <= b.x + b.w && b.x <= a.x + a.w && a.y <= b.y + b.h && b.y <= a.y + a.h;
}

bool isFar(const Point<double> &a, const Point<double> &b) {
  return std::fabs(a.x - b.x) > CULL_DISTANCE || std::fabs(a.y - b.y) > CULL_DISTANCE;
}
}  // namespace

void Client::addEntity(Sprite *sprite) {
  MIRVON_ASSERT(sprite != nullptr);
  sprite->refreshDrawOrderKey();
  sprite->clearResortFlag();
  _entities.insert(sprite);
}

void Client::forgetSprite(Sprite *sprite) {
  if (_currentMouseOverEntity == sprite) _currentMouseOverEntity = nullptr;
  if (_target.sprite() == sprite) clearTarget();
  _landmarks.erase(sprite);
  if (auto *object = dynamic_cast<ClientObject *>(sprite)) {
    auto it = _objects.find(object->serial());
    if (it != _objects.end() && it->second == object) _objects.erase(it);
  }
  if (auto *avatar = dynamic_cast<Avatar *>(sprite)) {
    auto it = _otherUsers.find(avatar->name());
    if (it != _otherUsers.end() && it->second == avatar) _otherUsers.erase(it);
  }
}

void Client::destroySprite(Sprite *sprite) {
  forgetSprite(sprite);
  if (sprite != &_character) delete sprite;
}

void Client::removeEntity(Sprite *sprite) {
  if (sprite == &_character) return;  // the own avatar stays for the client's lifetime
  auto it = _entities.find(sprite);
  if (it == _entities.end()) return;
  _entities.erase(it);
  destroySprite(sprite);
}

void Client::updateEntities(double delta) {
  std::vector<Sprite *> moved;
  std::vector<Sprite *> movedLandmarks;
  for (auto it = _entities.begin(); it != _entities.end();) {
    Sprite *sprite = *it;
    auto next = std::next(it);
    if (sprite->finished()) {
      _entities.erase(it);
      destroySprite(sprite);
    } else {
      sprite->update(delta);
      if (sprite->needsResort()) {
        _entities.erase(it);
        // The landmark set is ordered by the same key, so it lets go too.
        if (_landmarks.erase(sprite)) movedLandmarks.push_back(sprite);
        moved.push_back(sprite);
      }
    }
    it = next;
  }
  for (Sprite *sprite : moved) addEntity(sprite);
  for (Sprite *sprite : movedLandmarks) _landmarks.insert(sprite);
}

void Client::deleteEntities() {
  for (Sprite *sprite : _entities)
    if (sprite != &_character) delete sprite;
  _entities.clear();
  _landmarks.clear();
  _objects.clear();
  _otherUsers.clear();
  _currentMouseOverEntity = nullptr;
}

void Client::cullDistantEntities() {
  // An object that goes takes its window with it.
  const Point<double> &here = _character.location();

  std::vector<ClientObject *> farObjects;
  for (const auto &entry : _objects) {
    ClientObject *object = entry.second;
    if (object->isOwnedByPlayer(_username) || object->isOwnedByCity(_character.city())) continue;
    if (isFar(object->location(), here)) farObjects.push_back(object);
  }
  for (ClientObject *object : farObjects) removeEntity(object);

  std::vector<Avatar *> farUsers;
  for (const auto &entry : _otherUsers)
    if (isFar(entry.second->location(), here)) farUsers.push_back(entry.second);
  for (Avatar *avatar : farUsers) {
    _debug << Color::SYSTEM_MESSAGE << "Removing other user" << Log::END_LINE;
    removeEntity(avatar);
  }
}

Avatar *Client::findUser(const std::string &name) {
  if (name == _character.name()) return &_character;
  auto it = _otherUsers.find(name);
  return it == _otherUsers.end() ? nullptr : it->second;
}

std::string Client::getUserCity(const std::string &name) const {
  auto it = _userCities.find(name);
  return it == _userCities.end() ? std::string() : it->second;
}

void Client::setTarget(ClientCombatant *entity, bool aggressive) {
  _target.set(entity ? entity->asSprite() : nullptr, entity, aggressive);
}

void Client::clearTarget() {
  _target.clear();
  // The target's buff row is refreshed here once it exists.
}

bool Client::isLocationValid(const Rect<double> &rect) const {
  if (rect.x < 0 || rect.y < 0) return false;
  // Odd rows are shifted left by half a tile, so the right edge stops short.
  double right = static_cast<double>(_map.width()) * TerrainMap::TILE_SIZE - TerrainMap::TILE_SIZE / 2;
  double bottom = static_cast<double>(_map.height()) * TerrainMap::TILE_SIZE;
  if (rect.x + rect.w > right || rect.y + rect.h > bottom) return false;

  // While driving, the vehicle's terrain list applies; vehicles join with
  // their own class.
  auto list = terrainLists.find(_allowedTerrain);
  const TerrainList &allowed = list == terrainLists.end() ? defaultTerrainList() : list->second;
  for (char terrain : _map.terrainTypesNear(rect, 0))
    if (!allowed.allows(terrain)) return false;

  for (const Sprite *sprite : _entities) {
    auto *object = dynamic_cast<const ClientObject *>(sprite);
    if (!object || object->classTag() == 'n' || !object->collides()) continue;
    if (overlaps(rect, object->footprint())) return false;
  }
  return true;
}

void Client::constrainMovement(Point<double> &proposed) const {
  const Point<double> &at = _character.location();
  Rect<double> current = _character.collisionRectAtLocation();
  if (!isLocationValid(current)) return;  // a player stuck in a bad place can always walk out

  double dx = proposed.x - at.x, dy = proposed.y - at.y;
  Rect<double> horizontal = current;
  if (dx < 0) horizontal.x += dx;
  horizontal.w += std::fabs(dx);
  Rect<double> vertical = current;
  if (dy < 0) vertical.y += dy;
  vertical.h += std::fabs(dy);
  Rect<double> swept{horizontal.x, vertical.y, horizontal.w, vertical.h};

  if (isLocationValid(swept)) return;
  if (isLocationValid(horizontal)) {
    proposed.y = at.y;
    return;
  }
  if (isLocationValid(vertical)) {
    proposed.x = at.x;
    return;
  }
  proposed = at;
}

void Client::addWindow(Window *window) {
  MIRVON_ASSERT(window != nullptr);
  MIRVON_ASSERT(!window->title().empty());
  _windows.push_front(window);
  window->setClient(this);
}

void Client::removeWindow(Window *window) { _windows.remove(window); }

void Client::showWindow(Window *window) {
  removeWindow(window);
  addWindow(window);
  window->show();
}

bool Client::hasWindow(const Window *window) const {
  return std::find(_windows.begin(), _windows.end(), window) != _windows.end();
}

void Client::deleteWindows() {
  // One at a time: a window going may take others of the list with it.
  while (!_windows.empty()) {
    Window *window = _windows.front();
    _windows.pop_front();
    delete window;
  }
}

void Client::onDataLoaded() {
  // Null when the data define no "blood": hits then show no particles.
  _avatarCombatantType._damageParticles = findParticleProfile("blood");
  for (auto &entry : gameData.items) entry.second.fetchAmmoItem();
  refreshBuildList();
  for (auto &entry : gameData.quests) {
    const CQuest *quest = &entry.second;
    const auto starts = gameData.objectTypes.find(quest->info().startsAt);
    if (starts != gameData.objectTypes.end()) (*starts)->_startsQuests.insert(quest);
    const auto ends = gameData.objectTypes.find(quest->info().endsAt);
    if (ends != gameData.objectTypes.end()) (*ends)->_endsQuests.insert(quest);
  }
  _avatarSpriteType._customShadowWidth = std::make_unique<int32_t>(16);
  _avatarSpriteType._customDrawHeight = std::make_unique<int32_t>(50);
  // The new draw height moves every avatar's bottom.
  for (Sprite *sprite : _entities)
    if (sprite->type() == &_avatarSpriteType) sprite->setType(&_avatarSpriteType);
  indexRecipesKnownFromData();
}
