#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "Point.h"

// Where each gear slot's picture goes on a wearer, and in which order the
// slots are drawn; from the gearDisplay element of client-config.xml.
constexpr std::size_t GEAR_DISPLAY_SLOTS = 8;  // head ... offhand
extern std::vector<Point<int>> gearOffsets;     // by gear slot
extern std::map<uint32_t, int> gearDrawOrder;   // draw position -> gear slot

// A slot number of 8 or more names no slot and is skipped.
void loadGearDisplay(const std::string &path = "client-config.xml");
