/*
 * Loads an item's pictures, draws worn gear and builds its tooltips in two layers. The definition
 * caches one tooltip, for the suffix last asked for. Each Instance copies that and adds what
 * depends on its own state, such as binding and durability, and it holds a second tooltip for
 * repairs while Alt is down. Suffixes, ammo and recipes are reached through the client, so a
 * placeholder, which has none, shows little more than its name.
 */
#include "client/data/ClientItem.h"

#include <cstdint>

#include "client/core/Client.h"
#include "client/core/Modifiers.h"
#include "client/data/GameData.h"
#include "client/data/GearDisplay.h"
#include "client/hud/GearSlotNames.h"
#include "client/media/Renderer.h"

namespace {
// A durability at or below this share of the maximum shows as damaged.
constexpr double DAMAGED_SHARE = 0.25;

// Guards the indexing of gearOffsets and gearSlotNames, so it has to hold before either is read.
bool isGearSlot(int slot) { return slot >= 0 && slot < static_cast<int>(GEAR_DISPLAY_SLOTS); }
}  // namespace

void ClientItem::setIcon(const std::string &file) {
  _icon = ImageWithHighlight("Images/Items/" + file);
  if (isMissingImage(_icon.image())) {
    const ImageWithHighlight none("Images/Items/none");
    // Without "none" too, the placeholder stays.
    if (!isMissingImage(none.image())) _icon = none;
  }
}

void ClientItem::setGearImage(const std::string &file) {
  // Without a renderer no texture is made, and an item that had no gear picture still has none to
  // draw.
  if (!renderer.isInitialised()) return;
  _gearImage = Texture("Images/Gear/" + file + ".png", Color::MAGENTA);
  // Leaves the texture empty when the file is missing, which is what drawGear and hasGearPicture
  // test for.
  _gearImage.clearIfPlaceholder();
}

void ClientItem::drawGear(const Point<int> &position) const {
  if (!isGearSlot(_gearSlot) || !_gearImage) return;
  const Point<int> &slot = gearOffsets[static_cast<std::size_t>(_gearSlot)];
  // The three offsets add up: a wearer at x 100, a slot offset of -5 and an item offset of 2 draw
  // at x 97.
  _gearImage.draw(position.x + slot.x + _gearOffset.x, position.y + slot.y + _gearOffset.y);
}

void ClientItem::fetchAmmoItem() {
  if (_ammoID.empty() || !_client) return;
  // A failed lookup leaves _ammo null after the message, and the tooltip then has no ammo line.
  _ammo = _client->findItem(_ammoID);
  if (!_ammo) _client->showErrorMessage("Unknown item " + _ammoID + " specified as ammo", Color::FAILURE);
}

std::string ClientItem::nameWithSuffix(const std::string &suffix) const {
  if (_suffixSet.empty() || !_client) return _name;
  return _name + " of " + _client->gameData.suffixSets.suffixName(_suffixSet, suffix);
}

const StatsMod &ClientItem::suffixStats(const std::string &suffix) const {
  // Static because the reference returned may point into it and must outlive the call.
  static const SuffixSets NONE;
  const SuffixSets &sets = _client ? _client->gameData.suffixSets : NONE;
  return sets.suffixStats(_suffixSet, suffix);
}

std::string ClientItem::qualityName(int quality) {
  switch (quality) {
    case COMMON: return "Common";
    case UNCOMMON: return "Uncommon";
    case RARE: return "Rare";
    case EPIC: return "Epic";
    case LEGENDARY: return "Legendary";
    default: return "None";
  }
}

const Color &ClientItem::qualityColor(int quality) {
  switch (quality) {
    case UNCOMMON: return Color::QUALITY_UNCOMMON;
    case RARE: return Color::QUALITY_RARE;
    case EPIC: return Color::QUALITY_EPIC;
    case LEGENDARY: return Color::QUALITY_LEGENDARY;
    default: return Color::QUALITY_COMMON;
  }
}

