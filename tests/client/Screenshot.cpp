/*
 * Reads the current render target back into memory and writes such pixels out as PNG files. Both
 * functions share one fixed layout, SCREEN_WIDTH by SCREEN_HEIGHT pixels of four bytes with no
 * padding between rows. Problems are reported as non-fatal test failures, so the calling test goes
 * on and gets a blank picture or an empty path back.
 */
#include "client/Screenshot.h"

#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "client/media/Renderer.h"

std::vector<Uint32> readScreen() {
  // Reading a larger window into a screen-sized buffer would run past it.
  SDL_Renderer *sdl = renderer.sdlRenderer();
  int w = 0, h = 0;
  if (SDL_Texture *target = SDL_GetRenderTarget(sdl))
    SDL_QueryTexture(target, nullptr, nullptr, &w, &h);
  else
    SDL_GetRendererOutputSize(sdl, &w, &h);
  // Zero-filled. On a size mismatch this blank buffer is returned at full size, so the size check
  // in saveScreenshot still passes.
  std::vector<Uint32> pixels(Renderer::SCREEN_WIDTH * Renderer::SCREEN_HEIGHT);
  if (w != Renderer::SCREEN_WIDTH || h != Renderer::SCREEN_HEIGHT) {
    ADD_FAILURE() << "screen read at " << w << "x" << h << ": set the window back to 640x360 first";
    return pixels;
  }
  SDL_RenderReadPixels(sdl, nullptr, SDL_PIXELFORMAT_ARGB8888, pixels.data(), Renderer::SCREEN_WIDTH * 4);
  return pixels;
}

std::string saveScreenshot(const std::string &name, const std::vector<Uint32> &pixels) {
  EXPECT_EQ(pixels.size(), std::size_t(Renderer::SCREEN_WIDTH * Renderer::SCREEN_HEIGHT));
  if (pixels.size() != std::size_t(Renderer::SCREEN_WIDTH * Renderer::SCREEN_HEIGHT)) return "";
  const char *binary = std::getenv("MIRVON_BINARY_DIR");
  const std::filesystem::path folder = std::filesystem::path(binary ? binary : ".") / "screenshots";
  std::error_code error;
  // The overload with an error code does not throw. If the folder cannot be made, IMG_SavePNG
  // fails below and reports the path.
  std::filesystem::create_directories(folder, error);
  const std::string path = (folder / (name + ".png")).string();

  // The surface borrows the pixels instead of copying them, hence the const_cast; they must stay
  // alive until it is freed.
  SDL_Surface *surface = SDL_CreateRGBSurfaceWithFormatFrom(
      const_cast<Uint32 *>(pixels.data()), Renderer::SCREEN_WIDTH, Renderer::SCREEN_HEIGHT, 32,
      Renderer::SCREEN_WIDTH * 4, SDL_PIXELFORMAT_ARGB8888);
  EXPECT_NE(surface, nullptr) << SDL_GetError();
  if (!surface) return "";
  SDL_SetSurfaceBlendMode(surface, SDL_BLENDMODE_NONE);
  // Opaque, whatever alpha the target kept.
  SDL_Surface *opaque = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGB888, 0);
  SDL_FreeSurface(surface);
  EXPECT_NE(opaque, nullptr) << SDL_GetError();
  if (!opaque) return "";
  const bool saved = IMG_SavePNG(opaque, path.c_str()) == 0;
  EXPECT_TRUE(saved) << path << ": " << IMG_GetError();
  SDL_FreeSurface(opaque);
  return saved ? path : "";
}
