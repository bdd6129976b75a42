#pragma once

#include <string>

#include "Rect.h"
#include "client/media/Texture.h"
#include "client/world/ClientCombatant.h"
#include "client/world/Sprite.h"

class ClassInfo;
class ClientVehicle;

// A player character on the map: the player's own (held by the client) or
// another player's. Every avatar shares the client's sprite and combat types.
class Avatar : public Sprite, public ClientCombatant {
 public:
  // Relative to the location: the 40x60 picture has the location at (19, 49).
  static const Rect<int> DRAW_RECT;
  // Reach, placement and movement.
  static const Rect<double> COLLISION_RECT;

  Avatar(const std::string &name, const Point<double> &location, Client &client);
  Avatar(const Avatar &other) = default;

  const Texture &image() const override { return _image; }
  const Texture &highlightImage() const override { return _highlightImage; }
  double speed() const override;
  char classTag() const override { return 'u'; }
  void draw() const override;
  void drawName() const override;
  bool showsName() const override { return true; }
  const std::string &name() const override { return _name; }
  Color nameColor() const override;

  void sendTarget() const override;
  void sendSelect() const override;
  bool canBeAttacked() const override;
  Sprite *asSprite() override { return this; }
  const Sprite *asSprite() const override { return this; }
  Point<double> location() const override { return Sprite::location(); }
  Color healthBarColor() const override { return nameColor(); }

  // The collision rectangle at the location.
  Rect<double> collisionRectAtLocation() const { return COLLISION_RECT + Sprite::location(); }

  const ClassInfo *classInfo() const { return _class; }
  void setCity(const std::string &city) { _city = city; }
  const std::string &city() const { return _city; }
  void setKing(bool isKing) { _isKing = isKing; }
  bool isKing() const { return _isKing; }
  ClientVehicle *vehicle() const { return _vehicle; }
  void setName(const std::string &name) { _name = name; }

 protected:
  // Both bases hold the client; either will do.
  using Sprite::_client;

 private:
  bool isOwnAvatar() const;

  std::string _name;
  const ClassInfo *_class = nullptr;
  std::string _city;
  bool _isKing = false;
  ClientVehicle *_vehicle = nullptr;
  // Composed from the class and gear pictures.
  Texture _image;
  Texture _highlightImage;
  int _cutOffBottom = 0;
  // The plate's second line, "of" the city (the name is the sprite's own).
  mutable NamePlate _cityPlate;
};
