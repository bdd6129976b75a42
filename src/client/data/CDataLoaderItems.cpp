// The item classes, suffix sets, items, recipes and quests of the data.
#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>

#include "XmlReader.h"
#include "client/core/Client.h"
#include "client/data/CDataLoader.h"
#include "client/data/ClientNPCType.h"
#include "client/data/GameData.h"
#include "client/data/LoaderAttributes.h"

using loader::hasAttribute;

namespace {
// A weapon's swing, in seconds, that still fits the millisecond count.
constexpr double MAX_ATTACK_SECONDS = std::numeric_limits<uint32_t>::max() / 1000.0;

// Multiplies in 64 bits and then clamps, so a huge range cannot overflow: 3 podes give 21 pixels,
// while 400000000 podes would give 2800000000 and end at 2147483647.
int32_t rangeInPixels(int32_t podes) {
  const int64_t pixels = static_cast<int64_t>(podes) * 7;
  return static_cast<int32_t>(std::clamp<int64_t>(pixels, std::numeric_limits<int32_t>::min(),
                                                  std::numeric_limits<int32_t>::max()));
}

// Rounds to the nearest millisecond by adding a half before the cast cuts the fraction: 1.5 s
// gives 1500, 0.0006 s gives 1 and 0.0004 s gives 0. Zero and negative times give 0.
uint32_t attackTimeMs(double seconds) {
  if (!(seconds > 0)) return 0;  // also NaN
  // Caps infinity and oversized values too. At the cap itself the added half still passes the
  // largest uint32_t, hence the second min below; casting a double beyond the range would be
  // undefined.
  seconds = std::min(seconds, MAX_ATTACK_SECONDS);
  return static_cast<uint32_t>(std::min(seconds * 1000 + 0.5,
                                        static_cast<double>(std::numeric_limits<uint32_t>::max())));
}
}  // namespace

void CDataLoader::loadSuffixSets(const XmlReader &reader) {
  for (const TiXmlElement *elem : reader.elements("suffixSet")) {
    std::string setId;
    readAttribute(elem, "id", setId);
    // Held by reference, as is the suffix below, so the attributes are read straight into the
    // stored data.
    auto &set = _client.gameData.suffixSets[setId];
    for (const TiXmlElement *child : childElements(elem, "suffix")) {
      std::string suffixId;
      readAttribute(child, "id", suffixId);
      Suffix &suffix = set[suffixId];
      readAttribute(child, "name", suffix.name);
      readStatsMod("stats", child, suffix.stats);
    }
  }
}

void CDataLoader::loadItemClasses(const XmlReader &reader) {
  for (const TiXmlElement *elem : reader.elements("itemClass")) {
    std::string id;
    readAttribute(elem, "id", id);
    // Filled apart and then assigned as a whole, so a repeated id replaces the earlier class,
    // repair data included, instead of merging with it.
    ItemClass itemClass;
    // The element's presence alone allows repair. Cost and tool are optional; when left empty, the
    // repair tooltip leaves out their sections.
    if (const TiXmlElement *repair = firstChildElement("canBeRepaired", elem)) {
      itemClass.repair.canBeRepaired = true;
      readAttribute(repair, "cost", itemClass.repair.cost);
      readAttribute(repair, "tool", itemClass.repair.tool);
    }
    itemClass.canBeScrapped = firstChildElement("canBeScrapped", elem) != nullptr;
    _client.gameData.itemClassEntry(id) = itemClass;
  }
}

