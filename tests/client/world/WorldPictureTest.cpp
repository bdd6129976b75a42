// The world frame against pictures of it kept in the source tree: drawing
// may be reorganised for speed, the picture may not change.
#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "client/Screenshot.h"
#include "client/core/ClientConfig.h"
#include "client/core/ClientTestAccess.h"
#include "client/hud/Options.h"
#include "client/media/Renderer.h"
#include "client/world/WorldScene.h"
#include "client/world/WorldTestAccess.h"
#include "client/ui/Element.h"

namespace {
using W = WorldTestAccess;
constexpr int SCREEN_W = Renderer::SCREEN_WIDTH;
constexpr int SCREEN_H = Renderer::SCREEN_HEIGHT;

// The frame the client draws, as 0xRRGGBB.
std::vector<Uint32> drawFrame(Client &client) {
  Texture target(SCREEN_W, SCREEN_H);
  renderer.pushRenderTarget(target);
  client.draw();
  std::vector<Uint32> pixels = readScreen();
  renderer.popRenderTarget();
  for (Uint32 &pixel : pixels) pixel &= 0xFFFFFF;
  return pixels;
}

// A kept picture as 0xRRGGBB; empty when it cannot be read.
std::vector<Uint32> readReference(const std::string &name) {
  const char *source = std::getenv("MIRVON_SOURCE_DIR");
  if (!source) return {};
  const std::string path = std::string(source) + "/tests/client/world/reference/" + name + ".png";
  SDL_Surface *loaded = IMG_Load(path.c_str());
  if (!loaded) return {};
  SDL_Surface *argb = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
  SDL_FreeSurface(loaded);
  if (!argb) return {};
  std::vector<Uint32> pixels;
  if (argb->w == SCREEN_W && argb->h == SCREEN_H)
    for (int y = 0; y < SCREEN_H; ++y) {
      const auto *row = reinterpret_cast<const Uint32 *>(static_cast<const Uint8 *>(argb->pixels) + y * argb->pitch);
      for (int x = 0; x < SCREEN_W; ++x) pixels.push_back(row[x] & 0xFFFFFF);
    }
  SDL_FreeSurface(argb);
  return pixels;
}

// How many pixels differ, and the box around them.
struct Difference {
  int count = 0;
  SDL_Rect box{0, 0, 0, 0};
  int largest = 0;  // the largest difference in one channel
};

Difference compare(const std::vector<Uint32> &a, const std::vector<Uint32> &b) {
  Difference d;
  int x0 = SCREEN_W, y0 = SCREEN_H, x1 = -1, y1 = -1;
  for (int y = 0; y < SCREEN_H; ++y)
    for (int x = 0; x < SCREEN_W; ++x) {
      const Uint32 p = a[y * SCREEN_W + x], q = b[y * SCREEN_W + x];
      if (p == q) continue;
      ++d.count;
      for (int shift : {0, 8, 16})
        d.largest = std::max(d.largest, std::abs(int((p >> shift) & 0xFF) - int((q >> shift) & 0xFF)));
      x0 = std::min(x0, x), y0 = std::min(y0, y), x1 = std::max(x1, x), y1 = std::max(y1, y);
    }
  if (d.count) d.box = {x0, y0, x1 - x0 + 1, y1 - y0 + 1};
  return d;
}

// Where the name plates of the frame are, with their outline: composed once
// and drawn as one copy, a plate's antialiased edges may round differently
// from its ten copies drawn one over another each frame.
std::vector<SDL_Rect> plateBoxes(Client &client) {
  std::vector<SDL_Rect> boxes;
  const Point<int> &offset = W::intOffset(client);
  auto add = [&](const std::string &text, const Sprite &sprite, int top) {
    int w = 0, h = 0;
    TTF_SizeUTF8(Client::_defaultFont, text.c_str(), &w, &h);
    const int centre = int(std::lround(sprite.location().x)) + offset.x;
    boxes.push_back({centre - w / 2 - 1, top - 1, w + 2, h + 2});
  };
  for (const Sprite *sprite : W::drawList(client)) {
    if (!sprite->showsName()) continue;
    const int top = int(std::lround(sprite->location().y)) + offset.y - 16 - sprite->drawHeight();
    const auto *user = dynamic_cast<const Avatar *>(sprite);
    if (user && !user->city().empty()) {
      add(std::string(user->isKing() ? "King " : "") + "of " + user->city(), *sprite, top);
      add(user->name(), *sprite, top - 11);
    } else {
      add(sprite->name() + sprite->nameSuffix(), *sprite, top);
    }
  }
  return boxes;
}

class WorldPictureTest : public OneClientFixture {
 protected:
  void SetUp() override {
    OneClientFixture::SetUp();
    const char *deploy = std::getenv("MIRVON_DEPLOY_DIR");
    ASSERT_NE(deploy, nullptr);
    ASSERT_EQ(::chdir(deploy), 0);
    // The program-wide pictures and font as the deployment has them,
    // whichever folder the first client of this process was made in.
    ClientTestAccess::loadImages();
    // The kept pictures' plates are in this font; it replaces the game font.
    Client::setDefaultFont(TTF_OpenFont("AdvoCut.ttf", 10));
    ASSERT_NE(Client::_defaultFont, nullptr);
  }

