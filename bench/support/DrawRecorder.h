#pragma once

#include <SDL.h>

#include <cstddef>
#include <vector>

// The copies and fills a piece of drawing code issues, caught at SDL's
// entry points (the benchmark links with --wrap for them), so that a floor
// can issue the same work in its own order.
struct DrawOp {
  enum Kind { COPY, FILL, OUTLINE };
  Kind kind;
  SDL_Texture *texture;  // copies only
  SDL_Rect source;
  SDL_Rect destination;
  SDL_Color color;  // a copy's modulation, or the draw colour
  SDL_BlendMode blend;
};

class DrawRecorder {
 public:
  static void start();
  static std::vector<DrawOp> stop();
  // Textures created since start().
  static std::size_t texturesMade();
  // Drawing calls made since start(): each can cost the driver a draw call.
  static std::size_t callsMade();
};
