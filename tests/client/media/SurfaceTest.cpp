/*
 * Checks reading and recolouring the pixels of loaded images at 8 to 32 bits, and how surfaces
 * behave when copied or when the file is missing. The tests write tiny images into a temporary
 * folder, load them through Surface and compare raw pixel values. Such values depend on the format
 * the loader chose, so the depth is asserted before they are compared.
 */
#include "client/media/Surface.h"

#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <vector>

#include "Color.h"
#include "MediaTestSupport.h"
#include "TempFolder.h"

namespace {
// SDL saves 16-bit surfaces as 24-bit BMPs, so this one is written by hand:
// 2x1, 5-5-5, bottom-up rows padded to 4 bytes.
std::string write16BitBmp(const std::string &path, std::uint16_t first, std::uint16_t second) {
  // A 14-byte file header and a 40-byte info header make 54. Two pixels of 2 bytes fill the 4-byte
  // row exactly, so it needs no padding.
  std::vector<std::uint8_t> bytes(54 + 4, 0);
  auto put = [&bytes](std::size_t at, std::uint32_t value, int size) {
    for (int i = 0; i < size; ++i) bytes[at + i] = (value >> (8 * i)) & 0xff;
  };
  bytes[0] = 'B';
  bytes[1] = 'M';
  put(2, bytes.size(), 4);
  put(10, 54, 4);
  // The info header gives its own size first. Fields not set here stay zero, among them the
  // compression, which at 16 bits means plain 5-5-5 pixels.
  put(14, 40, 4);
  put(18, 2, 4);   // width
  put(22, 1, 4);   // height
  put(26, 1, 2);   // planes
  put(28, 16, 2);  // bits per pixel
  put(54, first, 2);
  put(56, second, 2);
  FILE *file = std::fopen(path.c_str(), "wb");
  // An empty result marks failure, and the caller asserts that it is not empty.
  if (!file) return "";
  std::fwrite(bytes.data(), 1, bytes.size(), file);
  std::fclose(file);
  return path;
}

const std::uint8_t TWO_PIXELS[] = {0x11, 0x22, 0x33, 0x44, 0x00, 0x00, 0x00, 0x00};
}  // namespace

TEST(SurfaceTest, GetPixelReadsEveryDepth) {
  TempFolder dir;

  // 8 bits: the palette index.
  SDL_Surface *indexed = SDL_CreateRGBSurfaceWithFormat(0, 2, 1, 8, SDL_PIXELFORMAT_INDEX8);
  ASSERT_NE(indexed, nullptr);
  static_cast<Uint8 *>(indexed->pixels)[0] = 2;
  static_cast<Uint8 *>(indexed->pixels)[1] = 7;
  ASSERT_EQ(SDL_SaveBMP(indexed, (dir.path() + "/8.bmp").c_str()), 0);
  SDL_FreeSurface(indexed);

  // In 5-5-5, 0x7C01 is full red with the lowest blue bit and 0x03E0 is full green. The two bytes
  // of each value differ, so reading them in the wrong order would show.
  ASSERT_FALSE(write16BitBmp(dir.path() + "/16.bmp", 0x7C01, 0x03E0).empty());
  ASSERT_FALSE(writeImage(dir.path() + "/24.png", SDL_PIXELFORMAT_RGB24, 2, 1, TWO_PIXELS).empty());
  ASSERT_FALSE(writeImage(dir.path() + "/32.png", SDL_PIXELFORMAT_ABGR8888, 2, 1, TWO_PIXELS).empty());

  struct Case {
    const char *file;
    int bytesPerPixel;
    std::uint32_t first, second;
  };
  const Case cases[] = {
      {"8.bmp", 1, 2, 7},
      {"16.bmp", 2, 0x7C01, 0x03E0},
      {"24.png", 3, 0x332211, 0},  // bytes 11 22 33, first byte lowest
      {"32.png", 4, 0x44332211, 0},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.file);
    const Surface surface(dir.path() + "/" + c.file, Color::NO_COLOR_KEY);
    ASSERT_TRUE(surface);
    ASSERT_EQ(surface.raw()->format->BytesPerPixel, c.bytesPerPixel);
    EXPECT_EQ(surface.getPixel(0, 0), c.first);
    EXPECT_EQ(surface.getPixel(1, 0), c.second);
  }
}

