/*
 * Derives an item's level requirement and durability from its item level and quality, and turns
 * names or random draws into gear slots. Both compute methods read _ilvl and _quality, so set
 * those first and call the methods again after changing either.
 */
#include "Item.h"

#include <cmath>

#include "Point.h"
#include "TextUtilities.h"
#include "platform/Random.h"

Item::Item(const std::string &id) : _id(id) {}

void Item::setBinding(const std::string &text) {
  if (text == "pickup")
    _binding = BIND_ON_PICKUP;
  else if (text == "equip")
    _binding = BIND_ON_EQUIP;
}

void Item::computeLvlReq() {
  // A quality outside the enum leaves _lvlReq as it was. Item level 20 at RARE (3) gives 20 - 15 =
  // 5; item level 4 at COMMON gives -1, which the next step raises to 0.
  if (_quality >= COMMON && _quality <= LEGENDARY)
    _lvlReq = static_cast<int16_t>(_ilvl - 5 * static_cast<int32_t>(_quality));
  if (_lvlReq < 0) _lvlReq = 0;
}

void Item::computeMaxHealth() {
  double factor = 1.0;
  // RARE gives 1.1 squared, 1.21, so item level 20 passes 24.2 + 3 = 27.2 to the rounding. The
  // added 3 keeps low-level items from having almost no durability.
  if (_quality >= UNCOMMON && _quality <= LEGENDARY) factor = std::pow(1.1, _quality - 1);
  _maxHealth = roundToInt(_ilvl * factor + 3);
}

Item::GearSlot gearSlotFromName(const std::string &name) {
  // The order must follow GearSlot from HEAD to OFFHAND, because the slot's number is the index.
  static const char *const NAMES[] = {"head",  "jewelry", "body",   "shoulders",
                                      "hands", "feet",    "weapon", "offhand"};
  const std::string lower = toLower(name);
  for (int slot = Item::HEAD; slot <= Item::OFFHAND; ++slot)
    if (lower == NAMES[slot]) return static_cast<Item::GearSlot>(slot);
  return Item::NOT_GEAR;
}

Item::GearSlot randomArmourSlot() {
  static const Item::GearSlot ARMOUR[] = {Item::HEAD,  Item::BODY, Item::SHOULDERS,
                                          Item::HANDS, Item::FEET, Item::OFFHAND};
  // The 6 is the length of ARMOUR; change both together.
  return ARMOUR[platform::runtimeRand() % 6];
}
