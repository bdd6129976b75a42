#pragma once

#include <cstdint>
#include <map>
#include <string>

#include "AliasOfShort.h"

// A combatant's resulting stats as the server reports them.
class Stats {
 public:
  uint32_t maxHealth = 0;
  uint32_t maxEnergy = 0;
  Regen hps;
  Regen eps;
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
  BasisPoints magicDamage;
  BasisPoints physicalDamage;
  BasisPoints healing;
  Hundredths blockValue;
  // Sent between the resistances and the follower limit; read to keep the
  // values after it in place, never shown.
  uint32_t unshownValue = 0;
  double speed = 0;
  int32_t followerLimit = 0;
  std::map<std::string, int32_t> composites;  // composite-stat id -> amount

  // The amount of a composite stat; labels bind to the reference, so an
  // absent id gives a shared constant 0 and is not added.
  const int32_t &compositeValue(const std::string &id) const;
};
