/*
 * Builds the frame from child elements, keeps their sizes in step with the content size, and
 * passes child operations on to the content element. A press on the heading or the line below it
 * stores where the window was grabbed, mouse moves then place the window from that offset, and
 * releasing the button ends the drag. A lazily created window runs its init function from the
 * pre-refresh hook, once. The static title bar and button sizes are read while a window is
 * constructed, so they must be set before that.
 */
#include "client/ui/Window.h"

#include <algorithm>

#include "client/core/Client.h"
#include "client/media/Renderer.h"
#include "client/ui/Button.h"
#include "client/ui/ColorBlock.h"
#include "client/ui/Label.h"
#include "client/ui/Line.h"
#include "client/ui/ShadowBox.h"
#include "platform/Assert.h"

int Window::_titleBarHeight = 0;
int Window::_closeButtonSize = 0;

Window::Window() : Element({0, 0, 0, 0}) {
  _visible = false;
  _background = new ColorBlock({1, 1, 0, 0}, Element::BACKGROUND_COLOR);
  _heading = new Label({0, 0, 0, _titleBarHeight}, "", Label::CENTER_JUSTIFIED, Label::TOP_JUSTIFIED);
  _titleBarLine = new Line(0, _titleBarHeight, 0, false);
  _closeButton = new Button({0, 1, _closeButtonSize, _closeButtonSize}, "", [this] { hide(); });
  _closeButton->addChild(new Label({0, 0, _closeButtonSize, _closeButtonSize}, "x",
                                   Label::CENTER_JUSTIFIED, Label::CENTER_JUSTIFIED));
  _border = new ShadowBox({0, 0, 0, 0}, false);
  _content = new Element({1, _titleBarHeight + 2, 0, 0});
  // The base version is named on purpose: `Window::addChild` would put these parts, `_content`
  // included, inside `_content`.
  for (Element *child : {static_cast<Element *>(_background), static_cast<Element *>(_heading),
                         static_cast<Element *>(_titleBarLine), static_cast<Element *>(_closeButton),
                         static_cast<Element *>(_border), _content})
    Element::addChild(child);

  setLeftMouseUpFunction(&Window::onLeftMouseUp, this);
  setMouseMoveFunction(&Window::onMouseMove, this);
  setPreRefreshFunction(&Window::runInitFunction, this);
  _heading->setLeftMouseDownFunction(&Window::onTitleBarLeftMouseDown, this);
  _titleBarLine->setLeftMouseDownFunction(&Window::onTitleBarLeftMouseDown, this);
}

Window *Window::create(const Rect<int> &rect, const std::string &title) {
  auto *window = new Window;
  window->setWidth(rect.w);
  window->setHeight(rect.h);
  window->setPosition(rect.x, rect.y);
  window->setTitle(title);
  return window;
}

// Has no size until `init` sets one. The client is stored here because the pre-refresh hook hands
// it to `init`.
Window *Window::createLazy(Client &client, InitFunction init, const std::string &title) {
  auto *window = new Window;
  window->setWidth(0);
  window->setHeight(0);
  window->setClient(&client);
  window->setTitle(title);
  window->_initFunction = init;
  window->_isInitialized = false;
  return window;
}

void Window::setTitle(const std::string &title) {
  _title = title;
  _heading->setText(title);
}

// With w = 200 and a close button of 12, the frame is 202 wide, the heading 190, and the button
// starts at x = 190, where the heading ends.
void Window::setWidth(int w) {
  Element::setWidth(w + 2);
  _content->setWidth(w);
  _background->setWidth(w);
  _heading->setWidth(w + 2 - _closeButtonSize);
  _titleBarLine->setWidth(w + 2);
  _closeButton->setPosition(w + 2 - _closeButtonSize, 1);
  markChanged();
  _border->setWidth(w + 2);
}

void Window::setHeight(int h) {
  Element::setHeight(h + _titleBarHeight + 2);
  _content->setHeight(h);
  _background->setHeight(_titleBarHeight + h);
  _border->setHeight(h + _titleBarHeight + 2);
}

void Window::addChild(Element *child) { _content->addChild(child); }

// Empties the content only; the title bar, border and close button are children of the window
// itself and stay.
void Window::clearChildren() {
  _content->clearChildren();
  markChanged();
}

Element *Window::findChild(const std::string &id) const { return _content->findChild(id); }

// Registered on the heading and the line, yet `element` is the window, as `this` was given at
// registration. Without a client there is no mouse position to read, so no drag starts.
void Window::onTitleBarLeftMouseDown(Element &element, const Point<int> &) {
  auto &window = static_cast<Window &>(element);
  if (!window._client) return;
  const Point<int> &mouse = window._client->_mouse;
  window._dragOffset = {mouse.x - window.x(), mouse.y - window.y()};
  window._dragging = true;
  window.startDrag();
}

void Window::onMouseMove(Element &element, const Point<int> &) {
  auto &window = static_cast<Window &>(element);
  if (!window._dragging || !window._client) return;
  const Point<int> &mouse = window._client->_mouse;
  // Part of the heading stays on screen, so the window can be grabbed again.
  const int left = DRAG_MARGIN - (window.width() - _closeButtonSize);
  const int right = Renderer::SCREEN_WIDTH - DRAG_MARGIN;
  const int x = std::clamp(mouse.x - window._dragOffset.x, std::min(left, right), right);
  const int y = std::clamp(mouse.y - window._dragOffset.y, 0,
                           std::max(0, Renderer::SCREEN_HEIGHT - _titleBarHeight));
  window.setPosition(x, y);
}

void Window::onLeftMouseUp(Element &element, const Point<int> &) {
  static_cast<Window &>(element)._dragging = false;
}

void Window::runInitFunction(Element &element) {
  auto &window = static_cast<Window &>(element);
  // Windows from `create` start out initialized and leave here on every refresh.
  if (window._isInitialized) return;
  MIRVON_ASSERT(window._initFunction != nullptr);
  MIRVON_ASSERT(window._client != nullptr);
  window._initFunction(*window._client);
  window._isInitialized = true;
}
