#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "NormalVariable.h"

namespace {
// Mean and standard deviation of n draws.
std::pair<double, double> sample(NormalVariable &variable, int n) {
  std::vector<double> draws;
  for (int i = 0; i < n; ++i) draws.push_back(variable.generate());
  double sum = 0;
  for (double d : draws) sum += d;
  const double mean = sum / n;
  double squares = 0;
  for (double d : draws) squares += (d - mean) * (d - mean);
  return {mean, std::sqrt(squares / (n - 1))};
}

TEST(NormalVariable, ZeroDeviationIsConstant) {
  NormalVariable constant(7.5, 0);
  EXPECT_TRUE(constant.isConstant());
  for (int i = 0; i < 20; ++i) EXPECT_EQ(constant.generate(), 7.5);
  NormalVariable copy = constant;
  EXPECT_EQ(copy.generate(), 7.5);
}

TEST(NormalVariable, DrawsFollowMeanAndDeviation) {
  NormalVariable variable(100, 10);
  EXPECT_FALSE(variable.isConstant());
  const auto [mean, sd] = sample(variable, 5000);
  EXPECT_NEAR(mean, 100, 1.0);
  EXPECT_NEAR(sd, 10, 1.0);
}

TEST(NormalVariable, NegativeDeviationUsesItsMagnitude) {
  NormalVariable variable(5, -2);
  EXPECT_FALSE(variable.isConstant());
  EXPECT_EQ(variable.sd(), 2);
  const auto [mean, sd] = sample(variable, 5000);
  EXPECT_NEAR(mean, 5, 0.2);
  EXPECT_NEAR(sd, 2, 0.2);
}

// The distribution draws values in pairs and keeps the second for the next
// call; a copy that shared that state would hand out the same value.
TEST(NormalVariable, CopiesDrawIndependently) {
  NormalVariable original(0, 1);
  original.generate();  // leaves a cached second value behind

  NormalVariable copied(original);
  EXPECT_NE(copied.generate(), original.generate());

  NormalVariable assigned(50, 0);
  original.generate();
  original.generate();  // cached again
  assigned = original;
  EXPECT_FALSE(assigned.isConstant());
  EXPECT_EQ(assigned.mean(), 0);
  EXPECT_NE(assigned.generate(), original.generate());
}

TEST(NormalVariable, SelfAssignmentChangesNothing) {
  NormalVariable variable(3, 1);
  NormalVariable &alias = variable;
  variable = alias;
  EXPECT_EQ(variable.mean(), 3);
  EXPECT_EQ(variable.sd(), 1);
  EXPECT_TRUE(std::isfinite(variable.generate()));
}
}  // namespace
