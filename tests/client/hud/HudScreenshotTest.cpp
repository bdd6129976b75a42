// Pictures of the interface for a person to look at, with checks of what
// matters in them.
#include <SDL_ttf.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "HudFixture.h"
#include "client/Screenshot.h"
#include "client/data/CDataLoader.h"
#include "client/data/ClientObjectType.h"
#include "client/media/Renderer.h"
#include "client/ui/List.h"
#include "client/ui/UiTestSupport.h"
#include "client/ui/Window.h"
#include "client/world/ClientObject.h"
#include "client/world/WorldTestAccess.h"

namespace {
namespace fs = std::filesystem;
using W = WorldTestAccess;

// How many pixels of the region are within `tolerance` of the colour.
int countNear(const std::vector<Uint32> &pixels, const Rect<int> &region, const Color &color, int tolerance = 24) {
  int count = 0;
  for (int y = region.y; y < region.y + region.h; ++y)
    for (int x = region.x; x < region.x + region.w; ++x) {
      const Uint32 p = pixels[y * Renderer::SCREEN_WIDTH + x];
      const int r = (p >> 16) & 0xFF, g = (p >> 8) & 0xFF, b = p & 0xFF;
      if (std::abs(r - color.r) <= tolerance && std::abs(g - color.g) <= tolerance &&
          std::abs(b - color.b) <= tolerance)
        ++count;
    }
  return count;
}

// A client made in a working folder that sees the sample deployment's
// pictures, data and help, while its log stays in the folder.
class HudScreenshotTest : public HudFixture {
 protected:
  void SetUp() override {
    HudFixture::SetUp();
    _client.reset();
    const fs::path deploy = std::getenv("MIRVON_DEPLOY_DIR");
    for (const char *entry : {"Images", "Data"}) fs::create_directory_symlink(deploy / entry, fs::path(_folder.path()) / entry);
    ClientTestAccess::loadImages();
    _client = std::make_unique<Client>();
  }
  void TearDown() override {
    _client.reset();
    HudFixture::TearDown();
    // The pictures back as the other tests' folders have them.
    ClientTestAccess::loadImages();
  }

  std::vector<Uint32> frame() {
    Texture target(Renderer::SCREEN_WIDTH, Renderer::SCREEN_HEIGHT);
    renderer.pushRenderTarget(target);
    client().draw();
    std::vector<Uint32> pixels = readScreen();
    renderer.popRenderTarget();
    return pixels;
  }
};
}  // namespace

