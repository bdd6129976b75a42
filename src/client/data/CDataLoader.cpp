/*
 * Turns XML definition elements into the client's type objects, then reads the tile map and sizes
 * the explored grid to it. load() drives the work: it parses the files, queues their pictures for
 * decoding, runs the two tables of element loaders with the tag names in between, frees the parsed
 * trees and finishes with the map. The element loaders do not call each other; they meet in the
 * client's GameData, where one stores definitions and a later one looks them up by id, so the
 * order of the tables matters. An optional attribute that is absent leaves the default set just
 * before it or held by the object.
 */
#include "client/data/CDataLoader.h"

#include <map>
#include <memory>

#include "CompositeStat.h"
#include "TerrainList.h"
#include "XmlFiles.h"
#include "XmlReader.h"
#include "client/core/Client.h"
#include "client/data/ClientNPCType.h"
#include "client/data/ClientVehicleType.h"
#include "client/data/GameData.h"
#include "client/data/LoaderAttributes.h"
#include "client/data/TagNames.h"
#include "client/media/MediaCache.h"
#include "client/media/Renderer.h"
#include "client/world/ClientObject.h"
#include "platform/ListingCache.h"

using loader::hasAttribute;
using loader::readFlag;

namespace {
// The order of element kinds. A kind may refer to the kinds before it
// (references are resolved as each element is read); tag names are read
// between the two passes.
const CDataLoader::ElementLoader FIRST_PASS[] = {
    &CDataLoader::loadTerrain,           &CDataLoader::loadTerrainLists,
    &CDataLoader::loadMapPins,           &CDataLoader::loadCompositeStats,
    &CDataLoader::loadParticleProfiles,  &CDataLoader::loadSoundProfiles,
    &CDataLoader::loadProjectiles,
};
// Health categories come first because loadObjectTypes() copies their values at once. Items and
// NPC templates come before loadNPCTypes(), which looks both up while it reads. Object types come
// before NPC types so that an NPC can take over a type already stored under its id.
const CDataLoader::ElementLoader SECOND_PASS[] = {
    &CDataLoader::loadObjectHealthCategories,
    &CDataLoader::loadObjectTypes,
    &CDataLoader::loadSuffixSets,
    &CDataLoader::loadItemClasses,
    &CDataLoader::loadItems,
    &CDataLoader::loadPermanentObjects,
    &CDataLoader::loadClasses,
    &CDataLoader::loadRecipes,
    &CDataLoader::loadNPCTemplates,
    &CDataLoader::loadNPCTypes,
    &CDataLoader::loadQuests,
};

constexpr int CHUNK_TILES = 10;  // the explored grid's cell, in tiles
// Counts that size an allocation; a larger value is damaged data and is
// read as if the attribute were missing.
constexpr uint32_t MAX_TERRAIN_FRAMES = 1000;  // pictures of one terrain
constexpr uint32_t MAX_VARIETY_COUNT = 1000;   // copies of one picture in the pool

// A count attribute up to `limit`; over it `value` keeps its default.
bool readCount(const TiXmlElement *elem, const std::string &name, uint32_t &value,
               uint32_t limit) {
  // Read into a local first, so a rejected number never reaches the caller. With a limit of 1000,
  // frames="1000" is taken, while frames="5000" returns false and leaves a default of 1 at 1; it
  // is not clamped to 1000.
  uint32_t read = 0;
  if (!readAttribute(elem, name, read) || read > limit) return false;
  value = read;
  return true;
}

// Wraps the four-argument overload. When that fails the fallback comes back whole, so a caller
// that passes a field's current value and assigns the result leaves the field as it was.
NormalVariable readNormalVariable(const std::string &tag, const TiXmlElement *parent,
                                  const NormalVariable &fallback) {
  double mean = 0, sd = 1.0;
  if (!readNormalVariable(tag, parent, mean, sd)) return fallback;
  return NormalVariable(mean, sd);
}

// Shared by object types and NPC types. The profile is handed over by name, without a lookup here.
// A child without a profile is skipped and the rest still count; an absent x or y keeps the
// point's default.
void readParticleEmitters(const TiXmlElement *elem, SpriteType &type) {
  for (const TiXmlElement *child : childElements(elem, "particles")) {
    std::string profile;
    if (!readAttribute(child, "profile", profile)) continue;
    Point<double> offset;
    readAttribute(child, "x", offset.x);
    readAttribute(child, "y", offset.y);
    type.addParticles(profile, offset);
  }
}

// A yield without an id is skipped, and one without gatherMean counts as 1.0. The callers set
// _canGather themselves.
void readYields(const TiXmlElement *elem, ClientObjectType &type) {
  for (const TiXmlElement *child : childElements(elem, "yield")) {
    std::string id;
    if (!readAttribute(child, "id", id)) continue;
    double gatherMean = 1.0;
    readAttribute(child, "gatherMean", gatherMean);
    type.setYield(id, gatherMean);
  }
}

// Allocates just when the attribute can be read, so an empty pointer means "no override" and can
// be told apart from an override of 0. A value already in out survives a missing attribute, which
// lets loadNPCTypes() put a humanoid default there first.
template <typename T>
void readOverride(const TiXmlElement *elem, const std::string &name, std::unique_ptr<T> &out) {
  T value{};
  if (readAttribute(elem, name, value)) out = std::make_unique<T>(value);
}
}  // namespace

