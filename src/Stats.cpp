#include "Stats.h"

namespace {
const int32_t NO_COMPOSITE_AMOUNT = 0;
}

Stats::Stats() {
  hit.updateDisplay();
  crit.updateDisplay();
  critResist.updateDisplay();
  dodge.updateDisplay();
  block.updateDisplay();
  magicDamage.updateDisplay();
  physicalDamage.updateDisplay();
  healing.updateDisplay();
  blockValue.updateDisplay();
}

const int32_t &Stats::compositeValue(const std::string &id) const {
  auto it = composites.find(id);
  return it == composites.end() ? NO_COMPOSITE_AMOUNT : it->second;
}
