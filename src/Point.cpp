#include "Point.h"

#include <cmath>
#include <limits>

int roundToInt(double x) {
  // Positions come from the server and the data: anything beyond the int
  // range (or NaN) must not reach the conversion, which would be undefined.
  if (std::isnan(x)) return 0;
  const double rounded = x > 0 ? x + 0.5 : x - 0.5;  // truncated below
  constexpr double ABOVE_MAX = 2147483648.0;        // INT_MAX + 1
  constexpr double BELOW_MIN = -2147483649.0;       // INT_MIN - 1
  if (rounded >= ABOVE_MAX) return std::numeric_limits<int>::max();
  if (rounded <= BELOW_MIN) return std::numeric_limits<int>::min();
  return static_cast<int>(rounded);
}

double distance(const Point<double> &a, const Point<double> &b) {
  return std::hypot(b.x - a.x, b.y - a.y);
}

Point<double> moveToward(const Point<double> &from, double step, const Point<double> &to) {
  const double dx = to.x - from.x, dy = to.y - from.y;
  if (dx == 0 && dy == 0) return from;
  const double length = std::hypot(dx, dy);
  if (step >= length) return to;
  return {from.x + dx * step / length, from.y + dy * step / length};
}
