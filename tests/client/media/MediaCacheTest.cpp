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
#include "client/media/MediaResource.h"

namespace {
// Pictures/red.png (4 x 3, red) in a fresh folder.
class MediaCacheTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::filesystem::create_directory(_folder.path() + "/Pictures");
    std::vector<std::uint8_t> pixels(4 * 3 * 4, 0);
    for (std::size_t i = 0; i < pixels.size(); i += 4) pixels[i] = pixels[i + 3] = 255;
    ASSERT_FALSE(writeImage(_red, SDL_PIXELFORMAT_RGB24, 4, 3, pixels.data()).empty());
  }
  TempFolder _folder;
  const std::string _red = _folder.path() + "/Pictures/red.png";
};

Uint8 alphaOf(const Texture &texture) {
  Uint8 alpha = 0;
  SDL_GetTextureAlphaMod(texture.raw(), &alpha);
  return alpha;
}
}  // namespace

TEST_F(MediaCacheTest, OneFileAndKeyIsOneTexture) {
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
    SDL_SetTextureAlphaMod(own.raw(), 63);
  }
  ASSERT_TRUE(own);
  EXPECT_NE(own.raw(), shared.raw());
  EXPECT_EQ(own.surface().raw(), shared.surface().raw());  // decoded once
  EXPECT_EQ(alphaOf(shared), 255);
  EXPECT_EQ(alphaOf(own), 63);

  // Alone with its texture once the cache is gone: nothing to separate.
  SDL_Texture *before = shared.raw();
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
    EXPECT_EQ(Texture(_red, Color::NO_COLOR_KEY).raw(), kept.raw());
  }
  EXPECT_EQ(MediaCache::active(), nullptr);
  Texture target(4, 4);
  renderer.pushRenderTarget(target);
  clearTarget(0, 0, 255);
  kept.draw(0, 0);
  EXPECT_EQ(readTargetPixel(1, 1), 0xFFFF0000u);
  renderer.popRenderTarget();
}

TEST_F(MediaCacheTest, APictureDecodedAheadIsTheOneAskedForAndUnaskedOnesGo) {
  std::vector<std::uint8_t> pixels(2 * 2 * 4, 0);
  for (std::size_t i = 0; i < pixels.size(); i += 4) pixels[i + 1] = pixels[i + 3] = 255;
  const std::string bmp = _folder.path() + "/Pictures/green.bmp";
  ASSERT_FALSE(writeImage(bmp, SDL_PIXELFORMAT_RGB24, 2, 2, pixels.data()).empty());
  const std::string missing = _folder.path() + "/Pictures/none.png";
  const Color red(255, 0, 0);

  // Each picture as it is made without looking ahead.
  const Texture plain(_red, Color::NO_COLOR_KEY), plainKeyed(_red, red), plainBmp(bmp, red);
  const std::size_t heldBefore = MediaResource::heldCount();
  Texture ahead, aheadKeyed, aheadBmp, aheadMissing;
  {
    MediaCache cache;
    cache.prefetchPicture(_red, Color::NO_COLOR_KEY);
    cache.prefetchPicture(_folder.path() + "/pictures/RED.png", red);  // the same file, keyed
    cache.prefetchPicture(bmp, red);  // not PNG: decoded when asked for
    cache.prefetchPicture(missing, Color::NO_COLOR_KEY);
    cache.prefetchPicture(_red, Color::MAGENTA);  // never asked for
    ahead = cache.picture(_red, Color::NO_COLOR_KEY);
    aheadKeyed = cache.picture(_red, red);
    aheadBmp = cache.picture(bmp, red);
    aheadMissing = cache.picture(missing, Color::NO_COLOR_KEY);
    EXPECT_EQ(cache.pictureFiles(), (std::set<std::string>{_red, bmp}));
  }
  // The three decoded pictures, each a texture and a surface.
  EXPECT_EQ(MediaResource::heldCount() - heldBefore, 6u);

  const struct {
    const char *what;
    const Texture &made, &expected;
  } PAIRS[] = {{"plain", ahead, plain}, {"keyed", aheadKeyed, plainKeyed}, {"BMP", aheadBmp, plainBmp}};
  for (const auto &pair : PAIRS) {
    ASSERT_TRUE(pair.made) << pair.what;
    EXPECT_EQ(pair.made.width(), pair.expected.width()) << pair.what;
    EXPECT_EQ(pair.made.height(), pair.expected.height()) << pair.what;
    SDL_Surface *made = pair.made.surface().raw(), *expected = pair.expected.surface().raw();
    ASSERT_NE(made, nullptr) << pair.what;
    EXPECT_EQ(made->format->format, expected->format->format) << pair.what;
    Uint32 madeKey = 0, expectedKey = 0;
    EXPECT_EQ(SDL_GetColorKey(made, &madeKey), SDL_GetColorKey(expected, &expectedKey)) << pair.what;
    EXPECT_EQ(madeKey, expectedKey) << pair.what;
    EXPECT_EQ(pair.made.surface().getPixel(1, 1), pair.expected.surface().getPixel(1, 1))
        << pair.what;
  }
  EXPECT_EQ(aheadMissing.raw(), missingImageTexture().raw());
}
