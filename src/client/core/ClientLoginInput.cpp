// The login screen's input: keys for the boxes, typing, and the mouse routed
// to the windows first and then to the screen's elements.
#include <SDL.h>

#include <algorithm>

#include "client/core/Client.h"
#include "client/ui/Element.h"
#include "client/ui/TextBox.h"
#include "client/ui/Window.h"

namespace {
bool strictlyInside(const Element &element, const Point<int> &p) {
  const Rect<int> &r = element.rect();
  return r.x < p.x && p.x < r.x + r.w && r.y < p.y && p.y < r.y + r.h;
}
}  // namespace

Window *Client::windowUnderMouse() const {
  // In the letterbox bars the mouse reaches nothing.
  if (!mouseOnScreen()) return nullptr;
  for (Window *window : _windows)
    if (window->visible() && strictlyInside(*window, _mouse)) return window;
  return nullptr;
}

void Client::handleLoginInput() {
  SDL_Event event;
  while (SDL_PollEvent(&event)) {
    if (handleWindowEvent(event)) continue;
    switch (event.type) {
      case SDL_KEYDOWN:
        handleLoginKey(event.key);
        break;
      case SDL_TEXTINPUT:
        TextBox::addText(*this, event.text.text);
        break;
      case SDL_MOUSEMOTION:
        handleLoginMotion(event.motion);
        break;
      case SDL_MOUSEBUTTONDOWN:
      case SDL_MOUSEBUTTONUP:
        handleLoginMouseButton(event.button, event.type == SDL_MOUSEBUTTONDOWN);
        break;
      case SDL_MOUSEWHEEL:
        handleLoginWheel(event.wheel);
        break;
      default:
        break;
    }
  }
}

void Client::handleLoginKey(const SDL_KeyboardEvent &key) {
  switch (key.keysym.sym) {
    case SDLK_ESCAPE:
      _loop = false;
      break;
    case SDLK_BACKSPACE:
      TextBox::backspace(*this);
      break;
    case SDLK_TAB: {
      // Between the two boxes of a pair; from any other box nowhere.
      const std::pair<TextBox *, TextBox *> pairs[] = {{_nameBox, _passwordBox}, {_newNameBox, _newPasswordBox}};
      TextBox *focus = textBoxInFocus;
      if (!focus) break;
      for (const auto &pair : pairs) {
        if (focus == pair.first && pair.second) TextBox::setFocus(*this, pair.second);
        else if (focus == pair.second && pair.first) TextBox::setFocus(*this, pair.first);
        else continue;
        break;
      }
      break;
    }
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
      // Whether the button is enabled or not: a request that cannot be sent
      // is lost in sending.
      if (_createWindow && _createWindow->visible())
        createAccount();
      else
        login();
      break;
    default:
      break;
  }
}

void Client::handleLoginMotion(const SDL_MouseMotionEvent &motion) {
  // The renderer's logical size makes SDL hand over logical coordinates,
  // letterbox included: no scaling here.
  _mouse = {motion.x, motion.y};
  Element::_tooltipElement = nullptr;
  // A drag follows the pointer wherever it goes, even off its own root.
  Element *dragging = Element::_draggingRoot;
  if (dragging) dragging->mouseMove(_mouse);
  for (Element *element : _loginElements)
    if (element != dragging && element->visible()) element->mouseMove(_mouse);
  // A copy: a move may open or close windows.
  const std::list<Window *> windows = _windows;
  for (Window *window : windows)
    if (window != dragging && window->visible()) window->mouseMove(_mouse);
}

void Client::handleLoginMouseButton(const SDL_MouseButtonEvent &button, bool down) {
  if (button.button != SDL_BUTTON_LEFT && button.button != SDL_BUTTON_RIGHT) return;
  const bool left = button.button == SDL_BUTTON_LEFT;
  _mouse = {button.x, button.y};

  // The drag's release goes to its root, wherever the pointer is.
  if (!down && left && Element::_draggingRoot) {
    Element::_draggingRoot->leftMouseUp(_mouse);
    return;
  }

  const auto deliver = [&](Element &element) {
    if (down) return left ? element.leftMouseDown(_mouse) : element.rightMouseDown(_mouse);
    return left ? element.leftMouseUp(_mouse) : element.rightMouseUp(_mouse);
  };
  if (Window *window = windowUnderMouse()) {
    deliver(*window);
    return;
  }
  // Copies: a callback may build or delete elements and windows.
  const std::list<Element *> elements = _loginElements;
  for (Element *element : elements) {
    if (!element->visible() || !strictlyInside(*element, _mouse)) continue;
    deliver(*element);
    if (!down) break;  // a release belongs to one element only
  }
}

void Client::handleLoginWheel(const SDL_MouseWheelEvent &wheel) {
  // A sideways scroll is no scroll of a list.
  if (wheel.y == 0) return;
  const bool downwards = wheel.y < 0;
  const auto deliver = [downwards, this](Element &element) {
    return downwards ? element.scrollDown(_mouse) : element.scrollUp(_mouse);
  };
  if (Window *window = windowUnderMouse()) {
    deliver(*window);
    return;
  }
  for (Element *element : _loginElements)
    if (element->visible() && !element->ignoresMouseEvents() && strictlyInside(*element, _mouse)) {
      deliver(*element);
      return;
    }
}
