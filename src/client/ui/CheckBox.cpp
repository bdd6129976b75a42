/*
 * Shows a linked flag as a marked box and flips it when a press is released inside. The flag can
 * also change from outside, so checkIfChanged compares it with _cachedValue and asks for a redraw
 * when they differ. Each handler updates its own state first and calls notifyChange last, because
 * that callback may delete the box.
 */
#include "client/ui/CheckBox.h"

#include "client/media/Renderer.h"
#include "client/ui/Label.h"

CheckBox::CheckBox(Client *owner, const Rect<int> &rect, bool &linkedValue, const std::string &caption)
    : Element(rect), _owner(owner), _linkedValue(&linkedValue), _cachedValue(linkedValue) {
  if (!caption.empty())
    addChild(new Label({CAPTION_X, 0, rect.w, rect.h}, caption, Label::LEFT_JUSTIFIED,
                       Label::CENTER_JUSTIFIED));
  setLeftMouseDownFunction(&CheckBox::onLeftMouseDown, this);
  setLeftMouseUpFunction(&CheckBox::onLeftMouseUp, this);
  setMouseMoveFunction(&CheckBox::onMouseMove, this);
}

void CheckBox::press() {
  _depressed = true;
  markChanged();
  notifyChange();
}

void CheckBox::release(bool toggle) {
  if (toggle) {
    *_linkedValue = !*_linkedValue;
    // Kept in step, so that checkIfChanged does not take the box's own toggle for an outside
    // change.
    _cachedValue = *_linkedValue;
  }
  markChanged();
  _depressed = false;
  notifyChange();
}

void CheckBox::onLeftMouseDown(Element &element, const Point<int> &) {
  auto &box = static_cast<CheckBox &>(element);
  box._mouseButtonDown = true;
  box._depressed = true;
  box.markChanged();
  box.notifyChange();
}

void CheckBox::onLeftMouseUp(Element &element, const Point<int> &q) {
  auto &box = static_cast<CheckBox &>(element);
  box._mouseButtonDown = false;
  if (box._depressed) box.release(box.inside(q));
}

void CheckBox::onMouseMove(Element &element, const Point<int> &q) {
  auto &box = static_cast<CheckBox &>(element);
  if (box.inside(q)) {
    if (box._mouseButtonDown && !box._depressed) box.press();
  } else if (box._depressed) {
    box.markChanged();
    box._depressed = false;
    box.notifyChange();
  }
}

void CheckBox::checkIfChanged() {
  if (*_linkedValue != _cachedValue) {
    _cachedValue = *_linkedValue;
    markChanged();
  }
  Element::checkIfChanged();
}

void CheckBox::refresh() {
  // For a height of 16 the box starts at y = 5 and the 4 by 4 mark at y = 7, two pixels in from
  // each edge.
  const int top = (height() - BOX_SIZE) / 2 + 1;
  outlineRect({0, top, BOX_SIZE, BOX_SIZE}, FONT_COLOR);
  const Rect<int> mark(2, top + 2, 4, 4);
  // The pressed look comes first and hides the flag's value until the press ends.
  if (_depressed)
    fillRect(mark, SHADOW_LIGHT);
  else if (*_linkedValue)
    fillRect(mark, FONT_COLOR);
}