const Tooltip &ClientItem::tooltip(const std::string &suffix) const {
  // The cache holds a single suffix, so asking for another overwrites it. A caller that wants to
  // keep or extend the result has to copy it.
  if (_tooltip.has() && _tooltipSuffix == suffix) return _tooltip.get();
  _tooltipSuffix = suffix;

  Tooltip tip;
  tip.setColor(qualityColor(_quality));
  tip.addLine(suffix.empty() ? _name : nameWithSuffix(suffix));
  if (!_client) {
    _tooltip.set(tip);
    return _tooltip.get();
  }
  const GameData &data = _client->gameData;

  if (_isQuestItem) {
    tip.addGap();
    tip.addLine("Quest item");
  }

  if (isGearSlot(_gearSlot)) {
    initGearSlotNames();
    tip.addGap();
    tip.setColor(Color::TOOLTIP_TEXT);
    tip.addLine("Gear: " + gearSlotNames[static_cast<std::size_t>(_gearSlot)]);
    if (_lvlReq >= 1) {
      // Colours the requirement line alone; the normal colour is set again right after it.
      if (_client->ownLevel() < _lvlReq) tip.setColor(Color::LEVEL_REQUIREMENT_UNMET);
      tip.addLine("Requires level " + std::to_string(_lvlReq) + " to equip");
    }
    tip.setColor(Color::TOOLTIP_TEXT);
    for (const std::string &line : _stats.descriptionLines()) tip.addLine(line);
    if (!suffix.empty())
      for (const std::string &line : suffixStats(suffix).descriptionLines()) tip.addLine(line);
    // Ranges are stored in pixels, 7 to a pode: a weapon of 20 podes holds 140 and shows 20. Melee
    // range or less gets no line.
    if (_weaponRange > meleeRange * 7)
      tip.addLine("Range: " + std::to_string(_weaponRange / 7) + " podes");
    // The cast holds because fetchAmmoItem fills _ammo from the client's own items.
    if (_ammo)
      tip.addLine("Each attack consumes a " + static_cast<const ClientItem *>(_ammo)->name());
  }

  tip.addTags(tags(), data, Client::_toolIcons);

  if (_constructs) {
    tip.addGap();
    tip.setColor(Color::TOOLTIP_HINT);
    tip.addLine("Right-click to place " + _constructs->name() + ":");
    tip.addPicture(_constructs->tooltip(data).texture());
  }

  // Other spells join once spells are part of the game data.
  if (_spellToCastOnUse == "teachRecipe") {
    const auto recipe = data.recipes.find(_spellArg);
    if (recipe != data.recipes.end()) {
      tip.setColor(Color::TOOLTIP_HINT);
      tip.addLine("Right-click: learn to craft this item.");
      tip.addRecipe(*recipe, data.tagNames);
    }
  }

  const Unlocks::EffectInfo unlock = data.unlocks.getEffectInfo({Unlocks::ITEM, _id});
  if (unlock.has) {
    tip.addGap();
    tip.setColor(unlock.color);
    tip.addLine(unlock.text);
  }

  // The level and unlock lines show how things stood when this was built; forgetTooltip() has them
  // worked out again.
  _tooltip.set(tip);
  return _tooltip.get();
}

std::string ClientItem::Instance::name() const { return item ? item->nameWithSuffix(suffix) : ""; }

const Tooltip &ClientItem::Instance::tooltip() const {
  if (isAltHeld()) {
    if (!repairTooltip.has()) buildRepairTooltip();
    return repairTooltip.get();
  }
  // Moving tooltipResetTicks forward makes older instance tooltips rebuild when next shown. The
  // definition's part still comes from its own cache.
  if (!regularTooltip.has() || regularTooltip.get().generationTime() < tooltipResetTicks)
    buildRegularTooltip();
  return regularTooltip.get();
}

