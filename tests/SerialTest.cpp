/*
 * Checks which serial value means uninitialised and how serials pass through streams.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "Serial.h"

namespace {
TEST(Serial, OnlyTwoIsUninitialised) {
  EXPECT_FALSE(Serial(2).isInitialised());
  // A default-made serial starts out in the same uninitialised state as the value 2.
  EXPECT_FALSE(Serial().isInitialised());
  EXPECT_TRUE(Serial(0).isInitialised());
  EXPECT_TRUE(Serial(1).isInitialised());
  EXPECT_TRUE(Serial(3).isInitialised());
}

TEST(Serial, StreamsAsUnsignedDecimal) {
  std::istringstream in("4000000000 17");
  Serial big, small;
  in >> big >> small;
  EXPECT_EQ(big.value(), 4000000000u);
  EXPECT_EQ(small, Serial(17));

  std::ostringstream out;
  out << big;
  EXPECT_EQ(out.str(), "4000000000");
}

TEST(Serial, FailedReadKeepsTheSerial) {
  Serial serial(42);
  std::istringstream in("abc");
  in >> serial;
  // A failed standard extraction stores 0 in its target, so reading straight into the serial would
  // lose the 42.
  EXPECT_EQ(serial.value(), 42u);
}
}  // namespace
