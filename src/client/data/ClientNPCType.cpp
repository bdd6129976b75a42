#include "client/data/ClientNPCType.h"

#include "client/data/GameData.h"

ClientNPCType::ClientNPCType(const std::string &id, const std::string &imagePath,
                             uint32_t maxHealth, const GameData &data)
    : ClientObjectType(id) {
  _maxHealth = maxHealth;
  _damageParticles = data.findParticleProfile("blood");
  setImage(imagePath);
  _corpseImage = ImageWithHighlight(imagePath + "-corpse");
}
