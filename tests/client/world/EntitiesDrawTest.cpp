// The living world drawn: the sample world's opening as the stand-in sends
// it, with a war, a city and its king; avatars composed from their class
// pictures; the target ring under and over the sprites.
#include <SDL.h>
#include <unistd.h>

#include <cstdlib>

#include "client/Screenshot.h"
#include "client/core/MessageCases.h"
#include "client/data/CDataLoader.h"
#include "client/media/MediaTestSupport.h"
#include "client/media/Renderer.h"
#include "client/media/TooltipFont.h"
#include "client/world/Avatar.h"
#include "client/world/ClientObject.h"
#include "client/world/SampleWorld.h"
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
  Color at(int x, int y) const {
    const Uint32 p = _pixels[y * Renderer::SCREEN_WIDTH + x];
    return Color((p >> 16) & 0xFF, (p >> 8) & 0xFF, p & 0xFF);
  }
  // Pixels of the rectangle in that colour.
  int count(const Rect<int> &r, const Color &color) const {
    int n = 0;
    for (int y = r.y; y < r.y + r.h; ++y)
      for (int x = r.x; x < r.x + r.w; ++x)
        if (at(x, y) == color) ++n;
    return n;
  }
  void save(const std::string &name) const { saveScreenshot(name, _pixels); }

 private:
  Texture _target;
  std::vector<Uint32> _pixels;
};

Point<int> onScreen(const Sprite &sprite, const Point<int> &offset) {
  const Point<int> at(sprite.location());
  return {at.x + offset.x, at.y + offset.y};
}

Color surfaceColor(const Texture &texture, int x, int y, Uint8 *alpha) {
  const Surface &surface = texture.surface();
  Uint8 r, g, b;
  SDL_GetRGBA(surface.getPixel(x, y), surface.raw()->format, &r, &g, &b, alpha);
  return Color(r, g, b);
}

class EntitiesDrawTest : public OneClientFixture {
 protected:
  void SetUp() override {
    OneClientFixture::SetUp();
    openTooltipFont();
    const char *deploy = std::getenv("MIRVON_DEPLOY_DIR");
    ASSERT_NE(deploy, nullptr);
    ASSERT_EQ(::chdir(deploy), 0);
    // The program-wide pictures and the game font from the deployment, for
    // this and later tests of the process.
    ClientTestAccess::loadImages();
    if (!Client::_defaultFont) Client::setDefaultFont(TTF_OpenFont("AdvoCut.ttf", 10));
    ASSERT_NE(Client::_defaultFont, nullptr);
    CDataLoader(*_client, "Data").load();
    W::username(*_client) = "hero";
    W::character(*_client).setName("hero");
    W::loggedIn(*_client) = true;
    W::cursor(*_client) = nullptr;  // it would cover the pixels looked at
  }
  Client &c() { return *_client; }
};
}  // namespace

TEST_F(EntitiesDrawTest, TheSampleWorldWithPlatesBarsRingAndTooltip) {
  _client->handleMessages(sampleWorldBytes("hero"));
  W::loaded(c()) = true;
  _client->handleMessages(wire("<117|hero|Warrior|3>"));
  // The nine things around and the item holders: chest, stalls, corpse,
  // site and two dropped items.
  ASSERT_EQ(W::objects(c()).size(), 16u);
  // Aldric is king of Rome, Brenna a citizen; the player is at war with Rome.
  Avatar *aldric = W::otherUsers(c()).at("Aldric");
  Avatar *brenna = W::otherUsers(c()).at("Brenna");
  W::userCities(c())["Aldric"] = "Rome";
  W::userCities(c())["Brenna"] = "Rome";
  aldric->setCity("Rome");
  aldric->setKing(true);
  brenna->setCity("Rome");
  W::warsAgainstCities(c()).add("Rome");
  ClientObject *wolf = W::objects(c()).at(Serial(510));
  _client->setTarget(wolf, true);
  ClientObject *chest = W::objects(c()).at(Serial(502));
  W::mouseOverEntity(c()) = chest;
  W::centreCamera(c());
  const Point<int> offset = W::intOffset(c());
  _client->updateEntities(0);  // every sprite in its draw-order place
  W::mouse(c()) = {onScreen(*chest, offset).x - 130, onScreen(*chest, offset).y + 40};

  Frame frame(c());
  frame.save("entities");

  // The ring: the aggressive picture centred on the wolf's feet; its lower
  // half shows below the standing wolf.
  const Point<int> wolfAt = onScreen(*wolf, offset);
  const Rect<int> ringBelowWolf{wolfAt.x - 15, wolfAt.y + 5, 30, 5};
  EXPECT_GT(frame.count(ringBelowWolf, Color(0xF0, 0x30, 0x30)), 0);
  // The wolf's bar: 13 wide for 60 health, 8 filled for 35, in its name
  // colour, the rest dark.
  const int barX = wolfAt.x - 6, barY = wolfAt.y - wolf->drawHeight() - 6;
  EXPECT_EQ(frame.count({barX, barY, 8, 2}, Color::NAME_HOSTILE), 16);
  EXPECT_EQ(frame.count({barX + 8, barY, 5, 2}, Color::OUTLINE), 10);
  // Aldric is attackable: a full bar in the hostile colour.
  const Point<int> aldricAt = onScreen(*aldric, offset);
  EXPECT_GT(frame.count({aldricAt.x - 8, aldricAt.y - aldric->drawHeight() - 6, 16, 2},
                        Color::NAME_HOSTILE),
            0);
}

