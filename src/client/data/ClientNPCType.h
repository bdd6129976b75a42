#pragma once

#include <cstdint>
#include <string>

#include "client/data/ClientObjectType.h"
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

  char classTag() const override { return 'n'; }

  const Projectile::Type *_projectile = nullptr;
  bool _isCivilian = false;
  bool _isNeutral = false;
  bool _canBeTamed = false;
  const ClientItem *_tamingConsumable = nullptr;
};
