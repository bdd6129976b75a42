/*
 * Checks the texts, defaults, whole units and stream input and output of the number types built on
 * a 16-bit integer. The raw number is what goes in and out of streams, and the display text has to
 * follow it whenever it changes.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "AliasOfShort.h"

namespace {
struct DisplayCase {
  int16_t value;
  const char *percent;
  const char *shortPercent;
  const char *decimal;
};

TEST(AliasOfShort, DisplayTexts) {
  // Both types show the stored number divided by 100, so 1205 reads 12.05. The short form drops
  // trailing zeros, and the point with them: 1250 gives 12.5% and 1200 gives 12%.
  const DisplayCase cases[] = {
      {0, "0.00%", "0%", "0.00"},
      {5, "0.05%", "0.05%", "0.05"},
      {105, "1.05%", "1.05%", "1.05"},
      {-105, "-1.05%", "-1.05%", "-1.05"},
      {1200, "12.00%", "12%", "12.00"},
      {1205, "12.05%", "12.05%", "12.05"},
      {1212, "12.12%", "12.12%", "12.12"},
      {1234, "12.34%", "12.34%", "12.34"},
      {1250, "12.50%", "12.5%", "12.50"},
      {-50, "-0.50%", "-0.5%", "-0.50"},
      {-1234, "-12.34%", "-12.34%", "-12.34"},
      {32767, "327.67%", "327.67%", "327.67"},
      {-32768, "-327.68%", "-327.68%", "-327.68"},
  };
  for (const DisplayCase &c : cases) {
    SCOPED_TRACE(c.value);
    const BasisPoints bp(c.value);
    EXPECT_EQ(bp.display(), c.percent);
    EXPECT_EQ(bp.toShortString(), c.shortPercent);
    EXPECT_EQ(Hundredths(c.value).display(), c.decimal);
  }
}

TEST(AliasOfShort, DefaultsHaveTheirDisplayBuilt) {
  EXPECT_EQ(BasisPoints().display(), "0.00%");
  EXPECT_EQ(Hundredths().display(), "0.00");
  EXPECT_EQ(ArmourClass().value(), 0);
}

TEST(AliasOfShort, SetValueRebuildsTheDisplayAndCopiesCarryIt) {
  BasisPoints bp;
  bp.setValue(1250);
  EXPECT_EQ(bp.display(), "12.50%");
  const BasisPoints copy = bp;
  EXPECT_EQ(copy.display(), "12.50%");
  // The copy holds its own text, so changing bp afterwards must not reach it.
  bp.setValue(1);
  EXPECT_EQ(copy.display(), "12.50%");
}

TEST(AliasOfShort, WholeUnitsAndSignedRegen) {
  // Whole units are cut, not rounded (199 gives 1), and a negative number has none: -300 gives 0,
  // not -3.
  const std::pair<int16_t, int> units[] = {{199, 1}, {200, 2}, {-300, 0}, {0, 0}, {99, 0}};
  for (const auto &[value, whole] : units) EXPECT_EQ(Hundredths(value).wholeUnits(), whole) << value;

  // The plus depends on the raw number, the digits on a division cut toward zero: 50 gives +0,
  // while -50 gives 0 without a minus.
  const std::pair<int16_t, const char *> regen[] = {
      {250, "+2"}, {50, "+0"}, {-250, "-2"}, {-50, "0"}, {0, "0"}};
  for (const auto &[value, text] : regen) EXPECT_EQ(Regen(value).toSignedString(), text) << value;
}

TEST(AliasOfShort, StreamReaderReadsNumbersInSequence) {
  std::istringstream in("1234 -7 250");
  BasisPoints hit;
  ArmourClass armour;
  Regen hps;
  in >> hit >> armour >> hps;
  EXPECT_EQ(hit.value(), 1234);
  EXPECT_EQ(hit.display(), "12.34%");
  EXPECT_EQ(armour.value(), -7);
  EXPECT_EQ(hps.value(), 250);
}

TEST(AliasOfShort, StreamReaderKeepsTheOldValueOnJunkOrOverflow) {
  // 40000 and -40000 lie outside the int16_t range of -32768 to 32767. They must be rejected like
  // text that is no number, not wrapped.
  for (const char *text : {"junk", "", "40000", "-40000"}) {
    SCOPED_TRACE(text);
    BasisPoints bp(1205);
    std::istringstream in(text);
    in >> bp;
    EXPECT_EQ(bp.value(), 1205);
    EXPECT_EQ(bp.display(), "12.05%");
  }
}

TEST(AliasOfShort, WritesTheRawNumber) {
  std::ostringstream out;
  out << ArmourClass(-12) << ' ' << BasisPoints(1234);
  EXPECT_EQ(out.str(), "-12 1234");
}
}  // namespace
