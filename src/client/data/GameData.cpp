/*
 * Keeps the client's definitions at fixed addresses across successive data loads.
 * retireReplacedDefinitions takes the live entries out of their containers without destroying
 * them; the entry and add methods then look in the live container, next among the retired, and
 * create storage only when both fail. A reused entry is assigned over in place, so pointers kept
 * from an earlier load read the new contents. Object types take another path: they stay listed
 * until replaceObjectType swaps one, and repointConstructs can then move the items across.
 */
#include "client/data/GameData.h"

#include "platform/Assert.h"

namespace {
// One overload per container type, since a map's node handle offers key() while a set's offers
// value(), whose id is the key.
char keyOf(const GameData::TerrainTypes::node_type &node) { return node.key(); }
const std::string &keyOf(const GameData::Items::node_type &node) { return node.key(); }
const std::string &keyOf(const GameData::ItemClasses::node_type &node) { return node.key(); }
const std::string &keyOf(const GameData::Recipes::node_type &node) { return node.value().id(); }
const std::string &keyOf(const GameData::SoundProfiles::node_type &node) {
  return node.value().id();
}
}  // namespace

template <typename Container, typename Key>
void GameData::Retired<Container, Key>::retireAll(Container &live) {
  // Extracting the first node until none is left moves the elements out without copying them, so
  // each keeps its address.
  while (!live.empty()) {
    auto node = live.extract(live.begin());
    const Key key = keyOf(node);
    auto earlier = byKey.find(key);
    if (earlier != byKey.end()) {
      // Assigning over the handle would destroy the entry it holds, so the older node is moved
      // aside first and byKey keeps the latest one for the key.
      superseded.push_back(std::move(earlier->second));
      earlier->second = std::move(node);
    } else {
      byKey.emplace(key, std::move(node));
    }
  }
}

template <typename Container, typename Key>
bool GameData::Retired<Container, Key>::revive(Container &live, const Key &key) {
  auto it = byKey.find(key);
  if (it == byKey.end()) return false;
  // Relinks the same element, address unchanged. The key must not be live already: insert would
  // then hand the node back in a result that is discarded here, and the entry would be destroyed
  // with it. The callers check the live container first.
  live.insert(std::move(it->second));
  byKey.erase(it);
  return true;
}

GameData::GameData(const std::set<std::string> *knownRecipes,
                   const std::set<std::string> *knownConstructions)
    : unlocks(knownRecipes, knownConstructions) {}

GameData::~GameData() = default;

std::string GameData::tagName(const std::string &id) const {
  const auto it = tagNames.find(id);
  return it == tagNames.end() ? id : it->second;
}

const ClientObjectType *GameData::findObjectType(const std::string &id) const {
  const auto it = objectTypes.find(id);
  return it == objectTypes.end() ? nullptr : *it;
}

const ClientItem *GameData::findItem(const std::string &id) const {
  const auto it = items.find(id);
  // An entry can be present yet undefined, because itemEntry lists a placeholder as soon as an id
  // is asked for.
  return it == items.end() || !it->second.isDefined() ? nullptr : &it->second;
}

const ItemClass *GameData::findItemClass(const std::string &id) const {
  const auto it = itemClasses.find(id);
  return it == itemClasses.end() ? nullptr : &it->second;
}

ClientItem &GameData::itemEntry(const std::string &id) {
  auto it = items.find(id);
  if (it != items.end()) return it->second;
  if (_retiredItems.revive(items, id)) {
    ClientItem &entry = items.at(id);
    // Clears the earlier load's values in place. A fresh element instead would leave pointers to
    // the old one reading outdated values.
    entry = ClientItem();
    return entry;
  }
  return items[id];
}

ItemClass &GameData::itemClassEntry(const std::string &id) {
  auto it = itemClasses.find(id);
  if (it != itemClasses.end()) return it->second;
  if (_retiredItemClasses.revive(itemClasses, id)) {
    ItemClass &entry = itemClasses.at(id);
    entry = ItemClass();
    return entry;
  }
  return itemClasses[id];
}

bool GameData::addRecipe(ClientRecipe recipe) {
  if (recipes.count(recipe.id()) != 0) return false;
  if (_retiredRecipes.revive(recipes, recipe.id())) {
    // The set orders by id alone, which is the same.
    const_cast<ClientRecipe &>(*recipes.find(recipe.id())) = std::move(recipe);
    return true;
  }
  recipes.insert(std::move(recipe));
  return true;
}

void GameData::repointConstructs(const ClientObjectType *from, const ClientObjectType *to) {
  const auto repoint = [from, to](ClientItem &item) {
    if (item._constructs == from) item._constructs = to;
  };
  for (auto &entry : items) repoint(entry.second);
  // Retired items are included because a pointer to one may still be held, and the item may be
  // revived later.
  for (auto &entry : _retiredItems.byKey) repoint(entry.second.mapped());
  for (auto &node : _retiredItems.superseded) repoint(node.mapped());
}

const ClassInfo *GameData::findClass(const std::string &name) const {
  const auto it = classes.find(name);
  return it == classes.end() ? nullptr : &it->second;
}

