#include "client/ui/ScrollContent.h"


#include "Color.h"
#include "client/media/Renderer.h"

void ScrollContent::draw() {
  if (!_visible || !_parent) return;
  const int w = width(), h = _parent->height();
  const int top = -y();
  if (!_view || _view.width() != w || _view.height() != h) {
    _view = makeRenderTarget(w, h);
    _changed = true;
  }
  if (!_view) return;  // SDL could not make it: tried again at the next draw
  if (_changed || top != _drawnTop) {
    renderer.pushRenderTarget(_view);
    fillRenderTarget(Color::BLACK, SDL_ALPHA_TRANSPARENT);
    SDL_SetRenderDrawBlendMode(renderer.sdlRenderer(), SDL_BLENDMODE_BLEND);
    for (Element *child : _children) {
      if (child->y() + child->height() <= top || child->y() >= top + h) continue;
      // Drawn where it shows; its own texture is reused as it is. Moving
      // marks this tree, which is being redrawn anyway.
      const int childY = child->y();
      child->setPosition(child->x(), childY - top);
      child->draw();
      child->setPosition(child->x(), childY);
    }
    renderer.popRenderTarget();
    _drawnTop = top;
    _changed = false;
  }
  SDL_SetTextureBlendMode(_view.raw(), premultipliedBlendMode());
  _view.draw(x(), 0);
}
