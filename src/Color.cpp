#include "Color.h"

Color levelDifferenceColor(std::int16_t level, std::int16_t ownLevel) {
  // In int: the difference of two 16-bit levels need not fit in 16 bits.
  const int difference = int{level} - int{ownLevel};
  if (difference < -9) return Color::LEVEL_MUCH_LOWER;
  if (difference < -4) return Color::LEVEL_LOWER;
  if (difference <= 4) return Color::LEVEL_SAME;
  if (difference <= 9) return Color::LEVEL_HIGHER;
  return Color::LEVEL_MUCH_HIGHER;
}
