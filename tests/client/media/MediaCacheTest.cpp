/*
 * Checks how textures loaded from files share their data while a media cache exists. A texture is
 * not handed the cache; it finds the active one itself, so the scope of a MediaCache object
 * decides whether loads are shared. Comparing raw handles shows which textures are the same, and
 * the tests also cover separating a shared texture, nesting caches and using a texture after its
 * cache has gone.
 */
#include "client/media/MediaCache.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "Color.h"
#include "MediaTestSupport.h"
#include "TempFolder.h"

namespace {
// Pictures/red.png (4 x 3, red) in a fresh folder.
class MediaCacheTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::filesystem::create_directory(_folder.path() + "/Pictures");
    std::vector<std::uint8_t> pixels(4 * 3 * 4, 0);
    // Sets the first and last of each pixel's four bytes, red and alpha, giving opaque red.
    for (std::size_t i = 0; i < pixels.size(); i += 4) pixels[i] = pixels[i + 3] = 255;
    ASSERT_FALSE(writeImage(_red, SDL_PIXELFORMAT_RGB24, 4, 3, pixels.data()).empty());
  }
  TempFolder _folder;
  // Must stay below _folder: members are initialised in the order declared, and this one uses the
  // folder's path.
  const std::string _red = _folder.path() + "/Pictures/red.png";
};

Uint8 alphaOf(const Texture &texture) {
  Uint8 alpha = 0;
  SDL_GetTextureAlphaMod(texture.raw(), &alpha);
  return alpha;
}
}  // namespace

TEST_F(MediaCacheTest, OneFileAndKeyIsOneTexture) {
  // A separate object equal to Color::MAGENTA, to show that keys are matched by value and not by
  // address.
  const Color sameAsMagenta(255, 0, 255);
  MediaCache cache;
  const Texture first(_red, Color::NO_COLOR_KEY);
  const Texture again(_red, Color::NO_COLOR_KEY);
  const Texture otherCase(_folder.path() + "/pictures/RED.png", Color::NO_COLOR_KEY);
  const Texture keyed(_red, Color::MAGENTA);
  const Texture keyedByValue(_red, sameAsMagenta);
  const Texture missing(_folder.path() + "/Pictures/none.png", Color::NO_COLOR_KEY);

  ASSERT_TRUE(first);
  EXPECT_EQ(first.width(), 4);
  EXPECT_EQ(again.raw(), first.raw());
  EXPECT_EQ(otherCase.raw(), first.raw());
  EXPECT_EQ(again.surface().raw(), first.surface().raw());
  EXPECT_NE(keyed.raw(), first.raw());
  EXPECT_EQ(keyedByValue.raw(), keyed.raw());
  EXPECT_EQ(missing.raw(), missingImageTexture().raw());
  // One entry, in the spelling first used, although the file was also asked for in another case
  // and with a key; the missing file is not listed.
  EXPECT_EQ(cache.pictureFiles(), std::set<std::string>{_red});
}

TEST_F(MediaCacheTest, WithoutACacheEachLoadIsItsOwn) {
  const Texture first(_red, Color::NO_COLOR_KEY);
  const Texture again(_red, Color::NO_COLOR_KEY);
  ASSERT_TRUE(first);
  EXPECT_NE(again.raw(), first.raw());
  EXPECT_EQ(MediaCache::active(), nullptr);
}

TEST_F(MediaCacheTest, MakeOwnSeparatesOnlyASharedTexture) {
  Texture shared, own;
  {
    MediaCache cache;
    shared = Texture(_red, Color::NO_COLOR_KEY);
    own = Texture(_red, Color::NO_COLOR_KEY);
    own.makeOwn();
    // Alpha belongs to the SDL texture, so without makeOwn this change would show in the shared
    // one too.
    SDL_SetTextureAlphaMod(own.raw(), 63);
  }
  ASSERT_TRUE(own);
  EXPECT_NE(own.raw(), shared.raw());
  EXPECT_EQ(own.surface().raw(), shared.surface().raw());  // decoded once
  EXPECT_EQ(alphaOf(shared), 255);
  EXPECT_EQ(alphaOf(own), 63);

  // Alone with its texture once the cache is gone: nothing to separate.
  SDL_Texture *before = shared.raw();
  // The cache has ended and the other texture has its own copy, so this is the sole user and must
  // keep its handle.
  shared.makeOwn();
  EXPECT_EQ(shared.raw(), before);
  // The placeholder has no surface to copy and stays the placeholder.
  Texture placeholder = missingImageTexture();
  placeholder.makeOwn();
  EXPECT_EQ(placeholder.raw(), missingImageTexture().raw());
}

TEST_F(MediaCacheTest, UsersKeepWhatTheCacheSharedAndAnInnerCacheDefers) {
  Texture kept;
  {
    MediaCache outer;
    {
      MediaCache inner;
      EXPECT_EQ(MediaCache::active(), &outer);
      kept = Texture(_red, Color::NO_COLOR_KEY);
    }
    EXPECT_EQ(MediaCache::active(), &outer);
    // The picture was loaded while the inner cache existed, yet the outer one still shares it
    // after the inner has gone.
    EXPECT_EQ(Texture(_red, Color::NO_COLOR_KEY).raw(), kept.raw());
  }
  EXPECT_EQ(MediaCache::active(), nullptr);
  Texture target(4, 4);
  renderer.pushRenderTarget(target);
  clearTarget(0, 0, 255);
  // Both caches are gone by now; red over the blue background shows that the kept texture can
  // still be drawn.
  kept.draw(0, 0);
  EXPECT_EQ(readTargetPixel(1, 1), 0xFFFF0000u);
  renderer.popRenderTarget();
}
