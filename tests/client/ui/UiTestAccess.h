#pragma once

#include "client/ui/Scrollable.h"
#include "client/ui/Window.h"

class Button;
class Label;
class Picture;

// The parts of windows and scrolling areas that tests look at.
struct UiTestAccess {
  static Button *closeButton(Window &w) { return w._closeButton; }
  static Label *heading(Window &w) { return w._heading; }
  static Picture *upArrow(Scrollable &s) { return s._upArrow; }
  static Picture *upArrowGrey(Scrollable &s) { return s._upArrowGrey; }
  static Picture *downArrow(Scrollable &s) { return s._downArrow; }
  static Picture *downArrowGrey(Scrollable &s) { return s._downArrowGrey; }
};
