#include "Rect.h"

#include <cmath>

namespace {
// Gap between [aStart, aEnd] and [bStart, bEnd]; 0 when they overlap or touch.
double gap(double aStart, double aEnd, double bStart, double bEnd) {
  if (bStart > aEnd) return bStart - aEnd;
  if (aStart > bEnd) return aStart - bEnd;
  return 0;
}
}  // namespace

double distance(const Rect<double> &a, const Rect<double> &b) {
  const double dx = gap(a.x, a.x + a.w, b.x, b.x + b.w);
  const double dy = gap(a.y, a.y + a.h, b.y, b.y + b.h);
  if (dx == 0) return dy;
  if (dy == 0) return dx;
  return std::sqrt(dx * dx + dy * dy);
}
