#pragma once

#include "client/data/RepairInfo.h"

// What the items of one class share: how they are repaired and whether they
// can be scrapped.
struct ItemClass {
  RepairInfo repair;
  bool canBeScrapped = false;
};
