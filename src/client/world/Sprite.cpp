/*
 * Keeps a map object's place and draws it there. Each update() steps the location toward the
 * destination, shrinks the temporary draw offset and feeds the type's particle emitters; draw()
 * then adds the client's map offset to get screen positions. Changes that can move the sprite's
 * bottom edge raise `_needsResort`, since that edge gives the drawing order. Most geometry comes
 * from the sprite's type, which has to be set before drawing.
 */
#include "client/world/Sprite.h"

#include <SDL.h>

#include <cmath>

#include "Process.h"
#include "client/core/Client.h"
#include "client/data/SpriteType.h"
#include "client/media/Renderer.h"
#include "client/media/Texture.h"
#include "client/media/Tooltip.h"
#include "client/media/TooltipHolder.h"
#include "platform/Assert.h"

namespace {
// In pixels; serves both for reaching the destination and for a draw offset that has run out.
constexpr double ARRIVAL_TOLERANCE = 0.001;
constexpr double OWN_AVATAR_SPEED_FACTOR = 1.5;
constexpr double OTHER_SPEED_FACTOR = 1.1;
constexpr double DRAW_OFFSET_DECAY = 50;  // pixels per second
constexpr double LUNGE_LENGTH = 10;
constexpr int NAME_PLATE_GAP = 16;
constexpr int MISSING_IMAGE_SIZE = 10;
}  // namespace

// A function-local static, so tooltip() can return a reference even when the sprite has none.
const Tooltip &emptyTooltip() {
  static const TooltipHolder none;
  return none.get();
}

const std::string &emptySpriteName() {
  static const std::string name;
  return name;
}

// The key is computed in the body because bottom() reads the type and the location. The
// destination starts at the location, so a new sprite has nowhere to go.
Sprite::Sprite(const SpriteType *type, const Point<double> &location, Client &client)
    : _type(type), _location(location), _destination(location), _client(client) {
  _drawOrderKey = bottom();
}

// Written out because the tooltip is held by a unique_ptr: the copy gets a tooltip of its own.
Sprite::Sprite(const Sprite &other)
    : _needsResort(other._needsResort),
      _type(other._type),
      _location(other._location),
      _isDecoration(other._isDecoration),
      _drawOffset(other._drawOffset),
      _destination(other._destination),
      _moving(other._moving),
      _finished(other._finished),
      _tooltip(other._tooltip ? std::make_unique<Tooltip>(*other._tooltip) : nullptr),
      _client(other._client),
      _namePlate(other._namePlate),
      _drawOrderKey(other._drawOrderKey) {}

Sprite::~Sprite() = default;

Rect<int> Sprite::drawRect() const {
  MIRVON_ASSERT(_type != nullptr);
  const Rect<int> &typeRect = _type->_drawRect;
  return {roundToInt(_location.x + _drawOffset.x) + typeRect.x,
          roundToInt(_location.y + _drawOffset.y) + typeRect.y, typeRect.w, typeRect.h};
}

Rect<int> Sprite::collisionRect() const {
  MIRVON_ASSERT(_type != nullptr);
  const Rect<int> &typeRect =
      _type->_hasCustomMouseOverRect ? _type->_customMouseOverRect : _type->_drawRect;
  return {roundToInt(_location.x + _drawOffset.x) + typeRect.x,
          roundToInt(_location.y + _drawOffset.y) + typeRect.y, typeRect.w, typeRect.h};
}

const Texture &Sprite::image() const { return _type->image().image(); }

const Texture &Sprite::highlightImage() const { return _type->image().highlight(); }

bool Sprite::isFlat() const { return _type->_isFlat; }

double Sprite::speed() const {
  if (this == &_client._character) return _client._stats.speed;
  return DEFAULT_SPEED;
}

const Texture &Sprite::cursor() const { return Client::_cursorNormal; }

const Tooltip &Sprite::tooltip() const { return _tooltip ? *_tooltip : emptyTooltip(); }

const std::string &Sprite::name() const { return emptySpriteName(); }

// A jump: the destination and `_moving` are left as they are, so a sprite under way walks on from
// the new place.
void Sprite::setLocation(const Point<double> &location) {
  if (location.y != _location.y) _needsResort = true;
  _location = location;
  onLocationChanged();
}

void Sprite::setDestination(const Point<double> &destination) {
  _destination = destination;
  _moving = true;
  onNewDestination();
}

// Another type can have another height, which moves the bottom edge even though the location
// stays.
void Sprite::setType(const SpriteType *type) {
  _type = type;
  _needsResort = true;
}

int Sprite::drawHeight() const {
  return _type->_customDrawHeight ? *_type->_customDrawHeight : _type->_drawRect.h;
}

// At y 100, with a rectangle starting at -40 and a draw height of 50, the bottom is 110. The draw
// offset is left out, so a lunge doesn't change the drawing order.
double Sprite::bottom() const {
  if (!_type) return _location.y;
  return _location.y + _type->_drawRect.y + drawHeight();
}

// The offset has length 10 whatever the distance: a target 30 right and 40 down gives {6, 8}.
// decayDrawOffset() takes it back at 50 pixels per second, in about 0.2 s.
void Sprite::lungeToward(const Sprite &other) {
  double dx = other._location.x - _location.x;
  double dy = other._location.y - _location.y;
  double length = std::sqrt(dx * dx + dy * dy);
  if (length == 0) return;  // no direction to lunge in
  _drawOffset = {dx / length * LUNGE_LENGTH, dy / length * LUNGE_LENGTH};
}