void ClientItem::Instance::buildRegularTooltip() const {
  if (!item) {
    // Stored even though it is empty, so that has() holds and get() has something to return.
    regularTooltip.set(Tooltip());
    return;
  }
  // A copy, since the lines added below belong to this instance and must not reach the shared
  // definition tooltip.
  Tooltip tip = item->tooltip(suffix);
  tip.setColor(Color::TOOLTIP_TEXT);

  // An item already bound says so, whatever its binding rule.
  if (soulbound) {
    tip.addGap();
    tip.addLine("Soulbound");
  } else if (item->_binding == BIND_ON_EQUIP) {
    tip.addGap();
    tip.addLine("Binds when equipped");
  } else if (item->_binding == BIND_ON_PICKUP) {
    tip.addGap();
    tip.addLine("Binds when picked up");
  }

  // No share of a maximum of 0 or less: such an item is broken at 0 only.
  const int32_t maxHealth = item->_maxHealth;
  // Divides as double, as whole numbers would give 0 below the maximum: 25 of 100 is 0.25 and
  // shows as damaged, 26 of 100 does not.
  if (health == 0)
    tip.setColor(Color::ITEM_BROKEN);
  else if (maxHealth > 0 && static_cast<double>(health) / maxHealth <= DAMAGED_SHARE)
    tip.setColor(Color::ITEM_DAMAGED);

  // An untagged item shows durability if it is gear and does not consume itself as ammo; a tagged
  // one needs an item level above 0.
  const bool hasDurability = item->tags().empty()
                                 ? isGearSlot(item->_gearSlot) && item->_ammo != item
                                 : item->_ilvl > 0;
  if (hasDurability) {
    tip.addGap();
    tip.addLine("Durability: " + std::to_string(health) + "/" + std::to_string(maxHealth));
  }

  const ItemClass *itemClass = item->_class;
  // Widened because health is unsigned and the maximum signed: compared directly, a maximum of -1
  // would become 4294967295 and nearly any health would look damaged.
  const bool belowMaximum = static_cast<int64_t>(health) < static_cast<int64_t>(maxHealth);
  if (itemClass && itemClass->repair.canBeRepaired && belowMaximum) {
    tip.setColor(Color::TOOLTIP_HINT);
    tip.addLine("Can be repaired (Alt-click).");
  }
  if (itemClass && itemClass->canBeScrapped) {
    tip.addGap();
    tip.setColor(Color::TOOLTIP_TEXT);
    tip.addLine("Can be scrapped (pick up + Del).");
  }
  regularTooltip.set(tip);
}

void ClientItem::Instance::buildRepairTooltip() const {
  Tooltip tip;
  // An empty instance has no class and so ends in the "cannot be repaired" branch, which keeps
  // item non-null in the others.
  const ItemClass *itemClass = item ? item->_class : nullptr;
  if (!itemClass || !itemClass->repair.canBeRepaired) {
    tip.addLine("This item cannot be repaired.");
  } else if (static_cast<int64_t>(health) >= static_cast<int64_t>(item->_maxHealth)) {
    tip.addLine("This item is already at full health.");
  } else {
    tip.setColor(Color::TOOLTIP_HINT);
    tip.addLine("Alt-click to repair.");
    if (!itemClass->repair.tool.empty()) {
      tip.addGap();
      tip.setColor(Color::TOOLTIP_TEXT);
      tip.addLine("Requires tool:");
      if (item->client())
        tip.addTag(itemClass->repair.tool, item->client()->gameData, Client::_toolIcons);
    }
    if (!itemClass->repair.cost.empty()) {
      tip.addGap();
      tip.setColor(Color::TOOLTIP_TEXT);
      tip.addLine("Will consume:");
      if (item->client())
        if (const ClientItem *cost = item->client()->findItem(itemClass->repair.cost))
          tip.addItem(*cost);
    }
  }
  repairTooltip.set(tip);
}
