#pragma once

#include <cstdint>
#include <string>

#include "HasTags.h"
#include "StatsMod.h"

struct ItemClass;

// The default weapon reach, in podes (7 pixels each).
constexpr int32_t meleeRange = 4;

// The shared part of an item definition.
class Item : public HasTags {
 public:
  enum GearSlot {
    HEAD = 0,
    JEWELRY = 1,
    BODY = 2,
    SHOULDERS = 3,
    HANDS = 4,
    FEET = 5,
    WEAPON = 6,
    OFFHAND = 7,
    NOT_GEAR = 8
  };
  enum Binding { NO_BINDING = 0, BIND_ON_PICKUP = 1, BIND_ON_EQUIP = 2 };
  enum Quality : int32_t { COMMON = 1, UNCOMMON = 2, RARE = 3, EPIC = 4, LEGENDARY = 5 };

  explicit Item(const std::string &id);
  virtual ~Item() = default;
  // Links `_ammo` once every item is loaded; the client's items do it.
  virtual void fetchAmmoItem() {}

  // "pickup" or "equip" (exactly); any other text keeps the binding.
  void setBinding(const std::string &text);
  // The level needed to equip: item level less 5 per quality step, never
  // below 0.
  void computeLvlReq();
  // Durability grows by 10% per quality above Common.
  void computeMaxHealth();

  std::string _id;
  GearSlot _gearSlot = NOT_GEAR;
  int16_t _lvlReq = 0;
  StatsMod _stats;
  Binding _binding = NO_BINDING;
  int16_t _ilvl = 0;
  int32_t _maxHealth = 1;
  Quality _quality = COMMON;
  const ItemClass *_class = nullptr;        // borrowed from the game data
  int32_t _weaponRange = meleeRange * 7;  // pixels
  std::string _ammoID;
  const Item *_ammo = nullptr;  // borrowed; linked by fetchAmmoItem
  std::string _spellToCastOnUse;
  std::string _spellArg;
};

// Case-blind: "Head" is the head slot; unknown names are no slot.
Item::GearSlot gearSlotFromName(const std::string &name);

// A piece of armour at random, for the sound of a blocked hit.
Item::GearSlot randomArmourSlot();
