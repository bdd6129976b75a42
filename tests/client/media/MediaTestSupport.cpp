#include "MediaTestSupport.h"

#include <SDL_image.h>
#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include "client/media/MediaResource.h"
#include "client/media/Texture.h"

std::string writeImage(const std::string &path, Uint32 format, int w, int h,
                       const std::uint8_t *rgba) {
  SDL_Surface *surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, format);
  if (!surface) return "";
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const std::uint8_t *c = rgba + 4 * (y * w + x);
      SDL_Rect one = {x, y, 1, 1};
      SDL_FillRect(surface, &one, SDL_MapRGBA(surface->format, c[0], c[1], c[2], c[3]));
    }
  const bool bmp = path.size() > 4 && path.compare(path.size() - 4, 4, ".bmp") == 0;
  const int result = bmp ? SDL_SaveBMP(surface, path.c_str()) : IMG_SavePNG(surface, path.c_str());
  SDL_FreeSurface(surface);
  return result == 0 ? path : "";
}

namespace {
// The test program's window. Its teardown runs the renderer's real teardown
// while a program-wide texture is still alive, as the client's exit does:
// everything must be released by then, and the texture's own destruction
// afterwards (at exit) must not reach SDL.
Texture programWideTexture;
Texture placeholderCopy;

class MediaEnvironment : public ::testing::Environment {
 public:
  void SetUp() override {
    ASSERT_STREQ(SDL_GetCurrentVideoDriver(), "offscreen")
        << "run with SDL_VIDEODRIVER=offscreen";
    renderer.init();
    ASSERT_TRUE(renderer.isInitialised()) << SDL_GetError();
    programWideTexture = Texture(4, 4);
    placeholderCopy = missingImageTexture();
  }

  void TearDown() override {
    ASSERT_TRUE(programWideTexture);
    ASSERT_TRUE(placeholderCopy);
    ASSERT_GT(MediaResource::heldCount(), 0u);
    renderer.shutDown();
    EXPECT_EQ(MediaResource::heldCount(), 0u);
    EXPECT_FALSE(programWideTexture);
    EXPECT_FALSE(placeholderCopy);
    EXPECT_FALSE(renderer.isInitialised());
    EXPECT_EQ(SDL_WasInit(SDL_INIT_EVERYTHING), 0u);
    EXPECT_EQ(TTF_WasInit(), 0);
  }
};

::testing::Environment *const environment =
    ::testing::AddGlobalTestEnvironment(new MediaEnvironment);
}  // namespace
