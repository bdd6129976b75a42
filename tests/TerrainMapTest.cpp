#include "TerrainMap.h"

#include <gtest/gtest.h>

#include <limits>

#include "XmlReader.h"

namespace {
TerrainMap loadMap(const std::string &fragment) {
  TerrainMap map;
  map.load(XmlReader(fragment, false));
  return map;
}

// Every row as text, '.' for a tile no row set.
std::vector<std::string> rowsOf(const TerrainMap &map) {
  std::vector<std::string> rows;
  for (uint32_t y = 0; y != map.height(); ++y) {
    std::string row;
    for (uint32_t x = 0; x != map.width(); ++x) {
      char c = map.terrainAt(x, y);
      row += c == 0 ? '.' : c;
    }
    rows.push_back(row);
  }
  return rows;
}

// Columns: even rows 0-32, 32-64, 64-96; odd rows -16-16, 16-48, 48-80.
const char *const THREE_BY_THREE =
    "<size x='3' y='3'/>"
    "<row y='0' terrain='abc'/><row y='1' terrain='def'/><row y='2' terrain='ghi'/>";

using Chars = std::set<char>;
}  // namespace

TEST(TerrainMapTest, Load) {
  struct Case {
    const char *xml;
    std::vector<std::string> rows;
  };
  const Case cases[] = {
      // Characters beyond the width are ignored; row 2 is past the height
      // and ends the reading.
      {"<size x='3' y='2'/><row y='0' terrain='abcde'/><row y='2' terrain='zzz'/>"
       "<row y='1' terrain='xyz'/>",
       {"abc", "..."}},
      // Rows go by their y, in any order.
      {"<size x='2' y='3'/><row y='2' terrain='cc'/><row y='0' terrain='aa'/>", {"aa", "..", "cc"}},
      // A shorter or empty text leaves the rest of the row.
      {"<size x='3' y='1'/><row y='0' terrain='abc'/><row y='0' terrain='x'/>"
       "<row y='0' terrain=''/>",
       {"xbc"}},
      // The first size counts.
      {"<size x='1' y='1'/><size x='4' y='4'/><row y='0' terrain='abcd'/>", {"a"}},
      // A row without a y or a terrain ends the reading.
      {"<size x='2' y='2'/><row terrain='aa'/><row y='1' terrain='bb'/>", {"..", ".."}},
      {"<size x='2' y='2'/><row y='1'/><row y='0' terrain='bb'/>", {"..", ".."}},
      {"<size x='2' y='1'/><row y='0' terrain=' a'/>", {" a"}},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.xml);
    EXPECT_EQ(rowsOf(loadMap(c.xml)), c.rows);
  }
}

TEST(TerrainMapTest, ABadSizeLeavesTheMapAsItWas) {
  TerrainMap map = loadMap(THREE_BY_THREE);
  // A side over the limit (-1 reads as 4294967295) counts as missing.
  for (const char *bad : {"", "<size x='2'/>", "<size y='2'/>", "<other x='1' y='1'/>",
                          "<size x='-1' y='2'/>", "<size x='2' y='4294967295'/>",
                          "<size x='10001' y='1'/>"}) {
    SCOPED_TRACE(bad);
    map.load(XmlReader(std::string(bad) + "<row y='0' terrain='zzz'/>", false));
    EXPECT_EQ(rowsOf(map), (std::vector<std::string>{"abc", "def", "ghi"}));
  }
}

TEST(TerrainMapTest, ASideOfExactlyTheLimitLoads) {
  const TerrainMap map = loadMap("<size x='10000' y='1'/><row y='0' terrain='ab'/>");
  EXPECT_EQ(map.width(), TerrainMap::MAX_SIDE);
  EXPECT_EQ(map.terrainAt(1, 0), 'b');
  EXPECT_EQ(map.terrainAt(9999, 0), 0);
}

TEST(TerrainMapTest, EmptyWhenEitherSideIsZero) {
  for (const char *size : {"<size x='0' y='3'/>", "<size x='3' y='0'/>", "<size x='0' y='0'/>"}) {
    SCOPED_TRACE(size);
    TerrainMap map = loadMap(std::string(size) + "<row y='0' terrain='abc'/>");
    EXPECT_TRUE(map.isEmpty());
    EXPECT_EQ(map.terrainTypesNear(Rect<double>(0, 0, 10, 10), 0), Chars{});
    EXPECT_EQ(map.terrainTypesNear(Rect<double>(-50, 500, 10, 10), 28), Chars{});
    EXPECT_EQ(map.terrainAt(0, 0), 0);
  }
  EXPECT_TRUE(TerrainMap().isEmpty());
  EXPECT_FALSE(loadMap(THREE_BY_THREE).isEmpty());
}

