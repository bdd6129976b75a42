/*
 * Gives an NPC type its health, pictures and hit particles, and dresses it slot by slot from item
 * definitions.
 */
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

void ClientNPCType::addGear(const ClientItem *item) {
  if (item == nullptr) return;
  const int slot = item->_gearSlot;
  // The data should give only gear; anything else has no slot to go in.
  if (slot < 0 || static_cast<std::size_t>(slot) >= GEAR_SLOTS) return;
  if (_gear.empty()) _gear.resize(GEAR_SLOTS);
  ClientItem::Instance instance;
  instance.item = item;
  // The maximum is signed; cast unchecked, -1 would become a durability of 4294967295.
  instance.health = item->_maxHealth > 0 ? static_cast<std::uint32_t>(item->_maxHealth) : 0;
  // A later item for the same slot replaces the earlier one.
  _gear[static_cast<std::size_t>(slot)] = ItemSlot(std::move(instance), 1);
}
