#include "client/world/Target.h"

#include "Message.h"
#include "MessageCode.h"
#include "client/core/Client.h"
#include "client/world/ClientCombatant.h"
#include "client/world/Sprite.h"

void Target::set(Sprite *sprite, ClientCombatant *combatant, bool aggressive) {
  bool attack = aggressive && combatant && combatant->canBeAttacked();
  if (combatant && (sprite != _sprite || attack != _aggressive)) {
    if (attack)
      combatant->sendTarget();
    else
      combatant->sendSelect();
  }
  _sprite = sprite;
  _combatant = combatant;
  _aggressive = attack;
  refresh();
}

void Target::clear() {
  if (_sprite) sendMessage(Message(CL_TARGET_NPC, "0"), _client->_connection.socket());
  _sprite = nullptr;
  _combatant = nullptr;
  _aggressive = false;
}

void Target::refresh() {
  if (!_sprite || !_combatant) return;
  _name = _sprite->name();
  _health = _combatant->health();
  _maxHealth = _combatant->maxHealth();
  _energy = _combatant->energy();
  _maxEnergy = _combatant->maxEnergy();
  _level = _combatant->level();
}

void Target::onHealthChanged(std::uint32_t health) {
  _health = health;
  if (health == 0) _aggressive = false;
}
