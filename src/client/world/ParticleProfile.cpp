#include "client/world/ParticleProfile.h"

#include <SDL.h>

#include <cmath>
#include <limits>

#include "client/data/SpriteType.h"
#include "client/world/Particle.h"
#include "platform/Random.h"

namespace {
// Drawn varieties of a translucent profile keep a fixed half alpha.
constexpr Uint8 DRAWN_VARIETY_ALPHA = 127;
constexpr double RAND_SCALE = 32767.0;
constexpr double FULL_TURN = 6.2831853071794;

// A drawn lifespan in ms: half away from zero, negative as 0, within range.
std::uint32_t lifespanMs(double drawn) {
  const double ms = std::round(drawn);
  if (!(ms > 0)) return 0;
  if (ms >= static_cast<double>(std::numeric_limits<std::uint32_t>::max()))
    return std::numeric_limits<std::uint32_t>::max();
  return static_cast<std::uint32_t>(ms);
}
}  // namespace

ParticleProfile::ParticleProfile(const std::string &id) : _id(id) {}
ParticleProfile::ParticleProfile(ParticleProfile &&) noexcept = default;
ParticleProfile &ParticleProfile::operator=(ParticleProfile &&) noexcept = default;
ParticleProfile::~ParticleProfile() = default;

void ParticleProfile::addVariety(const std::string &imageFile, uint32_t count,
                                 const Rect<int> &drawRect) {
  auto kind = std::make_unique<SpriteType>(drawRect, "Images/Particles/" + imageFile);
  // Its alpha is set here and by fading particles: a texture of its own.
  kind->_image.makeImageOwn();
  const Texture &picture = kind->_image.image();
  // The placeholder of a missing file is shared by every image: left alone.
  if (_alpha != 255 && !isMissingImage(picture))
    SDL_SetTextureAlphaMod(picture.raw(), DRAWN_VARIETY_ALPHA);
  for (uint32_t i = 0; i < count; ++i) _pool.push_back(kind.get());
  _varieties.push_back(std::move(kind));
}

void ParticleProfile::addCentredVariety(const std::string &imageFile, uint32_t count) {
  auto kind = std::make_unique<SpriteType>(Rect<int>(), "Images/Particles/" + imageFile);
  kind->_image.makeImageOwn();
  const Texture &picture = kind->_image.image();
  kind->_drawRect =
      Rect<int>(-picture.width() / 2, -picture.height() / 2, picture.width(), picture.height());
  if (_alpha != 255 && !isMissingImage(picture)) SDL_SetTextureAlphaMod(picture.raw(), _alpha);
  for (uint32_t i = 0; i < count; ++i) _pool.push_back(kind.get());
  _varieties.push_back(std::move(kind));
}

uint32_t ParticleProfile::numToEmit(double seconds) const {
  if (_pool.empty()) return 0;
  double x = _particlesPerSecond * seconds;
  uint32_t n = 0;
  if (x >= 1) {
    n = static_cast<uint32_t>(x);
    x -= n;
  }
  const double r = platform::runtimeRand() / RAND_SCALE;
  return x >= r ? n + 1 : n;
}

std::unique_ptr<Particle> ParticleProfile::instantiate(const Point<double> &location, Client &client) const {
  if (_pool.empty()) return nullptr;
  const SpriteType &kind = *_pool[static_cast<std::size_t>(platform::runtimeRand()) % _pool.size()];

  const double a = platform::runtimeRand() / RAND_SCALE * FULL_TURN;
  const double d = _distance.generate();
  Point<double> start(location.x + std::cos(a) * d, location.y + std::sin(a) * d);
  const double s = _velocity.generate();
  Point<double> velocity;
  if (_convergesToCentre) {
    // Toward the emission point; one that starts on it has nowhere to go
    // (and d / d would make its place NaN).
    if (d != 0) velocity = {-std::cos(a) * d / d * std::fabs(s), -std::sin(a) * d / d * std::fabs(s)};
  } else {
    const double b = platform::runtimeRand() / RAND_SCALE * FULL_TURN;
    velocity = {_direction.x + std::cos(b) * s, _direction.y + std::sin(b) * s};
  }
  if (_noZDimension) {
    start.y = location.y;
    velocity.y = 0;
  }
  const std::uint32_t lifespan = lifespanMs(_lifespan.generate());
  const double fallSpeed = _fallSpeed.generate();
  const double altitude = _altitude.generate();

  auto particle = std::make_unique<Particle>(start, kind, *this, client);
  particle->_velocity = velocity;
  particle->_altitude = altitude;
  particle->_fallSpeed = fallSpeed;
  particle->_lifespan = lifespan;
  return particle;
}
