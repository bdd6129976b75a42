#pragma once

#include <cstdint>

class ParticleProfile;

// What object and NPC types share as things that can be hit.
class ClientCombatantType {
 public:
  enum Rank { NORMAL = 0, ELITE = 1, BOSS = 2 };

  uint32_t _maxHealth = 0;
  uint32_t _maxEnergy = 0;  // not set from the data
  const ParticleProfile *_damageParticles = nullptr;  // emitted when hit
  Rank _rank = NORMAL;
};
