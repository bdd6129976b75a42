/*
 * Draws a texture stretched to the element's rectangle; setTexture() resizes that rectangle to the
 * new texture, which therefore shows unscaled until the next resize.
 */
#include "client/ui/Picture.h"

#include "client/media/Renderer.h"

Picture::Picture(const Rect<int> &rect, const Texture &texture) : Element(rect), _texture(texture) {}

void Picture::setTexture(const Texture &texture) {
  _texture = texture;
  setWidth(texture.width());
  setHeight(texture.height());
  markChanged();
}

void Picture::refresh() {
  if (!renderer.sdlRenderer()) return;
  _texture.draw(Rect<int>{0, 0, width(), height()});
}