TEST_F(EntitiesDrawTest, AvatarIsItsClassPictureWithTheBottomCutOff) {
  W::character(c()).setLocation({960, 640});
  W::loaded(c()) = true;
  W::centreCamera(c());
  Avatar &hero = W::character(c());
  _client->updateEntities(0);
  const Texture &picture = W::gameData(c()).findClass("Warrior")->_image.image();
  ASSERT_TRUE(picture.surface());
  const int left = 320 - 19, top = 180 - 49;
  auto compare = [&](const Frame &frame, int firstRow, int lastRow, bool shown) {
    int opaque = 0, matching = 0;
    for (int y = firstRow; y <= lastRow; ++y)
      for (int x = 0; x < 40; ++x) {
        Uint8 alpha = 0;
        const Color wanted = surfaceColor(picture, x, y, &alpha);
        if (alpha != 255 || wanted == Color::BLACK || wanted == Color::MAGENTA) continue;  // the key is see-through
        ++opaque;
        if (frame.at(left + x, top + y) == wanted) ++matching;
      }
    EXPECT_GT(opaque, 0);
    EXPECT_EQ(matching, shown ? opaque : 0);
  };
  Frame empty(c());  // no class yet: nothing drawn
  compare(empty, 0, 59, false);

  _client->handleMessages(wire("<117|hero|Warrior|3>"));
  ASSERT_NE(hero.classInfo(), nullptr);
  Frame whole(c());
  whole.save("entities-avatar");
  compare(whole, 0, 59, true);

  hero.setCutOffBottom(12);
  Frame cut(c());
  compare(cut, 0, 47, true);
  compare(cut, 48, 59, false);
}

TEST_F(EntitiesDrawTest, TheRingLiesUnderAFlatTargetAndOverFlatSprites) {
  W::character(c()).setLocation({960, 640});
  W::loaded(c()) = true;
  W::centreCamera(c());
  // A flat rug of one colour, larger than the ring.
  std::vector<std::uint8_t> rgba;
  for (int i = 0; i < 40 * 30; ++i) rgba.insert(rgba.end(), {0, 200, 0, 255});
  const std::string picture = _folder.path() + "/rug";
  ASSERT_FALSE(writeImage(picture + ".png", SDL_PIXELFORMAT_RGBA32, 40, 30, rgba.data()).empty());
  auto rug = std::make_unique<ClientObjectType>("rug");
  rug->_isFlat = true;
  rug->_maxHealth = 1;
  rug->setImage(picture);
  rug->_drawRect.x = -20;
  rug->_drawRect.y = -15;
  W::gameData(c()).addObjectType(std::move(rug));
  _client->handleMessages(wire("<102|601|1000|700|rug><94|ann|1000|700>"));
  ClientObject *flat = W::objects(c()).at(Serial(601));
  _client->updateEntities(0);
  const Point<int> at = onScreen(*flat, W::intOffset(c()));
  const Rect<int> ring{at.x - 15, at.y - 10, 30, 20};
  const Color passive(0xF0, 0xE0, 0x40);

  // The rug is the target: its ring lies under it, out of sight.
  _client->setTarget(flat, false);
  Frame under(c());
  under.save("entities-flat-target");
  EXPECT_EQ(under.count(ring, passive), 0);
  EXPECT_EQ(under.count(ring, Color(0, 200, 0)), 30 * 20);

  // A standing target on the rug (a player not yet drawn, without a class):
  // its ring lies over the flat rug.
  _client->setTarget(W::otherUsers(c()).at("ann"), false);
  Frame over(c());
  EXPECT_GT(over.count(ring, passive), 20);
}
