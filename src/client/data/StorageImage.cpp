/*
 * Loads one storage picture and derives a light and a dark silhouette from the same surface. When
 * the file does not load, the constructor stops early and the three textures stay as default
 * construction leaves them.
 */
#include "client/data/StorageImage.h"

#include "Color.h"
#include "client/media/Surface.h"

namespace {
// The file's pixels stay as they are: the silhouettes recolour copies.
Texture silhouette(const Surface &surface, const Color &color) {
  Surface copy = surface.copy();
  if (!copy) return {};
  // The colour has to be encoded in the copy's own pixel format.
  copy.colorVisiblePixels(SDL_MapRGBA(copy.raw()->format, color.r, color.g, color.b, SDL_ALPHA_OPAQUE));
  return Texture(copy);
}
}  // namespace

StorageImage::StorageImage(const std::string &name) {
  const Surface surface("Images/Storage/" + name + ".png", Color::MAGENTA);
  if (!surface) return;
  image = Texture(surface);
  lightSilhouette = silhouette(surface, Color::HIGHLIGHT_OUTLINE);
  darkSilhouette = silhouette(surface, Color::DARK_SILHOUETTE);
}
