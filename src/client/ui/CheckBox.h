#pragma once

#include <string>

#include "client/ui/Element.h"

// An 8 by 8 box with a caption, bound to a flag that outlives it; a
// completed click flips the flag.
class CheckBox : public Element {
 public:
  // At every change of the pressed look and after every toggle; may delete
  // the check box.
  using OnChange = void (*)(Client *);
  static constexpr int BOX_SIZE = 8;
  static constexpr int CAPTION_X = 11;  // the caption right of the box

  CheckBox(Client *owner, const Rect<int> &rect, bool &linkedValue, const std::string &caption = "");

  void setOnChange(OnChange onChange) { _onChange = onChange; }

  void press();
  void release(bool toggle);
  bool depressed() const { return _depressed; }

  void checkIfChanged() override;
  void refresh() override;

  static void onLeftMouseDown(Element &element, const Point<int> &q);
  static void onLeftMouseUp(Element &element, const Point<int> &q);
  static void onMouseMove(Element &element, const Point<int> &q);

 private:
  bool inside(const Point<int> &q) const { return 0 < q.x && q.x < width() && 0 < q.y && q.y < height(); }
  // Last, since it may delete the check box.
  void notifyChange() const {
    if (_onChange) _onChange(_owner);
  }

  Client *_owner;
  bool *_linkedValue;
  bool _cachedValue;
  bool _mouseButtonDown = false;
  bool _depressed = false;
  OnChange _onChange = nullptr;
};
