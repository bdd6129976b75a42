/*
 * Draws two one-pixel strips side by side along the line's length; the constructor starts from a
 * square of THICKNESS and stretches only the side that runs along the line.
 */
#include "client/ui/Line.h"

#include "client/media/Renderer.h"

namespace {
// Dark and light, side by side.
constexpr int THICKNESS = 2;
}  // namespace

Line::Line(int x, int y, int length, bool vertical) : Element({x, y, THICKNESS, THICKNESS}), _vertical(vertical) {
  if (vertical)
    setHeight(length);
  else
    setWidth(length);
}

void Line::refresh() {
  if (_vertical) {
    fillRect({0, 0, 1, height()}, SHADOW_DARK);
    fillRect({1, 0, 1, height()}, SHADOW_LIGHT);
  } else {
    fillRect({0, 0, width(), 1}, SHADOW_DARK);
    fillRect({0, 1, width(), 1}, SHADOW_LIGHT);
  }
}
