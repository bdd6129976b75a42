/*
 * Runs saving and loading of the login against real files and checks what ends up on disk as well
 * as what comes back. The fixture points the settings path into a temporary folder, so that every
 * test starts without a saved file. From there the tests save, alter or remove files behind the
 * code's back, and load again. Loading has to keep two outcomes apart: nothing saved, which is
 * quiet, and something saved that cannot be used, which sets the unreadable flag.
 */
#include "client/core/SavedLogin.h"

#include <sys/resource.h>
#include <sys/stat.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "TempFolder.h"
#include "platform/DataProtection.h"
#include "platform/ScopedEnvironment.h"
#include "platform/Sha256.h"

namespace {
namespace fs = std::filesystem;

// A real digest in lower-case hex, since loading refuses 64 characters that are upper-case or not
// hex.
const std::string SECRET_HASH = platform::sha256Hex("secret");

// A file that cannot be opened gives an empty text, in which a search finds nothing, so the tests
// assert that the save worked before they read.
std::string readAll(const std::string &path) {
  std::ifstream file(path);
  std::stringstream text;
  text << file.rdbuf();
  return text.str();
}
// Creates the file but not its folder. The stream closes at the end of the statement, so the text
// is written before the next load.
void writeAll(const std::string &path, const std::string &text) { std::ofstream(path, std::ios::trunc) << text; }
unsigned modeOf(const std::string &path) {
  struct stat info {};
  // The mask removes the file type bits: a regular file's 0100600 becomes 0600. A missing path
  // gives 0, which matches no expected mode.
  return ::stat(path.c_str(), &info) == 0 ? (info.st_mode & 0777u) : 0u;
}
std::string fileFor(const std::string &name, const std::string &hash) {
  return "<root>\n    <user name=\"" + name + "\" passwordHash=\"" + hash + "\" />\n</root>\n";
}

// The settings folder in a temporary place of its own.
class SavedLoginTest : public ::testing::Test {
 protected:
  // The folder itself is not created here, so the first save has to make it.
  void SetUp() override { ::setenv("LOCALAPPDATA", (_dir.path() + "/appdata").c_str(), 1); }
  std::string folder() const { return _dir.path() + "/appdata/Mirvon"; }

  TempFolder _dir;
  ScopedEnvironment _env{"LOCALAPPDATA", "XDG_DATA_HOME", "HOME"};
};
}  // namespace

TEST_F(SavedLoginTest, ASavedLoginReadsBackWithTheHashProtectedInAPrivateFile) {
  ASSERT_TRUE(SavedLogin::save("Tester", SECRET_HASH));
  const std::string path = SavedLogin::path();
  EXPECT_EQ(path, folder() + "/session.txt");
  EXPECT_EQ(modeOf(path), 0600u);
  EXPECT_EQ(modeOf(folder()), 0700u);
  const std::string text = readAll(path);
  // The name is stored readably; only the hash must not appear.
  EXPECT_NE(text.find("name=\"Tester\""), std::string::npos);
  EXPECT_EQ(text.find(SECRET_HASH), std::string::npos);

  const SavedLogin::Contents read = SavedLogin::load();
  EXPECT_EQ(read.name, "Tester");
  EXPECT_EQ(read.hash, SECRET_HASH);
  EXPECT_FALSE(read.unreadable);

  // Only what a save leaves: no temporary beside it.
  std::size_t entries = 0;
  // Adds 1 for each entry other than the key file, so the session file alone gives 1.
  for (const auto &entry : fs::directory_iterator(folder())) entries += entry.path().filename() != "key";
  EXPECT_EQ(entries, 1u);
}

TEST_F(SavedLoginTest, APlainHashIsReadAndTheNextSaveProtectsIt) {
  fs::create_directories(folder());
  writeAll(folder() + "/session.txt", fileFor("Tester", SECRET_HASH));
  const SavedLogin::Contents read = SavedLogin::load();
  EXPECT_EQ(read.hash, SECRET_HASH);
  EXPECT_FALSE(read.unreadable);

  ASSERT_TRUE(SavedLogin::save(read.name, read.hash));
  EXPECT_EQ(readAll(SavedLogin::path()).find(SECRET_HASH), std::string::npos);
  EXPECT_EQ(SavedLogin::load().hash, SECRET_HASH);
}

TEST_F(SavedLoginTest, NoFileNoFolderOrNoHashIsQuietlyEmpty) {
  SavedLogin::Contents read = SavedLogin::load();
  EXPECT_EQ(read.name, "");
  EXPECT_EQ(read.hash, "");
  EXPECT_FALSE(read.unreadable);

  // A hash that is no hash is never written, protected or not.
  ASSERT_TRUE(SavedLogin::save("Tester", ""));
  // Both saves succeed because the name is still stored and only the hash is left out. That is why
  // the load below gives a name, no hash and no complaint.
  ASSERT_TRUE(SavedLogin::save("Tester", "not a hash"));
  EXPECT_EQ(readAll(SavedLogin::path()).find("passwordHash"), std::string::npos);
  read = SavedLogin::load();
  EXPECT_EQ(read.name, "Tester");
  EXPECT_EQ(read.hash, "");
  EXPECT_FALSE(read.unreadable);

  ::unsetenv("LOCALAPPDATA");
  // Without a settings folder the path is empty and saving fails, but loading counts as nothing
  // saved, not as unreadable.
  EXPECT_EQ(SavedLogin::path(), "");
  EXPECT_FALSE(SavedLogin::save("Tester", SECRET_HASH));
  EXPECT_FALSE(SavedLogin::load().unreadable);
}

