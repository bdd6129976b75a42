/*
 * Runs the two atomic writers in a throwaway folder and judges them by what is then on disk: the
 * bytes, the permission bits and the names in the folder. Comparing names is what reveals a
 * temporary left behind, after a success as well as after a failure. One writer replaces an
 * existing file, the other refuses to touch it.
 */
#include "platform/AtomicFile.h"

#include "TempFolder.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

namespace {

std::string readAll(const std::string &path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream contents;
  contents << in.rdbuf();
  return contents.str();
}

// Keeps the setuid, setgid and sticky bits along with the permissions. A file that cannot be read
// by stat gives 0, which matches none of the modes expected here.
mode_t modeOf(const std::string &path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0 ? (st.st_mode & 07777) : 0;
}

std::set<std::string> namesIn(const std::string &folder) {
  std::set<std::string> names;
  for (const auto &entry : std::filesystem::directory_iterator(folder)) names.insert(entry.path().filename());
  return names;
}

}  // namespace

TEST(AtomicFileTest, ReplacesContentWithExactlyTheMode) {
  TempFolder dir;
  const std::string path = dir.file("session.txt", "old contents that are longer");
  ::chmod(path.c_str(), 0644);
  const mode_t oldMask = ::umask(0);  // the mode is not widened by a lax umask either
  // The length is given because the bytes hold a zero: 3 letters, the zero, 5 letters and the
  // newline make 10.
  const std::string bytes("new\0bytes\n", 10);
  EXPECT_TRUE(platform::writeFileAtomically(path, bytes, 0600));
  ::umask(oldMask);
  EXPECT_EQ(readAll(path), bytes);
  EXPECT_EQ(modeOf(path), 0600u);
  EXPECT_EQ(namesIn(dir.path()), std::set<std::string>{"session.txt"});

  const std::string fresh = dir.path() + "/fresh";
  EXPECT_TRUE(platform::writeFileAtomically(fresh, "", 0640));
  EXPECT_EQ(readAll(fresh), "");
  EXPECT_EQ(modeOf(fresh), 0640u);
}

TEST(AtomicFileTest, FailedWriteLeavesTheOldStateAndNoTemporary) {
  TempFolder dir;
  const std::string old = dir.file("session.txt", "old");
  ::mkdir((dir.path() + "/folder").c_str(), 0700);
  dir.file("folder/inside", "kept");
  // Listed after the setup, so that a name added or lost by the failing writes shows as a
  // difference.
  const std::set<std::string> before = namesIn(dir.path());

  EXPECT_FALSE(platform::writeFileAtomically(dir.path() + "/missing/session.txt", "new", 0600));
  EXPECT_FALSE(platform::writeFileAtomically(dir.path() + "/folder", "new", 0600));  // target a folder
  EXPECT_FALSE(platform::writeFileAtomically(dir.path() + "/", "new", 0600));        // no file name
  EXPECT_EQ(namesIn(dir.path()), before);
  EXPECT_EQ(namesIn(dir.path() + "/folder"), std::set<std::string>{"inside"});
  EXPECT_EQ(readAll(old), "old");
  EXPECT_EQ(readAll(dir.path() + "/folder/inside"), "kept");
}

TEST(AtomicFileTest, CreateOnlyWhenMissing) {
  TempFolder dir;
  const std::string path = dir.path() + "/key";
  EXPECT_TRUE(platform::createFileAtomically(path, "first", 0600));
  EXPECT_EQ(modeOf(path), 0600u);
  // The name is taken now, so this call must fail and the first content must stay.
  EXPECT_FALSE(platform::createFileAtomically(path, "second", 0600));
  EXPECT_EQ(readAll(path), "first");
  EXPECT_EQ(namesIn(dir.path()), std::set<std::string>{"key"});
}