TEST(SurfaceTest, MissingFileGivesAnEmptySurface) {
  // A failed load is no error to the caller: the surface just tests false, and so does a copy of
  // it.
  const Surface surface("no/such/file.png", Color::MAGENTA);
  EXPECT_FALSE(surface);
  Surface copy = surface;
  copy.colorVisiblePixels(0xFFFFFFFF);  // nothing to do, nothing to crash
  EXPECT_FALSE(copy);
}

TEST(SurfaceTest, CopiesShareThePixels) {
  TempFolder dir;
  const std::string path = writeImage(dir.path() + "/s.png", SDL_PIXELFORMAT_ABGR8888, 2, 1, TWO_PIXELS);
  const Surface original(path, Color::NO_COLOR_KEY);
  Surface copy = original;
  // The same raw pointer means that copying, and moving below, hand over the SDL surface itself
  // and not a duplicate.
  EXPECT_EQ(copy.raw(), original.raw());
  Surface moved = std::move(copy);
  EXPECT_EQ(moved.raw(), original.raw());
}

TEST(SurfaceTest, ColorVisiblePixelsAt32BitsFollowsAlpha) {
  TempFolder dir;
  // The same colour three times with alpha 255, 0 and 1: whatever is not fully transparent counts
  // as visible, even alpha 1.
  const std::uint8_t pixels[] = {10, 20, 30, 255, 10, 20, 30, 0, 10, 20, 30, 1};
  const std::string path = writeImage(dir.path() + "/a.png", SDL_PIXELFORMAT_ABGR8888, 3, 1, pixels);
  Surface surface(path, Color::NO_COLOR_KEY);
  ASSERT_EQ(surface.raw()->format->BytesPerPixel, 4);
  const std::uint32_t hidden = surface.getPixel(1, 0);
  // The whole 32-bit value is stored, alpha included, so the pixel with alpha 1 becomes opaque.
  surface.colorVisiblePixels(0xFFE5E5E5);
  EXPECT_EQ(surface.getPixel(0, 0), 0xFFE5E5E5u);
  EXPECT_EQ(surface.getPixel(1, 0), hidden);
  EXPECT_EQ(surface.getPixel(2, 0), 0xFFE5E5E5u);
}

// At 24 bits there is no alpha, so the colour key decides what is invisible. Black is then an
// ordinary visible colour and gets painted, as the middle pixel shows.
TEST(SurfaceTest, ColorVisiblePixelsAt24BitsSkipsTheKey) {
  TempFolder dir;
  // Magenta, black, grey.
  const std::uint8_t pixels[] = {255, 0, 255, 255, 0, 0, 0, 255, 50, 50, 50, 255};
  const std::string path = writeImage(dir.path() + "/k.png", SDL_PIXELFORMAT_RGB24, 3, 1, pixels);

  Surface keyed(path, Color::MAGENTA);
  ASSERT_EQ(keyed.raw()->format->BytesPerPixel, 3);
  keyed.colorVisiblePixels(0x0A0B0C);
  EXPECT_EQ(keyed.getPixel(0, 0), 0xFF00FFu);
  EXPECT_EQ(keyed.getPixel(1, 0), 0x0A0B0Cu);
  EXPECT_EQ(keyed.getPixel(2, 0), 0x0A0B0Cu);

  // Without a key, black (pixel value 0) counts as invisible.
  Surface unkeyed(path, Color::NO_COLOR_KEY);
  // The magenta pixel, skipped above, is now painted, and the black one is left alone.
  unkeyed.colorVisiblePixels(0x0A0B0C);
  EXPECT_EQ(unkeyed.getPixel(0, 0), 0x0A0B0Cu);
  EXPECT_EQ(unkeyed.getPixel(1, 0), 0u);
}
