#pragma once

#include <string>

// Whether and how an object or item is repaired.
struct RepairInfo {
  bool canBeRepaired = false;
  std::string cost;  // item id consumed by a repair
  std::string tool;  // tool tag needed
};
