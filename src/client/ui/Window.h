#pragma once

#include <string>

#include "client/ui/Element.h"

// A movable, titled frame. Windows start hidden; the client keeps them in
// its window list, front (top-most) first.
class Window : public Element {
 public:
  Window();

  // A new hidden window at the rectangle's position.
  static Window *create(const Rect<int> &rect, const std::string &title);

  const std::string &title() const { return _title; }

  // Set by Element::initialize from the text height.
  static int _titleBarHeight;
  static int _closeButtonSize;

 protected:
  std::string _title;
};