// Keeps a reference to the client, which therefore has to outlive the loader. No file is touched
// until load().
CDataLoader::CDataLoader(Client &client, const std::string &directory)
    : _client(client), _directory(directory) {}

// Defined here, where XmlReader is a complete type: the header just declares it, and destroying
// the unique_ptr elements of _documents needs the full definition.
CDataLoader::~CDataLoader() = default;

void CDataLoader::load() {
  GameData &data = _client.gameData;
  data.retireReplacedDefinitions();
  // This table is not a member of GameData, so it is emptied separately; otherwise stats from an
  // earlier load would remain beside the new ones.
  compositeStats.clear();

  _client.showLoadingStep("Loading data");
  // For the whole load: each folder is listed once, and each picture and
  // sound file decoded once, however many definitions name it.
  platform::ListingCache listings;
  // Has to exist before prefetchPictures(), which asks MediaCache::active() for a cache and does
  // nothing without one. As a local it also lasts until load() returns, so the element loaders run
  // within its lifetime.
  MediaCache media;

  // An empty name would list the root folder: it names no directory.
  _files.clear();
  if (!_directory.empty()) _files = findXmlFiles(_directory, "map.xml");
  // Fills _documents, which the prefetch, the tag names and both tables of loaders walk.
  parseFiles();
  prefetchPictures();

  for (ElementLoader loader : FIRST_PASS) loadFromAllFiles(loader);
  for (const auto &document : _documents) readTagNames(data.tagNames, *document);
  for (ElementLoader loader : SECOND_PASS) loadFromAllFiles(loader);
  // The elements passed to the loaders die here, so whatever a loader keeps must be a copy and not
  // a TiXmlElement pointer. The map needs none of these trees, and their memory is released before
  // it is read.
  _documents.clear();

  _client.showLoadingStep("Loading map");
  // An empty directory gives an empty path here. Joining it would give "/map.xml", a file in the
  // root folder.
  loadMap(XmlReader(_directory.empty() ? std::string() : _directory + "/map.xml"));

  // Set last, once the definitions, the map and the explored grid are in place. It is also set
  // when no definition file was found.
  _client._dataLoaded = true;
}

void CDataLoader::parseFiles() {
  _documents.clear();
  for (const std::string &path : _files) {
    auto document = std::make_unique<XmlReader>(path);
    // A document that tests false is freed at the end of this round and the load goes on with the
    // others. Its path stays in _files, so files() can name more files than there are kept
    // documents.
    if (*document) _documents.push_back(std::move(document));
  }
}

// Rebuilds the picture names that the loaders build, fallbacks included, so a change to how a
// loader picks its image path needs the same change here. Nothing is written to the game data.
void CDataLoader::prefetchPictures() {
  MediaCache *media = MediaCache::active();
  if (media == nullptr || !renderer.isInitialised()) return;
  // The pictures that the element loaders below will ask for, in their
  // order, so that the workers decode them ahead of the loaders. A picture
  // missed here is decoded when asked for; one named here for nothing is
  // dropped with the cache.
  const auto highlighted = [media](const std::string &image) {
    // These pictures share the extension and the magenta colour key. Terrain is requested without
    // a key, so it calls prefetchPicture() directly.
    media->prefetchPicture(image + ".png", Color::MAGENTA);
  };
  const auto inAllFiles = [this](const char *tag, const auto &prefetch) {
    for (const auto &document : _documents)
      for (const TiXmlElement *elem : document->elements(tag)) prefetch(elem);
  };
  // The callbacks below share these two strings and reuse them from element to element. Each must
  // therefore assign or clear its string before an optional read; otherwise the name from the
  // previous element would stand in for a missing attribute.
  std::string id, file;

  inAllFiles("terrain", [&](const TiXmlElement *elem) {
    if (!hasAttribute(elem, "index") || !readAttribute(elem, "id", id)) return;
    file = id;
    readAttribute(elem, "imageFile", file);
    // The same default and limit as in loadTerrain(), so damaged data cannot queue a huge number
    // of pictures. frames="3" asks for indices 0, 1 and 2; a count over the limit asks for the one
    // picture of an unanimated terrain.
    uint32_t frames = 1;
    readCount(elem, "frames", frames, MAX_TERRAIN_FRAMES);
    for (uint32_t i = 0; i < frames; ++i)
      media->prefetchPicture(ClientTerrain::framePath(file, frames, i), Color::NO_COLOR_KEY);
  });
  inAllFiles("particleProfile", [&](const TiXmlElement *elem) {
    for (const TiXmlElement *variety : childElements(elem, "variety"))
      if (readAttribute(variety, "imageFile", file)) highlighted("Images/Particles/" + file);
  });
  inAllFiles("projectile", [&](const TiXmlElement *elem) {
    if (!readAttribute(elem, "id", id)) return;
    highlighted("Images/Projectiles/" + id);
    if (const TiXmlElement *tail = firstChildElement("tail", elem)) {
      file.clear();
      readAttribute(tail, "image", file);
      highlighted("Images/Projectiles/" + file);
    }
  });
  inAllFiles("objectType", [&](const TiXmlElement *elem) {
    if (!readAttribute(elem, "id", id)) return;
    file = id;
    readAttribute(elem, "imageFile", file);
    const std::string image = "Images/Objects/" + file;
    if (hasAttribute(elem, "isVehicle")) highlighted(image + "-front");
    highlighted(image);
    highlighted(image + "-corpse");
    // A single material with an id is enough to want the construction picture, hence the break: a
    // type with three materials still asks for it once.
    for (const TiXmlElement *material : childElements(elem, "material"))
      if (hasAttribute(material, "id")) {
        highlighted(image + "-construction");
        break;
      }
    if (const TiXmlElement *transform = firstChildElement("transform", elem))
      for (const TiXmlElement *progress : childElements(transform, "progress"))
        if (readAttribute(progress, "image", file)) highlighted("Images/Objects/" + file);
  });
  inAllFiles("item", [&](const TiXmlElement *elem) {
    if (!readAttribute(elem, "id", id)) return;
    file = id;
    readAttribute(elem, "iconFile", file);
    highlighted("Images/Items/" + file);
    // Back to the id, because iconFile may have replaced it. An item "hat" with iconFile="cap" and
    // no gearFile asks for Images/Items/cap and Images/Gear/hat.
    file = id;
    readAttribute(elem, "gearFile", file);
    highlighted("Images/Gear/" + file);
  });
  inAllFiles("class", [&](const TiXmlElement *elem) {
    if (readAttribute(elem, "name", id)) highlighted("Images/Humans/" + id);
  });
  // GameData has no templates of this load yet, as loadNPCTemplates() runs later, so their image
  // names are gathered here. The npcTemplate walk must come before the npcType walk that reads the
  // map. A repeated id overwrites, as it does in the loader.
  std::map<std::string, std::string> templateImages;
  inAllFiles("npcTemplate", [&](const TiXmlElement *elem) {
    if (!readAttribute(elem, "id", id)) return;
    file.clear();
    readAttribute(elem, "imageFile", file);
    templateImages[id] = file;
  });
  inAllFiles("npcType", [&](const TiXmlElement *elem) {
    if (!readAttribute(elem, "id", id)) return;
    // The same precedence as in loadNPCTypes(): the id, then the template's image if it names one,
    // then the element's own imageFile. A humanoid child sets all of these aside in favour of its
    // base picture.
    file = id;
    std::string templateId;
    if (readAttribute(elem, "template", templateId)) {
      const auto named = templateImages.find(templateId);
      if (named != templateImages.end() && !named->second.empty()) file = named->second;
    }
    readAttribute(elem, "imageFile", file);
    std::string image = "Images/NPCs/" + file;
    if (const TiXmlElement *humanoid = firstChildElement("humanoid", elem)) {
      std::string base = "default";
      readAttribute(humanoid, "base", base);
      image = "Images/Humans/" + base;
    }
    highlighted(image);
    highlighted(image + "-corpse");
  });
}

