/*
 * Checks what a default-built Stats shows and how compositeValue answers for ids that composites
 * holds and for ids it lacks.
 */
#include "Stats.h"

#include <gtest/gtest.h>

TEST(StatsTest, StartsAtZeroWithDisplaysBuilt) {
  Stats stats;
  EXPECT_EQ(stats.maxHealth, 0u);
  EXPECT_EQ(stats.hit.display(), "0.00%");
  EXPECT_EQ(stats.blockValue.display(), "0.00");
  EXPECT_TRUE(stats.composites.empty());
}

TEST(StatsTest, CompositeValueOfAnAbsentIdIsAStableZero) {
  Stats stats;
  const int32_t &missing = stats.compositeValue("might");
  EXPECT_EQ(missing, 0);
  EXPECT_TRUE(stats.composites.empty());

  stats.composites["might"] = 7;
  // Inserting the id does not rebind the earlier reference; it takes a fresh compositeValue call
  // to reach the new entry.
  EXPECT_EQ(missing, 0);
  const int32_t &bound = stats.compositeValue("might");
  EXPECT_EQ(bound, 7);
  stats.composites["might"] = 9;  // a bound label sees the change
  EXPECT_EQ(bound, 9);
}