  // The game font back for the interface of the tests that follow.
  void TearDown() override {
    const std::string deploy = std::getenv("MIRVON_DEPLOY_DIR");
    ClientConfig config;
    config.load(deploy + "/" + ClientConfig::FILE_NAME);
    config.gameFontFile = deploy + "/" + config.gameFontFile;
    Client::initToolkit(config);
    OneClientFixture::TearDown();
  }

  // The frame must be the kept picture, pixel for pixel, except by at most
  // PLATE_ROUNDING inside `plates`; saved for a look either way (and to make
  // the picture anew after an intended change).
  static constexpr int PLATE_ROUNDING = 2;
  void expectPicture(const std::vector<Uint32> &frame, const std::string &name,
                     const std::vector<SDL_Rect> &plates = {}) {
    std::vector<Uint32> opaque(frame);
    for (Uint32 &pixel : opaque) pixel |= 0xFF000000;
    saveScreenshot(name, opaque);
    const std::vector<Uint32> reference = readReference(name);
    ASSERT_EQ(reference.size(), frame.size()) << "no kept picture " << name;
    const Difference d = compare(frame, reference);
    if (d.count > 0) {  // the kept picture, dimmed, with the differing pixels in magenta
      std::vector<Uint32> marked(reference.size());
      for (std::size_t i = 0; i < marked.size(); ++i)
        marked[i] = frame[i] != reference[i] ? 0xFFFF00FF : 0xFF000000 | ((reference[i] >> 2) & 0x3F3F3F);
      saveScreenshot(name + "-difference", marked);
    }
    int outside = 0;
    for (int y = 0; y < SCREEN_H; ++y)
      for (int x = 0; x < SCREEN_W; ++x) {
        const std::size_t i = std::size_t(y) * SCREEN_W + x;
        if (frame[i] == reference[i]) continue;
        const SDL_Point p{x, y};
        bool inPlate = false;
        for (const SDL_Rect &plate : plates) inPlate = inPlate || SDL_PointInRect(&p, &plate);
        if (!inPlate) ++outside;
      }
    EXPECT_EQ(outside, 0) << name << ": pixels differ within (" << d.box.x << ", " << d.box.y << ", "
                          << d.box.w << ", " << d.box.h << "), " << d.count << " pixels, by up to "
                          << d.largest;
    EXPECT_LE(d.largest, PLATE_ROUNDING) << name;
  }
};
}  // namespace

TEST_F(WorldPictureTest, ABusyFrameIsTheKeptPicture) {
  WorldScene::build(*_client, 300);
  const std::vector<Uint32> first = drawFrame(*_client);
  expectPicture(first, "world-busy", plateBoxes(*_client));
  // Drawn again from whatever the first frame kept: the same picture.
  EXPECT_EQ(compare(drawFrame(*_client), first).count, 0);
}

TEST_F(WorldPictureTest, TheMapsEdgesAndAnAnimatedPondAreTheKeptPicture) {
  WorldScene::build(*_client, 0);
  // The map's left and bottom edges and the pond by them.
  W::character(*_client).setLocation({200, 1150});
  W::centreCamera(*_client);
  // The water one frame on, so that its picture is not the first one.
  for (auto &terrain : W::gameData(*_client).terrainTypes) terrain.second.advance(250);
  expectPicture(drawFrame(*_client), "world-edge");
}

TEST_F(WorldPictureTest, ANamePlateFollowsItsNameAndColour) {
  WorldScene::build(*_client, 60);
  ClientObject *named = nullptr;
  for (auto &entry : W::objects(*_client))
    if (!entry.second->name().empty() && entry.second->name().rfind("Store", 0) == 0) named = entry.second;
  ASSERT_NE(named, nullptr);
  const std::vector<Uint32> before = drawFrame(*_client);

  named->setCustomName("Cellar");
  const Difference renamed = compare(drawFrame(*_client), before);
  EXPECT_GT(renamed.count, 0);
  named->setCustomName("Store " + std::to_string(named->serial().value() - 1000));
  EXPECT_EQ(compare(drawFrame(*_client), before).count, 0);

  // No longer the player's: the same name in another colour.
  named->setOwner(ClientObject::Owner::NONE, "");
  Options::showCustomNames = true;
  const Difference recoloured = compare(drawFrame(*_client), before);
  Options::showCustomNames = false;
  EXPECT_GT(recoloured.count, 0);
}