// Magenta marks the see-through pixels. Without a surface to read, the whole sprite counts as
// opaque; points outside the surface do not.
bool Sprite::isOpaqueAt(const Point<double> &mapPoint) const {
  Point<int> p(mapPoint);
  Rect<int> r = drawRect();
  const Surface &surface = image().surface();
  SDL_Surface *raw = surface.raw();
  if (!raw) return true;
  int x = p.x - r.x, y = p.y - r.y;
  if (x < 0 || y < 0 || x >= raw->w || y >= raw->h) return false;
  Uint8 red, green, blue;
  SDL_GetRGB(surface.getPixel(x, y), raw->format, &red, &green, &blue);
  return Color(red, green, blue) != Color::MAGENTA;
}

// Movement comes first so that the emitters use this frame's location.
void Sprite::update(double delta) {
  moveTowardDestination(delta);
  decayDrawOffset(delta);
  if (_type && emitsParticles()) {
    // Emitted at the sprite's bottom so they sort with it, lifted back to
    // where the emitter sits.
    const double base = bottom();
    // With the location at y 100, the base at 110 and an emitter offset of -30, the altitude is
    // 110 - 100 + 30 = 40, and 110 - 40 is the emitter's own y of 70.
    for (const ParticleEmitter &emitter : _type->_particles)
      _client.emitParticlesAtAltitude(emitter.profile, {_location.x + emitter.offset.x, base}, delta,
                                      base - _location.y - emitter.offset.y);
  }
}

// At speed 100 and a delta of 0.02 s the player's avatar steps 3 pixels, another sprite 2.2.
void Sprite::moveTowardDestination(double delta) {
  if (!_moving) return;
  double factor = this == &_client._character ? OWN_AVATAR_SPEED_FACTOR : OTHER_SPEED_FACTOR;
  double step = speed() * delta * factor;
  Point<double> next = _location;
  double dx = _destination.x - _location.x, dy = _destination.y - _location.y;
  // Already there: dividing by a zero distance would make the location NaN.
  if (dx != 0 || dy != 0) {
    double d = std::sqrt(dx * dx + dy * dy);
    // The last step lands exactly on the destination instead of overshooting it.
    if (step >= d)
      next = _destination;
    else
      next = {_location.x + dx / d * step, _location.y + dy / d * step};
  }
  if (next.y != _location.y) _needsResort = true;
  _location = next;
  onLocationChanged();
  if (std::fabs(_location.x - _destination.x) <= ARRIVAL_TOLERANCE &&
      std::fabs(_location.y - _destination.y) <= ARRIVAL_TOLERANCE)
    _moving = false;
}

// The early return also keeps `d` above zero for the divisions. From {6, 8}, 0.1 s takes off 5
// pixels and leaves {3, 4}.
void Sprite::decayDrawOffset(double delta) {
  if (std::fabs(_drawOffset.x) <= ARRIVAL_TOLERANCE && std::fabs(_drawOffset.y) <= ARRIVAL_TOLERANCE)
    return;
  double step = delta * DRAW_OFFSET_DECAY;
  double d = std::sqrt(_drawOffset.x * _drawOffset.x + _drawOffset.y * _drawOffset.y);
  if (step >= d)
    _drawOffset = {0, 0};
  else
    _drawOffset = {_drawOffset.x - _drawOffset.x / d * step, _drawOffset.y - _drawOffset.y / d * step};
}

void Sprite::draw() const {
  const Point<int> &offset = _client._intOffset;
  if (isDebug()) {
    Rect<int> r = drawRect();
    outlineRect({r.x + offset.x, r.y + offset.y, r.w, r.h}, Color::WHITE);
    outlineRect({r.x + offset.x, roundToInt(bottom() + offset.y), r.w, 0}, Color::YELLOW);
  }
  // Before the picture, so that the shadow lies under it.
  if (hasShadow()) drawShadow();

  bool highlighted = _client._currentMouseOverEntity == this;
  const Texture &texture = highlighted ? highlightImage() : image();
  Rect<int> r = drawRect();
  int x = r.x + offset.x, y = r.y + offset.y;
  if (highlighted) {  // a highlight is a pixel larger on every side
    --x;
    --y;
  }
  if (texture)
    texture.draw(x, y);
  else
    fillRect({roundToInt(_location.x - MISSING_IMAGE_SIZE / 2) + offset.x,
          roundToInt(_location.y - MISSING_IMAGE_SIZE / 2) + offset.y, MISSING_IMAGE_SIZE,
          MISSING_IMAGE_SIZE},
         Color::DEBUG_LOCATION);
}

// Placed from the bare location, without the draw offset, so it stays put during a lunge. A custom
// width of 40 starts it 20 pixels left; otherwise a rectangle x of -20 gives -22.
void Sprite::drawShadow() const {
  const Texture &shadow = _type->shadow(Client::_shadowImage);
  const Point<int> &offset = _client._intOffset;
  int dx = _type->_customShadowWidth ? -(*_type->_customShadowWidth / 2)
                                     : roundToInt(1.1 * _type->_drawRect.x);
  // A shadow is made once and replaced, never drawn into again.
  shadow.drawUnchanging(roundToInt(_location.x) + offset.x + dx,
                        roundToInt(_location.y) + offset.y - roundToInt(shadow.height() * 0.5));
}

// With a draw height of 50 the text's top is 66 pixels above the location.
void Sprite::drawName() const {
  const Point<int> &offset = _client._intOffset;
  _namePlate.draw(name() + nameSuffix(), nameColor(), roundToInt(_location.x) + offset.x,
                  roundToInt(_location.y) + offset.y - NAME_PLATE_GAP - drawHeight());
}

// Takes ownership; null brings back the empty tooltip. A reference to the previous cached tooltip
// is invalid afterwards.
void Sprite::setCachedTooltip(std::unique_ptr<Tooltip> tooltip) { _tooltip = std::move(tooltip); }
