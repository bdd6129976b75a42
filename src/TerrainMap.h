#pragma once

#include <cstdint>
#include <set>
#include <vector>

#include "Rect.h"

class XmlReader;

// The tile grid of the world. Tiles are TILE_SIZE square; every odd row lies
// half a tile to the left of the even rows.
class TerrainMap {
 public:
  static constexpr int TILE_SIZE = 32;
  // Tiles along either axis; a larger size is damaged data, read as missing.
  static constexpr uint32_t MAX_SIDE = 10000;

  // Reads map.xml: the first `size` element, then `row` elements until the
  // first bad one. Without a usable size (both sides present, neither over
  // MAX_SIDE) the map is left as it was.
  void load(const XmlReader &reader);

  // The terrain of the tiles within `distance` of the rectangle (world
  // pixels); distance 0 gives the terrain under it.
  std::set<char> terrainTypesNear(const Rect<double> &rect, double distance) const;

  // A map without columns or without rows has no tiles.
  bool isEmpty() const { return _width == 0 || _height == 0; }
  uint32_t width() const { return _width; }
  uint32_t height() const { return _height; }
  // 0 for a tile outside the grid or never set.
  char terrainAt(int64_t column, int64_t row) const;

 private:
  std::vector<std::vector<char>> _columns;  // [x][y]
  uint32_t _width = 0;
  uint32_t _height = 0;
};
