/*
 * Checks that an image cache loads a name once, keeps the placeholder for a missing file, applies
 * a colour key only if given one, and provides the shared blank image. Tests write small
 * one-coloured PNG files to a temporary folder, fetch them by name without the extension, and
 * compare raw texture handles or pixels drawn to a target.
 */
#include "client/media/ImageCache.h"

#include <gtest/gtest.h>

#include <vector>

#include "Color.h"
#include "MediaTestSupport.h"
#include "TempFolder.h"

namespace {
// w x h of one colour, r g b a.
std::vector<std::uint8_t> plain(int w, int h, std::uint8_t r, std::uint8_t g, std::uint8_t b) {
  std::vector<std::uint8_t> pixels;
  // Four bytes for each pixel, the layout writeImage reads, with alpha fixed at opaque.
  for (int i = 0; i < w * h; ++i) pixels.insert(pixels.end(), {r, g, b, 255});
  return pixels;
}

void writePlain(const std::string &path, int w, int h, std::uint8_t r, std::uint8_t g,
                std::uint8_t b) {
  // A failed assertion leaves only this helper; the calling test is marked as failed but runs on.
  ASSERT_FALSE(writeImage(path, SDL_PIXELFORMAT_RGB24, w, h, plain(w, h, r, g, b).data()).empty());
}

// The pixel at (0, 0) of the texture drawn over a green target.
std::uint32_t drawnOverGreen(const Texture &texture) {
  Texture target(4, 4);
  renderer.pushRenderTarget(target);
  clearTarget(0, 255, 0);
  texture.draw(0, 0);
  // The read goes to the current render target, so it must come before the pop.
  const std::uint32_t pixel = readTargetPixel(0, 0);
  renderer.popRenderTarget();
  return pixel;
}
}  // namespace

TEST(ImageCacheTest, LoadsEachNameOnce) {
  TempFolder folder;
  writePlain(folder.path() + "/sword.png", 5, 7, 200, 10, 10);
  ImageCache cache;
  cache.setFolder(folder.path());

  const Texture &first = cache.get("sword");
  ASSERT_TRUE(first);
  EXPECT_EQ(first.width(), 5);
  // The handle identifies this load: the second file is 9 wide and blue, so an unchanged handle
  // and a width of 5 prove that it was not read.
  const SDL_Texture *loaded = first.raw();

  // A different file under the same name is not read again.
  writePlain(folder.path() + "/sword.png", 9, 9, 10, 10, 200);
  const Texture &again = cache.get("sword");
  EXPECT_EQ(again.raw(), loaded);
  EXPECT_EQ(again.width(), 5);
  EXPECT_EQ(&again, &first);
}

TEST(ImageCacheTest, CachesThePlaceholderForAMissingImage) {
  TempFolder folder;
  ImageCache cache;
  cache.setFolder(folder.path());

  const Texture &missing = cache.get("nothing");
  ASSERT_TRUE(missing);
  EXPECT_EQ(missing.raw(), missingImageTexture().raw());
  EXPECT_EQ(missing.width(), 30);

  // Cached: the file turning up later changes nothing.
  writePlain(folder.path() + "/nothing.png", 5, 5, 1, 1, 1);
  EXPECT_EQ(cache.get("nothing").raw(), missingImageTexture().raw());
}

TEST(ImageCacheTest, ColourKeyOnlyWhenGiven) {
  TempFolder folder;
  writePlain(folder.path() + "/pink.png", 2, 2, 255, 0, 255);

  ImageCache keyed(&Color::MAGENTA);
  keyed.setFolder(folder.path());
  ImageCache unkeyed;
  unkeyed.setFolder(folder.path());

  EXPECT_EQ(keyed.colorKey(), Color::MAGENTA);
  EXPECT_EQ(unkeyed.colorKey(), Color::BLACK);
  // Pixels are in ARGB order: the first value is the green background showing through, the second
  // is opaque magenta.
  EXPECT_EQ(drawnOverGreen(keyed.get("pink")), 0xFF00FF00u) << "magenta is transparent";
  EXPECT_EQ(drawnOverGreen(unkeyed.get("pink")), 0xFFFF00FFu) << "magenta is drawn";
}

TEST(ImageCacheTest, SettingAFolderMakesTheBlankImage) {
  ImageCache cache;
  cache.setFolder("Images/Icons");
  const Texture &blank = blankImageTexture();
  ASSERT_TRUE(blank);
  EXPECT_EQ(blank.width(), 16);
  EXPECT_EQ(blank.height(), 16);
  // The blank image itself becomes the target, so that its pixels can be read; it must not be
  // cleared first.
  renderer.pushRenderTarget(blank);
  EXPECT_EQ(readTargetPixel(0, 0), 0xFFFF00FFu);
  EXPECT_EQ(readTargetPixel(15, 15), 0xFFFF00FFu);
  renderer.popRenderTarget();

  // Made once: a second cache keeps it.
  const SDL_Texture *made = blank.raw();
  ImageCache other;
  other.setFolder("Images/Tools");
  EXPECT_EQ(blankImageTexture().raw(), made);
}
