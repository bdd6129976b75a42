#include "client/ui/Window.h"

int Window::_titleBarHeight = 0;
int Window::_closeButtonSize = 0;

Window::Window() : Element({0, 0, 0, 0}) { _visible = false; }

Window *Window::create(const Rect<int> &rect, const std::string &title) {
  auto *window = new Window;
  window->_rect.x = rect.x;
  window->_rect.y = rect.y;
  window->_title = title;
  return window;
}
