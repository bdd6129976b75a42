#pragma once

#include "client/ui/Element.h"

// A two-pixel etched line, dark then light.
class Line : public Element {
 public:
  Line(int x, int y, int length, bool vertical = false);

  void refresh() override;

 private:
  bool _vertical;
};
