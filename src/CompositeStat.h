#pragma once

#include <map>
#include <string>

#include "StatsMod.h"

// A named bundle of bonuses defined in the data.
struct CompositeStat {
  std::string name;
  std::string description;
  StatsMod stats;
};

// Every composite stat by id. Filled by the data loader once main runs;
// nothing reads it during static initialisation.
extern std::map<std::string, CompositeStat> compositeStats;
