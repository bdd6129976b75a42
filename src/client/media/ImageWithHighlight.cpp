#include "client/media/ImageWithHighlight.h"

#include "Color.h"
#include "client/media/Renderer.h"
#include "client/media/Surface.h"

Uint32 highlightResetTicks = 0;

namespace {
constexpr Uint8 OUTLINE_ALPHA = 159;
// Where the outline copy goes so that it shows one pixel beyond each edge.
constexpr int OUTLINE_OFFSETS[][2] = {{0, 0}, {0, 1}, {0, 2}, {1, 0},
                                      {1, 2}, {2, 0}, {2, 1}, {2, 2}};
}  // namespace

ImageWithHighlight::ImageWithHighlight(const std::string &fileName) {
  if (fileName.empty()) return;
  _fileName = fileName + ".png";
  if (renderer.isInitialised()) _image = Texture(_fileName, Color::MAGENTA);
}

void ImageWithHighlight::buildHighlight() const {
  _highlightTicks = SDL_GetTicks();

  Surface silhouette(_fileName, Color::MAGENTA);
  if (!silhouette) return;
  const Color &rim = Color::HIGHLIGHT_OUTLINE;
  silhouette.colorVisiblePixels(
      SDL_MapRGBA(silhouette.raw()->format, rim.r, rim.g, rim.b, SDL_ALPHA_OPAQUE));
  const Texture outline(silhouette);
  SDL_SetTextureBlendMode(outline.raw(), SDL_BLENDMODE_BLEND);
  SDL_SetTextureAlphaMod(outline.raw(), OUTLINE_ALPHA);

  _highlight = Texture(_image.width() + 2, _image.height() + 2);
  if (!_highlight) return;
  SDL_SetTextureBlendMode(_highlight.raw(), SDL_BLENDMODE_BLEND);
  renderer.pushRenderTarget(_highlight);
  fillRenderTarget(Color::BLACK, SDL_ALPHA_TRANSPARENT);
  for (const auto &offset : OUTLINE_OFFSETS) outline.draw(offset[0], offset[1]);
  _image.draw(1, 1);
  renderer.popRenderTarget();
}

const Texture &ImageWithHighlight::highlight() const {
  // A build that failed (a missing file) is not tried again on every frame
  // the picture is hovered, only after the next reset.
  if (!_highlightBuilt || _highlightTicks < highlightResetTicks) {
    _highlightBuilt = true;
    buildHighlight();
  }
  return _highlight;
}