TEST_F(SavedLoginTest, TamperedFilesGiveNoSavedHashAndAreReported) {
  const std::string path = folder() + "/session.txt";
  const std::string key = folder() + "/key";
  const auto edit = [&](const std::function<std::string(std::string)> &change) {
    writeAll(path, change(readAll(path)));
  };
  const auto passwordAttribute = [](const std::string &text) {
    // passwordHash=" has 14 characters, so this is where the value starts; the second position is
    // its closing quote.
    const std::size_t start = text.find("passwordHash=\"") + 14;
    return std::make_pair(start, text.find('"', start));
  };
  // Each tamper function works on a freshly saved login, and keepsName tells whether the name is
  // still usable afterwards. The functions hold references to path, key and edit, so they can only
  // run inside this test. The text for "not XML" is given its length of 10, as it starts with a
  // zero byte that would otherwise end it.
  const struct {
    const char *what;
    std::function<void()> tamper;
    bool keepsName;
  } CASES[] = {
      {"truncated", [&] { edit([](std::string t) { return t.substr(0, t.size() / 2); }); }, false},
      {"a Base64 character changed",
       [&] {
         edit([&](std::string t) {
           const auto at = passwordAttribute(t).first + 10;
           // Picks the other letter if an 'A' is already there, so the character really changes
           // and is still valid Base64.
           t[at] = t[at] == 'A' ? 'B' : 'A';
           return t;
         });
       },
       true},
      {"64 non-hex characters", [&] { writeAll(path, fileFor("Tester", std::string(64, 'g'))); }, true},
      {"upper-case hex", [&] { writeAll(path, fileFor("Tester", std::string(64, 'A'))); }, true},
      {"the key missing", [&] { fs::remove(key); }, true},
      {"the key short", [&] { writeAll(key, readAll(key).substr(0, 16)); }, true},
      {"a name with a digit", [&] { edit([](std::string t) { return t.replace(t.find("Tester"), 6, "Test3r"); }); },
       false},
      {"a 100 KB name",
       [&] { edit([](std::string t) { return t.replace(t.find("Tester"), 6, std::string(100 * 1024, 'a')); }); },
       false},
      {"no user element", [&] { writeAll(path, "<root><someone name=\"Tester\" /></root>"); }, false},
      {"not XML", [&] { writeAll(path, std::string("\0\1\2garbage", 10)); }, false},
  };
  for (const auto &c : CASES) {
    SCOPED_TRACE(c.what);
    // Removes the key as well, so a case that deletes or shortens it does not affect the next one.
    fs::remove_all(folder());
    ASSERT_TRUE(SavedLogin::save("Tester", SECRET_HASH));
    // Shows that the login was readable before the tampering, so the failure below comes from the
    // tampering alone.
    ASSERT_EQ(SavedLogin::load().hash, SECRET_HASH);
    c.tamper();
    const SavedLogin::Contents read = SavedLogin::load();
    EXPECT_EQ(read.hash, "");
    EXPECT_TRUE(read.unreadable);
    EXPECT_EQ(read.name, c.keepsName ? "Tester" : "");
  }
}

TEST_F(SavedLoginTest, AFailedWriteKeepsTheOldFileAndLeavesNoTemporary) {
  // Creates the key file too, which leaves the limited save below with only the login to write.
  ASSERT_TRUE(SavedLogin::save("Tester", SECRET_HASH));
  const std::string before = readAll(SavedLogin::path());

  // Writes past a few bytes fail (the key file already exists).
  rlimit previous{};
  ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &previous), 0);
  // By default this signal ends the process; ignored, it lets the write fail with an error that
  // the code can handle.
  const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
  rlimit small = previous;
  // Only the soft limit is lowered, to 16 bytes. The hard limit stays, so the old value can be set
  // again without special rights.
  small.rlim_cur = 16;
  ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
  // Kept and checked later, because the limit holds for the whole process: a failed assertion here
  // would return with it still in force.
  const bool saved = SavedLogin::save("Another", SECRET_HASH);
  ::setrlimit(RLIMIT_FSIZE, &previous);
  // Comes after the limit is lifted, or a write in between could still end the process.
  std::signal(SIGXFSZ, oldHandler);

  EXPECT_FALSE(saved);
  EXPECT_EQ(readAll(SavedLogin::path()), before);
  std::size_t entries = 0;
  for (const auto &entry : fs::directory_iterator(folder())) entries += entry.path().filename() != "key";
  EXPECT_EQ(entries, 1u);
  EXPECT_EQ(SavedLogin::load().name, "Tester");
}
