#pragma once

#include <type_traits>

#include "Point.h"

// Left, top, width, height. Rect<int> is laid out like an SDL rectangle.
template <typename T>
struct Rect {
  T x = 0;
  T y = 0;
  T w = 0;
  T h = 0;

  Rect() = default;
  Rect(T x_, T y_, T w_, T h_) : x(x_), y(y_), w(w_), h(h_) {}
  // Each field on its own: the width is rounded, not the right edge.
  template <typename U, std::enable_if_t<!std::is_same_v<T, U>, int> = 0>
  explicit Rect(const Rect<U> &other)
      : x(convertCoordinate<T>(other.x)),
        y(convertCoordinate<T>(other.y)),
        w(convertCoordinate<T>(other.w)),
        h(convertCoordinate<T>(other.h)) {}

  bool operator==(const Rect &rhs) const {
    return x == rhs.x && y == rhs.y && w == rhs.w && h == rhs.h;
  }
  bool operator!=(const Rect &rhs) const { return !(*this == rhs); }
};

static_assert(std::is_standard_layout_v<Rect<int>> && sizeof(Rect<int>) == 4 * sizeof(int),
              "Rect<int> must stay layout-compatible with SDL_Rect");

// The rectangle moved by the point, e.g. a collision box placed at a location.
template <typename T>
Rect<T> operator+(const Rect<T> &rect, const Point<T> &offset) {
  return {rect.x + offset.x, rect.y + offset.y, rect.w, rect.h};
}

// The gap between the rectangles: 0 when they overlap or touch, else the
// distance along the separated axis or between the nearest corners.
double distance(const Rect<double> &a, const Rect<double> &b);
