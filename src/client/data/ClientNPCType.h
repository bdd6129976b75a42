#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "client/data/ClientObjectType.h"
#include "client/data/ItemSlot.h"
#include "client/world/Projectile.h"

class ClientItem;
class GameData;

// A kind of NPC: an object type that fights, may be tamed and may shoot.
class ClientNPCType : public ClientObjectType {
 public:
  // Takes the picture "<imagePath>.png" and its size, the corpse picture
  // "<imagePath>-corpse", and the damage particles "blood" when defined.
  ClientNPCType(const std::string &id, const std::string &imagePath, uint32_t maxHealth,
                const GameData &data);

  // Gear slots an NPC can wear, one per `Item::GearSlot` below NOT_GEAR.
  static constexpr std::size_t GEAR_SLOTS = 8;

  char classTag() const override { return 'n'; }

  // Puts one fresh instance of the item on, in its gear slot; the first
  // piece makes the eight slots. An item of no gear slot is left out.
  void addGear(const ClientItem *item);

  const Projectile::Type *_projectile = nullptr;
  std::vector<ItemSlot> _gear;  // empty, or GEAR_SLOTS slots by gear slot
  bool _isCivilian = false;
  bool _isNeutral = false;
  bool _canBeTamed = false;
  const ClientItem *_tamingConsumable = nullptr;
};
