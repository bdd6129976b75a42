#pragma once

#include <memory>
#include <string>

#include "Color.h"
#include "Point.h"
#include "Rect.h"
#include "client/world/NamePlate.h"

class Client;
class SpriteType;
class Texture;
class Tooltip;

// Everything that stands on the map. Positions are map pixels; screen
// positions add the client's camera offset.
//
// A sprite's place in a draw-ordered set is decided by drawOrderKey(), a copy
// of bottom() taken when the sprite is (re)inserted into the client's entity
// set. Anything that changes bottom() sets _needsResort instead of touching
// the key, so a set never loses track of a sprite that moved since it was
// inserted; the update pass re-inserts the marked ones.
class Sprite {
 public:
  // Pixels per second of everything that has no speed of its own.
  static constexpr double DEFAULT_SPEED = 80;

  Sprite(const SpriteType *type, const Point<double> &location, Client &client);
  // Copies everything, the cached tooltip as a copy of its own.
  Sprite(const Sprite &other);
  Sprite &operator=(const Sprite &) = delete;

  virtual ~Sprite();
  virtual void onLocationChanged() {}
  virtual Rect<int> drawRect() const;
  // Mouse picking: the type's mouse-over rectangle when it has one.
  virtual Rect<int> collisionRect() const;
  virtual const Texture &image() const;
  // Rebuilt first when missing or older than highlightResetTicks.
  virtual const Texture &highlightImage() const;
  virtual bool isFlat() const;
  virtual std::string nameSuffix() const { return {}; }
  virtual bool emitsParticles() const { return true; }
  virtual void onNewDestination() {}
  // Pixels per second.
  virtual double speed() const;
  virtual char classTag() const { return 'e'; }
  virtual void draw() const;
  virtual void drawName() const;
  // delta: the frame time in seconds.
  virtual void update(double delta);
  virtual void onLeftClick() {}
  virtual void onRightClick() {}
  virtual const Texture &cursor() const;
  virtual const Tooltip &tooltip() const;
  virtual bool showsName() const { return false; }
  virtual bool hasShadow() const { return true; }
  virtual const std::string &name() const;
  virtual Color nameColor() const { return Color::NAME_DEFAULT; }

  // At once (server corrections, teleports); movement state is kept.
  void setLocation(const Point<double> &location);
  void setDestination(const Point<double> &destination);
  // The kind may change the bottom, so it asks for a re-sort like a move
  // (also for the same kind, whose sizes may have changed).
  void setType(const SpriteType *type);

  // The draw-order value: the bottom edge of the picture, or of the custom
  // draw height.
  double bottom() const;
  // The custom draw height of the type, else its picture's height.
  int drawHeight() const;
  double drawOrderKey() const { return _drawOrderKey; }
  // Only the owner of the entity set calls this, while the sprite is out of
  // every draw-ordered set.
  void refreshDrawOrderKey() { _drawOrderKey = bottom(); }

  // Attack animation: the picture jumps 10 px toward the other sprite.
  void lungeToward(const Sprite &other);
  // Pixel-exact: false outside the picture and on its colour key.
  bool isOpaqueAt(const Point<double> &mapPoint) const;
  void drawShadow() const;

  const SpriteType *type() const { return _type; }
  const Point<double> &location() const { return _location; }
  const Point<double> &destination() const { return _destination; }
  const Point<double> &drawOffset() const { return _drawOffset; }
  bool isMoving() const { return _moving; }
  bool needsResort() const { return _needsResort; }
  void clearResortFlag() { _needsResort = false; }
  bool finished() const { return _finished; }
  void markFinished() { _finished = true; }
  bool isDecoration() const { return _isDecoration; }
  void setDecoration(bool decoration) { _isDecoration = decoration; }
  Client &client() const { return _client; }

 protected:
  void moveTowardDestination(double delta);
  void decayDrawOffset(double delta);
  // Replaces the cached tooltip (null: none).
  void setCachedTooltip(std::unique_ptr<Tooltip> tooltip);
  const Tooltip *cachedTooltip() const { return _tooltip.get(); }

  bool _needsResort = false;
  const SpriteType *_type;
  Point<double> _location;
  bool _isDecoration = false;
  Point<double> _drawOffset;
  Point<double> _destination;
  bool _moving = true;
  bool _finished = false;
  std::unique_ptr<Tooltip> _tooltip;
  Client &_client;
  // Drawing keeps the plate's textures from frame to frame.
  mutable NamePlate _namePlate;

 private:
  double _drawOrderKey;
};

// The display name of sprites that have none.
const std::string &emptySpriteName();
// The shared tooltip of everything that has none (the one an empty
// TooltipHolder gives).
const Tooltip &emptyTooltip();
