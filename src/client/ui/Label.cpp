/*
 * Measures, places and draws one line of text. Changing the text or the width matching measures
 * again at once, so layout can use the new width before the label is drawn; refresh() then checks
 * it against the texture really made.
 */
#include "client/ui/Label.h"

#include <SDL_ttf.h>

Label::Label(const Rect<int> &rect, const std::string &text, Justification horizontal,
             Justification vertical)
    : Element(rect),
      _horizontalJustification(horizontal),
      _verticalJustification(vertical),
      _color(Element::FONT_COLOR),
      _text(text) {}

void Label::setText(const std::string &text) {
  _text = text;
  matchTextWidth();
  markChanged();
}

void Label::setColor(const Color &color) {
  _color = color;
  markChanged();
}

void Label::setMatchWidth(bool match) {
  _matchWidth = match;
  matchTextWidth();
}

int Label::textWidth() const {
  // With no font, or when SDL_ttf cannot measure the text, the width is 0, and a matching label
  // shrinks to that.
  if (!_font || _text.empty()) return 0;
  int width = 0;
  if (TTF_SizeUTF8(_font, _text.c_str(), &width, nullptr) != 0) return 0;
  return width;
}

void Label::matchTextWidth() {
  if (!_matchWidth) return;
  const int width = textWidth();
  if (width != _rect.w) setWidth(width);
}

Point<int> Label::textPosition(int textWidth, int textHeight) const {
  // Text wider than the label starts left of it: 50 pixels in a width of 40 gives x -10 right
  // justified and -5 centred.
  int x = 0;
  if (_horizontalJustification == RIGHT_JUSTIFIED) x = _rect.w - textWidth;
  if (_horizontalJustification == CENTER_JUSTIFIED) x = (_rect.w - textWidth) / 2;
  int y = 0;
  if (_verticalJustification == BOTTOM_JUSTIFIED) y = _rect.h - textHeight;
  if (_verticalJustification == CENTER_JUSTIFIED) y = (_rect.h - textHeight) / 2;
  return {x, y};
}

void Label::refresh() {
  const Texture text(_font, _text, _color);
  if (_matchWidth && text.width() != _rect.w) setWidth(text.width());
  const Point<int> at = textPosition(text.width(), text.height());
  text.draw(at.x, at.y + _textOffset);
}
