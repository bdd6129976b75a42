#pragma once

#include <cstdint>

#include "Color.h"
#include "Point.h"

class Client;
class ClientCombatantType;
class List;
class Sprite;

// The combat side of an entity: health, energy, level and the health bar.
// The second base of avatars and objects, after their Sprite part.
class List;

class ClientCombatant {
 public:
  ClientCombatant(Client &client, const ClientCombatantType *type);
  ClientCombatant(const ClientCombatant &) = default;
  ClientCombatant &operator=(const ClientCombatant &) = delete;
  virtual ~ClientCombatant() = default;

  // Tell the server this is the aggressive or the selected target.
  virtual void sendTarget() const = 0;
  virtual void sendSelect() const = 0;
  virtual bool canBeAttacked() const { return _health > 0; }
  virtual Sprite *asSprite() = 0;
  virtual const Sprite *asSprite() const = 0;
  virtual Point<double> location() const = 0;
  virtual bool shouldDrawHealthBar() const;
  virtual Color healthBarColor() const = 0;
  // Buttons for the target panel's menu; most combatants offer none.
  virtual void fillContextMenu(List &) {}
  // Combat sounds, each from the profile that makes it; silent without one.
  virtual void playAttackSound() const = 0;
  virtual void playDefendSound() const = 0;
  virtual void playDeathSound() const = 0;

  // At the location, above a picture of that height.
  void drawHealthBar(const Point<double> &location, int drawHeight) const;
  // Bar width in pixels for the maximum health.
  static int healthBarWidth(std::uint32_t maxHealth);

  const ClientCombatantType *combatantType() const { return _combatantType; }
  std::uint32_t health() const { return _health; }
  std::uint32_t maxHealth() const { return _maxHealth; }
  std::uint32_t energy() const { return _energy; }
  std::uint32_t maxEnergy() const { return _maxEnergy; }
  std::int16_t level() const { return _level; }
  bool isAlive() const { return _health > 0; }
  // For panels that follow the values; they live as long as the combatant.
  const std::uint32_t &linkedHealth() const { return _health; }
  const std::uint32_t &linkedMaxHealth() const { return _maxHealth; }
  const std::uint32_t &linkedEnergy() const { return _energy; }
  const std::uint32_t &linkedMaxEnergy() const { return _maxEnergy; }
  const std::int16_t &linkedLevel() const { return _level; }
  void setHealth(std::uint32_t health) { _health = health; }
  void setMaxHealth(std::uint32_t maxHealth) { _maxHealth = maxHealth; }
  void setEnergy(std::uint32_t energy) { _energy = energy; }
  void setMaxEnergy(std::uint32_t maxEnergy) { _maxEnergy = maxEnergy; }
  void setLevel(std::int16_t level) { _level = level; }

 protected:
  Client &_client;
  const ClientCombatantType *_combatantType;
  std::uint32_t _maxHealth;
  std::uint32_t _health;
  std::uint32_t _maxEnergy;
  std::uint32_t _energy;
  std::int16_t _level = 0;
};
