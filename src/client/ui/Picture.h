#pragma once

#include "client/ui/Element.h"

// One texture stretched to the rectangle.
class Picture : public Element {
 public:
  Picture(const Rect<int> &rect, const Texture &texture);

  // The picture takes the texture's size.
  void setTexture(const Texture &texture);
  const Texture &picture() const { return _texture; }

  void refresh() override;

 protected:
  // The picture shown; hides Element::_texture, the own render target,
  // which Element reaches by its own name.
  Texture _texture;
};
