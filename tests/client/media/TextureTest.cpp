/*
 * Checks how textures share ownership, load from files, text and surfaces, and draw. Ownership is
 * followed through the count of held media resources, compared with its value at the start of the
 * test because others may already be held. The drawing tests push a canvas as render target, clear
 * it, draw, read pixels back as ARGB and pop the canvas. Every push needs its pop, since one
 * renderer serves all the tests.
 */
#include "client/media/Texture.h"

#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "Color.h"
#include "MediaTestSupport.h"
#include "TempFolder.h"
#include "client/media/MediaResource.h"

namespace {
const char *const DEJAVU = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

// Magenta, green / blue, white.
const std::uint8_t KEYED_PIXELS[] = {255, 0, 255, 255, 0, 255, 0, 255,
                                     0,   0, 255, 255, 255, 255, 255, 255};
}  // namespace

TEST(TextureTest, CopiesShareAndTheLastOneFrees) {
  const std::size_t before = MediaResource::heldCount();
  // Held by pointer so that the original can be destroyed while its copies live on.
  auto original = std::make_unique<Texture>(6, 5);
  ASSERT_TRUE(*original);
  EXPECT_EQ(MediaResource::heldCount(), before + 1);

  Texture copy(*original);
  Texture assigned;
  assigned = *original;
  EXPECT_EQ(copy.raw(), original->raw());
  EXPECT_EQ(assigned.raw(), original->raw());
  EXPECT_EQ(assigned.width(), 6);
  EXPECT_EQ(assigned.height(), 5);
  EXPECT_EQ(MediaResource::heldCount(), before + 1);

  // Two copies still share the resource, so destroying the first owner must not free it.
  original.reset();
  EXPECT_TRUE(copy);
  EXPECT_EQ(MediaResource::heldCount(), before + 1);
  // Assigning an empty texture gives up one share. The count stays, because `assigned` still holds
  // the resource.
  copy = Texture();
  EXPECT_FALSE(copy);
  EXPECT_EQ(MediaResource::heldCount(), before + 1);
  assigned = Texture(2, 2);
  EXPECT_EQ(MediaResource::heldCount(), before + 1);  // the old one went, the new one came
  assigned = Texture();
  EXPECT_EQ(MediaResource::heldCount(), before);
}

TEST(TextureTest, AssigningASharedTextureChangesNothing) {
  TempFolder dir;
  const std::string path = writeImage(dir.path() + "/a.png", SDL_PIXELFORMAT_ABGR8888, 2, 2, KEYED_PIXELS);
  ASSERT_FALSE(path.empty());
  const Texture loaded(path, Color::NO_COLOR_KEY);
  Texture target(loaded);
  // Both sides already share one texture here, and on the next line they are the same object.
  // Handle, size and surface must survive both.
  target = loaded;
  target = target;
  EXPECT_EQ(target.raw(), loaded.raw());
  EXPECT_EQ(target.width(), 2);
  EXPECT_EQ(target.surface().raw(), loaded.surface().raw());
}

TEST(TextureTest, MissingFilesShareThePlaceholder) {
  const Texture &placeholder = missingImageTexture();
  ASSERT_TRUE(placeholder);
  EXPECT_EQ(placeholder.width(), 30);
  EXPECT_EQ(placeholder.height(), 30);

  Texture a("no/such/image.png", Color::MAGENTA);
  Texture b("no/such/other.png", Color::NO_COLOR_KEY);
  // Two different missing paths with different keys give the very same handle, so no placeholder
  // is made per file.
  EXPECT_EQ(a.raw(), placeholder.raw());
  EXPECT_EQ(b.raw(), placeholder.raw());
  EXPECT_EQ(a.width(), 30);

  // Gives up only this texture's share; the placeholder itself stays available, as the checks
  // below confirm.
  a.clearIfPlaceholder();
  b.clearIfPlaceholder();
  EXPECT_FALSE(a);
  EXPECT_FALSE(b);
  EXPECT_EQ(a.width(), 0);
  EXPECT_TRUE(missingImageTexture());
  EXPECT_EQ(missingImageTexture().raw(), placeholder.raw());

  // An empty path is not treated as a missing file: it gives an empty texture and no placeholder.
  Texture empty("", Color::NO_COLOR_KEY);
  EXPECT_FALSE(empty);
  EXPECT_EQ(empty.width(), 0);
}

