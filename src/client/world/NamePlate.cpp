#include "client/world/NamePlate.h"

#include "client/core/Client.h"
#include "client/media/Renderer.h"

namespace {
constexpr int OUTLINE_REACH = 1;  // pixels the outline reaches past the text
}  // namespace

void NamePlate::draw(const std::string &text, const Color &color, int centreX, int top) {
  TTF_Font *font = Client::_defaultFont;
  if (!_made || text != _text || color != _color || font != _font) {
    _text = text;
    _color = color;
    _font = font;
    _made = true;
    compose(font);
  }
  if (!_composed) return;
  const int x = centreX - _textWidth / 2;
  _composed.drawUnchanging(x - OUTLINE_REACH, top - OUTLINE_REACH);
}

void NamePlate::compose(TTF_Font *font) {
  _composed = Texture();
  const Texture plate(font, _text, _color);
  const Texture outline(font, _text, Color::OUTLINE);
  _textWidth = plate.width();
  if (!plate || !outline) return;
  // Blending straight-alpha layers onto transparent black leaves colour
  // premultiplied by alpha, and drawing that with premultiplied blending
  // gives the layers' own result over any background.
  Texture composed(plate.width() + 2 * OUTLINE_REACH, plate.height() + 2 * OUTLINE_REACH);
  if (!composed) return;
  renderer.pushRenderTarget(composed);
  fillRenderTarget(Color::BLACK, SDL_ALPHA_TRANSPARENT);
  for (int i = -1; i <= 1; ++i)
    for (int j = -1; j <= 1; ++j) outline.draw(OUTLINE_REACH + i, OUTLINE_REACH + j);
  plate.draw(OUTLINE_REACH, OUTLINE_REACH);
  renderer.popRenderTarget();
  SDL_SetTextureBlendMode(composed.raw(), premultipliedBlendMode());
  _composed = composed;
}
