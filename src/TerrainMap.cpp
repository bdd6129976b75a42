/*
 * Loads a staggered grid of terrain characters and finds which terrains lie near a rectangle. load
 * sizes the grid before filling it row by row, and every later index is checked or clamped against
 * that size. terrainTypesNear widens the rectangle, turns it into a range of rows and a column
 * range for each row, then measures single tiles where the range alone is too coarse.
 */
#include "TerrainMap.h"

#include <algorithm>
#include <string>

#include "XmlReader.h"

namespace {
// The tile index of a pixel coordinate, clamped to [0, last]. Done in
// doubles and signed integers so that a far-off point or a map without
// rows or columns cannot produce an index outside the grid.
int64_t clampedTile(double pixel, int64_t last) {
  // The negated comparison also catches NaN, which must not reach the cast. The upper bound is
  // tested in doubles before converting: with last 9, pixel 100 gives tile 3 and pixel 5000 gives
  // 9.
  if (last < 0 || !(pixel >= 0)) return 0;
  double tile = pixel / TerrainMap::TILE_SIZE;
  if (tile >= static_cast<double>(last)) return last;
  return static_cast<int64_t>(tile);
}

Rect<double> tileRect(int64_t column, int64_t row) {
  const double size = TerrainMap::TILE_SIZE;
  // Column 2 starts at pixel 64 in row 0, but at 64 - 16 = 48 in row 1.
  double x = column * size - (row % 2 == 1 ? size / 2 : 0);
  return Rect<double>(x, row * size, size, size);
}
}  // namespace

void TerrainMap::load(const XmlReader &reader) {
  const auto sizes = reader.elements("size");
  if (sizes.empty()) return;
  uint32_t width = 0, height = 0;
  if (!readAttribute(sizes.front(), "x", width) || !readAttribute(sizes.front(), "y", height))
    return;
  if (width > MAX_SIDE || height > MAX_SIDE) return;  // "-1" reads as 4294967295

  _width = width;
  _height = height;
  // Replaces any earlier map and sets each tile to 0, the value that tiles without row data keep.
  _columns.assign(_width, std::vector<char>(_height, 0));

  for (const TiXmlElement *row : reader.elements("row")) {
    uint32_t y = 0;
    std::string terrain;
    if (!readAttribute(row, "y", y) || y >= _height) break;
    if (!readAttribute(row, "terrain", terrain)) break;
    // A row longer than the map is cut; a shorter one leaves its remaining tiles at 0.
    const std::size_t n = std::min<std::size_t>(terrain.size(), _width);
    for (std::size_t x = 0; x != n; ++x) _columns[x][y] = terrain[x];
  }
}

char TerrainMap::terrainAt(int64_t column, int64_t row) const {
  if (column < 0 || row < 0 || column >= _width || row >= _height) return 0;
  return _columns[column][row];
}

std::set<char> TerrainMap::terrainTypesNear(const Rect<double> &rect, double distance) const {
  std::set<char> found;
  if (isEmpty()) return found;

  const double d = std::max(distance, 0.0);
  const double left = std::max(0.0, rect.x - d);
  const double right = rect.x + rect.w + d;
  const double top = std::max(0.0, rect.y - d);
  const double bottom = rect.y + rect.h + d;

  const int64_t lastColumnOfMap = static_cast<int64_t>(_width) - 1;
  const int64_t lastRowOfMap = static_cast<int64_t>(_height) - 1;
  const int64_t firstRow = clampedTile(top, lastRowOfMap);
  const int64_t lastRow = clampedTile(bottom, lastRowOfMap);
  if (lastRow < firstRow) return found;

  const double half = TILE_SIZE / 2.0;
  for (int64_t row = firstRow; row <= lastRow; ++row) {
    // Undoes the odd row's offset from tileRect: in row 1, pixel 48 plus 16 is 64, which is column
    // 2.
    const double shift = row % 2 == 1 ? half : 0;
    const int64_t firstColumn = clampedTile(left + shift, lastColumnOfMap);
    const int64_t lastColumn = clampedTile(right + shift, lastColumnOfMap);
    for (int64_t column = firstColumn; column <= lastColumn; ++column) {
      const char terrain = _columns[column][row];
      // Within one row every tile in range counts; across rows, each tile's
      // own gap to the rectangle decides.
      if (firstRow == lastRow || d == 0) {
        found.insert(terrain);
        continue;
      }
      // A terrain already found needs no further distance calculation.
      if (found.count(terrain) != 0) continue;
      // The tile range is a box, so its corners can lie too far away: gaps of 8 and 8 pixels make
      // about 11.3, beyond a distance of 10. The leading :: is needed because the parameter hides
      // the function.
      if (::distance(tileRect(column, row), rect) <= d) found.insert(terrain);
    }
  }
  return found;
}