TEST(TextureTest, PlaceholderIsBlueWithADarkBorder) {
  Texture canvas(30, 30);
  renderer.pushRenderTarget(canvas);
  // White is neither of the placeholder's colours, so a pixel it failed to cover would show.
  clearTarget(255, 255, 255);
  missingImageTexture().draw(0, 0);
  EXPECT_EQ(readTargetPixel(15, 15), 0xFF1852A1u);  // (24, 82, 161)
  EXPECT_EQ(readTargetPixel(0, 0), 0xFF170A33u);    // (23, 10, 51)
  EXPECT_EQ(readTargetPixel(29, 14), 0xFF170A33u);
  EXPECT_EQ(readTargetPixel(14, 29), 0xFF170A33u);
  renderer.popRenderTarget();
}

TEST(TextureTest, WronglyCasedPathLoadsTheRealFile) {
  TempFolder dir;
  std::filesystem::create_directory(dir.path() + "/Images");
  ASSERT_FALSE(writeImage(dir.path() + "/Images/Tree.png", SDL_PIXELFORMAT_ABGR8888, 2, 2,
                          KEYED_PIXELS).empty());
  // Both the folder and the file name differ in case from what is on disk.
  Texture texture(dir.path() + "/images/TREE.PNG", Color::NO_COLOR_KEY);
  ASSERT_TRUE(texture);
  // The placeholder also tests true, so only the handle and the size, 2 and not 30, prove that the
  // real file was loaded.
  EXPECT_NE(texture.raw(), missingImageTexture().raw());
  EXPECT_EQ(texture.width(), 2);
  EXPECT_EQ(texture.height(), 2);
  EXPECT_TRUE(texture.surface());
}

TEST(TextureTest, ColourKeyMakesThatColourTransparent) {
  TempFolder dir;
  const std::string path = writeImage(dir.path() + "/keyed.png", SDL_PIXELFORMAT_RGB24, 2, 2, KEYED_PIXELS);
  ASSERT_FALSE(path.empty());

  Texture keyed(path, Color::MAGENTA);
  Texture unkeyed(path, Color::NO_COLOR_KEY);
  ASSERT_TRUE(keyed);
  ASSERT_EQ(keyed.surface().raw()->format->BytesPerPixel, 3);
  Uint32 key = 0;
  ASSERT_EQ(SDL_GetColorKey(keyed.surface().raw(), &key), 0);
  EXPECT_EQ(key, 0xFF00FFu);
  // SDL returns non-zero when a surface has no colour key.
  EXPECT_NE(SDL_GetColorKey(unkeyed.surface().raw(), &key), 0);

  // Wide enough for both textures side by side: the keyed one in columns 0 and 1, the unkeyed one
  // in 2 and 3.
  Texture canvas(4, 2);
  renderer.pushRenderTarget(canvas);
  clearTarget(10, 20, 30);
  keyed.draw(0, 0);
  unkeyed.draw(2, 0);
  EXPECT_EQ(readTargetPixel(0, 0), 0xFF0A141Eu);  // keyed magenta shows the background
  EXPECT_EQ(readTargetPixel(1, 0), 0xFF00FF00u);
  EXPECT_EQ(readTargetPixel(1, 1), 0xFFFFFFFFu);
  EXPECT_EQ(readTargetPixel(2, 0), 0xFFFF00FFu);  // unkeyed magenta stays
  renderer.popRenderTarget();
}

TEST(TextureTest, OnlyTheNoKeyObjectItselfMeansNoKey) {
  TempFolder dir;
  const std::string path = writeImage(dir.path() + "/k.png", SDL_PIXELFORMAT_RGB24, 2, 2, KEYED_PIXELS);
  const Color sameValue(1, 2, 3);
  Texture texture(path, sameValue);
  Uint32 key = 0;
  ASSERT_EQ(SDL_GetColorKey(texture.surface().raw(), &key), 0);
  // In this 24-bit format red is the lowest byte, so (1, 2, 3) becomes 0x030201.
  EXPECT_EQ(key, 1u + 2u * 256u + 3u * 65536u);
}

TEST(TextureTest, TextTextures) {
  TTF_Font *font = TTF_OpenFont(DEJAVU, 10);
  ASSERT_NE(font, nullptr) << TTF_GetError();
  Texture text(font, "Hello, world", Color::FONT);
  EXPECT_TRUE(text);
  EXPECT_GT(text.width(), 0);
  EXPECT_GT(text.height(), 0);
  ASSERT_TRUE(text.surface());
  EXPECT_EQ(text.surface().raw()->w, text.width());

  // Empty text, like a null font below, gives an empty texture and not the placeholder.
  Texture empty(font, "", Color::FONT);
  EXPECT_FALSE(empty);
  EXPECT_EQ(empty.width(), 0);
  Texture noFont(nullptr, "Hello", Color::FONT);
  EXPECT_FALSE(noFont);
  // The textures outlive the font, which is fine because rendered text is just pixels.
  TTF_CloseFont(font);
}

