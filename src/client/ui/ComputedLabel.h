#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "client/ui/Label.h"

// A label showing a number read afresh every frame, for a value that may
// come into being or move after the label is built.
class ComputedLabel : public Label {
 public:
  using Reader = std::function<std::int32_t()>;

  ComputedLabel(const Rect<int> &rect, Reader read, Justification horizontal = RIGHT_JUSTIFIED)
      : Label(rect, "", horizontal), _read(std::move(read)), _cachedValue(_read()) {
    setText(std::to_string(_cachedValue));
  }

  void checkIfChanged() override {
    const std::int32_t value = _read();
    if (value != _cachedValue) {
      _cachedValue = value;
      setText(std::to_string(value));
      markChanged();
    }
    Label::checkIfChanged();
  }

 private:
  Reader _read;
  std::int32_t _cachedValue;
};
