#pragma once

#include <string>

#include "StatsMod.h"

// A random suffix of an item: its name after " of " and its bonuses.
struct Suffix {
  std::string name;
  StatsMod stats;
};
