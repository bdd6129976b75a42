/*
 * Checks the way from a name to a damage school and back, with physical as the fallback in both
 * directions.
 */
#include <gtest/gtest.h>

#include "DamageSchool.h"

namespace {
TEST(DamageSchool, ByName) {
  // Matching is exact: "Fire" differs in case and "fire " by its trailing space, so both become
  // PHYSICAL.
  const std::pair<const char *, DamageSchool::Type> cases[] = {
      {"", DamageSchool::PHYSICAL},      {"physical", DamageSchool::PHYSICAL},
      {"air", DamageSchool::AIR},        {"earth", DamageSchool::EARTH},
      {"fire", DamageSchool::FIRE},      {"water", DamageSchool::WATER},
      {"Fire", DamageSchool::PHYSICAL},  {"fire ", DamageSchool::PHYSICAL},
      {"shadow", DamageSchool::PHYSICAL}};
  for (const auto &[name, type] : cases) EXPECT_EQ(DamageSchool(name), type) << name;
}

TEST(DamageSchool, Names) {
  EXPECT_EQ(DamageSchool(DamageSchool::WATER).name(), "water");
  EXPECT_EQ(DamageSchool(DamageSchool::AIR).displayName(), "Air");
  EXPECT_EQ(DamageSchool().name(), "physical");
  // A number outside the named schools must still give usable texts.
  const DamageSchool outOfRange(static_cast<DamageSchool::Type>(9));
  EXPECT_EQ(outOfRange.name(), "physical");
  EXPECT_EQ(outOfRange.displayName(), "Physical");
}
}  // namespace
