/*
 * Feeds XML fragments to the terrain-list loader and checks the lists it builds, what they allow
 * and which one is the default. A fixture test calls load(), which parses a fragment and passes it
 * to loadTerrainLists; the results are then read from the global terrainLists or through the
 * lookup functions. Those globals outlive a test, so the fixture clears them before and after, and
 * the tables clear them again between cases.
 */
#include "TerrainList.h"

#include <gtest/gtest.h>

#include "XmlReader.h"

namespace {
class TerrainListTest : public ::testing::Test {
 protected:
  void SetUp() override { clearTerrainLists(); }
  void TearDown() override { clearTerrainLists(); }

  static void load(const std::string &fragment) { loadTerrainLists(XmlReader(fragment, false)); }

  static const std::string TERRAIN;
};

// The space in ' w' is skipped, so water reads as 'w'. The 's' element has no id and 'nothing' has
// no index, so no list can name either.
const std::string TerrainListTest::TERRAIN =
    "<terrain index='g' id='grass'/><terrain index=' w' id='water'/>"
    "<terrain index='r' id='rock'/><terrain index='s'/><terrain id='nothing'/>";
}  // namespace

TEST_F(TerrainListTest, AllowAndForbid) {
  // 'x' belongs to no terrain element and 's' to one without an id, so an allow-list refuses both
  // and a forbid-list passes both.
  struct Case {
    const char *children;
    const char *allowed;    // terrain the list allows
    const char *forbidden;  // terrain it does not
  };
  const Case cases[] = {
      {"", "gwrsx", ""},
      {"<allow id='grass'/>", "g", "wrsx"},
      {"<allow id='grass'/><allow id='rock'/>", "gr", "wsx"},
      {"<forbid id='water'/>", "grsx", "w"},
      // Any known forbid child makes a forbid-list of every listed character.
      {"<allow id='grass'/><forbid id='water'/>", "rsx", "gw"},
      {"<forbid id='water'/><allow id='grass'/>", "rsx", "gw"},
      // Unknown ids, and ids of elements lacking an index, count for nothing.
      {"<allow id='lava'/><allow id='nothing'/>", "gwrsx", ""},
      {"<allow id='grass'/><forbid id='lava'/>", "g", "wrsx"},
      {"<allow/>", "gwrsx", ""},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.children);
    clearTerrainLists();
    load(TERRAIN + "<list id='walk'>" + c.children + "</list>");
    ASSERT_EQ(terrainLists.count("walk"), 1u);
    const TerrainList &list = terrainLists.at("walk");
    for (const char *t = c.allowed; *t; ++t) EXPECT_TRUE(list.allows(*t)) << *t;
    for (const char *t = c.forbidden; *t; ++t) EXPECT_FALSE(list.allows(*t)) << *t;
  }
}

TEST_F(TerrainListTest, TerrainIdsAreThoseOfTheSameFile) {
  load(TERRAIN);
  load("<list id='walk'><allow id='grass'/></list>");
  // The second fragment has no terrain elements, so its 'grass' is unknown and counts for nothing.
  // The list stays an empty forbid-list, which lets 'w' through.
  EXPECT_TRUE(terrainLists.at("walk").allows('w'));
  EXPECT_FALSE(terrainLists.at("walk")._allowList);
}

TEST_F(TerrainListTest, LaterTerrainOfTheSameIdWins) {
  load("<terrain index='a' id='grass'/><terrain index='b' id='grass'/>"
       "<list id='walk'><allow id='grass'/></list>");
  EXPECT_EQ(terrainLists.at("walk")._terrain, (std::set<char>{'b'}));
}

TEST_F(TerrainListTest, DescriptionsAndReplacement) {
  load(TERRAIN + "<list id='walk' description='On foot'><forbid id='water'/></list>"
                 "<list description='no id'/>");
  EXPECT_EQ(terrainLists.size(), 1u);
  EXPECT_EQ(terrainListDescription("walk"), "On foot");
  EXPECT_EQ(terrainListDescription("swim"), "");

  // A second list of the same id replaces the whole entry, so the description goes back to empty
  // instead of carrying over.
  load(TERRAIN + "<list id='walk'><allow id='water'/></list>");
  const TerrainList &walk = terrainLists.at("walk");
  EXPECT_EQ(walk._id, "walk");
  EXPECT_EQ(walk._description, "");
  EXPECT_TRUE(walk._allowList);
  EXPECT_EQ(walk._terrain, (std::set<char>{'w'}));
}

TEST_F(TerrainListTest, DefaultList) {
  struct Case {
    const char *lists;
    const char *defaultId;  // "" for the fallback
  };
  // With no mark the lowest id wins, so 'a' beats an earlier 'b'; of two marked lists the later
  // 'b' wins. 'yes' is no number and marks nothing, or 'c' would win the fifth case.
  const Case cases[] = {
      {"", ""},
      {"<list id='b'/><list id='a'/>", "a"},
      {"<list id='a'/><list id='b' default='1'/>", "b"},
      {"<list id='a' default='1'/><list id='b' default='1'/>", "b"},
      {"<list id='b' default='2'/><list id='c' default='yes'/>", "b"},
      {"<list id='b' default=' 1'/><list id='a'/>", "b"},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.lists);
    clearTerrainLists();
    load(c.lists);
    const TerrainList &list = defaultTerrainList();
    EXPECT_EQ(list._id, c.defaultId);
    if (*c.defaultId == '\0') {
      // Addresses are compared, so the fallback object itself must come back, not an equal copy.
      EXPECT_EQ(&list, &fallbackTerrainList);
      EXPECT_TRUE(list.allows('g'));
    }
  }
}

TEST_F(TerrainListTest, DefaultMarkSurvivesAReplacementOfItsList) {
  load("<list id='a'/><list id='b' default='1' description='first'/>");
  // This fragment has no default attribute, so the mark must be kept from the first load; if it
  // were lost, 'a' would win as the lowest id.
  load("<list id='b' description='second'/>");
  EXPECT_EQ(defaultTerrainList()._description, "second");
  clearTerrainLists();
  EXPECT_EQ(&defaultTerrainList(), &fallbackTerrainList);
}

TEST(TerrainListDefault, AllowsEverything) {
  TerrainList list;
  for (char c : {'a', 'Z', ' ', '\0'}) EXPECT_TRUE(list.allows(c));
}
