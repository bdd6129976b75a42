#pragma once

#include "client/ui/Element.h"

class Picture;
class ScrollContent;

// A clipping area whose content may be taller than itself. An 8-pixel bar
// on the right, shown only while the content does not fit, has arrows and a
// draggable cursor; the wheel scrolls by SCROLL_STEP.
//
// Geometry: the content sits at x 0, y = minus the scroll offset (0 or
// less), width = the area's width - BAR_WIDTH, height = the total height of
// what it holds.
class Scrollable : public Element {
 public:
  static constexpr int BAR_WIDTH = 8;      // the arrows' and the cursor's width
  static constexpr int SCROLL_STEP = 10;   // pixels per wheel notch or arrow press
  static constexpr int ARROW_HEIGHT = 5;   // the arrow images' height
  static constexpr int CURSOR_SIZE = 8;    // the cursor is square
  static constexpr int CURSOR_TOP = 4;     // the cursor's top at the start of its travel
  static constexpr int CURSOR_ROOM = 16;   // bar height the cursor cannot travel

  explicit Scrollable(const Rect<int> &rect);

  void refresh() override;
  // Grows the content to the child's bottom; the caller places the child.
  void addChild(Element *child) override;
  void clearChildren() override;
  Element *findChild(const std::string &id) const override;

  void scrollContentUp();
  void scrollContentDown();
  void scrollToBottom();
  // Places the cursor and picks the arrows; callers run it after filling.
  void updateScrollBar();
  void setResetOnClear(bool reset) { _resetOnClear = reset; }
  // After a refill that kept the scroll position: content shorter than the
  // area goes back to the top; scrolled content whose bottom rose above the
  // area's comes down to meet it.
  void keepContentInView();
  // Back to the top, as after a fresh fill.
  void scrollToTop();

  bool atBottom() const { return _atBottom; }
  bool draggingCursor() const { return _draggingCursor; }
  Element *content() const;
  Element *scrollBar() const { return _scrollBar; }
  Element *cursor() const { return _cursor; }

 protected:
  int contentY() const;
  int contentHeight() const;

  bool _draggingCursor = false;
  int _cursorGrabOffset = 0;
  Element *_scrollBar = nullptr;
  Picture *_upArrow = nullptr, *_downArrow = nullptr;
  Picture *_upArrowGrey = nullptr, *_downArrowGrey = nullptr;
  Element *_cursor = nullptr;
  bool _atBottom = false;
  bool _resetOnClear = true;
  ScrollContent *_content = nullptr;

  static void onCursorLeftMouseUp(Element &element, const Point<int> &mousePos);

 private:
  friend struct UiTestAccess;
  static void onUpArrow(Element &element, const Point<int> &mousePos);
  static void onDownArrow(Element &element, const Point<int> &mousePos);
  static void onCursorLeftMouseDown(Element &element, const Point<int> &mousePos);
  static void onCursorDrag(Element &element, const Point<int> &mousePos);
  static void onScrollUp(Element &element);
  static void onScrollDown(Element &element);
};
