/*
 * Reads bonus records from XML attributes and turns them into tooltip lines, an effect phrase or a
 * set of stat names. effectText joins the lines that descriptionLines builds, while statNames
 * walks recursively through composite stats, whose definitions come from the shared compositeStats
 * table. That table must be filled before records are read, because its ids are the attribute
 * names looked for. Attack time, weapon damage and weapon school are described here but not set by
 * readStatsMod.
 */
#include "StatsMod.h"

#include <cstdio>

#include "CompositeStat.h"
#include "TextUtilities.h"
#include "XmlReader.h"

namespace {
// Negative amounts already carry their minus sign and zero gets none: 5 gives "+5", 0 gives "0"
// and -5 gives "-5".
std::string plusIfPositive(int32_t amount) {
  return (amount >= 1 ? "+" : "") + std::to_string(amount);
}

// snprintf writes at most the buffer's 64 bytes, terminator included, so a very long number is cut
// instead of overrunning it.
std::string fixed(double value, int decimals) {
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%.*f", decimals, value);
  return buffer;
}

// Uses find rather than operator[], which would add an empty definition to the shared table for an
// unknown id.
std::string compositeName(const std::string &id) {
  auto it = compositeStats.find(id);
  return it == compositeStats.end() ? std::string() : it->second.name;
}
}  // namespace

// Lines come in a fixed order, composites first and sorted by id. A composite is listed whenever
// it has an entry, even with amount 0; the other stats are tested against their neutral value or a
// minimum.
std::vector<std::string> StatsMod::descriptionLines() const {
  std::vector<std::string> lines;
  for (const auto &[id, amount] : composites)
    lines.push_back(plusIfPositive(amount) + " " + toLower(compositeName(id)));

  // Milliseconds become seconds with one decimal: 2600 gives "2.6s speed".
  if (attackTime != 0) lines.push_back(fixed(attackTime / 1000.0, 1) + "s speed");
  if (weaponDamage != 0) {
    std::string line = std::to_string(weaponDamage) + " ";
    if (weaponSchool != DamageSchool::PHYSICAL) line += weaponSchool.displayName() + " ";
    line += "damage";
    // The test prevents a division by zero, and 1000.0 moves the product to double before it could
    // wrap in 32 bits. Damage 13 with an attack time of 2600 gives "13 damage (5.00 per second)".
    if (attackTime != 0)
      line += " (" + fixed(weaponDamage * 1000.0 / attackTime, 2) + " per second)";
    lines.push_back(line);
  }

  if (armour.value() != 0) lines.push_back("+" + std::to_string(armour.value()) + " armour");
  if (health >= 1) lines.push_back("+" + std::to_string(health) + " max health");
  if (energy >= 1) lines.push_back("+" + std::to_string(energy) + " max energy");
  if (hps.value() != 0) lines.push_back(hps.toSignedString() + " health per second");
  if (eps.value() != 0) lines.push_back(eps.toSignedString() + " energy per second");

  if (hit.value() != 0) lines.push_back("+" + hit.toShortString() + " hit chance");
  if (crit.value() != 0) lines.push_back("+" + crit.toShortString() + " crit chance");
  // A positive resistance lowers the chance to be crit, hence the minus in front of the amount.
  if (critResist.value() != 0)
    lines.push_back("-" + critResist.toShortString() + " chance to be crit");
  if (dodge.value() != 0) lines.push_back("+" + dodge.toShortString() + " dodge chance");
  if (block.value() != 0) lines.push_back("+" + block.toShortString() + " block chance");
  if (blockValue.value() != 0)
    lines.push_back("+" + std::to_string(blockValue.wholeUnits()) + " block value");

  if (magicDamage.value() != 0) lines.push_back("+" + magicDamage.display() + " magic damage");
  if (physicalDamage.value() != 0)
    lines.push_back("+" + physicalDamage.display() + " physical damage");
  if (healing.value() != 0) lines.push_back("+" + healing.display() + " healing-spell amount");

  if (airResist.value() != 0)
    lines.push_back("+" + std::to_string(airResist.value()) + " air resistance");
  if (earthResist.value() != 0)
    lines.push_back("+" + std::to_string(earthResist.value()) + " earth resistance");
  if (fireResist.value() != 0)
    lines.push_back("+" + std::to_string(fireResist.value()) + " fire resistance");
  if (waterResist.value() != 0)
    lines.push_back("+" + std::to_string(waterResist.value()) + " water resistance");

  if (gatherBonus >= 1)
    lines.push_back("+" + std::to_string(gatherBonus) + "% chance to gather double");
  if (followerLimit >= 1)
    lines.push_back("+" + std::to_string(followerLimit) + " max. following pets");
  // 1.0 is the neutral multiplier, so an untouched default compares equal exactly; 1.1 gives "+10%
  // run speed".
  if (speed != 1.0) lines.push_back("+" + multiplierToPercent(speed) + " run speed");
  return lines;
}