// One kind goes through the whole list before the caller moves on to the next. That is why an
// object type in a.xml can use a health category defined in z.xml: the order of files matters just
// within a kind.
void CDataLoader::loadFromAllFiles(ElementLoader loader) {
  for (const auto &document : _documents) (this->*loader)(*document);
}

// The one-character index, not the id, is the key under which a terrain is stored. The id serves
// as the default image name, yet an element lacking either attribute is skipped.
void CDataLoader::loadTerrain(const XmlReader &reader) {
  GameData &data = _client.gameData;
  for (const TiXmlElement *elem : reader.elements("terrain")) {
    char index = 0;
    std::string id;
    if (!readAttribute(elem, "index", index) || !readAttribute(elem, "id", id)) continue;
    std::string imageFile = id;
    readAttribute(elem, "imageFile", imageFile);
    uint32_t frames = 1, frameTime = 0;
    readCount(elem, "frames", frames, MAX_TERRAIN_FRAMES);
    readAttribute(elem, "frameTime", frameTime);

    ClientTerrain &terrain = data.terrainEntry(index);
    // Assigns a whole new terrain, so a later definition with the same index replaces the earlier
    // one instead of blending with it. The hard edge and the tags have to follow, since this
    // assignment would wipe them out.
    terrain = ClientTerrain(imageFile, frames, frameTime);
    terrain.hardEdge(readFlag(elem, "hardEdge"));
    terrain.readTags(elem);
  }
}

// The leading colons matter: without them the name would resolve to this member function, which
// would call itself without end.
void CDataLoader::loadTerrainLists(const XmlReader &reader) { ::loadTerrainLists(reader); }

// Pins have no id, so there is no check for duplicates: each element appends one, with the
// defaults of MapPin for whatever attribute is absent.
void CDataLoader::loadMapPins(const XmlReader &reader) {
  for (const TiXmlElement *elem : reader.elements("mapPin")) {
    MapPin pin;
    readAttribute(elem, "x", pin.x);
    readAttribute(elem, "y", pin.y);
    readAttribute(elem, "tooltip", pin.tooltip);
    _client.gameData.mapPins.push_back(pin);
  }
}

void CDataLoader::loadCompositeStats(const XmlReader &reader) {
  for (const TiXmlElement *elem : reader.elements("compositeStat")) {
    std::string id;
    readAttribute(elem, "id", id);
    _client.gameData.compositeStatIds.push_back(id);

    CompositeStat &stat = compositeStats[id];
    // The entry may already hold values from an earlier element with the same id. Without a
    // readable stats block the modifiers are therefore reset, and the name likewise starts again
    // from the id.
    if (!readStatsMod("stats", elem, stat.stats)) stat.stats = StatsMod();
    stat.name = id;
    readAttribute(elem, "name", stat.name);
    readAttribute(elem, "description", stat.description);
  }
}

