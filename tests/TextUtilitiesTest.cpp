/*
 * Pins the exact text or verdict the helpers return, mostly through tables whose failing input is
 * printed.
 */
#include <gtest/gtest.h>

#include "TextUtilities.h"

// Units that come to zero are left out, so 3601 has no minutes part, and negative input counts as
// zero.
TEST(TextUtilities, FormatDuration) {
  const std::pair<std::int32_t, const char *> cases[] = {
      {0, "0s"},         {-5, "0s"},          {-90000, "0s"},     {1, "1s"},
      {59, "59s"},       {60, "1m"},          {3600, "1h"},       {3601, "1h 1s"},
      {3661, "1h 1m 1s"}, {86400, "1d"},      {93784, "1d 2h 3m 4s"}, {90061, "1d 1h 1m 1s"},
      {2147483647, "24855d 3h 14m 7s"},
  };
  for (const auto &c : cases) EXPECT_EQ(formatDuration(c.first), c.second) << c.first;
}

// A started second counts as a whole one: 1001 ms gives 2 s, and 4294967295 ms gives 4294968 s.
TEST(TextUtilities, FormatDurationMsRoundsUp) {
  const std::pair<std::uint32_t, const char *> cases[] = {
      {0, "0s"}, {1, "1s"}, {999, "1s"}, {1000, "1s"}, {1001, "2s"}, {60000, "1m"},
      {4294967295u, "49d 17h 2m 48s"},  // would wrap to "0s" in 32 bits
  };
  for (const auto &c : cases) EXPECT_EQ(formatDurationMs(c.first), c.second) << c.first;
}

// The larger unit takes over only past its boundary: 60 stays "60s" and 61 becomes "1m". The
// remainder is dropped, so 7199 is still "1h".
TEST(TextUtilities, ShortDurations) {
  const std::pair<std::int32_t, const char *> cases[] = {
      {0, "0s"},   {59, "59s"}, {60, "60s"}, {61, "1m"},      {119, "1m"},
      {3599, "59m"}, {3600, "60m"}, {3601, "1h"}, {7199, "1h"}, {86400, "24h"},
  };
  for (const auto &c : cases) EXPECT_EQ(formatShortDuration(c.first), c.second) << c.first;

  EXPECT_EQ(formatShortDurationMs(60999), "60s");  // truncated, not rounded up
  EXPECT_EQ(formatShortDurationMs(61000), "1m");
  EXPECT_EQ(formatShortDurationMs(4294967295u), "1193h");
}

// 12.5 rounds away from zero on both sides. A multiplier is shown as its difference from 1, so
// 0.75 gives "-25%".
TEST(TextUtilities, Percentages) {
  EXPECT_EQ(toPercent(0.125), "13%");
  EXPECT_EQ(toPercent(-0.125), "-13%");
  EXPECT_EQ(toPercent(0), "0%");
  EXPECT_EQ(toPercent(1), "100%");
  EXPECT_EQ(toPercent(0.004), "0%");
  EXPECT_EQ(multiplierToPercent(1.1), "10%");
  EXPECT_EQ(multiplierToPercent(0.75), "-25%");
  EXPECT_EQ(multiplierToPercent(1), "0%");
}

// The speed is divided by 7 and printed to three significant digits: 80 / 7 = 11.43 gives "11.4",
// while 1234 needs the exponent form.
TEST(TextUtilities, SpeedInPodesPerSecond) {
  EXPECT_EQ(speedText(80), "11.4");
  EXPECT_EQ(speedText(70), "10");
  EXPECT_EQ(speedText(35), "5");
  EXPECT_EQ(speedText(0), "0");
  EXPECT_EQ(speedText(7 * 1234), "1.23e+03");
}

// A name is 3 to 20 ASCII letters of either case; the 20-letter one passes and the 21-letter one
// fails.
TEST(TextUtilities, ValidUsernames) {
  const std::pair<const char *, bool> cases[] = {
      {"abc", true},   {"AbC", true},   {"abcdefghijklmnopqrst", true}, {"ab", false},
      {"", false},     {"abc1", false}, {"ab_c", false},                {"abcdefghijklmnopqrstu", false},
      {"ab c", false}, {"caf\xc3\xa9", false},
  };
  for (const auto &c : cases) EXPECT_EQ(isValidUsername(c.first), c.second) << c.first;
}

TEST(TextUtilities, CaseConversion) {
  EXPECT_EQ(toLower("MiXeD 123 Case!"), "mixed 123 case!");
  // The first character of the text is raised, not that of each word, and the rest is lowered.
  EXPECT_EQ(capitalise("hELLO wORLD"), "Hello world");
  EXPECT_EQ(capitalise("x"), "X");
  EXPECT_EQ(capitalise(""), "");
  EXPECT_EQ(capitalise("1ABC"), "1abc");
}
