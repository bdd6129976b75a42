/*
 * Loads pictures by name on first request and returns the stored texture on later ones, falling
 * back to one magenta square shared by all caches. setFolder() comes before get(), since it sets
 * the path prefix and builds that square.
 */
#include "client/media/ImageCache.h"

#include "client/media/Renderer.h"

ImageCache::ImageCache(const Color *colorKey) {
  // Copied, so the caller's colour object need not outlive the cache.
  if (colorKey) _colorKey = std::make_unique<Color>(*colorKey);
}

void ImageCache::setFolder(const std::string &folder) {
  _folder = folder;
  if (!blankImageTexture()) initBlankImageTexture();
}

const Texture &ImageCache::get(const std::string &name) {
  const auto cached = _images.find(name);
  if (cached != _images.end()) return cached->second;

  // Only the palette's own NO_COLOR_KEY object means "no key".
  const Color &key = _colorKey ? *_colorKey : Color::NO_COLOR_KEY;
  Texture image(_folder + "/" + name + ".png", key);
  if (!image) return blankImageTexture();
  return _images.emplace(name, image).first->second;
}

Color ImageCache::colorKey() const { return _colorKey ? *_colorKey : Color::BLACK; }

Texture &blankImageTexture() {
  // Construct-on-first-use; its SDL texture goes with the renderer's teardown.
  static Texture blank;
  return blank;
}

void initBlankImageTexture() {
  Texture &blank = blankImageTexture();
  blank = Texture(16, 16);
  // pushRenderTarget() asserts on an empty texture, so a failed creation ends here.
  if (!blank) return;
  renderer.pushRenderTarget(blank);
  fillRect({0, 0, 16, 16}, Color::MAGENTA);
  renderer.popRenderTarget();
}
