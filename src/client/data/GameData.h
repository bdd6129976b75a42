#pragma once

#include <list>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "client/data/ClassInfo.h"
#include "client/data/ClientItem.h"
#include "client/data/ClientObjectType.h"
#include "client/data/ClientRecipe.h"
#include "client/data/ClientTerrain.h"
#include "client/data/CQuest.h"
#include "client/data/ItemClass.h"
#include "client/data/MapPin.h"
#include "client/data/NPCTemplate.h"
#include "client/data/ObjectHealthCategory.h"
#include "client/data/SuffixSets.h"
#include "client/data/TagNames.h"
#include "client/data/Unlocks.h"
#include "client/media/SoundProfile.h"
#include "client/world/ParticleProfile.h"
#include "client/world/Projectile.h"

// Orders of the sets of definitions: by id, byte-wise; each also finds by id.
struct SoundProfileLess {
  using is_transparent = void;
  bool operator()(const SoundProfile &a, const SoundProfile &b) const { return a.id() < b.id(); }
  bool operator()(const SoundProfile &a, const std::string &b) const { return a.id() < b; }
  bool operator()(const std::string &a, const SoundProfile &b) const { return a < b.id(); }
};
template <typename T>
struct PointerByIdLess {
  using is_transparent = void;
  bool operator()(const T *a, const T *b) const { return a->_id < b->_id; }
  bool operator()(const T *a, const std::string &b) const { return a->_id < b; }
  bool operator()(const std::string &a, const T *b) const { return a < b->_id; }
};
struct ClientRecipeLess {
  using is_transparent = void;
  bool operator()(const ClientRecipe &a, const ClientRecipe &b) const { return a.id() < b.id(); }
  bool operator()(const ClientRecipe &a, const std::string &b) const { return a.id() < b; }
  bool operator()(const std::string &a, const ClientRecipe &b) const { return a < b.id(); }
};

// Every game definition the client knows, by its case-sensitive id. Filled
// by the data loader before the login screen, read-only afterwards (except
// cached tooltips and terrain animation). Definitions live as long as the
// game data, and others keep plain pointers to them.
//
// A further data directory loaded on top retires the entries the load
// empties instead of destroying them: a retired entry stays where it is, and
// a new definition of its id takes its place in storage, so every pointer
// kept from an earlier load stays valid and sees the newer definition.
class GameData {
 public:
  using ItemClasses = std::map<std::string, ItemClass>;
  using Items = std::map<std::string, ClientItem>;
  using TerrainTypes = std::map<char, ClientTerrain>;
  using Recipes = std::set<ClientRecipe, ClientRecipeLess>;
  using SoundProfiles = std::set<SoundProfile, SoundProfileLess>;
  using ObjectTypes = std::set<ClientObjectType *, CompareObjectTypesById>;
  using ParticleProfiles = std::set<ParticleProfile *, PointerByIdLess<ParticleProfile>>;
  using ProjectileTypes = std::set<Projectile::Type *, PointerByIdLess<Projectile::Type>>;

  // The unlock table reads the Client's known recipes and constructions.
  GameData(const std::set<std::string> *knownRecipes,
           const std::set<std::string> *knownConstructions);
  GameData(const GameData &) = delete;
  GameData &operator=(const GameData &) = delete;
  ~GameData();

  // Entries are never removed, so pointers to them stay valid.
  ItemClasses itemClasses;
  Items items;
  TerrainTypes terrainTypes;
  Recipes recipes;
  std::map<std::string, NPCTemplate> npcTemplates;
  SoundProfiles soundProfiles;
  TagNames tagNames;
  Unlocks unlocks;
  std::map<std::string, ClassInfo> classes;  // by class name
  std::map<std::string, CQuest> quests;
  SuffixSets suffixSets;
  std::map<std::string, ObjectHealthCategory> objectHealthCategories;
  ObjectTypes objectTypes;
  ParticleProfiles particleProfiles;
  ProjectileTypes projectileTypes;
  std::list<MapPin> mapPins;
  std::list<std::string> compositeStatIds;

  // The display name of a tag, or the id itself.
  std::string tagName(const std::string &id) const;

  // Exact look-ups; null when absent. None of them inserts.
  const ClientObjectType *findObjectType(const std::string &id) const;
  // Placeholders are not defined items: null for them too.
  const ClientItem *findItem(const std::string &id) const;
  const ItemClass *findItemClass(const std::string &id) const;
  const ClassInfo *findClass(const std::string &name) const;
  const NPCTemplate *findNpcTemplate(const std::string &id) const;
  const SoundProfile *findSoundProfile(const std::string &id) const;
  const ParticleProfile *findParticleProfile(const std::string &id) const;
  const Projectile::Type *findProjectileType(const std::string &id) const;

  // The start of a load: empties the containers a data directory replaces
  // (item classes, items, terrain, recipes, map pins, sound and particle
  // profiles, projectile types), retiring their entries.
  void retireReplacedDefinitions();

  // The loader's insert-or-get: the item of the id, else a retired one put
  // back as a placeholder, else a new placeholder; its item element fills
  // it in later.
  ClientItem &itemEntry(const std::string &id);
  // The same for item classes: a revived class starts afresh.
  ItemClass &itemClassEntry(const std::string &id);
  // Lists the recipe, in the storage of a retired one of its id when there
  // is one; false, and the recipe is dropped, when its id is listed already.
  bool addRecipe(ClientRecipe recipe);
  // Every item, retired ones included, that places `from` places `to`.
  void repointConstructs(const ClientObjectType *from, const ClientObjectType *to);

  // The entry of the id, made afresh: a retired one put back, else a new one.
  // Existing live entries are returned as they are.
  ClientTerrain &terrainEntry(char index);
  SoundProfile &soundProfileEntry(const std::string &id);
  // A new profile or projectile type of the id, in the storage of a retired
  // one when there is one; null when the set already holds the id.
  ParticleProfile *addParticleProfile(const std::string &id);
  Projectile::Type *addProjectileType(const std::string &id, const Rect<int> &drawRect,
                                      Client &client);

  // Lists and keeps the type; false, and the type is dropped, when one of
  // its id is listed already (the first definition stays).
  bool addObjectType(std::unique_ptr<ClientObjectType> type);
  // Takes ownership of `type` and lists it in place of the type of the same
  // id, which stays allocated (something may still point at it).
  void replaceObjectType(std::unique_ptr<ClientObjectType> type);

 private:
  // Node handles keep a map or set entry alive, at its address, outside its
  // container.
  template <typename Container, typename Key>
  struct Retired {
    std::map<Key, typename Container::node_type> byKey;
    // Retired twice over (a third load); kept alive all the same.
    std::vector<typename Container::node_type> superseded;

    void retireAll(Container &live);
    // Puts the node of the key back into `live`; false when there is none.
    bool revive(Container &live, const Key &key);
  };

  Retired<ItemClasses, std::string> _retiredItemClasses;
  Retired<Items, std::string> _retiredItems;
  Retired<TerrainTypes, char> _retiredTerrain;
  Retired<Recipes, std::string> _retiredRecipes;
  Retired<SoundProfiles, std::string> _retiredSoundProfiles;
  std::map<std::string, ParticleProfile *> _retiredParticleProfiles;
  std::map<std::string, Projectile::Type *> _retiredProjectileTypes;

  // Every allocated definition of the pointer sets, listed or not.
  std::vector<std::unique_ptr<ParticleProfile>> _ownedParticleProfiles;
  std::vector<std::unique_ptr<SpriteType>> _ownedSpriteTypes;
};
