#pragma once

#include <algorithm>
#include <string>

#include "client/ui/ColorBlock.h"
#include "client/ui/ShadowBox.h"

// A horizontal bar bound to a value and its maximum (both outlive it),
// filled in proportion; laid out again when either changes.
template <typename T>
class ProgressBar : public Element {
 public:
  ProgressBar(const Rect<int> &rect, const T &value, const T &max, const Color &barColor)
      : Element(rect), _value(&value), _max(&max), _cachedValue(value), _cachedMax(max) {
    addChild(new ColorBlock({1, 1, rect.w - 2, rect.h - 2}, Color::BAR_BACKGROUND));
    addChild(new ShadowBox({0, 0, rect.w, rect.h}, true));
    _bar = new ColorBlock({1, 1, rect.w - 2, rect.h - 2}, barColor);
    addChild(_bar);
  }

  void setShowValueAsTooltip(bool show) { _showValueAsTooltip = show; }
  void setSuffix(const std::string &suffix) { _suffix = suffix; }
  const ColorBlock *bar() const { return _bar; }

  void checkIfChanged() override {
    if (*_value != _cachedValue || *_max != _cachedMax) {
      _cachedValue = *_value;
      _cachedMax = *_max;
      updateBar();
      markChanged();
    }
    Element::checkIfChanged();
  }

  void refresh() override {
    if (_showValueAsTooltip) setTooltip(text());
  }

  virtual std::string text() const {
    return std::to_string(*_value) + "/" + std::to_string(*_max) + _suffix;
  }

  // Full (no division) when the maximum is 0 or the value reaches it.
  virtual void updateBar() {
    const int room = width() - 2;
    if (_cachedMax == 0 || _cachedValue >= _cachedMax) {
      _bar->setWidth(room);
      return;
    }
    _bar->setWidth(roundToInt(static_cast<double>(_cachedValue) / _cachedMax * room));
  }

 protected:
  ColorBlock *_bar;
  const T *_value;
  const T *_max;
  T _cachedValue;
  T _cachedMax;
  bool _showValueAsTooltip = false;
  std::string _suffix;
};