void CDataLoader::loadParticleProfiles(const XmlReader &reader) {
  for (const TiXmlElement *elem : reader.elements("particleProfile")) {
    std::string id;
    if (!readAttribute(elem, "id", id)) continue;
    ParticleProfile *profile = _client.gameData.addParticleProfile(id);
    if (profile == nullptr) continue;  // the first definition stays

    readAttribute(elem, "particlesPerSecond", profile->_particlesPerSecond);
    double gravityModifier = 1.0;
    if (readAttribute(elem, "gravityModifier", gravityModifier))
      profile->gravityModifier(gravityModifier);
    profile->_particlesPerHit = readNormalVariable("particlesPerHit", elem, profile->_particlesPerHit);
    profile->_distance = readNormalVariable("distance", elem, profile->_distance);
    profile->_altitude = readNormalVariable("altitude", elem, profile->_altitude);
    profile->_velocity = readNormalVariable("velocity", elem, profile->_velocity);
    profile->_fallSpeed = readNormalVariable("fallSpeed", elem, profile->_fallSpeed);
    profile->_lifespan = readNormalVariable("lifespan", elem, profile->_lifespan);
    profile->_noZDimension = readFlag(elem, "noZDimension");
    profile->_canBeUnderground = readFlag(elem, "canBeUnderground");
    // Read as 32 bits so that a large value is not cut down to a byte: 128 is stored, while 300 is
    // ignored and not turned into 44. From 255 upwards the profile keeps the alpha it was created
    // with.
    uint32_t alpha = 255;
    if (readAttribute(elem, "alpha", alpha) && alpha < 255)
      profile->_alpha = static_cast<uint8_t>(alpha);
    profile->_fadesInAndOut = readFlag(elem, "fadesInAndOut");
    profile->_convergesToCentre = readFlag(elem, "convergesToCentre");
    if (const TiXmlElement *direction = firstChildElement("direction", elem)) {
      readAttribute(direction, "x", profile->_direction.x);
      readAttribute(direction, "y", profile->_direction.y);
    }

    // After the alpha, which the varieties' pictures take.
    for (const TiXmlElement *variety : childElements(elem, "variety")) {
      std::string imageFile;
      if (!readAttribute(variety, "imageFile", imageFile)) continue;
      // Over the limit the count falls back to this default, so count="2000" gives one copy and
      // not 1000.
      uint32_t count = 1;
      readCount(variety, "count", count, MAX_VARIETY_COUNT);
      Rect<int> drawRect;
      // An explicit rectangle places the picture; if it cannot be read, the variety is still
      // added, but centred.
      if (readRect("drawRect", variety, drawRect))
        profile->addVariety(imageFile, count, drawRect);
      else
        profile->addCentredVariety(imageFile, count);
    }
  }
}

// There is no test for a repeated id here, unlike in the particle and projectile loaders: sounds
// are added to the entry that soundProfileEntry() returns. A sound needs both its type and its
// file, or it is passed over.
void CDataLoader::loadSoundProfiles(const XmlReader &reader) {
  for (const TiXmlElement *elem : reader.elements("soundProfile")) {
    std::string id;
    if (!readAttribute(elem, "id", id)) continue;
    SoundProfile &profile = _client.gameData.soundProfileEntry(id);

    uint32_t period = 0;
    if (readAttribute(elem, "period", period)) profile.setPeriod(static_cast<int>(period));
    for (const TiXmlElement *sound : childElements(elem, "sound")) {
      std::string type, file;
      if (!readAttribute(sound, "type", type) || !readAttribute(sound, "file", file)) continue;
      profile.add(type, file);
    }

    // The client keeps plain pointers to these two profiles, so the entries must stay at the same
    // address while further profiles are added and for as long as the client uses them.
    if (id == "avatar") _client._avatarSounds = &profile;
    if (id == "general") _client._generalSounds = &profile;
  }
}

// Both an id and a draw rectangle are required; without either, the element defines nothing.
// Speed, end particles, tail and sounds are optional.
void CDataLoader::loadProjectiles(const XmlReader &reader) {
  GameData &data = _client.gameData;
  for (const TiXmlElement *elem : reader.elements("projectile")) {
    std::string id;
    Rect<int> drawRect;
    if (!readAttribute(elem, "id", id) || !readRect("drawRect", elem, drawRect)) continue;
    Projectile::Type *type = data.addProjectileType(id, drawRect, _client);
    if (type == nullptr) continue;  // the first definition stays

    readAttribute(elem, "speed", type->_speed);
    readAttribute(elem, "particlesAtEnd", type->_particlesAtEnd);

    if (const TiXmlElement *tail = firstChildElement("tail", elem)) {
      std::string image, particles;
      Rect<int> tailRect;
      // A tail that names neither number passes 1 for both to setTail(). An element without a tail
      // child never makes that call.
      int32_t length = 1, separation = 1;
      readAttribute(tail, "image", image);
      readAttribute(tail, "x", tailRect.x);
      readAttribute(tail, "y", tailRect.y);
      readAttribute(tail, "w", tailRect.w);
      readAttribute(tail, "h", tailRect.h);
      readAttribute(tail, "length", length);
      readAttribute(tail, "separation", separation);
      readAttribute(tail, "particles", particles);
      type->setTail(image, tailRect, length, separation, particles);
    }

    std::string sounds;
    // Resolved to a pointer now rather than kept as a name, so the sound profiles have to be read
    // first, as the first table arranges.
    if (readAttribute(elem, "sounds", sounds)) type->_sounds = data.findSoundProfile(sounds);
  }
}

