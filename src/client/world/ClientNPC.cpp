/*
 * Adapts a world object to creatures: who may attack or tame it, how its name shows, and the gear
 * it wears. The attack rule drives the name colour as well, so a change there shows in both.
 * Drawing and updating add the gear to what ClientObject does, and only while the creature is
 * alive.
 */
#include "client/world/ClientNPC.h"

#include "Process.h"
#include "client/core/Client.h"
#include "client/data/ClientNPCType.h"
#include "client/data/GearDisplay.h"
#include "client/hud/Options.h"

namespace {
constexpr double TAMING_HEALTH_THRESHOLD = 0.5;  // tameable at this share of health and below
}  // namespace

const ClientNPCType *ClientNPC::npcType() const {
  // A checked cast, since the object's type can be replaced by one of another kind; callers must
  // handle null.
  return dynamic_cast<const ClientNPCType *>(objectType());
}

bool ClientNPC::canBeTamed() const {
  const ClientNPCType *type = npcType();
  return type && type->_canBeTamed && isAlive() && owner().kind == Owner::NONE;
}

int ClientNPC::tamingChancePercent(std::uint32_t health, std::uint32_t maxHealth) {
  // A maximum of 0 counts as a share of 0 and so gives 100 percent. Health 30 of 120 is a share of
  // 0.25, which gives (0.5 - 0.25) * 2, or 50 percent.
  const double share = maxHealth == 0 ? 0 : static_cast<double>(health) / maxHealth;
  const double chance = share > TAMING_HEALTH_THRESHOLD ? 0 : (TAMING_HEALTH_THRESHOLD - share) * 2;
  return roundToInt(100 * chance);
}

bool ClientNPC::canBeAttacked() const {
  const ClientNPCType *type = npcType();
  if (!isAlive() || (type && type->_isCivilian)) return false;
  // An unowned creature can be attacked without a war, unlike a plain unowned object. An owned one
  // needs a war with its owner.
  if (owner().kind == Owner::NONE) return true;
  return _client.isAtWarWith({owner().kind, owner().name});
}

Color ClientNPC::nameColor() const {
  // Attackable comes before ownership, so a pet whose owner is at war with the user takes an enemy
  // colour.
  if (canBeAttacked()) {
    const ClientNPCType *type = npcType();
    return type && type->_isNeutral ? Color::NAME_NEUTRAL : Color::NAME_HOSTILE;
  }
  if (isOwnedByUserCity()) return Color::NAME_CITY;
  if (isOwnedByUser()) return Color::NAME_OWN;
  return Color::NAME_DEFAULT;
}

bool ClientNPC::showsName() const {
  if (!isAlive()) return false;
  // Creatures not owned by a player or city are always named while alive; pets follow the rule for
  // objects.
  if (owner().kind != Owner::PLAYER && owner().kind != Owner::CITY) return true;
  return _client._currentMouseOverEntity == this || customNameShown();
}

void ClientNPC::draw() const {
  // The body goes first so that the gear lies over it, in the order gearDrawOrder gives.
  ClientObject::draw();
  const ClientNPCType *type = npcType();
  if (isAlive() && type && !type->_gear.empty()) {
    const Point<double> at{location().x + drawOffset().x, location().y + drawOffset().y};
    const Point<int> position{roundToInt(at.x) + _client._intOffset.x,
                              roundToInt(at.y) + _client._intOffset.y};
    for (const auto &entry : gearDrawOrder) {
      const std::size_t slot = static_cast<std::size_t>(entry.second);
      // The draw order may name a slot beyond this type's gear list, and a slot with a count of 0
      // is empty; both are skipped.
      if (slot >= type->_gear.size() || type->_gear[slot].second == 0) continue;
      if (const ClientItem *item = type->_gear[slot].first.item) item->drawGear(position);
    }
  }
  // Buff effects join with buffs.
}

void ClientNPC::update(double delta) {
  const ClientNPCType *type = npcType();
  if (isAlive() && type && !type->_gear.empty())
    _client.emitGearParticles(
        type->_gear, {location().x + drawOffset().x, location().y + drawOffset().y}, delta);
  ClientObject::update(delta);
}
