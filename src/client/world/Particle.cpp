/*
 * Carries one particle through its life: update() moves it across the map and in height, then
 * counts its age and remaining milliseconds, and draw() turns those into a place, a crop and an
 * alpha. The height is kept apart from the map location, so rising or falling shifts the picture
 * without asking for a resort.
 */
#include "client/world/Particle.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <limits>

#include "client/core/Client.h"
#include "client/data/SpriteType.h"
#include "client/media/Renderer.h"
#include "client/world/ParticleProfile.h"

namespace {
constexpr std::uint32_t FADE_TIME = 1000;  // ms of fading in, and of fading out

SpriteType makeParticleSpriteType() {
  SpriteType type(Rect<int>(), "");
  type._isDecoration = true;
  return type;
}

// A frame's milliseconds: half away from zero, never negative, within range.
std::uint32_t frameMs(double seconds) {
  const double ms = std::round(seconds * 1000);
  // Written as a negation so that NaN gives 0 too.
  if (!(ms > 0)) return 0;
  if (ms >= static_cast<double>(std::numeric_limits<std::uint32_t>::max()))
    return std::numeric_limits<std::uint32_t>::max();
  return static_cast<std::uint32_t>(ms);
}
}  // namespace

// Built on the first call and shared; particles keep a pointer to it, so it has to outlive them.
const SpriteType &Particle::spriteType() {
  static const SpriteType type = makeParticleSpriteType();
  return type;
}

Particle::Particle(const Point<double> &location, const SpriteType &variety, const ParticleProfile &profile,
                   Client &client)
    : Sprite(&spriteType(), location, client),
      _image(variety._image.image()),
      _drawRect(variety._drawRect),
      _gravity(profile._gravity),
      _profile(&profile) {
  _isDecoration = true;
}

Rect<int> Particle::drawRect() const {
  return {_drawRect.x + roundToInt(_location.x), _drawRect.y + roundToInt(_location.y - _altitude), _drawRect.w,
          _drawRect.h};
}

// Fading out is tested first, so a particle with under a second left doesn't fade in. With 200 ms
// left the alpha is 200 * 255 / 1000 = 51.
std::uint8_t Particle::fadeAlpha() const {
  constexpr double FULL = 255;
  if (_lifespan < FADE_TIME) return static_cast<std::uint8_t>(roundToInt(_lifespan * FULL / FADE_TIME));
  if (_age < FADE_TIME) return static_cast<std::uint8_t>(roundToInt(_age * FULL / FADE_TIME));
  return 255;
}

// The picture is shared by the variety's particles, so a fading one sets its alpha anew before
// each draw.
void Particle::draw() const {
  if (!_image) return;
  Rect<int> destination = drawRect();
  Rect<int> source(0, 0, destination.w, destination.h);
  // At altitude -3 a 10-pixel picture sits 3 lower and loses its last 3 rows, so it still ends
  // where it would at altitude 0.
  if (_altitude < 0) {
    // The part below the ground is cut off.
    const int below = roundToInt(-_altitude);
    source.h = std::max(0, source.h - below);
    destination.h = std::max(0, destination.h - below);
  }
  // The placeholder of a missing picture is every image's: left alone.
  if (_profile->_fadesInAndOut && !isMissingImage(_image)) SDL_SetTextureAlphaMod(_image.raw(), fadeAlpha());
  const Point<int> &offset = _client._intOffset;
  destination.x += offset.x;
  destination.y += offset.y;
  renderer.drawTexture(_image.raw(), destination, source);
}

void Particle::update(double delta) {
  _altitude -= _fallSpeed * delta;
  if (_altitude < 0 && !_profile->_canBeUnderground) {
    // Landed: it lies where it is until its time is over.
    _velocity = {0, 0};
    _altitude = 0;
  }
  _fallSpeed += _gravity * delta;
  const double oldY = _location.y;
  _location.x += _velocity.x * delta;
  _location.y += _velocity.y * delta;
  if (_location.y != oldY) _needsResort = true;
  onLocationChanged();

  const std::uint32_t ms = frameMs(delta);
  // Stops at the maximum: wrapping round to 0 would start the fade-in again.
  _age = _age > std::numeric_limits<std::uint32_t>::max() - ms ? std::numeric_limits<std::uint32_t>::max() : _age + ms;
  if (_lifespan < ms)
    _finished = true;
  else
    _lifespan -= ms;
}