void CDataLoader::loadObjectHealthCategories(const XmlReader &reader) {
  for (const TiXmlElement *elem : reader.elements("objectHealthCategory")) {
    std::string id;
    if (!readAttribute(elem, "id", id)) continue;
    // Starts fresh for each element, so a repeated id replaces the earlier category entirely.
    // Object types copy the two values, and do not point back to the category.
    ObjectHealthCategory category;
    readAttribute(elem, "maxHealth", category.maxHealth);
    readAttribute(elem, "level", category.level);
    _client.gameData.objectHealthCategories[id] = category;
  }
}

// Used for effects whose id the caller already knows. Each child is handled separately and chance
// defaults to 1.0; a child with none of the four trigger attributes adds nothing.
void CDataLoader::readUnlockedBy(const TiXmlElement *elem, const Unlocks::Effect &effect) {
  // Looked for in this order; the first one present is the trigger.
  static const struct {
    const char *attribute;
    Unlocks::TriggerKind kind;
  } TRIGGERS[] = {{"item", Unlocks::ITEM},
                  {"construction", Unlocks::CONSTRUCTION},
                  {"gather", Unlocks::GATHER},
                  {"recipe", Unlocks::RECIPE}};
  for (const TiXmlElement *child : childElements(elem, "unlockedBy")) {
    double chance = 1.0;
    readAttribute(child, "chance", chance);
    for (const auto &trigger : TRIGGERS) {
      std::string id;
      if (!readAttribute(child, trigger.attribute, id)) continue;
      _client.gameData.unlocks.add(chance, {trigger.kind, id}, effect);
      // One trigger per child: a child with both item and recipe counts for the item alone. Two
      // ways to unlock the same thing need two children.
      break;
    }
  }
}

