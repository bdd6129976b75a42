#include "client/world/ClientObject.h"

#include "Message.h"
#include "MessageCode.h"
#include "client/core/Client.h"
#include "client/data/ClientObjectType.h"
#include "client/hud/Options.h"

ClientObject::ClientObject(const Serial &serial, const ClientObjectType *type,
                           const Point<double> &location, Client &client)
    : Sprite(type, location, client), ClientCombatant(client, type), _serial(serial) {
  _level = type->_level;
}

const ClientObjectType *ClientObject::objectType() const {
  return static_cast<const ClientObjectType *>(_type);
}

Rect<double> ClientObject::footprint() const { return objectType()->_collisionRect + Sprite::location(); }

void ClientObject::setOwner(int kind, const std::string &name) {
  _owner.kind = kind;
  _owner.name = name;
}

bool ClientObject::isOwnedByPlayer(const std::string &name) const {
  return _owner.kind == Owner::PLAYER && _owner.name == name;
}

bool ClientObject::isOwnedByCity(const std::string &name) const {
  return _owner.kind == Owner::CITY && _owner.name == name;
}

bool ClientObject::ownerEquals(const Owner &other) const {
  if (_owner.kind != other.kind) return false;
  if (_owner.kind == Owner::PLAYER || _owner.kind == Owner::CITY) return _owner.name == other.name;
  return true;
}

bool ClientObject::isOwnedByUser() const { return isOwnedByPlayer(_client._character.name()); }

bool ClientObject::isOwnedByUserCity() const {
  const std::string &city = _client._character.city();
  return !city.empty() && isOwnedByCity(city);
}

bool ClientObject::userHasAccess() const {
  if (_owner.kind == Owner::NONE) return true;
  if (_owner.kind == Owner::NO_ACCESS) return false;
  if (isOwnedByPlayer(_client._username)) return true;
  const std::string &city = _client._character.city();
  if (isOwnedByCity(city)) return true;
  if (objectType()->_isPlayerUnique && _owner.kind == Owner::PLAYER) {
    return !city.empty() && _client.getUserCity(_owner.name) == city;
  }
  return false;
}

bool ClientObject::isFlat() const { return Sprite::isFlat() || !isAlive(); }

bool ClientObject::customNameShown() const {
  return !_customName.empty() && (userHasAccess() || Options::showCustomNames);
}

bool ClientObject::showsName() const {
  return _client._currentMouseOverEntity == this || customNameShown();
}

const std::string &ClientObject::name() const {
  return customNameShown() ? _customName : objectType()->_name;
}

Color ClientObject::nameColor() const {
  if (isOwnedByUserCity()) return Color::NAME_CITY;
  if (isOwnedByUser()) return Color::NAME_OWN;
  if (canBeAttacked()) return Color::NAME_NEUTRAL;
  return Color::NAME_DEFAULT;
}

void ClientObject::sendTarget() const {
  sendMessage(Message(CL_TARGET_NPC, makeArgs(_serial)), _client._connection.socket());
}

void ClientObject::sendSelect() const {
  sendMessage(Message(CL_SELECT_NPC, makeArgs(_serial)), _client._connection.socket());
}

bool ClientObject::canBeAttacked() const {
  // Alive, owned, and at war with the owner; no war is recorded until the
  // war tables are kept.
  return false;
}

bool ClientObject::collides() const { return isAlive() && objectType()->_collides; }
