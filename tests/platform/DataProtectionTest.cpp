/*
 * Seals data with a key kept in a file, opens it again, and between the two steps changes the
 * sealed bytes or the key file. The fixture points the settings folder into a temporary one, so
 * each test starts with no folder and no key. The first protect makes both, while unprotect only
 * reads them and answers nullopt when the key or the data does not fit. The key is looked up again
 * on later calls, which is why swapping the file between calls has an effect.
 */
#include "platform/DataProtection.h"
#include "platform/Files.h"
#include "platform/SettingsFolder.h"

#include "ScopedEnvironment.h"
#include "TempFolder.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>
#include <sstream>

namespace {

// This makes 29 bytes, so a hash of 64 characters is sealed into 93.
const size_t OVERHEAD = 1 + 12 + 16;  // format byte, nonce, tag

std::string readAll(const std::string &path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream contents;
  contents << in.rdbuf();
  return contents.str();
}

void writeAll(const std::string &path, const std::string &bytes) {
  std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

mode_t modeOf(const std::string &path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0 ? (st.st_mode & 07777) : 0;
}

// The members are built before SetUp runs: _env has saved and unset the three variables by the
// time LOCALAPPDATA is set. They go in reverse order, so the folder is removed first and the
// environment is put back last.
class DataProtectionTest : public ::testing::Test {
 protected:
  // The appdata folder does not exist yet, so protecting has to create it together with the folder
  // below it.
  void SetUp() override { ::setenv("LOCALAPPDATA", (_dir.path() + "/appdata").c_str(), 1); }
  std::string folder() const { return _dir.path() + "/appdata/Mirvon"; }
  std::string keyPath() const { return folder() + "/key"; }

  ScopedEnvironment _env{"LOCALAPPDATA", "XDG_DATA_HOME", "HOME"};
  TempFolder _dir;
};

}  // namespace

TEST_F(DataProtectionTest, RoundTripsWithAFreshNonceAndMakesThePrivateKey) {
  EXPECT_EQ(platform::dataProtectionKeyPath(), keyPath());
  const std::string hash = "2bb80d537b1da3e38bd30361aa855686bde0eacd7162fef6a25fe97bf527a25b";
  const auto first = platform::protectData(hash);
  ASSERT_TRUE(first);
  EXPECT_EQ(modeOf(folder()), 0700u);
  EXPECT_EQ(readAll(keyPath()).size(), 32u);
  EXPECT_EQ(modeOf(keyPath()), 0600u);

  EXPECT_EQ(first->size(), hash.size() + OVERHEAD);
  EXPECT_EQ(static_cast<unsigned char>((*first)[0]), 1u);
  EXPECT_EQ(first->find(hash), std::string::npos);
  const auto second = platform::protectData(hash);
  ASSERT_TRUE(second);
  EXPECT_NE(*first, *second);
  // Position 1 skips the format byte, and the 12 bytes from there are the nonce.
  EXPECT_NE(first->substr(1, 12), second->substr(1, 12));  // nonces differ
  EXPECT_EQ(platform::unprotectData(*first), hash);
  EXPECT_EQ(platform::unprotectData(*second), hash);

  // The 18 bytes start with a zero and take in the zero that ends the literal, so a cut at either
  // would show.
  const std::string binary("\0\xff\x01 zeros and all", 18);
  for (const std::string &plain : {std::string(), binary, std::string(100000, 'x')}) {
    const auto sealed = platform::protectData(plain);
    ASSERT_TRUE(sealed);
    EXPECT_EQ(platform::unprotectData(*sealed), plain);
  }
}

TEST_F(DataProtectionTest, ChangedOrTruncatedDataGivesNothing) {
  const auto sealed = platform::protectData("saved hash");
  ASSERT_TRUE(sealed);
  for (size_t i = 0; i < sealed->size(); ++i) {
    // The lowest and the highest bit of every byte are flipped in turn, which covers the format
    // byte, the nonce, the encrypted text and the tag. The 10 plain bytes give 39 sealed ones, so
    // 78 changed copies are tried.
    for (unsigned char flip : {0x01, 0x80}) {
      std::string changed = *sealed;
      changed[i] = static_cast<char>(changed[i] ^ flip);
      EXPECT_EQ(platform::unprotectData(changed), std::nullopt) << "byte " << i;
    }
  }
  // Every shorter length is tried, from empty data up to one byte less than the whole.
  for (size_t length = 0; length < sealed->size(); ++length)
    EXPECT_EQ(platform::unprotectData(sealed->substr(0, length)), std::nullopt) << "length " << length;
  EXPECT_EQ(platform::unprotectData(*sealed + "x"), std::nullopt);
  // A plain hash is longer than the 29 bytes of overhead, so its length alone does not rule it
  // out; its first byte is the character 2, not the format byte 1.
  EXPECT_EQ(platform::unprotectData("2bb80d537b1da3e38bd30361aa855686bde0eacd7162fef6a25fe97bf527a25b"),
            std::nullopt);
  // The untouched data still opens, so the refusals above came from the changes and not from a
  // lost key.
  EXPECT_EQ(platform::unprotectData(*sealed), "saved hash");
}

TEST_F(DataProtectionTest, AnotherOrMissingKeyGivesNothing) {
  const auto sealed = platform::protectData("saved hash");
  ASSERT_TRUE(sealed);
  const std::string key = readAll(keyPath());

  std::string other = key;
  // One bit of the last byte differs, so the key keeps its valid length of 32 and only its value
  // is wrong.
  other[31] = static_cast<char>(other[31] ^ 1);
  writeAll(keyPath(), other);
  EXPECT_EQ(platform::unprotectData(*sealed), std::nullopt);

  ASSERT_EQ(::unlink(keyPath().c_str()), 0);
  EXPECT_EQ(platform::unprotectData(*sealed), std::nullopt);
  EXPECT_FALSE(platform::isRegularFile(keyPath()));  // unprotecting makes no key

  // With the same 32 bytes back in place the data opens again: nothing but the key file decides.
  writeAll(keyPath(), key);
  EXPECT_EQ(platform::unprotectData(*sealed), "saved hash");
}

TEST_F(DataProtectionTest, KeyNotOfThirtyTwoBytesIsReplacedAtTheNextProtect) {
  const auto sealed = platform::protectData("old");
  ASSERT_TRUE(sealed);
  const std::string oldKey = readAll(keyPath());
  // The lengths are 0, 5, 33 and 4096, on both sides of 32. The 33 bytes begin with the real key,
  // so using only the first 32 would wrongly open the old data.
  for (const std::string &bad : {std::string(), std::string(5, 'k'), oldKey + "!", std::string(4096, 'k')}) {
    // The mode is loosened as well, so the 0600 seen later must come from the replacement.
    writeAll(keyPath(), bad);
    ::chmod(keyPath().c_str(), 0644);
    EXPECT_EQ(platform::unprotectData(*sealed), std::nullopt);
    EXPECT_EQ(readAll(keyPath()), bad);  // unprotect leaves it alone

    const auto fresh = platform::protectData("new");
    ASSERT_TRUE(fresh);
    const std::string newKey = readAll(keyPath());
    EXPECT_EQ(newKey.size(), 32u);
    EXPECT_NE(newKey, oldKey);
    EXPECT_EQ(modeOf(keyPath()), 0600u);
    EXPECT_EQ(platform::unprotectData(*fresh), "new");
    // Replacing the key gives up whatever was sealed with the old one.
    EXPECT_EQ(platform::unprotectData(*sealed), std::nullopt);
  }
  EXPECT_EQ(platform::listFiles(folder(), ""), std::vector<std::string>{"key"});  // no temporary left
}

TEST_F(DataProtectionTest, UnprotectMakesNoFolder) {
  // At 33 bytes and with format byte 1 the data has a plausible shape, so the missing key has to
  // be noticed without creating its folder.
  EXPECT_EQ(platform::unprotectData(std::string(OVERHEAD + 4, '\x01')), std::nullopt);
  EXPECT_FALSE(platform::isDirectory(folder()));
}

TEST_F(DataProtectionTest, KeyThatCannotBeStoredGivesNothing) {
  ASSERT_TRUE(platform::ensureSettingsFolder());
  ASSERT_EQ(::mkdir(keyPath().c_str(), 0700), 0);  // a folder where the key belongs
  EXPECT_EQ(platform::protectData("x"), std::nullopt);
  EXPECT_TRUE(platform::isDirectory(keyPath()));
}

// With all three variables unset there is no settings folder, so the key path is empty and both
// directions give nullopt.
TEST(DataProtectionWithoutFolderTest, GivesNothingAndTouchesNothing) {
  ScopedEnvironment env{"LOCALAPPDATA", "XDG_DATA_HOME", "HOME"};
  EXPECT_EQ(platform::dataProtectionKeyPath(), "");
  EXPECT_EQ(platform::protectData("secret"), std::nullopt);
  EXPECT_EQ(platform::unprotectData(std::string(OVERHEAD + 4, '\x01')), std::nullopt);
}
