#pragma once

#include "client/media/Texture.h"
#include "client/ui/Element.h"

// What a scrolling area scrolls: its rectangle is the whole content (y = 0
// or less, the height of everything in it), as mouse routing and the
// scrolling arithmetic need, but its texture holds only the part that the
// area shows. A long chat log or recipe list may be taller than the largest
// texture the renderer can make.
class ScrollContent : public Element {
 public:
  explicit ScrollContent(const Rect<int> &rect) : Element(rect) {}

  // Redraws when changed or scrolled; children outside the shown part are
  // skipped. Copied to the area's top.
  void draw() override;

 private:
  Texture _view;     // the shown part: the content's width by the area's height
  int _drawnTop = 0;  // the content row at the view's top when last drawn
};
