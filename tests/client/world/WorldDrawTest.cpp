#include <SDL.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "XmlReader.h"
#include "client/Screenshot.h"
#include "client/data/CDataLoader.h"
#include "client/media/MediaTestSupport.h"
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
