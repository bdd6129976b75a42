#pragma once

#include "client/ui/Scrollable.h"

// A scrolling area of rows of one height, stacked top to bottom in the
// order they are added.
class List : public Scrollable {
 public:
  List(const Rect<int> &rect, int rowHeight);

  // Places and sizes the row below the last one. The caller updates the
  // scroll bar after filling.
  void addChild(Element *row) override;
  int rowHeight() const { return _rowHeight; }

 protected:
  int _rowHeight;
};
