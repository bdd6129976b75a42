#include <SDL.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "XmlReader.h"
#include "client/Screenshot.h"
#include "client/data/CDataLoader.h"
#include "client/data/SpriteType.h"
#include "client/media/MediaTestSupport.h"
#include "client/media/TooltipFont.h"
#include "client/media/Renderer.h"
#include "client/core/ClientTestAccess.h"
#include "client/world/WorldTestAccess.h"

namespace {
using W = WorldTestAccess;

// The frame as the client draws it, caught in a texture of the logical
// screen's size.
class Frame {
 public:
  explicit Frame(Client &client) : _target(Renderer::SCREEN_WIDTH, Renderer::SCREEN_HEIGHT) {
    renderer.pushRenderTarget(_target);
    client.draw();
    _pixels = readScreen();
    renderer.popRenderTarget();
  }

  // 0xRRGGBB.
  Uint32 at(int x, int y) const { return _pixels[y * Renderer::SCREEN_WIDTH + x] & 0xFFFFFF; }

  bool allBlack() const {
    for (Uint32 pixel : _pixels)
      if ((pixel & 0xFFFFFF) != 0) return false;
    return true;
  }

  void save(const std::string &name) const { saveScreenshot(name, _pixels); }

 private:
  Texture _target;
  std::vector<Uint32> _pixels;
};

Uint32 surfacePixel(const Texture &texture, int x, int y) {
  const Surface &surface = texture.surface();
  Uint8 r, g, b;
  SDL_GetRGB(surface.getPixel(x, y), surface.raw()->format, &r, &g, &b);
  return (Uint32(r) << 16) | (Uint32(g) << 8) | b;
}

class WorldDrawTest : public OneClientFixture {
 protected:
  void SetUp() override {
    OneClientFixture::SetUp();
    W::loggedIn(*_client) = true;
    W::loaded(*_client) = true;
    W::cursor(*_client) = nullptr;  // the cursor would cover the pixels looked at
  }
  void placeAvatar(Point<double> at) {
    W::character(*_client).setLocation(at);
    W::centreCamera(*_client);
  }
};
}  // namespace

TEST_F(WorldDrawTest, TheSampleMapAroundTheAvatar) {
  // Pictures and data resolve against the deployment.
  const char *deploy = std::getenv("MIRVON_DEPLOY_DIR");
  ASSERT_NE(deploy, nullptr);
  ASSERT_EQ(::chdir(deploy), 0);
  CDataLoader(*_client, "Data").load();
  const TerrainMap &map = W::map(*_client);
  ASSERT_FALSE(map.isEmpty());
  const double width = map.width() * 32.0, height = map.height() * 32.0;

  placeAvatar({width / 2, height / 2});
  Frame middle(*_client);
  middle.save("world-middle");
  EXPECT_FALSE(middle.allBlack());

  // The map's top-left corner at the centre of the screen: nothing left of
  // it or above it, ground below and right of it.
  placeAvatar({0, 0});
  Frame corner(*_client);
  corner.save("world-corner");
  EXPECT_EQ(corner.at(100, 100), 0u);
  EXPECT_EQ(corner.at(319, 200), 0u);
  EXPECT_EQ(corner.at(330, 179), 0u);
  EXPECT_NE(corner.at(330, 190), 0u);

  // Far off the map, either way: no ground at all, and no failure.
  for (Point<double> far : {Point<double>(-5000, -5000), Point<double>(width + 5000, height + 5000),
                            Point<double>(width + 5000, -5000)}) {
    placeAvatar(far);
    Frame off(*_client);
    if (far.x < 0) off.save("world-far");
    EXPECT_TRUE(off.allBlack()) << far.x << "," << far.y;
  }
}

