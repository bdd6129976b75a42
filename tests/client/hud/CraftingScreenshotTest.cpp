// The crafting window as the player sees it, with checks of what matters.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "CraftingTestAccess.h"
#include "HudFixture.h"
#include "client/Screenshot.h"
#include "client/data/CDataLoader.h"
#include "client/media/Renderer.h"
#include "client/ui/ChoiceList.h"
#include "client/ui/Label.h"
#include "client/ui/UiTestSupport.h"
#include "client/ui/Window.h"
#include "client/world/WorldTestAccess.h"

namespace {
namespace fs = std::filesystem;
using C = CraftingTestAccess;
using W = WorldTestAccess;

// Counts the region's pixels whose red, green and blue each lie within the tolerance of the
// colour, both ends included. The region isn't clipped, so it has to lie inside the frame.
int countNear(const std::vector<Uint32> &pixels, const Rect<int> &region, const Color &color, int tolerance) {
  int count = 0;
  for (int y = region.y; y < region.y + region.h; ++y)
    for (int x = region.x; x < region.x + region.w; ++x) {
      // Pixels are stored row by row with the screen's width as the stride, so the frame must come
      // from a target of exactly that size.
      const Uint32 p = pixels[y * Renderer::SCREEN_WIDTH + x];
      const int r = (p >> 16) & 0xFF, g = (p >> 8) & 0xFF, b = p & 0xFF;
      if (std::abs(r - color.r) <= tolerance && std::abs(g - color.g) <= tolerance &&
          std::abs(b - color.b) <= tolerance)
        ++count;
    }
  return count;
}

// With two wood and one stone carried, the plank's materials are met and the rope's nine wood are
// not. The stall waits for an unlock and needs a plank, which isn't carried either.
const char *const DATA = R"(<r>
    <tag id="saw" name="Saw"/><tag id="hammer" name="Hammer"/>
    <item id="wood" name="Wood"/><item id="stone" name="Stone"/><item id="plank" name="Plank"/>
    <item id="stall" name="Market Stall"/><item id="rope" name="Rope"/>
    <recipe id="plank" quantity="3"><material id="wood" quantity="2"/><material id="stone"/>
      <tool class="saw"/><tool class="hammer"/></recipe>
    <recipe id="rope"><material id="wood" quantity="9"/></recipe>
    <recipe id="stall"><material id="plank"/><unlockedBy recipe="plank" chance="1"/></recipe>
    </r>)";

class CraftingScreenshotTest : public HudFixture {
 protected:
  void SetUp() override {
    HudFixture::SetUp();
    // The base fixture's client goes before the images are loaded again, and a new one is made
    // afterwards, so the client under test starts with the linked images.
    _client.reset();
    const fs::path deploy = std::getenv("MIRVON_DEPLOY_DIR");
    fs::create_directory_symlink(deploy / "Images", fs::path(_folder.path()) / "Images");
    ClientTestAccess::loadImages();
    _client = std::make_unique<Client>();
  }
  void TearDown() override {
    _client.reset();
    HudFixture::TearDown();
    ClientTestAccess::loadImages();
  }
};
}  // namespace

TEST_F(CraftingScreenshotTest, ReadyNowWithARecipeOfTwoMaterialsAndTwoTools) {
  fs::create_directories("d");
  std::ofstream("d/a.xml") << DATA;
  CDataLoader(client(), "d").load();
  client().onDataLoaded();
  W::loggedIn(client()) = W::loaded(client()) = true;
  W::cursor(client()) = nullptr;
  auto &inventory = C::inventory(client());
  inventory[0].first.item = client().findItem("wood");
  inventory[0].first.health = 1;
  inventory[0].second = 2;
  inventory[3].first.item = client().findItem("stone");
  inventory[3].first.health = 1;
  inventory[3].second = 1;
  // Only the saw is in reach, so the plank's hammer stays missing and one picture shows both tool
  // colours.
  C::nearbyTools(client()).setTags({"saw"});

  Window &window = *C::craftingWindow(client());
  window.show();
  // One target serves two frames: the first is drawn for its side effect and never read, the
  // second is the picture.
  Texture target(Renderer::SCREEN_WIDTH, Renderer::SCREEN_HEIGHT);
  renderer.pushRenderTarget(target);
  client().draw();  // builds the window
  renderer.popRenderTarget();
  client().chooseCraftingFilter(&C::filter(client(), 1));
  client().populateRecipeList();
  ASSERT_EQ(C::recipeList(client())->content()->children().size(), 1u);  // not the rope
  // The details are filled from the list's selected id, so the selection comes first. The list is
  // then filled again with that selection in place.
  C::recipeList(client())->setSelectedId("plank");
  client().refreshRecipeDetails();
  client().populateRecipeList();

  renderer.pushRenderTarget(target);
  client().draw();
  // The pixels are read while the target is still pushed; after the pop they would come from
  // another target.
  const std::vector<Uint32> pixels = readScreen();
  renderer.popRenderTarget();
  saveScreenshot("crafting", pixels);

  EXPECT_EQ(window.title(), "Crafting");
  // The details pane: the tool in reach in its colour, the other missing.
  const Rect<int> details{window.x() + 325, window.y(), 150, window.height()};
  EXPECT_GT(countNear(pixels, details, Color::TOOL_PRESENT, 10), 4);
  EXPECT_GT(countNear(pixels, details, Color::TOOL_MISSING, 10), 10);
  // The recipe row lit by the selection, in the recipe pane.
  EXPECT_GT(litBox(pixels, {window.x() + 159, window.y() + 20, 160, 40}).w, 20);
}
