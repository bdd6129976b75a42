#pragma once

#include <algorithm>
#include <string>

#include "client/ui/ProgressBar.h"

// A progress bar with a second segment after the filled part for a bonus
// (rested experience); the segment follows the value and the maximum only.
template <typename T>
class ProgressBarWithBonus : public ProgressBar<T> {
 public:
  ProgressBarWithBonus(const Rect<int> &rect, const T &value, const T &max, const T &bonus)
      : ProgressBar<T>(rect, value, max, Color::XP_BAR), _bonus(&bonus) {
    // A new bar is full, so there is no room for the segment yet.
    _bonusBar = new ColorBlock({1, 1, 0, rect.h - 2}, Color::XP_BONUS);
    this->addChild(_bonusBar);
  }

  const ColorBlock *bonusBar() const { return _bonusBar; }

  std::string text() const override {
    std::string text = ProgressBar<T>::text();
    if (*_bonus != 0) text += " (+" + std::to_string(*_bonus) + " bonus)";
    return text;
  }

  void updateBar() override {
    ProgressBar<T>::updateBar();
    const ColorBlock *bar = this->_bar;
    const int room = std::max(0, this->width() - (bar->width() + 2));
    double wanted = 0;
    if (this->_cachedMax != 0)
      wanted = 2.0 * static_cast<double>(*_bonus) / this->_cachedMax * (this->width() - 2);
    // Cut before it becomes an int: the bonus is the server's number.
    _bonusBar->setWidth(roundToInt(std::clamp(wanted, 0.0, static_cast<double>(room))));
    _bonusBar->setPosition(bar->x() + bar->width(), _bonusBar->y());
  }

 private:
  const T *_bonus;
  ColorBlock *_bonusBar;
};
