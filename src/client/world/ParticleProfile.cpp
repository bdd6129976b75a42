#include "client/world/ParticleProfile.h"

#include <SDL.h>

#include "client/data/SpriteType.h"
#include "platform/Random.h"

namespace {
// Drawn varieties of a translucent profile keep a fixed half alpha.
constexpr Uint8 DRAWN_VARIETY_ALPHA = 127;
constexpr double RAND_SCALE = 32767.0;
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
  double x = _particlesPerSecond * seconds;
  uint32_t n = 0;
  if (x >= 1) {
    n = static_cast<uint32_t>(x);
    x -= n;
  }
  const double r = platform::runtimeRand() / RAND_SCALE;
  return x >= r ? n + 1 : n;
}
