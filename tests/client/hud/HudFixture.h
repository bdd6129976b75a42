#pragma once

#include <string>

#include "client/core/ClientTestAccess.h"
#include "client/hud/HudTestAccess.h"
#include "client/ui/Element.h"

// A client with its interface, in a working folder of its own.
class HudFixture : public OneClientFixture {
 protected:
  using H = HudTestAccess;
  Client &client() { return *_client; }

  // A completed left click at a screen point on a root element.
  static void click(Element &root, const Point<int> &at) {
    root.leftMouseDown(at);
    root.leftMouseUp(at);
  }
  // The screen centre of an element inside a root.
  static Point<int> centreOf(const Element &element) {
    int x = element.x() + element.width() / 2, y = element.y() + element.height() / 2;
    for (const Element *up = element.parent(); up; up = up->parent()) {
      x += up->x();
      y += up->y();
    }
    return {x, y};
  }
  static Element *root(Element *element) {
    while (element->parent()) element = element->parent();
    return element;
  }
  static void clickElement(Element &element) { click(*root(&element), centreOf(element)); }
  // Tooltips keep only their rendered lines: the same text gives lines of
  // the same sizes.
  static bool showsTooltip(const Element &element, const std::string &text) {
    if (!element.tooltip()) return false;
    const Tooltip expected(text);
    const auto &a = element.tooltip()->lines(), &b = expected.lines();
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i != a.size(); ++i)
      if (a[i].width() != b[i].width() || a[i].height() != b[i].height()) return false;
    return true;
  }
};