// Each item is put together in a local ClientItem and copied into its entry at the end. The
// optional attributes rely on readAttribute leaving its target alone when the attribute is
// missing, so defaults are set first.
void CDataLoader::loadItems(const XmlReader &reader) {
  GameData &data = _client.gameData;
  for (const TiXmlElement *elem : reader.elements("item")) {
    std::string id;
    if (!readAttribute(elem, "id", id)) continue;
    std::string name = id;
    readAttribute(elem, "name", name);
    ClientItem item(_client, id, name);

    readAttribute(elem, "ilvl", item._ilvl);
    int32_t quality = item._quality;
    if (readAttribute(elem, "quality", quality)) item._quality = static_cast<Item::Quality>(quality);
    // Run after item level and quality are read, so that whatever they take from these is the
    // loaded value and not the default.
    item.computeLvlReq();
    item.computeMaxHealth();

    item.readTags(elem);
    std::string file = id;
    readAttribute(elem, "iconFile", file);
    item.setIcon(file);
    // Set back to the id, or a custom icon name would carry over: an item "sword" with iconFile
    // "blade" still looks for the gear picture "sword".
    file = id;
    readAttribute(elem, "gearFile", file);
    item.setGearImage(file);

    // Reused for several attributes below; it is used only right after a read that succeeded, so
    // an old value is not mistaken for a new one.
    std::string text;
    if (readAttribute(elem, "sounds", text)) item.setSounds(data.findSoundProfile(text));
    if (readAttribute(elem, "bind", text)) item.setBinding(text);
    // Only the set's name is kept. It is looked up when a name or tooltip is asked for, so the set
    // may be loaded after the item.
    if (const TiXmlElement *suffix = firstChildElement("randomSuffix", elem))
      readAttribute(suffix, "fromSet", item._suffixSet);
    if (const TiXmlElement *offset = firstChildElement("offset", elem)) {
      readAttribute(offset, "x", item._gearOffset.x);
      readAttribute(offset, "y", item._gearOffset.y);
    }
    readStatsMod("stats", elem, item._stats);

    // Writes into the same _stats as the stats element just read, so the weapon's own values have
    // the last word.
    if (const TiXmlElement *weapon = firstChildElement("weapon", elem)) {
      readAttribute(weapon, "damage", item._stats.weaponDamage);
      // Stays 0 when the attribute is missing, and attackTime is then set to 0 as well.
      double speed = 0;
      readAttribute(weapon, "speed", speed);
      item._stats.attackTime = attackTimeMs(speed);
      readAttribute(weapon, "school", item._stats.weaponSchool);
      int32_t range = 0;
      if (readAttribute(weapon, "range", range)) item._weaponRange = rangeInPixels(range);
      // Just the id, since the ammo may be defined further down; fetchAmmoItem turns it into a
      // pointer later.
      readAttribute(weapon, "consumes", item._ammoID);
      if (readAttribute(weapon, "projectile", text))
        item._weaponProjectile = data.findProjectileType(text);
    }

    if (readAttribute(elem, "gearSlot", text)) item._gearSlot = gearSlotFromName(text);

    if (readAttribute(elem, "constructs", text)) {
      // An object type read earlier is taken; else a placeholder stands in
      // until an npcType of the id replaces it.
      data.addObjectType(std::make_unique<ClientObjectType>(text));
      item._constructs = data.findObjectType(text);
    }

    // The argument is read only along with a spell. For "teachRecipe" the item tooltip takes it as
    // a recipe id.
    if (readAttribute(elem, "castsSpellOnUse", item._spellToCastOnUse))
      readAttribute(elem, "spellArg", item._spellArg);

    for (const TiXmlElement *child : childElements(elem, "particles")) {
      ParticleEmitter emitter;
      // An emitter without a profile is dropped; one without x or y keeps the default offset.
      if (!readAttribute(child, "profile", emitter.profile)) continue;
      readAttribute(child, "x", emitter.offset.x);
      readAttribute(child, "y", emitter.offset.y);
      item._particles.push_back(emitter);
    }

    // Only the attribute's presence counts here; which quest it names is not stored.
    item._isQuestItem = hasAttribute(elem, "exclusiveToQuest");
    if (readAttribute(elem, "class", text)) item._class = data.findItemClass(text);

    // Into the entry a placeholder may hold already: pointers to it stay.
    data.itemEntry(id) = item;
  }
}

