#include "Point.h"

#include <cmath>

int roundToInt(double x) {
  return x > 0 ? static_cast<int>(x + 0.5) : static_cast<int>(x - 0.5);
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