// Builds a type completely while made owns it, and hands it to the game data at the end. Several
// settings depend on the order of reads below, where a later one overrides an earlier one.
void CDataLoader::loadObjectTypes(const XmlReader &reader) {
  GameData &data = _client.gameData;
  for (const TiXmlElement *elem : reader.elements("objectType")) {
    std::string id;
    if (!readAttribute(elem, "id", id)) continue;

    const bool isVehicle = hasAttribute(elem, "isVehicle");
    std::unique_ptr<ClientObjectType> made;
    // A second, non-owning view of the object in made, for the fields that just vehicles have. It
    // stays null for other types and so doubles as the test for a vehicle; moving the unique_ptr
    // does not move the object.
    ClientVehicleType *vehicle = nullptr;
    if (isVehicle) {
      auto v = std::make_unique<ClientVehicleType>(id);
      vehicle = v.get();
      made = std::move(v);
    } else {
      made = std::make_unique<ClientObjectType>(id);
    }
    ClientObjectType &type = *made;

    // The id is the default picture name. A type "chest" without imageFile uses
    // Images/Objects/chest, and Images/Objects/chest-corpse for its corpse.
    type._imageFile = id;
    readAttribute(elem, "imageFile", type._imageFile);
    type.setImage("Images/Objects/" + type._imageFile);
    type._corpseImage = ImageWithHighlight("Images/Objects/" + type._imageFile + "-corpse");

    readOverride(elem, "customShadowWidth", type._customShadowWidth);
    readOverride(elem, "customCullDistance", type._customCullDistance);
    readOverride(elem, "customDrawHeight", type._customDrawHeight);
    type._drawParticlesWhenUnderConstruction =
        hasAttribute(elem, "drawParticlesWhenUnderConstruction");
    type._allowsCustomName = hasAttribute(elem, "allowsCustomName");

    type._name = id;
    readAttribute(elem, "name", type._name);

    type._maxHealth = 1;
    readAttribute(elem, "maxHealth", type._maxHealth);
    // A known category beats the element's own number: maxHealth="50" with a category of 200 gives
    // 200. An unknown category is ignored and leaves 50. The level is set just through a category.
    std::string healthCategory;
    if (readAttribute(elem, "healthCategory", healthCategory)) {
      const auto category = data.objectHealthCategories.find(healthCategory);
      if (category != data.objectHealthCategories.end()) {
        type._maxHealth = category->second.maxHealth;
        type._level = category->second.level;
      }
    }

    int32_t xDrawOffset = 0, yDrawOffset = 0;
    const bool hasX = readAttribute(elem, "xDrawOffset", xDrawOffset);
    const bool hasY = readAttribute(elem, "yDrawOffset", yDrawOffset);
    // One offset is enough to set both: xDrawOffset="-10" alone gives (-10, 0). With neither
    // present, the rectangle keeps the position it had.
    if (hasX || hasY) {
      type._drawRect.x = xDrawOffset;
      type._drawRect.y = yDrawOffset;
    }

    type._canGather = firstChildElement("yield", elem) != nullptr;
    type._canDeconstruct = hasAttribute(elem, "deconstructs");

    if (const TiXmlElement *container = firstChildElement("container", elem)) {
      readAttribute(container, "slots", type._containerSlots);
      readAttribute(container, "restrictedToItem", type._restrictedToItem);
      if (const TiXmlElement *drawPerItem = firstChildElement("drawPerItem", container)) {
        readAttribute(drawPerItem, "quantityShownToEnemies",
                      type._storageLayout.quantityShownToEnemies);
        for (const TiXmlElement *entry : childElements(drawPerItem, "entry")) {
          // An entry needs its image and both coordinates; an incomplete one is dropped, and the
          // others keep their order.
          ClientObjectType::StorageLayout::Entry e;
          if (!readAttribute(entry, "image", e.image) || !readAttribute(entry, "x", e.x) ||
              !readAttribute(entry, "y", e.y))
            continue;
          type._storageLayout.entries.push_back(e);
        }
      }
    }

    readAttribute(elem, "windowText", type._windowText);
    type.readTags(elem);
    readAttribute(elem, "allowedTerrain", type._allowedTerrain);
    readAttribute(elem, "merchantSlots", type._merchantSlots);
    type._isFlat = readFlag(elem, "isFlat");
    type._isDecoration = readFlag(elem, "isDecoration");

    std::string profile;
    if (readAttribute(elem, "sounds", profile)) type.setSounds(data.findSoundProfile(profile));
    if (readAttribute(elem, "gatherParticles", profile))
      type._gatherParticles = data.findParticleProfile(profile);
    if (readAttribute(elem, "damageParticles", profile))
      type._damageParticles = data.findParticleProfile(profile);

    std::string gatherReq;
    if (readAttribute(elem, "gatherReq", gatherReq)) type.setGatherReq(gatherReq);
    readAttribute(elem, "constructionReq", type._constructionReq);
    readAttribute(elem, "constructionText", type._constructionText);

    if (readRect("collisionRect", elem, type._collisionRect)) type._collides = true;
    // Three steps, the last one winning. A collision rectangle turns collision on, an explicit
    // collides attribute then decides either way, and isGate finally turns it off, even against
    // collides set to true. The local keeps an absent attribute from changing the result.
    bool collides = false;
    if (readAttribute(elem, "collides", collides)) type._collides = collides;
    if (hasAttribute(elem, "isGate")) type._collides = false;

    if (readRect("customMouseOverRect", elem, type._customMouseOverRect))
      type._hasCustomMouseOverRect = true;

    std::string playerUnique;
    // Besides setting the flag, this adds a tag that carries the limit: playerUnique="throne"
    // becomes the tag "throne (1 per player)".
    if (readAttribute(elem, "playerUnique", playerUnique)) {
      type._isPlayerUnique = true;
      type.addTag(playerUnique + " (1 per player)", 1.0);
    }

    if (vehicle != nullptr) readAttribute(elem, "vehicleSpeed", vehicle->_speed);

    if (const TiXmlElement *action = firstChildElement("action", elem)) {
      type._action = std::make_unique<ObjectAction>();
      readAttribute(action, "label", type._action->label);
      readAttribute(action, "tooltip", type._action->tooltip);
      readAttribute(action, "textInput", type._action->textInput);
      std::string cost;
      // Items are read after object types, so this uses itemEntry() and not findItem(), whose null
      // result marks an unknown id elsewhere. The address is kept, here and for the materials
      // below, so the entry must not move when the items are read.
      if (readAttribute(action, "cost", cost)) type._action->cost = &data.itemEntry(cost);
    }

    // Known from the start: buildable from materials and unlocked by nothing.
    bool hasMaterial = false;
    for (const TiXmlElement *material : childElements(elem, "material")) {
      std::string materialId;
      if (!readAttribute(material, "id", materialId)) continue;
      hasMaterial = true;
      uint32_t quantity = 1;
      readAttribute(material, "quantity", quantity);
      type.addMaterial(&data.itemEntry(materialId), quantity);
    }
    // Worked out here but applied at the end, once the type has been handed over. A material
    // without an id does not count towards it.
    const bool knownFromStart = hasMaterial && !hasAttribute(elem, "isUnbuildable") &&
                                firstChildElement("unlockedBy", elem) == nullptr;

    if (vehicle != nullptr) {
      if (const TiXmlElement *driver = firstChildElement("driver", elem)) {
        vehicle->_hasDriver = true;
        readAttribute(driver, "x", vehicle->_driverX);
        readAttribute(driver, "y", vehicle->_driverY);
        readAttribute(driver, "cutOffBottom", vehicle->_cutOffBottom);
      }
    }

    if (const TiXmlElement *transform = firstChildElement("transform", elem)) {
      readAttribute(transform, "time", type._transformTime);
      for (const TiXmlElement *progress : childElements(transform, "progress")) {
        std::string image;
        if (readAttribute(progress, "image", image)) type.addTransformImage(image);
      }
    }

    // The child's presence is enough to make the type repairable; cost and tool are separate and
    // optional.
    if (const TiXmlElement *repair = firstChildElement("canBeRepaired", elem)) {
      type._repairInfo.canBeRepaired = true;
      std::string value;
      if (readAttribute(repair, "cost", value)) type.setRepairCost(value);
      if (readAttribute(repair, "tool", value)) type.setRepairTool(value);
    }

    readParticleEmitters(elem, type);
    readYields(elem, type);

    std::string quest;
    if (readAttribute(elem, "exclusiveToQuest", quest)) type.setExclusiveToQuest(quest);

    // A repeated id keeps the first type; its unlocks and start-up knowledge
    // still count.
    data.addObjectType(std::move(made));
    // From here on just id and elem are used. addObjectType() has taken ownership, and for a
    // repeated id the new object is not the one kept, so type must not be touched any more.
    readUnlockedBy(elem, {Unlocks::LEARN_CONSTRUCTION, id});
    if (knownFromStart) _client._knownConstructions.insert(id);
  }
}

