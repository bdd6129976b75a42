#pragma once

#include <string>
#include <vector>

// Display names of the gear slots 0 to 7, filled once by initGearSlotNames.
extern std::vector<std::string> gearSlotNames;
void initGearSlotNames();
