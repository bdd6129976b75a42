#pragma once

#include <cstdint>
#include <list>
#include <memory>
#include <string>
#include <vector>

#include "NormalVariable.h"
#include "Point.h"
#include "Rect.h"

class Client;
class Particle;
class SpriteType;

// The definition of one kind of particle: how many to emit and how each
// one starts, moves and looks. Owned by the game data until exit.
class ParticleProfile {
 public:
  explicit ParticleProfile(const std::string &id);
  ParticleProfile(ParticleProfile &&) noexcept;
  ParticleProfile &operator=(ParticleProfile &&) noexcept;
  ~ParticleProfile();

  const std::string &id() const { return _id; }
  bool operator<(const ParticleProfile &rhs) const { return _id < rhs._id; }

  // "Images/Particles/<imageFile>" drawn at the rectangle; `count` is its
  // weight in the random choice (0 leaves it out).
  void addVariety(const std::string &imageFile, uint32_t count, const Rect<int> &drawRect);
  // The same, centred on the particle.
  void addCentredVariety(const std::string &imageFile, uint32_t count);

  // Particles for one frame of continuous emission lasting `seconds`;
  // randomised so that the rate holds on average.
  // Nothing for a profile without varieties.
  uint32_t numToEmit(double seconds) const;
  // A new particle at `location`, owned by the caller; null for a profile
  // without varieties, which emits nothing.
  std::unique_ptr<Particle> instantiate(const Point<double> &location, Client &client) const;

  void gravityModifier(double modifier) { _gravity *= modifier; }

  std::string _id;
  double _particlesPerSecond = 0;
  double _gravity = 100.0;  // pixels per second squared
  bool _noZDimension = false;
  bool _canBeUnderground = false;
  // Drawing from a variable moves its generator: the profile stays const.
  mutable NormalVariable _particlesPerHit{0, 1.0};
  mutable NormalVariable _distance{0, 1.0};
  mutable NormalVariable _altitude{0, 1.0};
  mutable NormalVariable _velocity{0, 1.0};
  mutable NormalVariable _fallSpeed{0, 1.0};
  mutable NormalVariable _lifespan{60000, 10000};  // ms
  Point<double> _direction;
  uint8_t _alpha = 255;
  bool _fadesInAndOut = false;
  bool _convergesToCentre = false;
  std::list<std::unique_ptr<SpriteType>> _varieties;
  std::vector<const SpriteType *> _pool;  // each variety as often as its weight
};
