/*
 * Collects the tags of usable tools from the inventory, worn gear, nearby objects and terrain into
 * one set. tick() paces refresh(), which rebuilds the set under the lock through the adders and
 * compares it with the previous one. A difference raises _changed, which stays up until
 * clearChanged() is called.
 */
#include "client/hud/NearbyTools.h"

#include "client/core/Client.h"
#include "client/data/ItemSlot.h"
#include "client/world/ClientObject.h"

void NearbyTools::tick(std::uint32_t elapsedMs) {
  // The timer is tested before the frame's time is added: with 16 ms frames it reaches 208 on the
  // 13th call, and the 14th refreshes.
  if (timer >= REFRESH_INTERVAL) {
    timer = 0;
    refresh();
  } else {
    timer += elapsedMs;
  }
}

void NearbyTools::refresh() {
  {
    std::lock_guard<std::mutex> guard(_lock);
    // A moved-from set has no guaranteed contents, so it is cleared before the adders insert into
    // it.
    const std::set<std::string> before = std::move(_tags);
    _tags.clear();
    addItemTools(client->_inventory);
    addItemTools(client->_character.gear());
    addObjectTools();
    addTerrainTools();
    if (_tags != before) _changed = true;
  }
  // The details pane reads the set under the lock itself.
  if (_changed && client->_recipeDetails) client->refreshRecipeDetails();
}

void NearbyTools::addItemTools(const std::vector<ItemSlot> &container) {
  for (const ItemSlot &slot : container) {
    const ClientItem *item = slot.first.item;
    // An empty slot or an item at zero health offers no tools.
    if (!item || slot.first.health == 0) continue;
    for (const auto &tag : item->tags()) _tags.insert(tag.first);
  }
}

void NearbyTools::addObjectTools() {
  const Rect<double> avatar = client->_character.collisionRectAtLocation();
  for (const auto &entry : client->_objects) {
    const ClientObject *object = entry.second;
    if (!object || object->health() <= 100) continue;
    if (!object->userHasAccess() || object->isUnderConstruction()) continue;
    const ClientObjectType *type = object->objectType();
    if (!type) continue;
    // The gap is measured between rectangles, not centres, and a gap of exactly INTERACTION_RANGE
    // still counts.
    if (distance(avatar, object->footprint()) > INTERACTION_RANGE) continue;
    for (const auto &tag : type->tags()) _tags.insert(tag.first);
  }
}

void NearbyTools::addTerrainTools() {
  const Rect<double> avatar = client->_character.collisionRectAtLocation();
  for (char type : client->_map.terrainTypesNear(avatar, INTERACTION_RANGE)) {
    auto it = client->gameData.terrainTypes.find(type);
    if (it == client->gameData.terrainTypes.end()) continue;
    for (const auto &tag : it->second.tags()) _tags.insert(tag.first);
  }
}

void NearbyTools::setTags(const std::set<std::string> &tags) {
  std::lock_guard<std::mutex> guard(_lock);
  if (tags != _tags) _changed = true;
  _tags = tags;
}

bool NearbyTools::has(const std::string &tag) const {
  std::lock_guard<std::mutex> guard(_lock);
  return _tags.count(tag) != 0;
}
