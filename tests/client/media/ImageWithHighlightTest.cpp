#include "client/media/ImageWithHighlight.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <vector>

#include "MediaTestSupport.h"
#include "TempFolder.h"

namespace {
// 10 x 20: the left five columns magenta (transparent), the rest red.
std::string writeHalfKeyed(const TempFolder &folder) {
  std::vector<std::uint8_t> pixels;
  for (int y = 0; y < 20; ++y)
    for (int x = 0; x < 10; ++x) {
      if (x < 5)
        pixels.insert(pixels.end(), {255, 0, 255, 255});
      else
        pixels.insert(pixels.end(), {255, 0, 0, 255});
    }
  const std::string base = folder.path() + "/picture";
  EXPECT_FALSE(writeImage(base + ".png", SDL_PIXELFORMAT_RGB24, 10, 20, pixels.data()).empty());
  return base;
}

Uint8 alphaOf(std::uint32_t argb) { return argb >> 24; }

// Reset stamps are program-wide; leave them as found.
class ImageWithHighlightTest : public ::testing::Test {
 protected:
  void TearDown() override { highlightResetTicks = 0; }
};
}  // namespace

TEST_F(ImageWithHighlightTest, RimIsOnePixelBeyondTheVisibleShape) {
  TempFolder folder;
  const ImageWithHighlight picture(writeHalfKeyed(folder));
  ASSERT_EQ(picture.image().width(), 10);
  ASSERT_EQ(picture.image().height(), 20);

  const Texture &rim = picture.highlight();
  ASSERT_TRUE(rim);
  EXPECT_EQ(rim.width(), 12);
  EXPECT_EQ(rim.height(), 22);

  renderer.pushRenderTarget(rim);
  // Columns 0-4 lie over magenta: nothing there.
  EXPECT_EQ(alphaOf(readTargetPixel(4, 10)), 0);
  EXPECT_EQ(alphaOf(readTargetPixel(0, 0)), 0);
  // Column 5 is the rim left of the red part: translucent light grey, three
  // copies at alpha 159 on top of each other there.
  const std::uint32_t edge = readTargetPixel(5, 10);
  EXPECT_NEAR(alphaOf(edge), 241, 2);
  EXPECT_EQ((edge >> 16) & 0xFF, (edge >> 8) & 0xFF) << "grey, not red";
  // The picture itself at (1, 1), opaque.
  EXPECT_EQ(readTargetPixel(6, 10), 0xFFFF0000u);
  EXPECT_EQ(readTargetPixel(10, 20), 0xFFFF0000u);
  // The rim one pixel beyond the right and bottom edges; one copy only at
  // the far corner.
  EXPECT_NEAR(alphaOf(readTargetPixel(11, 10)), 241, 2);
  EXPECT_NEAR(alphaOf(readTargetPixel(8, 21)), 241, 2);
  EXPECT_NEAR(alphaOf(readTargetPixel(11, 21)), 159, 1);
  renderer.popRenderTarget();
}

TEST_F(ImageWithHighlightTest, RebuiltOnlyWhenOlderThanTheReset) {
  TempFolder folder;
  const ImageWithHighlight picture(writeHalfKeyed(folder));
  const SDL_Texture *built = picture.highlight().raw();
  ASSERT_NE(built, nullptr);
  EXPECT_EQ(picture.highlight().raw(), built) << "kept while current";

  // A reset in the same millisecond as the build: still current.
  highlightResetTicks = picture.highlightTicks();
  EXPECT_EQ(picture.highlight().raw(), built);

  highlightResetTicks = picture.highlightTicks() + 1;
  const SDL_Texture *rebuilt = picture.highlight().raw();
  EXPECT_NE(rebuilt, built);
  EXPECT_EQ(picture.highlight().width(), 12);
}

TEST_F(ImageWithHighlightTest, MissingFileGivesPlaceholderAndNoRim) {
  TempFolder folder;
  const ImageWithHighlight missing(folder.path() + "/none");
  EXPECT_EQ(missing.fileName(), folder.path() + "/none.png");
  EXPECT_EQ(missing.image().raw(), missingImageTexture().raw());
  EXPECT_FALSE(missing.highlight());

  const ImageWithHighlight unnamed("");
  EXPECT_TRUE(unnamed.fileName().empty());
  EXPECT_FALSE(unnamed.image());
}

TEST_F(ImageWithHighlightTest, KeepsTheOldRimWhenTheFileGoes) {
  TempFolder folder;
  const std::string base = writeHalfKeyed(folder);
  ImageWithHighlight picture(base);
  const SDL_Texture *built = picture.highlight().raw();
  ASSERT_NE(built, nullptr);

  std::remove((base + ".png").c_str());
  picture.buildHighlight();
  EXPECT_EQ(picture.highlight().raw(), built);

  // Copies share both pictures.
  ImageWithHighlight copy;
  copy = picture;
  EXPECT_EQ(copy.image().raw(), picture.image().raw());
  EXPECT_EQ(copy.highlight().raw(), built);
  EXPECT_EQ(copy.highlightTicks(), picture.highlightTicks());
}

// Hovering a picture whose file is missing must not load it again on every
// frame; the next reset (a window size change) tries once more.
TEST_F(ImageWithHighlightTest, AFailedBuildIsTriedAgainOnlyAfterTheNextReset) {
  TempFolder folder;
  const ImageWithHighlight picture(folder.path() + "/picture");
  EXPECT_FALSE(picture.highlight());
  const Uint32 tried = picture.highlightTicks();

  writeHalfKeyed(folder);  // the file appears, unseen until the reset
  SDL_Delay(3);
  EXPECT_FALSE(picture.highlight());
  EXPECT_EQ(picture.highlightTicks(), tried);

  highlightResetTicks = tried + 1;
  EXPECT_TRUE(picture.highlight());
  EXPECT_GT(picture.highlightTicks(), tried);
}
