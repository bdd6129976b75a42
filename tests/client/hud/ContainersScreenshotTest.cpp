// A picture of the item grids for a person to look at: the inventory with
// quantities, damaged and broken items and quality backdrops, the gear
// window, a chest's grid mid-drag and a loot list; with checks of what
// matters in it.
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "HudFixture.h"
#include "client/Screenshot.h"
#include "client/data/CDataLoader.h"
#include "client/media/Renderer.h"
#include "client/ui/ContainerGrid.h"
#include "client/ui/GridTestAccess.h"
#include "client/ui/OutlinedLabel.h"
#include "client/ui/TakeContainer.h"
#include "client/ui/UiTestSupport.h"
#include "client/ui/Window.h"
#include "client/world/WorldTestAccess.h"

namespace {
namespace fs = std::filesystem;
using W = WorldTestAccess;
using G = GridTestAccess;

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

class ContainersScreenshotTest : public HudFixture {
 protected:
  void SetUp() override {
    HudFixture::SetUp();
    _client.reset();
    const fs::path deploy = std::getenv("MIRVON_DEPLOY_DIR");
    for (const char *entry : {"Images", "Data"})
      fs::create_directory_symlink(deploy / entry, fs::path(_folder.path()) / entry);
    ClientTestAccess::loadImages();
    _client = std::make_unique<Client>();
  }
  void TearDown() override {
    _client.reset();
    HudFixture::TearDown();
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
  ItemSlot slot(const std::string &id, std::uint32_t quantity = 1, int healthPercent = 100) {
    ClientItem::Instance instance;
    instance.item = client().findItem(id);
    EXPECT_NE(instance.item, nullptr) << id;
    if (instance.item)
      instance.health = static_cast<std::uint32_t>(instance.item->_maxHealth * healthPercent / 100);
    return ItemSlot(instance, quantity);
  }
  // A cell's top-left corner on the screen.
  static Point<int> cellCorner(const ContainerGrid &grid, unsigned index, unsigned columns) {
    Point<int> at{grid.x() + 18 * static_cast<int>(index % columns), grid.y() + 18 * static_cast<int>(index / columns) + 1};
    for (const Element *up = grid.parent(); up; up = up->parent()) at = {at.x + up->x(), at.y + up->y()};
    return at;
  }
};
}  // namespace

TEST_F(ContainersScreenshotTest, InventoryGearAChestMidDragAndALootList) {
  CDataLoader(client(), "Data").load();
  ASSERT_FALSE(W::map(client()).isEmpty());
  W::loggedIn(client()) = W::loaded(client()) = true;
  W::cursor(client()) = nullptr;
  Avatar &me = W::character(client());
  me.setLocation({W::map(client()).width() * 16.0, W::map(client()).height() * 16.0});
  W::centreCamera(client());

  auto &inventory = G::inventory(client());
  inventory[0] = slot("wood", 12);
  inventory[1] = slot("stone", 3);
  inventory[2] = slot("axe", 1, 20);     // damaged
  inventory[3] = slot("pickaxe", 1, 0);  // broken
  inventory[4] = slot("saw");            // uncommon
  inventory[5] = slot("silverRing");     // rare
  inventory[5].first.suffix = "owl";
  inventory[6] = slot("pauldrons");  // epic
  inventory[7] = slot("sword");      // legendary
  inventory[8] = slot("chest");
  inventory[9] = slot("arrow", 40);
  inventory[10] = slot("bowScroll");
  for (const char *id : {"leatherCap", "tunic", "boots", "bow", "buckler"})
    me.setGear(client().findItem(id)->_gearSlot, client().findItem(id));

  Window *inventoryWindow = G::inventoryWindow(client());
  client().showWindow(inventoryWindow);
  client().showWindow(G::gearWindow(client()));

  // A chest's grid, as an object window shows it, and a corpse's loot list.
  std::vector<ItemSlot> chest(8);
  chest[0] = slot("plank", 5);
  chest[1] = slot("rope");
  chest[2] = slot("hammer");
  chest[5] = slot("gloves");
  Window *chestWindow = Window::create({300, 170, 74, 38}, "Chest");
  auto *chestGrid = new ContainerGrid(client(), 2, 4, chest, Serial(601), 0, 0);
  chestWindow->addChild(chestGrid);
  client().addWindow(chestWindow);
  client().showWindow(chestWindow);

  std::vector<ItemSlot> corpse(4);
  corpse[0] = slot("pelt", 2);
  corpse[1] = slot("meat", 3);
  corpse[3] = slot("wolfCub");
  Window *lootWindow = Window::create({180, 215, 110, 76}, "Wolf");
  auto *loot = new TakeContainer(corpse, Serial(700), {0, 0, 110, 76}, client());
  lootWindow->addChild(loot);
  loot->repopulate();
  client().addWindow(lootWindow);
  client().showWindow(lootWindow);

  // The hammer picked up and carried over the world.
  const Point<int> hammer = cellCorner(*chestGrid, 2, 4);
  chestGrid->leftMouseDown({chestGrid->x() + 36 + 9, chestGrid->y() + 10});
  chestGrid->leftMouseUp({chestGrid->x() + 36 + 9, chestGrid->y() + 10});
  ASSERT_FALSE(G::dragged(client()).isNone());
  G::mouse(client()) = {420, 240};
  frame();  // the instructions show from the next frame on
  const std::vector<Uint32> pixels = frame();
  saveScreenshot("containers", pixels);

  auto *grid = static_cast<ContainerGrid *>(inventoryWindow->findChild("inventory"));
  // The damaged axe on yellow, the broken pickaxe on red.
  const Point<int> axe = cellCorner(*grid, 2, 5), pickaxe = cellCorner(*grid, 3, 5);
  EXPECT_GT(countNear(pixels, {axe.x + 1, axe.y + 1, 16, 16}, Color::ITEM_DAMAGED, 10), 20);
  EXPECT_GT(countNear(pixels, {pickaxe.x + 1, pickaxe.y + 1, 16, 16}, Color::ITEM_BROKEN, 10), 20);
  // "12" in the wood's lower right corner, light on a dark outline; no
  // number under a single item.
  const Point<int> wood = cellCorner(*grid, 0, 5), saw = cellCorner(*grid, 4, 5);
  EXPECT_GT(countNear(pixels, {wood.x + 8, wood.y + 9, 9, 9}, Element::FONT_COLOR, 40), 3);
  EXPECT_GT(countNear(pixels, {wood.x + 7, wood.y + 8, 11, 11}, Color::OUTLINE, 10), 3);
  // The uncommon saw's backdrop in its quality colour.
  EXPECT_GT(countNear(pixels, {saw.x + 1, saw.y + 1, 16, 16}, ClientItem::qualityColor(Item::UNCOMMON), 40), 3);
  // The dragged cell is empty; its icon follows the mouse.
  EXPECT_EQ(countNear(pixels, {hammer.x + 2, hammer.y + 2, 14, 14}, Color::BLACK, 0), 14 * 14);
  EXPECT_GT(litBox(pixels, {412, 232, 16, 16}).w, 8);
  EXPECT_EQ(G::instructions(client())->centre()->text(), "Press Delete to scrap this item.");
  EXPECT_GT(countNear(pixels, {200, 100, 240, 14}, Color::INSTRUCTIONS, 10), 20);
  // The gear window at its place, every slot marked as no place for the
  // dragged hammer.
  EXPECT_EQ(G::gearWindow(client())->title(), "Gear and Stats");
  const Rect<int> gearRect = G::gearWindow(client())->rect();
  EXPECT_EQ(gearRect.x, 0);
  EXPECT_EQ(gearRect.y, 37);
  EXPECT_GT(countNear(pixels, {gearRect.x + 104, gearRect.y + 20, 16, 140}, Color(0xE0, 0x30, 0x30), 30), 40);
  // The loot list's rows over the window.
  EXPECT_GT(litBox(pixels, {182, 235, 100, 30}).w, 60);
}
