/*
 * A zero condition must end the process with its own text and the file on stderr.
 */
#include "platform/Assert.h"

#include <gtest/gtest.h>

TEST(AssertDeathTest, ReportsExpressionAndFile) {
  int renderer = 0;
  EXPECT_DEATH(MIRVON_ASSERT(renderer), "Assertion failed: renderer, file .*AssertTest\\.cpp");
}

TEST(AssertTest, PassingConditionDoesNothing) {
  MIRVON_ASSERT(1 + 1 == 2);
  SUCCEED();
}