void CDataLoader::loadPermanentObjects(const XmlReader &reader) {
  for (const TiXmlElement *elem : reader.elements("permanentObject")) {
    std::string id;
    Point<double> at;
    if (!readAttribute(elem, "id", id) || !readAttribute(elem, "x", at.x) ||
        !readAttribute(elem, "y", at.y))
      continue;
    // Object types have to be loaded by now. An id that names none skips the placement without a
    // message.
    const ClientObjectType *type = _client.findObjectType(id);
    if (type == nullptr) continue;

    // Part of the map: no server serial, and nobody's to use.
    auto object = std::make_unique<ClientObject>(Serial(), type, at, _client);
    object->setOwner(ClientObject::Owner::NO_ACCESS, "");
    object->setDecoration(readFlag(elem, "isDecoration"));
    ClientObject *placed = object.release();  // the entity set owns it from here
    _client.addEntity(placed);
    // Tests whether the override exists, not its value. The set holds the same raw pointer as the
    // entity set without owning it, so an object that is destroyed must also leave _landmarks.
    if (type->_customCullDistance) _client._landmarks.insert(placed);
  }
}

void CDataLoader::loadClasses(const XmlReader &reader) {
  for (const TiXmlElement *elem : reader.elements("class")) {
    std::string name;
    if (!readAttribute(elem, "name", name)) continue;
    ClassInfo info(name);
    readAttribute(elem, "description", info._description);
    // Keyed by name, and a later class with the same name replaces the earlier one.
    _client.gameData.classes[name] = info;
  }
}

// A template is not a type of its own but a set of defaults that loadNPCTypes() copies from. Its
// sounds stay a name here and are looked up for each NPC type that uses the template.
void CDataLoader::loadNPCTemplates(const XmlReader &reader) {
  for (const TiXmlElement *elem : reader.elements("npcTemplate")) {
    std::string id;
    if (!readAttribute(elem, "id", id)) continue;
    NPCTemplate npcTemplate;
    readRect("collisionRect", elem, npcTemplate.collisionRect);
    readAttribute(elem, "imageFile", npcTemplate.imageFile);
    readAttribute(elem, "sounds", npcTemplate.sounds);
    readAttribute(elem, "xDrawOffset", npcTemplate.xDrawOffset);
    readAttribute(elem, "yDrawOffset", npcTemplate.yDrawOffset);
    _client.gameData.npcTemplates[id] = npcTemplate;
  }
}

