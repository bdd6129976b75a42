/*
 * Builds a push button from layers and turns mouse events into presses and clicks. Background,
 * content, veil and border are children of the button itself, while addChild, clearChildren and
 * findChild are passed on to the content. The static handlers share two flags: _mouseButtonDown
 * says that a press began here, _depressed that the button looks pressed now. Dragging off the
 * button therefore lifts it without a click, dragging back presses it again, and a release clicks
 * only while it is pressed.
 */
#include "client/ui/Button.h"

#include "client/ui/ColorBlock.h"
#include "client/ui/Label.h"
#include "client/ui/ShadowBox.h"

Button::Button(const Rect<int> &rect, const std::string &caption, Callback onClick)
    : Element(rect),
      _content(new Element({0, 0, 0, 0})),
      _background(new ColorBlock({1, 1, 0, 0}, BACKGROUND_COLOR)),
      _disabledVeil(new ColorBlock({1, 1, 0, 0}, BACKGROUND_COLOR)),
      _border(new ShadowBox({0, 0, 0, 0})),
      _onClick(std::move(onClick)) {
  // The base version is named because Button::addChild would put the layers into _content.
  Element::addChild(_background);
  Element::addChild(_content);
  _disabledVeil->setOpacity(DISABLED_VEIL_OPACITY);
  _disabledVeil->hide();
  Element::addChild(_disabledVeil);
  Element::addChild(_border);
  if (!caption.empty()) {
    _caption = new Label({0, 0, rect.w, rect.h}, caption, Label::CENTER_JUSTIFIED, Label::CENTER_JUSTIFIED);
    addChild(_caption);
  }
  // The layers were built with size 0 and get their real size here. For a width of 60 the
  // background is 58 wide from x = 1, which leaves a pixel for the border on either side.
  setWidth(rect.w);
  setHeight(rect.h);
  setLeftMouseDownFunction(&Button::onLeftMouseDown, this);
  setLeftMouseUpFunction(&Button::onLeftMouseUp, this);
  setMouseMoveFunction(&Button::onMouseMove, this);
}

void Button::setWidth(int width) {
  Element::setWidth(width);
  _background->setWidth(width - 2);
  _disabledVeil->setWidth(width - 2);
  _content->setWidth(width);
  _border->setWidth(width);
  if (_caption) _caption->setWidth(width);
}

void Button::setHeight(int height) {
  Element::setHeight(height);
  _background->setHeight(height - 2);
  _disabledVeil->setHeight(height - 2);
  _content->setHeight(height);
  _border->setHeight(height);
  if (_caption) _caption->setHeight(height);
}

void Button::addChild(Element *child) { _content->addChild(child); }

void Button::clearChildren() {
  _content->clearChildren();
  // The caption was one of the content's children; if it were kept, setWidth and setHeight would
  // go on resizing it.
  _caption = nullptr;
  markChanged();
}

Element *Button::findChild(const std::string &id) const { return _content->findChild(id); }

void Button::depress() {
  _border->setInset(true);
  _border->markChanged();
  _content->setPosition(1, 1);
  _depressed = true;
  markChanged();
}

void Button::release(bool click) {
  _border->setInset(false);
  _border->markChanged();
  _content->setPosition(0, 0);
  _depressed = false;
  markChanged();
  if (!click || !_onClick) return;
  // A copy: the callback may delete the button and its callable with it.
  const Callback onClick = _onClick;
  onClick();
}

void Button::disable() {
  _enabled = false;
  _disabledVeil->show();
}

void Button::enable() {
  _enabled = true;
  _disabledVeil->hide();
}

void Button::onLeftMouseDown(Element &element, const Point<int> &) {
  auto &button = static_cast<Button &>(element);
  if (!button._enabled) return;
  button._mouseButtonDown = true;
  button.depress();
}

void Button::onLeftMouseUp(Element &element, const Point<int> &q) {
  auto &button = static_cast<Button &>(element);
  if (!button._enabled) return;
  // Cleared before release(), whose callback may delete the button.
  button._mouseButtonDown = false;
  if (button._depressed) button.release(button.inside(q));
}

void Button::onMouseMove(Element &element, const Point<int> &q) {
  auto &button = static_cast<Button &>(element);
  if (!button._enabled) return;
  if (button.inside(q)) {
    if (button._mouseButtonDown && !button._depressed) button.depress();
  } else if (button._depressed) {
    button.release(false);
  }
}
