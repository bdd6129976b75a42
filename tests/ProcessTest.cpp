/*
 * Checks process-wide helpers: the debug flag, the naming of threads and the version string.
 */
#include <gtest/gtest.h>

#include <string>
#include <thread>

#include "CmdLineArgs.h"
#include "Process.h"
#include "platform/ThreadName.h"

TEST(Process, DebugFlagIsDecidedOnce) {
  cmdLineArgs.clear();
  const bool first = isDebug();
  EXPECT_FALSE(first);
  // The first call has already fixed the answer, so adding the argument now must change nothing.
  cmdLineArgs["debug"] = "";
  EXPECT_EQ(isDebug(), first);
  cmdLineArgs.clear();
}

TEST(Process, ThreadNameNamesTheCallingThreadCutTo15Bytes) {
  const std::string before = platform::currentThreadName();
  std::string longName, shortName;
  // A separate thread keeps the runner's own name untouched, and join makes the strings ready to
  // read.
  std::thread([&] {
    setThreadName("Connecting to server");
    longName = platform::currentThreadName();
    setThreadName("worker");
    shortName = platform::currentThreadName();
  }).join();
  EXPECT_EQ(longName, "Connecting to s");
  EXPECT_EQ(shortName, "worker");
  EXPECT_EQ(platform::currentThreadName(), before);
}

TEST(Process, VersionIsTheBuildSetting) {
  EXPECT_EQ(versionString(), MIRVON_VERSION);
  EXPECT_FALSE(versionString().empty());
}