TEST_F(WorldDrawTest, OddRowsSitHalfATileLeftAndTilesLandWhereTheyBelong) {
  // Column 0 of every row is one terrain, the rest another, both drawn with
  // hard edges so that each pixel is its picture's own.
  W::map(*_client).load(XmlReader(R"(<size x="6" y="4"/>
      <row y="0" terrain="AGGGGG"/><row y="1" terrain="AGGGGG"/>
      <row y="2" terrain="AGGGGG"/><row y="3" terrain="AGGGGG"/>)",
                                   false));
  // Two pictures whose every pixel differs from its neighbours.
  ::mkdir("Images", 0755);
  ::mkdir("Images/Terrain", 0755);
  for (int kind = 0; kind < 2; ++kind) {
    std::vector<std::uint8_t> rgba;
    for (int y = 0; y < 32; ++y)
      for (int x = 0; x < 32; ++x)
        rgba.insert(rgba.end(), {std::uint8_t(8 * x), std::uint8_t(8 * y), std::uint8_t(kind ? 200 : 40), 255});
    ASSERT_FALSE(writeImage(kind ? "Images/Terrain/b.png" : "Images/Terrain/a.png",
                            SDL_PIXELFORMAT_RGBA32, 32, 32, rgba.data())
                     .empty());
  }
  auto &terrain = W::gameData(*_client).terrainTypes;
  terrain.emplace('A', ClientTerrain("a", 1, 0));
  terrain.emplace('G', ClientTerrain("b", 1, 0));
  for (auto &entry : terrain) {
    entry.second.hardEdge(true);
    ASSERT_NE(entry.second.currentImage(), nullptr);
    ASSERT_TRUE(entry.second.currentImage()->surface());
  }
  const Texture &water = *terrain.at('A').currentImage();
  const Texture &grass = *terrain.at('G').currentImage();
  ASSERT_NE(surfacePixel(water, 20, 20), surfacePixel(grass, 4, 20));

  placeAvatar({100, 50});  // offset (220, 130)
  Frame frame(*_client);
  frame.save("world-rows");
  const int ox = 220, oy = 130;

  // Row 0 (even): column 0 at x 220..252, column 1 from 252.
  // Row 1 (odd): column 0 at 204..236, column 1 from 236.
  for (int i = 0; i < 32; i += 3)
    for (int j = 0; j < 32; j += 5) {
      EXPECT_EQ(frame.at(ox + i, oy + j), surfacePixel(water, i, j)) << i << "," << j;
      EXPECT_EQ(frame.at(ox + 32 + i, oy + j), surfacePixel(grass, i, j)) << i << "," << j;
      EXPECT_EQ(frame.at(ox - 16 + i, oy + 32 + j), surfacePixel(water, i, j)) << i << "," << j;
      EXPECT_EQ(frame.at(ox + 16 + i, oy + 32 + j), surfacePixel(grass, i, j)) << i << "," << j;
    }
  // Left of the map's edge nothing is drawn on even rows.
  EXPECT_EQ(frame.at(ox - 1, oy + 10), 0u);
}

namespace {
// A 32x32 picture of one colour in Images/Terrain/ of the working folder.
void writeTerrainPicture(const std::string &name, Uint8 r, Uint8 g, Uint8 b) {
  ::mkdir("Images", 0755);
  ::mkdir("Images/Terrain", 0755);
  std::vector<std::uint8_t> rgba;
  for (int i = 0; i < 32 * 32; ++i) rgba.insert(rgba.end(), {r, g, b, 255});
  ASSERT_FALSE(
      writeImage("Images/Terrain/" + name + ".png", SDL_PIXELFORMAT_RGBA32, 32, 32, rgba.data()).empty());
}

Uint32 rgb(const Color &c) { return (Uint32(c.r) << 16) | (Uint32(c.g) << 8) | c.b; }
int red(Uint32 pixel) { return pixel >> 16 & 0xFF; }
int green(Uint32 pixel) { return pixel >> 8 & 0xFF; }
int blue(Uint32 pixel) { return pixel & 0xFF; }
}  // namespace

