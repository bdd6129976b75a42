#include "client/ui/ShadowBox.h"

#include <algorithm>

#include "client/media/Renderer.h"

void ShadowBox::refresh() {
  const int w = width();
  const int h = height();
  const Color &topLeft = _inset ? SHADOW_DARK : SHADOW_LIGHT;
  const Color &bottomRight = _inset ? SHADOW_LIGHT : SHADOW_DARK;
  // The light corner stays even on a 1 by 1 box, whose edges have no length.
  fillRect({0, 0, std::max(w - 1, 1), 1}, topLeft);
  fillRect({0, 0, 1, std::max(h - 1, 1)}, topLeft);
  fillRect({w - 1, 1, 1, h - 1}, bottomRight);
  fillRect({1, h - 1, w - 1, 1}, bottomRight);
}