const NPCTemplate *GameData::findNpcTemplate(const std::string &id) const {
  const auto it = npcTemplates.find(id);
  return it == npcTemplates.end() ? nullptr : &it->second;
}

const SoundProfile *GameData::findSoundProfile(const std::string &id) const {
  const auto it = soundProfiles.find(id);
  return it == soundProfiles.end() ? nullptr : &*it;
}

const ParticleProfile *GameData::findParticleProfile(const std::string &id) const {
  const auto it = particleProfiles.find(id);
  return it == particleProfiles.end() ? nullptr : *it;
}

const Projectile::Type *GameData::findProjectileType(const std::string &id) const {
  const auto it = projectileTypes.find(id);
  return it == projectileTypes.end() ? nullptr : *it;
}

// Object types, NPC templates, quests, classes and tag names are not touched here, so they stay
// listed through the next load.
void GameData::retireReplacedDefinitions() {
  _retiredItemClasses.retireAll(itemClasses);
  _retiredItems.retireAll(items);
  _retiredTerrain.retireAll(terrainTypes);
  _retiredRecipes.retireAll(recipes);
  _retiredSoundProfiles.retireAll(soundProfiles);
  // Pins are destroyed outright, so a pointer to one does not outlast this call.
  mapPins.clear();
  // The definitions behind these stay in _owned*; a later one of the same
  // id reuses them.
  for (ParticleProfile *profile : particleProfiles) _retiredParticleProfiles[profile->_id] = profile;
  particleProfiles.clear();
  for (Projectile::Type *type : projectileTypes) _retiredProjectileTypes[type->_id] = type;
  projectileTypes.clear();
}

ClientTerrain &GameData::terrainEntry(char index) {
  auto it = terrainTypes.find(index);
  if (it != terrainTypes.end()) return it->second;
  if (_retiredTerrain.revive(terrainTypes, index)) {
    ClientTerrain &entry = terrainTypes.at(index);
    entry = ClientTerrain();
    return entry;
  }
  return terrainTypes[index];
}

SoundProfile &GameData::soundProfileEntry(const std::string &id) {
  auto it = soundProfiles.find(id);
  if (it == soundProfiles.end()) {
    if (_retiredSoundProfiles.revive(soundProfiles, id)) {
      it = soundProfiles.find(id);
      // Only the variants and the period change; the id, the set's key, stays.
      const_cast<SoundProfile &>(*it) = SoundProfile(id);
    } else {
      it = soundProfiles.emplace(id).first;
    }
  }
  // The set orders by id alone, which never changes.
  return const_cast<SoundProfile &>(*it);
}

ParticleProfile *GameData::addParticleProfile(const std::string &id) {
  if (particleProfiles.count(id) != 0) return nullptr;
  ParticleProfile *profile = nullptr;
  auto retired = _retiredParticleProfiles.find(id);
  if (retired != _retiredParticleProfiles.end()) {
    profile = retired->second;
    // The id is about to be live again, and the next retirement records it anew. Ownership stays
    // with _ownedParticleProfiles throughout, as this map holds plain pointers.
    _retiredParticleProfiles.erase(retired);
    *profile = ParticleProfile(id);
  } else {
    _ownedParticleProfiles.push_back(std::make_unique<ParticleProfile>(id));
    profile = _ownedParticleProfiles.back().get();
  }
  particleProfiles.insert(profile);
  return profile;
}

Projectile::Type *GameData::addProjectileType(const std::string &id, const Rect<int> &drawRect,
                                              Client &client) {
  if (projectileTypes.count(id) != 0) return nullptr;
  Projectile::Type *type = nullptr;
  auto retired = _retiredProjectileTypes.find(id);
  if (retired != _retiredProjectileTypes.end()) {
    type = retired->second;
    _retiredProjectileTypes.erase(retired);
    *type = Projectile::Type(id, drawRect, client);
  } else {
    auto made = std::make_unique<Projectile::Type>(id, drawRect, client);
    type = made.get();
    // Projectile types and object types share this owning list through their SpriteType base; the
    // sets hold plain pointers.
    _ownedSpriteTypes.push_back(std::move(made));
  }
  projectileTypes.insert(type);
  return type;
}

bool GameData::addObjectType(std::unique_ptr<ClientObjectType> type) {
  MIRVON_ASSERT(type != nullptr);
  // A type refused here was never listed, so nothing points at it.
  if (!objectTypes.insert(type.get()).second) return false;
  _ownedSpriteTypes.push_back(std::move(type));
  return true;
}

void GameData::replaceObjectType(std::unique_ptr<ClientObjectType> type) {
  MIRVON_ASSERT(type != nullptr);
  auto earlier = objectTypes.find(type->_id);
  // The set compares by id alone, so insert would refuse the new type while the earlier one is
  // listed. Erasing drops only the pointer; items that construct the earlier type keep pointing at
  // it until repointConstructs is called.
  if (earlier != objectTypes.end()) objectTypes.erase(earlier);
  ClientObjectType *listed = type.get();
  _ownedSpriteTypes.push_back(std::move(type));
  objectTypes.insert(listed);
}
