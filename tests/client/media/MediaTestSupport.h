#pragma once

#include <SDL.h>

#include <cstdint>
#include <string>

#include "client/media/Renderer.h"

// The pixel at (x, y) of the current render target, as ARGB8888.
inline std::uint32_t readTargetPixel(int x, int y) {
  const SDL_Rect one = {x, y, 1, 1};
  std::uint32_t pixel = 0;
  SDL_RenderReadPixels(renderer.sdlRenderer(), &one, SDL_PIXELFORMAT_ARGB8888, &pixel,
                       sizeof pixel);
  return pixel;
}

inline void clearTarget(Uint8 r, Uint8 g, Uint8 b) {
  SDL_SetRenderDrawColor(renderer.sdlRenderer(), r, g, b, 255);
  SDL_RenderClear(renderer.sdlRenderer());
}

// A w x h image in the given SDL pixel format, every pixel from `rgba`
// (row-major, r g b a), saved as PNG or, for a ".bmp" path, as BMP.
std::string writeImage(const std::string &path, Uint32 format, int w, int h,
                       const std::uint8_t *rgba);