TEST(TextureTest, TextureFromSurfaceKeepsIt) {
  TempFolder dir;
  const std::string path = writeImage(dir.path() + "/s.png", SDL_PIXELFORMAT_ABGR8888, 2, 2, KEYED_PIXELS);
  const Surface surface(path, Color::NO_COLOR_KEY);
  const Texture texture(surface);
  EXPECT_TRUE(texture);
  // The texture keeps the surface it was made from, not a copy, so its pixels can still be read
  // later.
  EXPECT_EQ(texture.surface().raw(), surface.raw());
  EXPECT_EQ(texture.width(), 2);
  const Texture fromNothing{Surface()};
  EXPECT_FALSE(fromNothing);
}

namespace {
// A w x h texture of one colour.
Texture filled(int w, int h, Uint8 r, Uint8 g, Uint8 b) {
  Texture texture(w, h);
  renderer.pushRenderTarget(texture);
  clearTarget(r, g, b);
  // The former target has to be back before the texture is returned, as callers may be in the
  // middle of drawing to their own.
  renderer.popRenderTarget();
  return texture;
}
}  // namespace

TEST(TextureTest, DrawingAtAPointRoundsHalfAwayFromZero) {
  const Texture red = filled(6, 6, 255, 0, 0);
  Texture canvas(8, 8);
  renderer.pushRenderTarget(canvas);
  clearTarget(0, 0, 0);
  // The 6x6 square then covers columns 3 to 8 and rows -4 to 1, so row 1 is its last red row.
  // Rounding towards zero would land at (2, -3) and turn both black pixels checked below red.
  red.draw(Point<double>(2.5, -3.5));  // lands at (3, -4)
  EXPECT_EQ(readTargetPixel(3, 1), 0xFFFF0000u);
  EXPECT_EQ(readTargetPixel(3, 2), 0xFF000000u);
  EXPECT_EQ(readTargetPixel(2, 1), 0xFF000000u);
  renderer.popRenderTarget();
}

TEST(TextureTest, DrawingIntoARectangleStretches) {
  const Texture green = filled(2, 2, 0, 255, 0);
  Texture canvas(8, 8);
  renderer.pushRenderTarget(canvas);
  clearTarget(0, 0, 0);
  // Position (1, 1) and size 4x4 cover pixels 1 to 4, so (4, 4) is the last one inside and (5, 5)
  // is outside.
  green.draw(Rect<int>(1, 1, 4, 4));
  EXPECT_EQ(readTargetPixel(0, 0), 0xFF000000u);
  EXPECT_EQ(readTargetPixel(1, 1), 0xFF00FF00u);
  EXPECT_EQ(readTargetPixel(4, 4), 0xFF00FF00u);
  EXPECT_EQ(readTargetPixel(5, 5), 0xFF000000u);
  renderer.popRenderTarget();
}

TEST(TextureTest, DrawTextureCopiesTheSourcePart) {
  // Left half red, right half blue.
  Texture halves(4, 2);
  renderer.pushRenderTarget(halves);
  clearTarget(255, 0, 0);
  // This pushes and pops a target of its own while `halves` is the current one. Targets must
  // therefore nest, or the blue square would not be drawn into `halves`.
  const Texture blue = filled(2, 2, 0, 0, 255);
  blue.draw(2, 0);
  renderer.popRenderTarget();

  Texture canvas(8, 8);
  renderer.pushRenderTarget(canvas);
  clearTarget(0, 0, 0);
  // The destination comes first, then the source. The right 2x2 half is stretched to 4x4, so no
  // red may appear.
  renderer.drawTexture(halves.raw(), Rect<int>(0, 0, 4, 4), Rect<int>(2, 0, 2, 2));
  EXPECT_EQ(readTargetPixel(0, 0), 0xFF0000FFu);
  EXPECT_EQ(readTargetPixel(3, 3), 0xFF0000FFu);
  EXPECT_EQ(readTargetPixel(4, 4), 0xFF000000u);
  renderer.popRenderTarget();
}
