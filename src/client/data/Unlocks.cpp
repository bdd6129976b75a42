/*
 * Turns the table of trigger, effect and chance into a coloured hint for the player. The loader
 * fills the table through add, and getEffectInfo later reduces a trigger's effects to the best
 * chance among those not yet known. Knowledge is read from the pointed-at sets on each query, so a
 * hint changes as the player learns.
 */
#include "client/data/Unlocks.h"

namespace {
const char *triggerPhrase(int32_t type) {
  switch (type) {
    case Unlocks::RECIPE: return "Crafting this recipe";
    case Unlocks::ITEM: return "Picking up this item";
    case Unlocks::CONSTRUCTION: return "Constructing this object";
    case Unlocks::GATHER: return "Gathering from this object";
  }
  return "";
}
}  // namespace

void Unlocks::add(double chance, const Trigger &trigger, const Effect &effect) {
  _table[trigger][effect] = chance;
}

bool Unlocks::isKnown(const Effect &effect) const {
  // Any type other than LEARN_RECIPE is looked up among the constructions; a null set counts as
  // nothing known.
  const std::set<std::string> *known =
      effect.type == LEARN_RECIPE ? _knownRecipes : _knownConstructions;
  return known != nullptr && known->count(effect.id) != 0;
}

Unlocks::EffectInfo Unlocks::getEffectInfo(const Trigger &trigger) const {
  EffectInfo info;
  const auto entry = _table.find(trigger);
  if (entry == _table.end()) return info;

  double highest = 0;
  for (const auto &[effect, chance] : entry->second) {
    if (isKnown(effect)) continue;
    // The first unknown effect is taken whatever its chance, so the maximum comes from real
    // entries only.
    if (!info.has || chance > highest) highest = chance;
    info.has = true;
  }
  if (!info.has) return info;

  info.chance = highest;
  // Both limits are inclusive: unknown effects at 0.03 and 0.3 give 0.3, which is MODERATE, while
  // 0.05 alone is SMALL.
  info.chanceClass = highest <= 0.05 ? SMALL : highest <= 0.4 ? MODERATE : HIGH;
  info.color = chanceColor(info.chanceClass);
  info.text = std::string(triggerPhrase(trigger.type)) + " has a " +
              chanceName(info.chanceClass) + " chance to unlock something.";
  return info;
}

std::string Unlocks::chanceName(int chanceClass) {
  switch (chanceClass) {
    case HIGH: return "High";
    case MODERATE: return "Moderate";
    case SMALL: return "Small";
  }
  return "";
}

Color Unlocks::chanceColor(int chanceClass) {
  switch (chanceClass) {
    case HIGH: return Color::UNLOCK_HIGH;
    case MODERATE: return Color::UNLOCK_MODERATE;
    case SMALL: return Color::UNLOCK_SMALL;
  }
  return Color::WHITE;
}
