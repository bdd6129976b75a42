#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "client/media/Renderer.h"
#include "client/media/Texture.h"
#include "client/ui/Element.h"

// A black screen, the root drawn onto it, and its pixels read back.
// The screen is a 640x360 target, as the window's logical size is.
inline std::vector<std::uint32_t> drawOnScreen(Element &root) {
  static Texture screen;
  if (!screen) screen = Texture(Renderer::SCREEN_WIDTH, Renderer::SCREEN_HEIGHT);
  renderer.pushRenderTarget(screen);
  fillRenderTarget(Color::BLACK, SDL_ALPHA_OPAQUE);
  root.draw();
  std::vector<std::uint32_t> pixels(Renderer::SCREEN_WIDTH * Renderer::SCREEN_HEIGHT);
  SDL_RenderReadPixels(renderer.sdlRenderer(), nullptr, SDL_PIXELFORMAT_ARGB8888, pixels.data(),
                       Renderer::SCREEN_WIDTH * 4);
  renderer.popRenderTarget();
  return pixels;
}

inline std::uint32_t rgb(const Color &c) {
  return 0xFF000000u | (std::uint32_t(c.r) << 16) | (std::uint32_t(c.g) << 8) | c.b;
}

inline std::uint32_t pixelAt(const std::vector<std::uint32_t> &pixels, int x, int y) {
  return pixels[y * Renderer::SCREEN_WIDTH + x] | 0xFF000000u;
}

// The box around every pixel in the region that is not black; w = 0 when none.
inline Rect<int> litBox(const std::vector<std::uint32_t> &pixels, const Rect<int> &region) {
  int left = region.x + region.w, top = region.y + region.h, right = -1, bottom = -1;
  for (int y = region.y; y < region.y + region.h; ++y)
    for (int x = region.x; x < region.x + region.w; ++x) {
      if ((pixelAt(pixels, x, y) & 0xFFFFFF) == 0) continue;
      left = std::min(left, x);
      right = std::max(right, x);
      top = std::min(top, y);
      bottom = std::max(bottom, y);
    }
  if (right < 0) return {0, 0, 0, 0};
  return {left, top, right - left + 1, bottom - top + 1};
}

// Counts redraws of its own texture.
class CountingElement : public Element {
 public:
  using Element::Element;
  void refresh() override { ++refreshes; }
  int refreshes = 0;
};