// A stun hides all other bonuses of the record. Otherwise the lines are joined with commas: health
// 5 and energy 3 give "Grant +5 max health, +3 max energy to ", with the trailing space ready for
// the target.
std::string StatsMod::effectText() const {
  if (stuns) return "Stun ";
  std::string text = "Grant ";
  bool first = true;
  for (const auto &line : descriptionLines()) {
    if (!first) text += ", ";
    text += line;
    first = false;
  }
  return text + " to ";
}

// The visited set lives for one call and is shared by the whole recursion, so separate calls do
// not affect each other.
std::set<std::string> StatsMod::statNames() const {
  std::set<std::string> names;
  std::set<std::string> visited;
  addStatNames(names, visited);
  return names;
}

// Adds to the caller's sets instead of returning new ones, so nested composites pour into one
// result. A stat reached both directly and through a composite appears once, since names is a set.
void StatsMod::addStatNames(std::set<std::string> &names,
                            std::set<std::string> &visitedComposites) const {
  for (const auto &entry : composites) {
    const std::string &id = entry.first;
    // Data may define a composite that names itself, directly or through
    // another: each one is followed once.
    if (!visitedComposites.insert(id).second) continue;
    auto it = compositeStats.find(id);
    if (it == compositeStats.end()) {
      // An id without a definition still contributes an entry, the empty name, but has no nested
      // record to follow.
      names.insert(std::string());
      continue;
    }
    names.insert(it->second.name);
    // The composite's own name is kept beside those of its parts: one whose record has health 10
    // adds its name and "Health". The amount held plays no part.
    it->second.stats.addStatNames(names, visitedComposites);
  }

  // These conditions match the ones in descriptionLines and must change together with them. Attack
  // time and weapon damage have a line there but no name here.
  if (armour.value() != 0) names.insert("Armour");
  if (health > 0) names.insert("Health");
  if (energy > 0) names.insert("Energy");
  if (hps.value() != 0) names.insert("Health regen");
  if (eps.value() != 0) names.insert("Energy regen");
  if (hit.value() != 0) names.insert("Hit chance");
  if (crit.value() != 0) names.insert("Crit chance");
  if (critResist.value() != 0) names.insert("Crit resistance");
  if (dodge.value() != 0) names.insert("Dodge chance");
  if (block.value() != 0) names.insert("Block chance");
  if (blockValue.value() != 0) names.insert("Block value");
  if (magicDamage.value() != 0) names.insert("Magic damage");
  if (physicalDamage.value() != 0) names.insert("Physical damage");
  if (healing.value() != 0) names.insert("Healing-spell amount");
  if (airResist.value() != 0) names.insert("Air resistance");
  if (earthResist.value() != 0) names.insert("Earth resistance");
  if (fireResist.value() != 0) names.insert("Fire resistance");
  if (waterResist.value() != 0) names.insert("Water resistance");
  if (gatherBonus > 0) names.insert("Gathering bonus");
  if (followerLimit > 0) names.insert("Follower limit");
  if (speed != 1.0) names.insert("Run speed");
}

bool readStatsMod(const std::string &childTag, const TiXmlElement *parent, StatsMod &stats) {
  const TiXmlElement *elem = firstChildElement(childTag, parent);
  if (elem == nullptr) return false;

  // The composite loop below only adds entries, so without the reset a reused object would keep
  // composites from its previous element.
  stats = StatsMod();
  readAttribute(elem, "armor", stats.armour);
  // Both spellings are accepted; this one is read second, so it wins when an element has both.
  readAttribute(elem, "armour", stats.armour);
  readAttribute(elem, "health", stats.health);
  readAttribute(elem, "energy", stats.energy);
  readAttribute(elem, "hps", stats.hps);
  readAttribute(elem, "eps", stats.eps);
  readAttribute(elem, "hit", stats.hit);
  readAttribute(elem, "crit", stats.crit);
  readAttribute(elem, "critResist", stats.critResist);
  readAttribute(elem, "dodge", stats.dodge);
  readAttribute(elem, "block", stats.block);
  readAttribute(elem, "blockValue", stats.blockValue);
  readAttribute(elem, "magicDamage", stats.magicDamage);
  readAttribute(elem, "physicalDamage", stats.physicalDamage);
  readAttribute(elem, "healing", stats.healing);
  readAttribute(elem, "airResist", stats.airResist);
  readAttribute(elem, "earthResist", stats.earthResist);
  readAttribute(elem, "fireResist", stats.fireResist);
  readAttribute(elem, "waterResist", stats.waterResist);
  readAttribute(elem, "followerLimit", stats.followerLimit);
  readAttribute(elem, "speed", stats.speed);
  readAttribute(elem, "gatherBonus", stats.gatherBonus);
  readAttribute(elem, "unlockBonus", stats.unlockBonus);
  // Read as a number and then reduced to a flag: "1" sets it, while "0" or a missing attribute
  // leaves it false.
  int32_t stuns = 0;
  stats.stuns = readAttribute(elem, "stuns", stuns) && stuns != 0;

  // Each known composite id is tried as an attribute name, so an attribute matching no id is
  // passed over. An amount of 0 is stored as well when the attribute is present.
  for (const auto &entry : compositeStats) {
    int32_t amount = 0;
    if (readAttribute(elem, entry.first, amount)) stats.composites[entry.first] = amount;
  }
  return true;
}