TEST_F(HudScreenshotTest, TheHudOverTheSampleMap) {
  CDataLoader(client(), "Data").load();
  ASSERT_FALSE(W::map(client()).isEmpty());
  W::loggedIn(client()) = W::loaded(client()) = true;
  W::cursor(client()) = nullptr;
  H::username(client()) = "Tester";
  Avatar &me = W::character(client());
  me.setLocation({W::map(client()).width() * 16.0, W::map(client()).height() * 16.0});
  me.setMaxHealth(100);
  me.setHealth(70);
  me.setMaxEnergy(100);
  me.setEnergy(40);
  me.setLevel(3);
  W::centreCamera(client());

  // A target beside the avatar.
  ASSERT_FALSE(W::gameData(client()).objectTypes.empty());
  const ClientObjectType *type = *W::gameData(client()).objectTypes.begin();
  auto *object = new ClientObject(Serial(1001), type, Point<double>{me.location().x + 60, me.location().y + 10}, client());
  object->setMaxHealth(100);
  object->setHealth(45);
  client().addEntity(object);
  H::target(client()).set(object, object, false);

  ClientTestAccess::debug(client()) << "Welcome to Mirvon." << Log::END_LINE;
  ClientTestAccess::debug(client()) << "You receive 3 Wood." << Log::END_LINE;
  client().showErrorMessage("You are too far away.", Color::FAILURE);
  H::actionLength(client()) = 2000;
  H::actionTimer(client()) = 1000;
  H::actionMessage(client()) = "Gathering";
  H::castBar(client())->show();
  client().addToastFromImage("light", "Level up!");
  client().addToastFromImage("hammer", "You have learned how to construct a new object: Workbench.");
  H::nearbyTools(client()).setTags({"axe", "saw"});
  client().updateToolsBar();

  const std::vector<Uint32> pixels = frame();
  saveScreenshot("hud", pixels);

  // Chat lines in two colours in the chat log; the error on its line.
  const Rect<int> chat{0, 260, 150, 86};
  EXPECT_GT(countNear(pixels, chat, Color::SYSTEM_MESSAGE, 10), 20);
  EXPECT_GT(countNear(pixels, chat, Color::FAILURE, 10), 20);
  EXPECT_GT(countNear(pixels, {150, 310, 340, 14}, Color::FAILURE, 10), 20);
  // The cast bar half full: its colour on the left half only.
  const Rect<int> bar = H::castBar(client())->rect();
  EXPECT_GT(countNear(pixels, {bar.x + 2, bar.y + 2, bar.w / 2 - 4, bar.h - 4}, Color::FONT, 10), 50);
  EXPECT_EQ(countNear(pixels, {bar.x + bar.w / 2 + 8, bar.y + 2, 10, 2}, Color::FONT, 10), 0);
  // Both panels and two toasts, on their backgrounds.
  EXPECT_GT(countNear(pixels, {4, 4, 100, 30}, Element::BACKGROUND_COLOR, 4), 300);
  EXPECT_GT(countNear(pixels, {116, 4, 150, 30}, Element::BACKGROUND_COLOR, 4), 300);
  EXPECT_GT(countNear(pixels, {222, 2, 196, 33}, Element::BACKGROUND_COLOR, 4), 300);
  EXPECT_GT(countNear(pixels, {222, 42, 196, 33}, Element::BACKGROUND_COLOR, 4), 300);
  EXPECT_EQ(H::toastList(client())->content()->children().size(), 2u);
  // Each toast's icon at its margin.
  for (int top : {0, 40})
    EXPECT_LT(countNear(pixels, {230, top + 10, 16, 16}, Element::BACKGROUND_COLOR, 2), 200) << top;
  // Two tool icons, centred above the bottom.
  EXPECT_EQ(H::toolsBar(client())->rect(), Rect<int>(304, 324, 32, 20));
  EXPECT_GT(litBox(pixels, {300, 324, 40, 16}).w, 28);
}

TEST_F(HudScreenshotTest, TheOptionsWindow) {
  Window *options = H::optionsWindow(client());
  client().showWindow(options);
  const std::vector<Uint32> pixels = drawOnScreen(*options);
  saveScreenshot("options", pixels);
  const Rect<int> box = options->rect();
  const Rect<int> lit = litBox(pixels, {0, 0, 640, 360});
  EXPECT_EQ(lit.x, box.x);
  EXPECT_EQ(lit.y, box.y);
  EXPECT_NEAR(lit.w, box.w, 1);  // the bevel's dark edge may be black
  EXPECT_NEAR(lit.h, box.h, 1);
  EXPECT_GT(countNear(pixels, {box.x + 1, box.y + 12, 100, 14}, Color::HEADING, 10), 5);
}

TEST_F(HudScreenshotTest, TheHelpWindowWithASampleTopic) {
  ASSERT_FALSE(client().helpWindow()->topics().empty());
  client().helpWindow()->showTopic("Getting started");
  Window *help = client().helpWindow()->window();
  const std::vector<Uint32> pixels = drawOnScreen(*help);
  saveScreenshot("help", pixels);
  const Rect<int> box = help->rect();
  const Rect<int> lit = litBox(pixels, {0, 0, 640, 360});
  EXPECT_EQ(lit.x, box.x);
  EXPECT_EQ(lit.y, box.y);
  EXPECT_NEAR(lit.w, box.w, 1);
  EXPECT_NEAR(lit.h, box.h, 1);
  // The title and the heading in the heading colour, in the text column.
  EXPECT_GT(countNear(pixels, {box.x + 108, box.y + 12, 290, 40}, Color::HEADING, 10), 30);
  EXPECT_GT(countNear(pixels, {box.x + 108, box.y + 50, 290, 60}, Color::FONT, 10), 30);
}