TEST(TerrainMapTest, TileUnderAPointWithTheOddRowOffset) {
  const TerrainMap map = loadMap(THREE_BY_THREE);
  struct Case {
    double x, y;
    char terrain;
  };
  const double huge = 1e300;
  const Case cases[] = {
      {40, 10, 'b'},  {0, 0, 'a'},   {95, 30, 'c'},
      {40, 40, 'e'},  // odd row: 40 + 16 = 56, column 1
      {10, 40, 'd'},  {20, 40, 'e'}, {70, 40, 'f'}, {85, 40, 'f'},
      {40, 70, 'h'},
      // Off the map, the nearest row and column.
      {-1000, 10, 'a'}, {-1000, 40, 'd'}, {1000, 40, 'f'}, {40, -1000, 'b'},
      {40, 1000, 'h'},  {huge, huge, 'i'}, {-huge, -huge, 'a'},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(testing::Message() << c.x << ", " << c.y);
    EXPECT_EQ(map.terrainTypesNear(Rect<double>(c.x, c.y, 1, 1), 0), Chars{c.terrain});
  }
}

TEST(TerrainMapTest, TilesNearARectangle) {
  const TerrainMap map = loadMap(THREE_BY_THREE);
  struct Case {
    Rect<double> rect;
    double distance;
    Chars terrain;
  };
  const Case cases[] = {
      // Within one row every tile of the column range counts.
      {{10, 2, 60, 4}, 0, {'a', 'b', 'c'}},
      {{40, 10, 1, 1}, 10, {'a', 'b'}},
      // Across rows: every tile with distance 0...
      {{20, 20, 30, 30}, 0, {'a', 'b', 'e', 'f'}},
      // ...and only tiles within the distance otherwise: the odd row's first
      // tile is 31.9 away.
      {{40, 10, 1, 1}, 28, {'a', 'b', 'c', 'e', 'f'}},
      {{40, 10, 1, 1}, -5, {'b'}},  // a negative distance counts as 0
      // At the map's edges.
      {{-100, -100, 10, 10}, 0, {'a'}},
      {{-100, 0, 10, 70}, 0, {'a', 'd', 'g'}},
      {{200, 0, 10, 70}, 0, {'c', 'f', 'i'}},
      {{90, 90, 500, 500}, 0, {'i'}},
      {{90, 60, 500, 500}, 0, {'f', 'i'}},
      {{-1000, -1000, 3000, 3000}, 0, {'a', 'b', 'c', 'd', 'e', 'f', 'g', 'h', 'i'}},
      {{0, 0, 96, 96}, 1000, {'a', 'b', 'c', 'd', 'e', 'f', 'g', 'h', 'i'}},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(testing::Message() << c.rect.x << ", " << c.rect.y << ", " << c.rect.w << ", "
                                    << c.rect.h << " within " << c.distance);
    EXPECT_EQ(map.terrainTypesNear(c.rect, c.distance), c.terrain);
  }
}

TEST(TerrainMapTest, OneColumnAndOneRowMaps) {
  const TerrainMap column = loadMap("<size x='1' y='3'/><row y='0' terrain='a'/>"
                                    "<row y='1' terrain='b'/><row y='2' terrain='c'/>");
  EXPECT_EQ(column.terrainTypesNear(Rect<double>(500, 0, 1, 100), 0), (Chars{'a', 'b', 'c'}));
  const TerrainMap row = loadMap("<size x='3' y='1'/><row y='0' terrain='abc'/>");
  EXPECT_EQ(row.terrainTypesNear(Rect<double>(0, 500, 100, 1), 0), (Chars{'a', 'b', 'c'}));
}

TEST(TerrainMapTest, TerrainAtOutsideTheGrid) {
  const TerrainMap map = loadMap(THREE_BY_THREE);
  EXPECT_EQ(map.terrainAt(2, 2), 'i');
  EXPECT_EQ(map.terrainAt(3, 0), 0);
  EXPECT_EQ(map.terrainAt(0, 3), 0);
  EXPECT_EQ(map.terrainAt(-1, 0), 0);
  EXPECT_EQ(map.terrainAt(0, std::numeric_limits<int64_t>::min()), 0);
}
