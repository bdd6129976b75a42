#pragma once

#include "client/ui/Element.h"

// A one-pixel bevel around the rectangle, raised or inset; the inside stays
// transparent, so a box laid over other children frames them.
class ShadowBox : public Element {
 public:
  explicit ShadowBox(const Rect<int> &rect, bool inset = false) : Element(rect), _inset(inset) {}

  // The caller marks the box changed.
  void setInset(bool inset) { _inset = inset; }
  bool inset() const { return _inset; }

  void refresh() override;

 private:
  bool _inset;
};
