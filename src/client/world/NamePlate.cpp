#include "client/world/NamePlate.h"

#include "client/core/Client.h"

void NamePlate::draw(const std::string &text, const Color &color, int centreX, int top) {
  TTF_Font *font = Client::_defaultFont;
  if (!_made || text != _text || color != _color || font != _font) {
    _plate = Texture(font, text, color);
    _outline = Texture(font, text, Color::OUTLINE);
    _text = text;
    _color = color;
    _font = font;
    _made = true;
  }
  const int x = centreX - _plate.width() / 2;
  for (int i = -1; i <= 1; ++i)
    for (int j = -1; j <= 1; ++j) _outline.draw(x + i, top + j);
  _plate.draw(x, top);
}
