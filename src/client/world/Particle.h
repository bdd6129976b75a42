#pragma once

#include <cstdint>

#include "Point.h"
#include "Rect.h"
#include "client/media/Texture.h"
#include "client/world/Sprite.h"

class ParticleProfile;
class SpriteType;

// A short-lived sprite that flies off an emission point, rises or falls with
// its own altitude and gravity, lands, fades and goes once its lifespan is
// over (the sprite set then destroys it). Never picked by the mouse.
class Particle : public Sprite {
 public:
  // The kind every particle has: no picture of its own, a decoration.
  static const SpriteType &spriteType();

  Particle(const Point<double> &location, const SpriteType &variety, const ParticleProfile &profile,
           Client &client);

  Rect<int> drawRect() const override;
  const Texture &image() const override { return _image; }
  void draw() const override;
  void update(double delta) override;

  // Fading particles: their picture's alpha now.
  std::uint8_t fadeAlpha() const;

  Texture _image;  // the variety's, shared
  Rect<int> _drawRect;
  Point<double> _velocity;  // pixels per second
  double _altitude = 0;     // pixels above the ground
  double _fallSpeed = 0;    // pixels per second, downward
  double _gravity = 0;
  std::uint32_t _lifespan = 0;  // ms left
  std::uint32_t _age = 0;       // ms lived
  const ParticleProfile *_profile;
};
