/*
 * Looks up one composite amount; the fallback has static storage, so a reference to it stays
 * valid.
 */
#include "Stats.h"

namespace {
const int32_t NO_COMPOSITE_AMOUNT = 0;
}

const int32_t &Stats::compositeValue(const std::string &id) const {
  auto it = composites.find(id);
  return it == composites.end() ? NO_COMPOSITE_AMOUNT : it->second;
}
