#pragma once

#include "client/ui/Element.h"

// The rectangle filled with one colour; translucency comes from the opacity.
class ColorBlock : public Element {
 public:
  ColorBlock(const Rect<int> &rect, const Color &color) : Element(rect), _color(color) {}

  void refresh() override;

 private:
  Color _color;
};
