/*
 * Covers the small system helpers: the random generator, file listing and path lookup, the
 * settings folder and thread names. The file tests build real folders and compare the names found.
 * The working directory, the environment and the generator's seed belong to the whole process, so
 * tests that change the first two put them back, and the generator is seeded before its values are
 * judged.
 */
#include "platform/Files.h"
#include "platform/Random.h"
#include "platform/SettingsFolder.h"
#include "platform/ThreadName.h"

#include "TempFolder.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <thread>
#include <optional>
#include <unistd.h>

TEST(RuntimeRandTest, StaysInFifteenBitsAndRepeatsPerSeed) {
  platform::seedRuntimeRand(1);
  // The well-known first values of this generator for seed 1.
  const int expected[] = {41, 18467, 6334, 26500, 19169};
  for (int value : expected) EXPECT_EQ(platform::runtimeRand(), value);

  // A fixed seed makes the run repeatable. With 200000 draws over 32768 values each comes up about
  // six times on average, so both ends of the range can be expected to appear.
  platform::seedRuntimeRand(12345);
  // Each starts at the opposite end, so the first draw already replaces or equals it.
  int lowest = 32767, highest = 0;
  for (int i = 0; i < 200000; ++i) {
    const int r = platform::runtimeRand();
    ASSERT_GE(r, 0);
    ASSERT_LE(r, platform::RUNTIME_RAND_MAX);
    lowest = std::min(lowest, r);
    highest = std::max(highest, r);
  }
  EXPECT_EQ(lowest, 0);
  EXPECT_EQ(highest, 32767);
}

TEST(FilesTest, ListsRegularFilesWithSuffixInByteOrder) {
  TempFolder dir;
  dir.file("b.xml");
  dir.file("B.xml");
  dir.file("a.xml");
  dir.file("notes.txt");
  dir.file("a.xml.bak");
  dir.file("c.XML");
  ::mkdir((dir.path() + "/folder.xml").c_str(), 0700);
  // Capital B is 0x42 and small a is 0x61, so B.xml comes first. The suffix matches in either
  // case, which lets c.XML in, while a.xml.bak does not end in it and folder.xml is not a regular
  // file.
  const std::vector<std::string> expected = {"B.xml", "a.xml", "b.xml", "c.XML"};
  EXPECT_EQ(platform::listFiles(dir.path(), ".xml"), expected);
  EXPECT_TRUE(platform::listFiles(dir.path() + "/missing", ".xml").empty());
}

TEST(FilesTest, ResolvesWrongCaseComponentByComponent) {
  TempFolder dir;
  ::mkdir((dir.path() + "/Images").c_str(), 0700);
  ::mkdir((dir.path() + "/Images/UI").c_str(), 0700);
  const std::string real = dir.file("Images/UI/Button.png", "png");

  // When the last name is missing the path comes back whole: ui is not corrected to UI, although
  // that folder exists.
  struct Case {
    std::string asked;
    std::string expected;
  } cases[] = {
      {dir.path() + "/Images/UI/Button.png", real},        // exact
      {dir.path() + "/Images/ui/button.png", real},        // folder and name differ
      {dir.path() + "/images/UI/BUTTON.PNG", real},        // every component differs
      {dir.path() + "/Images/ui/missing.png", dir.path() + "/Images/ui/missing.png"},  // kept as asked
  };
  for (const Case &c : cases) EXPECT_EQ(platform::resolvePath(c.asked), c.expected) << c.asked;

  // The wrong case goes straight to openFile, which has to resolve the path by itself.
  FILE *file = platform::openFile(dir.path() + "/images/ui/button.png", "rb");
  ASSERT_NE(file, nullptr);
  std::fclose(file);
}

TEST(FilesTest, ResolvesRelativePaths) {
  TempFolder dir;
  ::mkdir((dir.path() + "/Data").c_str(), 0700);
  dir.file("Data/Map.xml");
  // Given a null buffer, getcwd allocates the result, so it is released with free below. The old
  // folder must be entered again before dir goes, or the process would be left in a removed one.
  char *old = ::getcwd(nullptr, 0);
  ASSERT_EQ(::chdir(dir.path().c_str()), 0);
  // A relative path stays relative; only the case of its parts is corrected.
  EXPECT_EQ(platform::resolvePath("data/map.xml"), "Data/Map.xml");
  // The name of the folder to list is resolved in the same way.
  EXPECT_EQ(platform::listFiles("data", ".xml"), std::vector<std::string>{"Map.xml"});
  ASSERT_EQ(::chdir(old), 0);
  std::free(old);
}

// Clears the three variables that can name the settings folder, so the machine's own values cannot
// decide a result, and restores them afterwards.
class SettingsFolderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const char *name : {"LOCALAPPDATA", "XDG_DATA_HOME", "HOME"}) {
      const char *value = std::getenv(name);
      // An unset variable is kept as nullopt, apart from one set to an empty string, so that
      // TearDown can restore either state exactly.
      _saved.emplace_back(name, value ? std::optional<std::string>(value) : std::nullopt);
      ::unsetenv(name);
    }
  }
  void TearDown() override {
    for (auto &[name, value] : _saved)
      value ? ::setenv(name.c_str(), value->c_str(), 1) : ::unsetenv(name.c_str());
  }
  std::vector<std::pair<std::string, std::optional<std::string>>> _saved;
};

// Each variable set here outranks the ones before it, so none has to be cleared in between. The
// closing slash of /xdg/ is not doubled, and an empty LOCALAPPDATA counts as unset, which brings
// the XDG folder back.
TEST_F(SettingsFolderTest, PrefersLocalAppDataThenXdgThenHome) {
  EXPECT_EQ(platform::settingsFolder(), "");
  EXPECT_FALSE(platform::ensureSettingsFolder());
  ::setenv("HOME", "/home/ann", 1);
  EXPECT_EQ(platform::settingsFolder(), "/home/ann/.local/share/Mirvon");
  ::setenv("XDG_DATA_HOME", "/xdg/", 1);
  EXPECT_EQ(platform::settingsFolder(), "/xdg/Mirvon");
  ::setenv("LOCALAPPDATA", "/appdata", 1);
  EXPECT_EQ(platform::settingsFolder(), "/appdata/Mirvon");
  ::setenv("LOCALAPPDATA", "", 1);
  EXPECT_EQ(platform::settingsFolder(), "/xdg/Mirvon");
}

TEST_F(SettingsFolderTest, CreatesMissingFolderWithParents) {
  TempFolder dir;
  ::setenv("LOCALAPPDATA", (dir.path() + "/deep/er").c_str(), 1);
  EXPECT_TRUE(platform::ensureSettingsFolder());
  EXPECT_TRUE(platform::isDirectory(dir.path() + "/deep/er/Mirvon"));
  EXPECT_TRUE(platform::ensureSettingsFolder());  // already there
}

// Linux keeps 16 bytes for a thread name including the closing zero, which leaves 15. Each name is
// set in a thread of its own so the test runner keeps its name, and seen is read only after the
// join.
TEST(ThreadNameTest, CutsToFifteenBytes) {
  std::string seen;
  std::thread([&] {
    platform::setCurrentThreadName("Connecting to server");
    seen = platform::currentThreadName();
  }).join();
  EXPECT_EQ(seen, "Connecting to s");

  std::thread([&] {
    platform::setCurrentThreadName("short");
    seen = platform::currentThreadName();
  }).join();
  EXPECT_EQ(seen, "short");
}
