#pragma once

#include <string>

#include "Point.h"
#include "client/ui/Element.h"

class Button;
class ColorBlock;
class Label;
class Line;
class ShadowBox;

// A movable, titled frame: a title bar that drags it, a close button that
// hides it, a bevelled background, and a content element that receives
// everything added to the window. Windows start hidden; the client keeps
// them in its window list, front (top-most) first.
//
// Sizes given to the window are content sizes; the frame adds 2 in width
// and the title bar plus 2 in height.
class Window : public Element {
 public:
  using InitFunction = void (*)(Client &);

  // Set by Element::initialize from the text height.
  static int _titleBarHeight;
  static int _closeButtonSize;

  // A drag keeps this much of the heading on screen (pixels from an edge).
  static constexpr int DRAG_MARGIN = 10;

  Window();

  // A new hidden window: the rectangle's position and content size.
  static Window *create(const Rect<int> &rect, const std::string &title);
  // A new hidden window whose contents `init` builds (and sizes) when it is
  // first drawn.
  static Window *createLazy(Client &client, InitFunction init, const std::string &title);

  const std::string &title() const { return _title; }
  bool dragging() const { return _dragging; }
  Element *content() const { return _content; }

  void setWidth(int contentWidth) override;
  void setHeight(int contentHeight) override;
  void addChild(Element *child) override;
  void clearChildren() override;
  Element *findChild(const std::string &id) const override;

 // The title bar's text too.
  void setTitle(const std::string &title);

 protected:

  std::string _title;
  bool _dragging = false;
  Point<int> _dragOffset;
  Element *_content = nullptr;
  ColorBlock *_background = nullptr;
  ShadowBox *_border = nullptr;
  Label *_heading = nullptr;
  Line *_titleBarLine = nullptr;
  Button *_closeButton = nullptr;
  InitFunction _initFunction = nullptr;
  bool _isInitialized = true;

 private:
  friend struct UiTestAccess;
  static void onTitleBarLeftMouseDown(Element &element, const Point<int> &mousePos);
  static void onMouseMove(Element &element, const Point<int> &mousePos);
  static void onLeftMouseUp(Element &element, const Point<int> &mousePos);
  static void runInitFunction(Element &element);
};
