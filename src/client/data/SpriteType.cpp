/*
 * Holds the picture, drawing rectangle and cached shadow of a kind of sprite. A loaded picture
 * sets the rectangle's size, and the rectangle's width sets the shadow's unless a custom width is
 * given. shadow() renders to a texture when first asked, and again once storageResetTicks has
 * passed the time of the last rendering.
 */
#include "client/data/SpriteType.h"

#include <algorithm>

#include "Color.h"
#include "client/media/Renderer.h"

Uint32 storageResetTicks = 0;

namespace {
constexpr Uint8 SHADOW_ALPHA = 79;

template <typename T>
std::unique_ptr<T> copyOf(const std::unique_ptr<T> &value) {
  // A unique_ptr cannot be copied, so each copy gets its own value, or null for null.
  return value ? std::make_unique<T>(*value) : nullptr;
}
}  // namespace

bool isMissingImage(const Texture &image) {
  // The null check matters when the placeholder has no texture either: two nulls would otherwise
  // compare equal.
  return image.raw() != nullptr && image.raw() == missingImageTexture().raw();
}

namespace {
// A picture from its own file, neither absent nor the placeholder.
bool isLoadedImage(const Texture &image) { return image && !isMissingImage(image); }
}  // namespace

SpriteType::SpriteType(const Rect<int> &drawRect, const std::string &imageFile)
    : _image(imageFile), _drawRect(drawRect) {
  const Texture &picture = _image.image();
  // Without a loaded picture the caller's width and height stand, whereas setImage sets both to 0.
  if (isLoadedImage(picture)) {
    _drawRect.w = picture.width();
    _drawRect.h = picture.height();
  }
}

SpriteType::SpriteType(const SpriteType &other)
    : _image(other._image),
      _shadow(other._shadow),
      _drawRect(other._drawRect),
      _isFlat(other._isFlat),
      _isDecoration(other._isDecoration),
      _shadowTime(other._shadowTime),
      _particles(other._particles),
      _customShadowWidth(copyOf(other._customShadowWidth)),
      _customDrawHeight(copyOf(other._customDrawHeight)),
      _customCullDistance(copyOf(other._customCullDistance)),
      _customMouseOverRect(other._customMouseOverRect),
      _hasCustomMouseOverRect(other._hasCustomMouseOverRect) {}

SpriteType &SpriteType::operator=(const SpriteType &other) {
  if (this == &other) return *this;
  _image = other._image;
  _shadow = other._shadow;
  _drawRect = other._drawRect;
  _isFlat = other._isFlat;
  _isDecoration = other._isDecoration;
  _shadowTime = other._shadowTime;
  _particles = other._particles;
  _customShadowWidth = copyOf(other._customShadowWidth);
  _customDrawHeight = copyOf(other._customDrawHeight);
  _customCullDistance = copyOf(other._customCullDistance);
  _customMouseOverRect = other._customMouseOverRect;
  _hasCustomMouseOverRect = other._hasCustomMouseOverRect;
  return *this;
}

SpriteType::~SpriteType() = default;

void SpriteType::setImage(const std::string &imageFile) {
  _image = ImageWithHighlight(imageFile);
  const Texture &picture = _image.image();
  const bool loaded = isLoadedImage(picture);
  _drawRect.w = loaded ? picture.width() : 0;
  _drawRect.h = loaded ? picture.height() : 0;
}

Point<int> SpriteType::shadowSize() const {
  // A picture 100 wide gives a shadow 110 wide and 61 high (110 / 1.8 = 61.1).
  const int width = _customShadowWidth ? *_customShadowWidth : roundToInt(_drawRect.w * 1.1);
  return {width, roundToInt(width / 1.8)};
}

const Texture &SpriteType::shadow(const Texture &shadowPicture) const {
  if (_shadowTime != 0 && _shadowTime >= storageResetTicks) return _shadow;
  const Point<int> size = shadowSize();
  // Zero means never rendered, so the stamp is at least 1. It is set before the checks below, so
  // an empty result is cached too.
  _shadowTime = std::max<Uint32>(SDL_GetTicks(), 1);
  if (size.x <= 0 || size.y <= 0 || !renderer.isInitialised()) {
    _shadow = Texture();
    return _shadow;
  }
  _shadow = Texture(size.x, size.y);
  if (!_shadow) return _shadow;  // larger than the driver allows
  SDL_SetTextureBlendMode(_shadow.raw(), SDL_BLENDMODE_BLEND);
  SDL_SetTextureAlphaMod(_shadow.raw(), SHADOW_ALPHA);
  renderer.pushRenderTarget(_shadow);
  // A new target texture has undefined contents, so it is cleared to transparent before drawing.
  fillRenderTarget(Color::BLACK, SDL_ALPHA_TRANSPARENT);
  shadowPicture.draw(Rect<int>(0, 0, size.x, size.y));
  renderer.popRenderTarget();
  return _shadow;
}

void SpriteType::addParticles(const std::string &profile, const Point<double> &offset) {
  _particles.push_back({profile, offset});
}

const SpriteType &particleSpriteType() {
  // Made on the first call; later calls return the same object.
  static const SpriteType kind = [] {
    SpriteType made(Rect<int>(), "");
    made._isDecoration = true;
    return made;
  }();
  return kind;
}
