/*
 * Fills the two global gear tables from the config's slot elements; without a readable file or a
 * gearDisplay element they stay as they were.
 */
#include "client/data/GearDisplay.h"

#include "XmlReader.h"

std::vector<Point<int>> gearOffsets(GEAR_DISPLAY_SLOTS);
std::map<uint32_t, int> gearDrawOrder;

void loadGearDisplay(const std::string &path) {
  const XmlReader xml(path);
  if (!xml) return;
  const TiXmlElement *display = firstChildElement("gearDisplay", xml.root());
  if (!display) return;
  for (const TiXmlElement *slot : childElements(display, "slot")) {
    uint32_t num = 0;
    if (!readAttribute(slot, "num", num) || num >= GEAR_DISPLAY_SLOTS) continue;
    readAttribute(slot, "midX", gearOffsets[num].x);
    readAttribute(slot, "midY", gearOffsets[num].y);
    uint32_t position = 0;
    // Slot 3 with drawOrder 0 gives gearDrawOrder[0] = 3; a repeated position keeps the later
    // slot.
    if (readAttribute(slot, "drawOrder", position)) gearDrawOrder[position] = static_cast<int>(num);
  }
}
