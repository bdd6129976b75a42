/*
 * Makes textures from a size, an image file, a surface or text, and draws them straight to SDL or
 * into the renderer's open batch. Pixels go into _surface first and then through
 * createFromSurface(), which takes the size from SDL. hold() puts the raw pointer into the handle
 * that copies share and that identity checks compare.
 */
#include "client/media/Texture.h"

#include "Color.h"
#include "client/media/MediaCache.h"
#include "client/media/DrawBatch.h"
#include "client/media/Renderer.h"
#include "platform/Assert.h"

namespace {
// Construct-on-first-use; its SDL texture is freed by the renderer's
// teardown like every other.
Texture &placeholderStorage() {
  static Texture placeholder;
  return placeholder;
}
}  // namespace

const Texture &missingImageTexture() {
  Texture &placeholder = placeholderStorage();
  if (placeholder) return placeholder;

  placeholder = Texture(30, 30);
  if (!placeholder) return placeholder;  // tried again on the next use
  renderer.pushRenderTarget(placeholder);
  fillRect({0, 0, 30, 30}, Color::PLACEHOLDER_FILL);
  outlineRect({0, 0, 30, 30}, Color::DARK_SILHOUETTE);
  renderer.popRenderTarget();
  return placeholder;
}

Texture::Texture(int width, int height) : _width(width), _height(height) {
  MIRVON_ASSERT(renderer.isInitialised());
  hold(SDL_CreateTexture(renderer.sdlRenderer(), SDL_PIXELFORMAT_ARGB8888,
                         SDL_TEXTUREACCESS_TARGET, width, height));
}

Texture::Texture(const std::string &filePath, const Color &colorKey) {
  // Comes before the assertion, so an empty path needs no renderer.
  if (filePath.empty()) return;
  MIRVON_ASSERT(renderer.isInitialised());
  if (MediaCache *cache = MediaCache::active()) {
    *this = cache->picture(filePath, colorKey);
    return;
  }
  _surface = Surface(filePath, colorKey);
  createFromSurface();
  if (!raw()) becomePlaceholder();
}

Texture::Texture(const Surface &surface) : _surface(surface) { createFromSurface(); }

Texture::Texture(TTF_Font *font, const std::string &text, const Color &color) {
  MIRVON_ASSERT(renderer.isInitialised());
  if (!font) return;
  _surface = Surface(font, text, color);
  createFromSurface();
}

Texture &Texture::operator=(const Texture &other) {
  if (this == &other) return *this;
  // Whoever shares the handle already has its surface and size. Two empty textures don't stop
  // here, as their sizes can differ: a failed Texture(30, 30) has no handle but is still 30 wide.
  if (_texture && _texture == other._texture) return *this;
  _texture = other._texture;
  _surface = other._surface;
  _width = other._width;
  _height = other._height;
  return *this;
}

void Texture::hold(SDL_Texture *texture) {
  if (texture)
    _texture = std::make_shared<Handle>(texture);
  else
    _texture.reset();
}

void Texture::createFromSurface() {
  SDL_Surface *surface = _surface.raw();
  if (!surface) return;
  SDL_Renderer *sdl = renderer.sdlRenderer();
  if (!sdl) return;
  // Held before the size is asked for, so that dropping the handle below also destroys the SDL
  // texture.
  hold(SDL_CreateTextureFromSurface(sdl, surface));
  if (!raw()) return;
  if (SDL_QueryTexture(raw(), nullptr, nullptr, &_width, &_height) != 0) {
    _texture.reset();
    _width = _height = 0;
  }
}

void Texture::makeOwn() {
  if (!_texture || _texture.use_count() == 1 || !_surface) return;
  // When SDL gives none, the shared one is still better than nothing.
  const Texture own(_surface);
  // Made from the surface, the new texture lacks any blending or modulation set on the shared one.
  // Once `own` goes out of scope, this object is its only holder.
  if (own) *this = own;
}

void Texture::becomePlaceholder() { *this = missingImageTexture(); }

void Texture::draw(int x, int y) const { drawInto({x, y, _width, _height}, false); }

void Texture::draw(const Point<double> &position) const {
  draw(roundToInt(position.x), roundToInt(position.y));
}

void Texture::draw(const Rect<int> &destination) const {
  drawInto({destination.x, destination.y, destination.w, destination.h}, false);
}

void Texture::drawUnchanging(int x, int y) const { drawInto({x, y, _width, _height}, true); }

void Texture::drawInto(const SDL_Rect &destination, bool unchanging) const {
  SDL_Renderer *sdl = renderer.sdlRenderer();
  if (!sdl || !raw()) return;
  if (DrawBatch *open = renderer.batch())
    open->copy(raw(), _texture, {0, 0, _width, _height}, destination,
               unchanging || _surface.raw() != nullptr);
  else
    SDL_RenderCopy(sdl, raw(), nullptr, &destination);
}

void Texture::clearIfPlaceholder() {
  // Read from the storage, not through missingImageTexture(), so that asking does not build the
  // placeholder.
  const Texture &placeholder = placeholderStorage();
  // Without the first test an empty texture would match a placeholder not yet built, since both
  // handles are null.
  if (!_texture || _texture != placeholder._texture) return;
  *this = Texture();
}