TEST_F(WorldDrawTest, SoftTerrainBlendsIntoItsNeighboursAtTheTileEdge) {
  writeTerrainPicture("red", 200, 0, 0);
  writeTerrainPicture("blue", 0, 0, 200);
  auto &terrain = W::gameData(*_client).terrainTypes;
  terrain.emplace('A', ClientTerrain("red", 1, 0));
  terrain.emplace('B', ClientTerrain("blue", 1, 0));
  W::map(*_client).load(XmlReader(R"(<size x="4" y="3"/>
      <row y="0" terrain="AABB"/><row y="1" terrain="AABB"/><row y="2" terrain="AABB"/>)",
                                   false));
  placeAvatar({120, 80});  // offset (200, 100)
  Frame frame(*_client);
  frame.save("world-soft-edge");

  // Each quarter: its own terrain at 127 plus the two neighbours toward its
  // corner at 63 each, added over black; outside the map counts as itself.
  const auto share = [](int weights) { return 200 * weights / 255; };
  struct Quarter {
    const char *name;
    int x, y;           // a pixel well inside it
    int redWeight, blueWeight;
  } quarters[] = {
      // Tile (1, 0), red; its right neighbour (2, 0) and below-right (2, 1) are blue.
      {"red TL: left and above-left red", 232 + 8, 100 + 8, 127 + 63 + 63, 0},
      {"red BL: left and below-left red", 232 + 8, 100 + 24, 127 + 63 + 63, 0},
      {"red TR: right blue, above-right outside", 232 + 24, 100 + 8, 127 + 63, 63},
      {"red BR: right and below-right blue", 232 + 24, 100 + 24, 127, 63 + 63},
      // Tile (2, 0), blue; its left neighbour (1, 0) is red, below-left (2, 1) blue.
      {"blue TL: left red, above-left outside", 264 + 8, 100 + 8, 63, 127 + 63},
      {"blue BL: left red, below-left blue", 264 + 8, 100 + 24, 63, 127 + 63},
  };
  for (const Quarter &q : quarters) {
    SCOPED_TRACE(q.name);
    const Uint32 pixel = frame.at(q.x, q.y);
    EXPECT_NEAR(red(pixel), share(q.redWeight), 3);
    EXPECT_NEAR(green(pixel), 0, 1);
    EXPECT_NEAR(blue(pixel), share(q.blueWeight), 3);
  }
  // The border is soft: both sides of the edge between the tiles mix.
  EXPECT_GT(blue(frame.at(263, 108)), 0);
  EXPECT_GT(red(frame.at(264, 108)), 0);
}

TEST_F(WorldDrawTest, AMissingTerrainPictureLooksTheSameEveryFrame) {
  auto &terrain = W::gameData(*_client).terrainTypes;
  terrain.emplace('M', ClientTerrain("noSuchPicture", 1, 0));
  terrain.emplace('H', ClientTerrain("noOtherPicture", 1, 0));
  terrain.at('H').hardEdge(true);
  const Texture &placeholder = missingImageTexture();
  ASSERT_TRUE(isMissingImage(*terrain.at('M').currentImage()));
  ASSERT_TRUE(isMissingImage(*terrain.at('H').currentImage()));
  SDL_BlendMode blendBefore;
  SDL_GetTextureBlendMode(placeholder.raw(), &blendBefore);

  W::map(*_client).load(XmlReader(R"(<size x="4" y="3"/>
      <row y="0" terrain="MMHM"/><row y="1" terrain="MMHM"/><row y="2" terrain="MMHM"/>)",
                                   false));
  placeAvatar({120, 80});  // offset (200, 100); tile (0, 0) at (200, 100)
  for (int pass = 0; pass < 2; ++pass) {
    SCOPED_TRACE(pass);
    Frame frame(*_client);
    if (pass == 1) frame.save("world-missing-terrain");
    // Soft and hard tiles alike show the placeholder's own blue.
    EXPECT_EQ(frame.at(200 + 5, 100 + 5), rgb(Color::PLACEHOLDER_FILL));
    EXPECT_EQ(frame.at(232 + 20, 100 + 20), rgb(Color::PLACEHOLDER_FILL));
    EXPECT_EQ(frame.at(264 + 5, 100 + 5), rgb(Color::PLACEHOLDER_FILL));
    // Whatever else shows the placeholder still shows it whole.
    Uint8 alpha = 0;
    SDL_BlendMode blend;
    SDL_GetTextureAlphaMod(placeholder.raw(), &alpha);
    SDL_GetTextureBlendMode(placeholder.raw(), &blend);
    EXPECT_EQ(alpha, 255);
    EXPECT_EQ(blend, blendBefore);
  }
}

