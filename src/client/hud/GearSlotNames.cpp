/*
 * Holds the slot names, indexed by slot number; repeated calls to the initialiser change nothing
 * once they are filled.
 */
#include "client/hud/GearSlotNames.h"

std::vector<std::string> gearSlotNames;

void initGearSlotNames() {
  if (!gearSlotNames.empty()) return;
  gearSlotNames = {"Head", "Jewelry", "Body", "Shoulders", "Hands", "Feet", "Weapon", "Offhand"};
}
