/*
 * Checks which paths findXmlFiles returns from a real folder on disk. SetUp makes a uniquely named
 * folder, touch() puts small files into it and TearDown deletes it all. The results are compared
 * as whole strings, so the folder prefix and its slashes count as well as the names.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "XmlFiles.h"

namespace fs = std::filesystem;

namespace {
class XmlFilesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "mirvon-xml-XXXXXX").string();
    // mkdtemp writes the final name over the X's, so it needs a writable buffer, and pattern holds
    // the real path afterwards.
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    _dir = pattern;
  }
  void TearDown() override { fs::remove_all(_dir); }
  void touch(const std::string &relative) {
    // ofstream creates no folders; without this step a nested file would silently not be written.
    fs::create_directories((fs::path(_dir) / relative).parent_path());
    std::ofstream(fs::path(_dir) / relative) << "<root/>";
  }
  std::string _dir;
};
}  // namespace

TEST_F(XmlFilesTest, ListsXmlFilesInByteOrderIgnoringCase) {
  for (const char *name : {"b.xml", "a.xml", "map.xml", "MAP.xml", "Map.XML", "Z.xml", "notes.txt",
                           "c.XML", "Items.Xml", "map.xml.bak", "xml", "amap.xml"})
    touch(name);
  // A folder whose name ends in .xml must not be listed as a file.
  fs::create_directory(fs::path(_dir) / "x.xml");

  // Every spelling of the suffix counts, every spelling of the map's name is
  // left out; only the whole name is compared with it.
  const std::set<std::string> found = findXmlFiles(_dir, "map.xml");
  // Capitals have lower byte values than small letters, so Z.xml sorts before a.xml.
  const std::vector<std::string> inOrder(found.begin(), found.end());
  const std::vector<std::string> expected = {_dir + "/Items.Xml", _dir + "/Z.xml", _dir + "/a.xml",
                                             _dir + "/amap.xml", _dir + "/b.xml", _dir + "/c.XML"};
  EXPECT_EQ(inOrder, expected);
}

TEST_F(XmlFilesTest, KeepsForwardSlashes) {
  touch("data/minimal/items.xml");
  const std::string folder = _dir + "/data/minimal";
  EXPECT_EQ(findXmlFiles(folder, "map.xml"), std::set<std::string>{folder + "/items.xml"});
}

TEST_F(XmlFilesTest, UnreadableFolderGivesNothing) {
  EXPECT_TRUE(findXmlFiles(_dir + "/missing", "map.xml").empty());
}