// Settings are applied in layers: the template's values, then the fixed ones of a humanoid, then
// the element's own attributes where they are read. Moving a read across a layer changes which
// value wins.
void CDataLoader::loadNPCTypes(const XmlReader &reader) {
  GameData &data = _client.gameData;
  // Where a humanoid's feet are in its 40 x 60 picture, and its footprint.
  const Rect<int> HUMANOID_DRAW_RECT(-19, -49, 40, 60);
  // Both rectangles are relative to the NPC's position. The picture spans -19 to 21 across and -49
  // to 11 down, while the footprint is centred on the position: -5 to 5 by -2 to 2.
  const Rect<double> HUMANOID_COLLISION_RECT(-5.0, -2.0, 10.0, 4.0);

  for (const TiXmlElement *elem : reader.elements("npcType")) {
    std::string id;
    if (!readAttribute(elem, "id", id)) continue;

    const NPCTemplate *npcTemplate = nullptr;
    std::string templateId;
    if (readAttribute(elem, "template", templateId)) npcTemplate = data.findNpcTemplate(templateId);

    const TiXmlElement *humanoid = firstChildElement("humanoid", elem);
    std::string base = "default";
    if (humanoid != nullptr) readAttribute(humanoid, "base", base);

    uint32_t maxHealth = 1;
    readAttribute(elem, "maxHealth", maxHealth);

    // For an id "wolf", a template with imageFile "dog" gives Images/NPCs/dog, and the element's
    // own imageFile="grey" gives Images/NPCs/grey. With a humanoid child whose base is "elf", the
    // path is Images/Humans/elf whatever the others say.
    std::string imageFile =
        npcTemplate != nullptr && !npcTemplate->imageFile.empty() ? npcTemplate->imageFile : id;
    readAttribute(elem, "imageFile", imageFile);
    const std::string imagePath =
        humanoid != nullptr ? "Images/Humans/" + base : "Images/NPCs/" + imageFile;

    auto made = std::make_unique<ClientNPCType>(id, imagePath, maxHealth, data);
    ClientNPCType &type = *made;

    int32_t xDrawOffset = 0, yDrawOffset = 0;
    // Using a template turns collision on, even if the template gave no rectangle. The offsets go
    // into locals because the element may still override one of them and keep the other.
    if (npcTemplate != nullptr) {
      type._collisionRect = npcTemplate->collisionRect;
      type._collides = true;
      type.setSounds(data.findSoundProfile(npcTemplate->sounds));
      xDrawOffset = npcTemplate->xDrawOffset;
      yDrawOffset = npcTemplate->yDrawOffset;
    }

    type._name = id;
    readAttribute(elem, "name", type._name);

    // A humanoid takes the fixed rectangle, and offsets from the template or the element have no
    // effect. For other NPCs a template offset of (-20, -30) with xDrawOffset="-25" gives (-25,
    // -30).
    if (humanoid != nullptr) {
      type._drawRect = HUMANOID_DRAW_RECT;
    } else {
      readAttribute(elem, "xDrawOffset", xDrawOffset);
      readAttribute(elem, "yDrawOffset", yDrawOffset);
      type._drawRect.x = xDrawOffset;
      type._drawRect.y = yDrawOffset;
    }

    if (readRect("customMouseOverRect", elem, type._customMouseOverRect))
      type._hasCustomMouseOverRect = true;
    // Put in place before the override is read, so customShadowWidth can still replace the 16.
    if (humanoid != nullptr) type._customShadowWidth = std::make_unique<int32_t>(16);
    readOverride(elem, "customShadowWidth", type._customShadowWidth);
    type._isFlat = readFlag(elem, "isFlat");

    if (humanoid != nullptr) {
      type._customDrawHeight = std::make_unique<int32_t>(50);
      // Replaces a template's rectangle, and is itself replaced by a collisionRect on the element
      // in the read that follows.
      type._collisionRect = HUMANOID_COLLISION_RECT;
      type._collides = true;
    }
    if (readRect("collisionRect", elem, type._collisionRect)) type._collides = true;

    // The humanoid default beats the template's sounds, and the element's own sounds attribute
    // beats both.
    if (humanoid != nullptr) type.setSounds(data.findSoundProfile("humanEnemy"));
    std::string profile;
    if (readAttribute(elem, "sounds", profile)) type.setSounds(data.findSoundProfile(profile));
    if (readAttribute(elem, "projectile", profile)) {
      // An unknown projectile leaves the field as the constructor set it, and does not overwrite
      // it with null.
      if (const Projectile::Type *projectile = data.findProjectileType(profile))
        type._projectile = projectile;
    }

    type.readTags(elem);
    readParticleEmitters(elem, type);
    if (readAttribute(elem, "damageParticles", profile))
      type._damageParticles = data.findParticleProfile(profile);

    // Gear is looked up at once, so the items must already be loaded. An unknown piece is reported
    // and left out, but the NPC is still defined.
    if (humanoid != nullptr) {
      for (const TiXmlElement *gear : childElements(humanoid, "gear")) {
        std::string gearId;
        if (!readAttribute(gear, "id", gearId)) continue;
        const ClientItem *item = data.findItem(gearId);
        if (item == nullptr) {
          _client.showErrorMessage("Skipping invalid NPC gear " + gearId, Color::FAILURE);
          continue;
        }
        type.addGear(item);
      }
    }

    type._isCivilian = readFlag(elem, "isCivilian");
    // Civilian takes precedence: with both flags set, isNeutral is not even read.
    if (!type._isCivilian) type._isNeutral = readFlag(elem, "isNeutral");

    if (const TiXmlElement *taming = firstChildElement("canBeTamed", elem)) {
      type._canBeTamed = true;
      std::string consumes;
      if (readAttribute(taming, "consumes", consumes)) {
        type._tamingConsumable = data.findItem(consumes);
        if (type._tamingConsumable == nullptr) {
          // Without its consumable the kind is not defined at all.
          _client.showErrorMessage("Skipping invalid taming consumable " + consumes,
                                   Color::FAILURE);
          // Continues the loop over NPC elements, so made is freed with the half-built type. This
          // check must stay ahead of the steps at the end of the loop, which point items at the
          // type and store it.
          continue;
        }
      }
    }

    type._canGather = firstChildElement("yield", elem) != nullptr;
    readYields(elem, type);
    std::string gatherReq;
    if (readAttribute(elem, "gatherReq", gatherReq)) type.setGatherReq(gatherReq);

    // The first match wins, so an element flagged both elite and boss is ranked elite. With
    // neither flag the rank keeps its default.
    if (readFlag(elem, "elite"))
      type._rank = ClientCombatantType::ELITE;
    else if (readFlag(elem, "boss"))
      type._rank = ClientCombatantType::BOSS;

    // Items placing a type of this id (a placeholder) now place the NPC.
    if (const ClientObjectType *earlier = data.findObjectType(id))
      data.repointConstructs(earlier, &type);
    // Must follow the repointing: after the replacement a lookup by this id would no longer give
    // the earlier type, and items would keep pointing at it. The address &type stays good, because
    // handing over the unique_ptr does not move the object.
    data.replaceObjectType(std::move(made));
  }
}

// If the map file could not be read, _map is left as it was, and the grid is sized from the
// dimensions it reports.
void CDataLoader::loadMap(const XmlReader &reader) {
  if (reader) _client._map.load(reader);

  // Integer division counts whole cells: a map 105 tiles wide gives 10 columns, and one narrower
  // than 10 tiles gives none.
  const uint32_t columns = _client._map.width() / CHUNK_TILES;
  const uint32_t rows = _client._map.height() / CHUNK_TILES;
  // Indexed by column first, then row. assign() discards the old contents, so the grid starts out
  // unexplored.
  _client._mapExplored.assign(columns, std::vector<bool>(rows, false));
  // Cleared first, so that a map too small for one cell, or a renderer that is not initialised,
  // leaves no picture of an earlier map behind.
  _client._mapImage = Texture();
  if (columns > 0 && rows > 0 && renderer.isInitialised()) {
    // One pixel per cell of the explored grid: 200 by 150 tiles give a 20 by 15 texture. SDL
    // cannot create a texture with a zero side, hence the test on both counts.
    _client._mapImage = Texture(static_cast<int>(columns), static_cast<int>(rows));
    // With blending on, the alpha of this texture takes effect when it is drawn over something
    // else.
    SDL_SetTextureBlendMode(_client._mapImage.raw(), SDL_BLENDMODE_BLEND);
  }
}
