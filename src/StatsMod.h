#pragma once

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "AliasOfShort.h"
#include "DamageSchool.h"

class TiXmlElement;

// A bonus record: what an item, buff, talent or composite stat adds to its
// bearer. Also carries a weapon's own values.
class StatsMod {
 public:
  int32_t health = 0;
  int32_t energy = 0;
  int32_t followerLimit = 0;
  Regen hps;
  Regen eps;
  Hundredths blockValue;
  BasisPoints magicDamage;
  BasisPoints physicalDamage;
  BasisPoints healing;
  ArmourClass armour;
  ArmourClass airResist;
  ArmourClass earthResist;
  ArmourClass fireResist;
  ArmourClass waterResist;
  BasisPoints hit;
  BasisPoints crit;
  BasisPoints critResist;
  BasisPoints dodge;
  BasisPoints block;
  int16_t gatherBonus = 0;  // percent
  BasisPoints unlockBonus;
  uint32_t attackTime = 0;  // ms
  uint32_t weaponDamage = 0;
  DamageSchool weaponSchool;
  double speed = 1.0;
  bool stuns = false;
  std::map<std::string, int32_t> composites;  // composite-stat id -> amount

  // Tooltip lines, in the player's words.
  std::vector<std::string> descriptionLines() const;
  // "Stun ", or "Grant <lines> to " for the caller to finish with a target.
  std::string effectText() const;
  // Display names of every stat this record changes, through composite
  // stats too.
  std::set<std::string> statNames() const;

 private:
  void addStatNames(std::set<std::string> &names, std::set<std::string> &visitedComposites) const;
};

// Reads the child `childTag` of `parent` into `stats`, which is first reset
// to the defaults. False, with `stats` untouched, when there is no such child.
bool readStatsMod(const std::string &childTag, const TiXmlElement *parent, StatsMod &stats);
