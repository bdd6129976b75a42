// Batched drawing: fewer draw calls, the same picture.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "Color.h"
#include "TempFolder.h"
#include "client/media/DrawBatch.h"
#include "client/media/MediaTestSupport.h"
#include "client/media/Renderer.h"
#include "client/media/Texture.h"
#include "client/media/TextureAtlas.h"

namespace {
// A small opaque square of one colour, loaded from a file as pictures are.
Texture square(Uint8 r, Uint8 g, Uint8 b) {
  static TempFolder folder;
  std::vector<std::uint8_t> rgba;
  for (int i = 0; i < 8 * 8; ++i) rgba.insert(rgba.end(), {r, g, b, 255});
  const std::string path = folder.path() + "/square.png";
  writeImage(path, SDL_PIXELFORMAT_RGBA32, 8, 8, rgba.data());
  return Texture(path, Color::NO_COLOR_KEY);
}

class DrawBatchTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!renderer.isInitialised()) renderer.init();
    ASSERT_TRUE(renderer.isInitialised());
    _target = Texture(64, 32);
    renderer.pushRenderTarget(_target);
    clearTarget(0, 0, 0);
    renderer.beginBatch();
    ASSERT_NE(renderer.batch(), nullptr);
  }
  void TearDown() override { renderer.popRenderTarget(); }
  // Ends the batch; the draw calls it took.
  std::size_t finish() {
    DrawBatch *batch = renderer.batch();
    renderer.endBatch();
    return batch ? batch->lastGroupCount() : 0;
  }
  Texture _target;
};
}  // namespace

TEST_F(DrawBatchTest, CopiesApartShareADrawCallPerTexture) {
  const Texture red = square(255, 0, 0), blue = square(0, 0, 255);
  // Taken one by one, a new draw call at every copy; none overlaps another.
  for (int i = 0; i < 6; ++i) (i % 2 ? blue : red).draw(i * 10, 0);
  fillRect({0, 20, 4, 4}, Color::WHITE);
  fillRect({10, 20, 4, 4}, Color::WHITE);
  EXPECT_LE(finish(), 3u);  // both pictures come from the atlas, the fills apart
  EXPECT_EQ(readTargetPixel(1, 1) & 0xFFFFFF, 0xFF0000u);
  EXPECT_EQ(readTargetPixel(11, 1) & 0xFFFFFF, 0x0000FFu);
  EXPECT_EQ(readTargetPixel(51, 1) & 0xFFFFFF, 0x0000FFu);
  EXPECT_EQ(readTargetPixel(11, 21) & 0xFFFFFF, 0xFFFFFFu);
}

TEST_F(DrawBatchTest, OverlapsKeepTheirOrder) {
  const Texture red = square(255, 0, 0), blue = square(0, 0, 255);
  // Red, then a fill over it, then red again over the fill: nothing may be
  // drawn ahead of what it covers.
  red.draw(0, 0);
  fillRect({4, 0, 8, 8}, Color::WHITE);
  red.draw(8, 0);
  // A render target pushed on the way issues what was collected first.
  Texture other(4, 4);
  renderer.pushRenderTarget(other);
  renderer.popRenderTarget();
  blue.draw(10, 0);
  EXPECT_GT(finish(), 0u);
  EXPECT_EQ(readTargetPixel(2, 2) & 0xFFFFFF, 0xFF0000u);
  EXPECT_EQ(readTargetPixel(5, 2) & 0xFFFFFF, 0xFFFFFFu);
  EXPECT_EQ(readTargetPixel(9, 2) & 0xFFFFFF, 0xFF0000u);
  EXPECT_EQ(readTargetPixel(11, 2) & 0xFFFFFF, 0x0000FFu);
}

TEST_F(DrawBatchTest, AFreedTextureAtAReusedAddressIsANewPicture) {
  // The atlas knows a picture by its holder, not only by its address.
  for (int round = 0; round < 20; ++round) {
    const Uint8 shade = Uint8(10 * round + 5);
    square(shade, 0, 0).draw(0, 0);
    renderer.endBatch();
    ASSERT_EQ(readTargetPixel(3, 3) & 0xFFFFFF, Uint32(shade) << 16) << round;
    renderer.beginBatch();
  }
  finish();
}

TEST(TextureAtlasTest, ResetCopiesThePicturesAfreshIntoLostPages) {
  if (!renderer.isInitialised()) renderer.init();
  ASSERT_TRUE(renderer.isInitialised());
  const Texture red = square(200, 0, 0);
  TextureAtlas atlas;
  // What keeps the picture alive, for the atlas to know it by.
  const std::shared_ptr<const void> owner = std::make_shared<int>(0);
  SDL_Rect place{};
  ASSERT_TRUE(atlas.find(red.raw(), owner, place));
  // The driver dropped the page's contents.
  auto pageAt = [&](const SDL_Rect &at) {
    SDL_Renderer *sdl = renderer.sdlRenderer();
    SDL_Texture *previous = SDL_GetRenderTarget(sdl);
    SDL_SetRenderTarget(sdl, atlas.raw());
    Uint32 pixel = 0;
    SDL_Rect one{at.x + 2, at.y + 2, 1, 1};
    SDL_RenderReadPixels(sdl, &one, SDL_PIXELFORMAT_ARGB8888, &pixel, 4);
    SDL_SetRenderTarget(sdl, previous);
    return pixel & 0xFFFFFF;
  };
  {
    SDL_Renderer *sdl = renderer.sdlRenderer();
    SDL_Texture *previous = SDL_GetRenderTarget(sdl);
    SDL_SetRenderTarget(sdl, atlas.raw());
    SDL_SetRenderDrawColor(sdl, 0, 0, 255, 255);
    SDL_RenderClear(sdl);
    SDL_SetRenderTarget(sdl, previous);
  }
  ASSERT_TRUE(atlas.find(red.raw(), owner, place));
  EXPECT_EQ(pageAt(place), 0x0000FFu);
  atlas.reset();
  ASSERT_TRUE(atlas.find(red.raw(), owner, place));
  EXPECT_EQ(pageAt(place), 0xC80000u);
}
