#pragma once

#include <type_traits>

// Half away from zero: 2.5 gives 3, -2.5 gives -3. Values beyond the int
// range give its nearest end; NaN gives 0.
int roundToInt(double x);

// Converting a coordinate: to int rounds, everything else is exact.
template <typename To, typename From>
To convertCoordinate(From value) {
  if constexpr (std::is_same_v<To, int> && std::is_floating_point_v<From>)
    return roundToInt(value);
  else
    return static_cast<To>(value);
}

template <typename T>
struct Point {
  T x = 0;
  T y = 0;

  Point() = default;
  Point(T x_, T y_) : x(x_), y(y_) {}
  template <typename U, std::enable_if_t<!std::is_same_v<T, U>, int> = 0>
  explicit Point(const Point<U> &other)
      : x(convertCoordinate<T>(other.x)), y(convertCoordinate<T>(other.y)) {}

  bool operator==(const Point &rhs) const { return x == rhs.x && y == rhs.y; }
  bool operator!=(const Point &rhs) const { return !(*this == rhs); }
};

double distance(const Point<double> &a, const Point<double> &b);

// The point `step` pixels from `from` toward `to`, never past `to`.
Point<double> moveToward(const Point<double> &from, double step, const Point<double> &to);
