/*
 * Checks rounding from double to int, the Point and Rect conversions that rely on it, and the
 * distance and movement helpers. Rounding is tested first, since a fault there would also show in
 * the conversions.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "Point.h"
#include "Rect.h"

namespace {
TEST(Geometry, RoundToIntIsHalfAwayFromZero) {
  const std::pair<double, int> cases[] = {{0.0, 0},   {0.49999, 0}, {0.5, 1},  {1.5, 2},
                                          {2.5, 3},   {-0.5, -1},   {-2.5, -3}, {-0.49999, 0},
                                          {-1.4, -1}, {7.0, 7}};
  for (const auto &[x, expected] : cases) EXPECT_EQ(roundToInt(x), expected) << x;
}

TEST(Geometry, RoundToIntClampsToTheIntRange) {
  const int max = std::numeric_limits<int>::max(), min = std::numeric_limits<int>::min();
  const double inf = std::numeric_limits<double>::infinity();
  // The limits apply to the rounded value: 2147483646.5 rounds up to exactly max, while
  // 2147483646.4 stays one below it. NaN has no nearest integer and gives 0, whatever its sign.
  const std::pair<double, int> cases[] = {
      {1e300, max},          {-1e300, min},         {inf, max},
      {-inf, min},           {std::nan(""), 0},     {-std::nan(""), 0},
      {2147483647.5, max},   {-2147483647.5, min},  {2147483647.4, max},
      {2147483646.5, max},   {-2147483648.4, min},  {-2147483648.6, min},
      {2147483646.4, max - 1}, {-2147483647.4, min + 1},
  };
  for (const auto &[x, expected] : cases) EXPECT_EQ(roundToInt(x), expected) << x;
  // Conversions of whole points and rectangles go the same way.
  EXPECT_EQ(Point<int>(Point<double>(1e300, std::nan(""))), Point<int>(max, 0));
}

TEST(Geometry, ConversionsRoundEachField) {
  EXPECT_EQ(Point<int>(Point<double>(2.5, -2.5)), Point<int>(3, -3));
  EXPECT_EQ(Point<double>(Point<int>(4, -9)), Point<double>(4.0, -9.0));
  // The width is rounded on its own: 0.4 + 0.4 would give a right edge of 1.
  EXPECT_EQ(Rect<int>(Rect<double>(0.4, 1.5, 0.4, -1.5)), Rect<int>(0, 2, 0, -2));
}

TEST(Geometry, RectPlusPointMovesTheRect) {
  EXPECT_EQ(Rect<double>(1, 2, 3, 4) + Point<double>(10, 20), Rect<double>(11, 22, 3, 4));
}

TEST(Geometry, PointDistance) {
  EXPECT_DOUBLE_EQ(distance(Point<double>(1, 1), Point<double>(4, 5)), 5.0);
  EXPECT_DOUBLE_EQ(distance(Point<double>(2, 2), Point<double>(2, 2)), 0.0);
}

struct RectCase {
  Rect<double> a, b;
  double expected;
};

TEST(Geometry, RectDistance) {
  const Rect<double> a(0, 0, 10, 10);
  // The distance runs between the nearest edges and is 0 when the rectangles touch or overlap. If
  // they overlap along one axis, only the gap on the other counts; otherwise both gaps form a
  // right triangle, as with 13 - 10 = 3 and 14 - 10 = 4, giving 5.
  const RectCase cases[] = {
      {a, {10, 0, 5, 5}, 0},                 // touching on the right
      {a, {2, 2, 3, 3}, 0},                  // inside
      {a, {13, 14, 5, 5}, 5},                // lower right: gaps 3 and 4
      {a, {0, 20, 10, 10}, 10},              // below
      {a, {0, -15, 10, 10}, 5},              // above
      {a, {-20, 3, 5, 5}, 15},               // left, overlapping vertically
      {a, {25, 5, 5, 2}, 15},                // right, overlapping vertically
      {a, {-4, -13, 1, 10}, std::sqrt(18)},  // upper left: gaps 3 and 3
  };
  for (const RectCase &c : cases) {
    SCOPED_TRACE(testing::Message() << c.b.x << "," << c.b.y);
    EXPECT_DOUBLE_EQ(distance(c.a, c.b), c.expected);
    // Swapping the rectangles must not change the result.
    EXPECT_DOUBLE_EQ(distance(c.b, c.a), c.expected);
  }
}

TEST(Geometry, MoveToward) {
  const Point<double> from(0, 0), to(3, 4);
  // The target is 5 away, so a step of 2 covers two fifths of the way: 3 * 0.4 = 1.2 and 4 * 0.4 =
  // 1.6.
  const Point<double> partway = moveToward(from, 2, to);
  EXPECT_DOUBLE_EQ(partway.x, 1.2);
  EXPECT_DOUBLE_EQ(partway.y, 1.6);
  // A step that reaches or passes the target ends exactly on it, hence the comparison without
  // tolerance.
  EXPECT_EQ(moveToward(from, 5, to), to);
  EXPECT_EQ(moveToward(from, 50, to), to);
  // The distance is 0 here, so dividing the step by it would not give a usable point.
  EXPECT_EQ(moveToward(to, 1, to), to);
  EXPECT_EQ(moveToward(to, 0, to), to);
}
}  // namespace