// Products and materials are resolved to item pointers on the spot, so the items must be loaded
// before the recipes.
void CDataLoader::loadRecipes(const XmlReader &reader) {
  GameData &data = _client.gameData;
  for (const TiXmlElement *elem : reader.elements("recipe")) {
    std::string id;
    if (!readAttribute(elem, "id", id)) continue;
    // A recipe "bread" without a product attribute makes the item "bread".
    std::string productId = id;
    readAttribute(elem, "product", productId);
    const ClientItem *product = _client.findItem(productId);
    // Left before anything is stored, so a dropped recipe enters neither the known recipes nor the
    // unlocks.
    if (product == nullptr) {
      _client.showErrorMessage("Skipping recipe with invalid product " + productId,
                               Color::FAILURE);
      continue;
    }

    ClientRecipe recipe(id);
    recipe.product(product);
    recipe._name = product->name();
    readAttribute(elem, "name", recipe._name);
    readAttribute(elem, "category", recipe._category);
    std::string text;
    if (readAttribute(elem, "sounds", text)) recipe._sounds = data.findSoundProfile(text);
    // Starts from the recipe's own default, which stays when the attribute is missing.
    int32_t quantity = recipe.quantity();
    if (readAttribute(elem, "quantity", quantity)) recipe.quantity(quantity);

    for (const TiXmlElement *child : childElements(elem, "material")) {
      std::string materialId;
      if (!readAttribute(child, "id", materialId)) continue;
      // Looked up before the quantity counts: a missing item is always told.
      const ClientItem *material = _client.findItem(materialId);
      // Only this material is left out; the recipe itself is still added with the rest.
      if (material == nullptr) {
        _client.showErrorMessage("Skipping invalid recipe material " + materialId,
                                 Color::FAILURE);
        continue;
      }
      // A missing quantity means one, while an explicit 0 adds no material.
      uint32_t materialQuantity = 1;
      readAttribute(child, "quantity", materialQuantity);
      if (materialQuantity != 0) recipe.addMaterial(material, materialQuantity);
    }
    for (const TiXmlElement *child : childElements(elem, "tool"))
      if (readAttribute(child, "class", text)) recipe.addTool(text);

    // A repeated id keeps the first recipe; its unlocks and start-up
    // knowledge still count.
    if (firstChildElement("unlockedBy", elem) == nullptr) _client._knownRecipes.insert(id);
    // The recipe is moved from here, so the unlock below works from the separate id string.
    data.addRecipe(std::move(recipe));
    readUnlockedBy(elem, {Unlocks::LEARN_RECIPE, id});
  }
}

// Objective texts are made once, from the names known at this moment, so items and object types
// must be loaded before quests.
void CDataLoader::loadQuests(const XmlReader &reader) {
  GameData &data = _client.gameData;
  for (const TiXmlElement *elem : reader.elements("quest")) {
    QuestInfo info;
    // A quest needs its id and both ends; lacking one of them, it is skipped without a message.
    if (!readAttribute(elem, "id", info.id) || !readAttribute(elem, "startsAt", info.startsAt) ||
        !readAttribute(elem, "endsAt", info.endsAt))
      continue;
    readAttribute(elem, "name", info.name);
    readAttribute(elem, "level", info.level);
    std::string elite;
    // Every value but "0" counts as elite; without the attribute the default stays.
    if (readAttribute(elem, "elite", elite)) info.elite = elite != "0";
    readAttribute(elem, "brief", info.brief);
    readAttribute(elem, "debrief", info.debrief);
    readAttribute(elem, "helpTopicOnAccept", info.helpTopicOnAccept);
    readAttribute(elem, "helpTopicOnComplete", info.helpTopicOnComplete);

    for (const TiXmlElement *child : childElements(elem, "objective")) {
      std::string id, type;
      readAttribute(child, "id", id);
      readAttribute(child, "type", type);
      QuestInfo::Objective objective;
      readAttribute(child, "qty", objective.qty);
      const ClientObjectType *objectType = data.findObjectType(id);
      if (type == "kill") {
        const bool isNpc = dynamic_cast<const ClientNPCType *>(objectType) != nullptr;
        objective.text = "Kill " + (isNpc ? objectType->name() : std::string("???"));
      } else if (type == "construct") {
        objective.text = "Construct " + (objectType ? objectType->name() : std::string("???"));
      } else if (type == "fetch") {
        const ClientItem *item = _client.findItem(id);
        objective.text = item ? item->name() : "???";
      } else if (type == "cast") {
        // No spell is defined until spells are part of the game data.
        objective.text = "???";
      }
      // Added even when the type or id is unknown, which keeps the positions in line with the
      // quest's progress counters.
      info.objectives.push_back(objective);
    }

    for (const TiXmlElement *child : childElements(elem, "reward")) {
      static const std::map<std::string, int32_t> TYPES = {
          {"spell", QuestInfo::Reward::SPELL},
          {"construction", QuestInfo::Reward::CONSTRUCTION},
          {"recipe", QuestInfo::Reward::RECIPE},
          {"item", QuestInfo::Reward::ITEM}};
      QuestInfo::Reward reward;
      std::string type;
      readAttribute(child, "type", type);
      const auto known = TYPES.find(type);
      // A reward of an unknown type is kept as NONE rather than dropped.
      reward.type = known == TYPES.end() ? QuestInfo::Reward::NONE : known->second;
      readAttribute(child, "id", reward.id);
      readAttribute(child, "qty", reward.qty);
      info.rewards.push_back(reward);
    }

    // The constructor sizes the progress counters from the objectives, so the info has to be
    // complete by now.
    data.quests.emplace(info.id, CQuest(_client, info));  // the first of an id stays
  }
}