TEST_F(WorldDrawTest, AFootprintCoversExactlyItsRoundedRectangle) {
  placeAvatar({320, 180});  // offset (0, 0)
  Texture target(Renderer::SCREEN_WIDTH, Renderer::SCREEN_HEIGHT);
  renderer.pushRenderTarget(target);
  clearTarget(0, 0, 0);
  // Empty, negative, rounded to nothing, not a number or beyond what the
  // driver makes: none of them draws anything, and none targets the screen.
  const double nan = std::nan("");
  for (const Rect<double> &nothing :
       {Rect<double>(50, 50, 0, 10), Rect<double>(50, 50, 10, -3), Rect<double>(50, 50, 0.4, 10),
        Rect<double>(50, 50, nan, 10), Rect<double>(0, 0, 1e300, 1e300)})
    _client->drawFootprint(nothing, Color::FOOTPRINT);
  EXPECT_EQ(SDL_GetRenderTarget(renderer.sdlRenderer()), target.raw());
  _client->drawFootprint({10.4, 20.5, 30.4, 10.6}, Color::FOOTPRINT);  // 30 x 11 at (10, 21)
  const std::vector<Uint32> pixels = readScreen();
  renderer.popRenderTarget();
  saveScreenshot("world-footprint", pixels);

  int covered = 0;
  for (std::size_t i = 0; i < pixels.size(); ++i)
    if ((pixels[i] & 0xFFFFFF) != 0) ++covered;
  EXPECT_EQ(covered, 30 * 11);
  const auto at = [&](int x, int y) { return pixels[y * Renderer::SCREEN_WIDTH + x] & 0xFFFFFF; };
  for (const auto &[x, y] : {std::pair{10, 21}, std::pair{39, 31}}) {
    SCOPED_TRACE(std::to_string(x) + "," + std::to_string(y));
    // The colour at alpha 175 over black.
    EXPECT_NEAR(red(at(x, y)), Color::FOOTPRINT.r * 175 / 255, 2);
    EXPECT_NEAR(green(at(x, y)), Color::FOOTPRINT.g * 175 / 255, 2);
    EXPECT_EQ(blue(at(x, y)), 0);
  }
  EXPECT_EQ(at(9, 21), 0u);
  EXPECT_EQ(at(40, 21), 0u);
  EXPECT_EQ(at(10, 32), 0u);
}

TEST_F(WorldDrawTest, TheTooltipStaysOnScreenBesideTheMouse) {
  openTooltipFont();
  Tooltip &tip = W::terrainTooltip(*_client);
  tip.addLine("Sand");
  tip.addLine("Walkable ground");
  const int w = tip.texture().width(), h = tip.texture().height();
  ASSERT_GT(w, 20);
  ASSERT_GT(h, 20);
  const int W_ = Renderer::SCREEN_WIDTH, H = Renderer::SCREEN_HEIGHT;

  struct Case {
    const char *name;
    Point<int> mouse;
    Point<int> corner;  // expected top-left of the box
  } cases[] = {
      {"right of and level with the mouse", {100, 100}, {110, 100}},
      {"last place on the right", {W_ - w - 13, 100}, {W_ - w - 3, 100}},
      {"flipped to the left", {W_ - w - 12, 100}, {W_ - 2 * w - 22, 100}},
      {"touching the bottom margin stays", {100, H - h - 3}, {110, H - h - 3}},
      {"lifted 2 pixels above the bottom", {100, H - h - 1}, {110, H - h - 2}},
      {"corner: flipped and lifted", {630, 355}, {630 - w - 10, H - h - 2}},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    W::mouse(*_client) = c.mouse;
    Frame frame(*_client);
    if (c.mouse.x == 630) frame.save("world-tooltip-corner");
    const int x = c.corner.x, y = c.corner.y;
    const Uint32 border = rgb(Color::TOOLTIP_BORDER);
    EXPECT_EQ(frame.at(x, y), border);
    EXPECT_EQ(frame.at(x + w - 1, y + h - 1), border);
    EXPECT_EQ(frame.at(x - 1, y), 0u);
    EXPECT_EQ(frame.at(x, y - 1), 0u);
    if (x + w < W_) {
      EXPECT_EQ(frame.at(x + w, y), 0u);
    }
    if (y + h < H) {
      EXPECT_EQ(frame.at(x, y + h), 0u);
    }
  }
}
