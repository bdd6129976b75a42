#pragma once

#include <string>

#include "Rect.h"
#include "Serial.h"
#include "client/world/ClientCombatant.h"
#include "client/world/Sprite.h"

class ClientObjectType;

// A world object as the server describes it (tree, chest, workshop, ...);
// NPCs, vehicles and dropped items build on it.
class ClientObject : public Sprite, public ClientCombatant {
 public:
  struct Owner {
    enum Kind { PLAYER = 0, CITY = 1, NONE = 2, NO_ACCESS = 3 };
    int kind = NONE;
    std::string name;
  };

  ClientObject(const Serial &serial, const ClientObjectType *type, const Point<double> &location,
               Client &client);

  const ClientObjectType *objectType() const;
  const Serial &serial() const { return _serial; }
  // The type's collision rectangle at the location.
  Rect<double> footprint() const;

  void setOwner(int kind, const std::string &name);
  const Owner &owner() const { return _owner; }
  void setCustomName(const std::string &name) { _customName = name; }
  bool isOwnedByPlayer(const std::string &name) const;
  bool isOwnedByCity(const std::string &name) const;
  bool ownerEquals(const Owner &other) const;
  bool isOwnedByUser() const;
  bool isOwnedByUserCity() const;
  bool userHasAccess() const;

  char classTag() const override { return 'o'; }
  bool isFlat() const override;
  bool showsName() const override;
  const std::string &name() const override;
  Color nameColor() const override;

  void sendTarget() const override;
  void sendSelect() const override;
  bool canBeAttacked() const override;
  Sprite *asSprite() override { return this; }
  const Sprite *asSprite() const override { return this; }
  Point<double> location() const override { return Sprite::location(); }
  Color healthBarColor() const override { return nameColor(); }

  // Alive and the type's collision rectangle blocks movement.
  virtual bool collides() const;

 protected:
  // Both bases hold the client; either will do.
  using Sprite::_client;

 private:
  bool customNameShown() const;

  Serial _serial;
  std::string _customName;
  Owner _owner;
};
