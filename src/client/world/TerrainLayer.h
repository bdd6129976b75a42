#pragma once

#include <SDL.h>

#include <cstdint>
#include <vector>

#include "client/media/Texture.h"

class TerrainList;

// The terrain on screen, drawn into a texture of its own and copied whole
// each frame. Its tiles are drawn again only when what they show changes:
// the camera crosses a tile, an animation moves to another frame, the
// placement overlay changes, or the window's size changed (reset stamp).
class TerrainLayer {
 public:
  // Room for every tile the screen can show, with the odd rows' half tile.
  static constexpr int WIDTH = 736;
  static constexpr int HEIGHT = 448;

  // What the layer's pixels depend on.
  struct Key {
    std::int64_t xMin = 0, xMax = 0, yMin = 0, yMax = 0;  // the tiles drawn
    std::vector<std::uint32_t> frames;  // each terrain's current frame
    const TerrainList *overlay = nullptr;
    Uint32 resetTicks = 0;
    bool operator==(const Key &other) const {
      return xMin == other.xMin && xMax == other.xMax && yMin == other.yMin && yMax == other.yMax &&
             frames == other.frames && overlay == other.overlay && resetTicks == other.resetTicks;
    }
  };

  bool holds(const Key &key) const { return _valid && key == _key; }
  // The texture to draw `key`'s tiles into; null when none can be had.
  const Texture *prepare(const Key &key);
  // After a failed or partial drawing.
  void invalidate() { _valid = false; }
  const Texture &texture() const { return _texture; }

 private:
  Texture _texture;
  Key _key;
  bool _valid = false;
};
