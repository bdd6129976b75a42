#pragma once

#include <string>

#include "client/ui/Element.h"

// One line of text in the toolkit font, justified inside the rectangle.
class Label : public Element {
 public:
  // One enumeration for both directions: the vertical effect of LEFT and
  // RIGHT, and the horizontal effect of TOP and BOTTOM, is the start edge.
  enum Justification {
    LEFT_JUSTIFIED = 0,
    RIGHT_JUSTIFIED = 1,
    TOP_JUSTIFIED = 2,
    BOTTOM_JUSTIFIED = 3,
    CENTER_JUSTIFIED = 4
  };

  Label(const Rect<int> &rect, const std::string &text, Justification horizontal = LEFT_JUSTIFIED,
        Justification vertical = TOP_JUSTIFIED);

  void setText(const std::string &text);
  void setColor(const Color &color);
  // When set, the width follows the text's width, measured without drawing.
  void setMatchWidth(bool match);
  const std::string &text() const { return _text; }
  const Color &color() const { return _color; }

  // The rendered width of the text in the toolkit font.
  int textWidth() const;
  // Where text of that size goes inside the label (before the text offset).
  Point<int> textPosition(int textWidth, int textHeight) const;

  void refresh() override;

  // Used at the next redraw.
  Justification _horizontalJustification;
  Justification _verticalJustification;

 protected:
  void matchTextWidth();

  bool _matchWidth = false;
  Color _color;
  std::string _text;
};
