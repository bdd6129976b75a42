// The sample data's items as a person sees them: tooltips of a bow, a rare
// ring above the player's level, a kit, a recipe scroll, a damaged cap and
// its repair tooltip, an item grid, merchant rows and a recipe; the player
// and a bandit in their gear.
#include <SDL.h>
#include <unistd.h>

#include <cstdlib>

#include "client/Screenshot.h"
#include "client/core/ClientTestAccess.h"
#include "client/core/MessageCases.h"
#include "client/data/CDataLoader.h"
#include "client/data/ClientItem.h"
#include "client/data/GearDisplay.h"
#include "client/data/ItemSlot.h"
#include "client/media/Renderer.h"
#include "client/media/TooltipFont.h"
#include "client/world/ClientObject.h"
#include "client/world/MerchantSlot.h"
#include "client/world/WorldTestAccess.h"

namespace {
using W = WorldTestAccess;

// Loads the deployed sample data into one client. The gear tables gearOffsets and gearDrawOrder
// are globals, so the fixture keeps copies and puts them back for the tests that follow.
class ItemScreenshotTest : public OneClientFixture {
 protected:
  void SetUp() override {
    OneClientFixture::SetUp();
    openTooltipFont();
    const char *deploy = std::getenv("MIRVON_DEPLOY_DIR");
    ASSERT_NE(deploy, nullptr);
    // The image and data paths are relative, so the directory changes before anything loads. A
    // failed ASSERT leaves SetUp at once, and the test body is then skipped.
    ASSERT_EQ(::chdir(deploy), 0);
    ClientTestAccess::loadImages();
    CDataLoader(*_client, "Data").load();
    _client->onDataLoaded();
    // Copied before loadGearDisplay() fills the tables, or TearDown would restore the loaded
    // values.
    savedOffsets = gearOffsets;
    savedOrder = gearDrawOrder;
    loadGearDisplay();
  }
  void TearDown() override {
    gearOffsets = savedOffsets;
    gearDrawOrder = savedOrder;
    setAlt(false);
    OneClientFixture::TearDown();
  }
  static void setAlt(bool held) {
    // SDL hands out a const pointer to its own key array. Writing through it holds right Alt
    // without an event, and the key stays held until it is written again, hence the release in
    // TearDown.
    auto *keys = const_cast<Uint8 *>(SDL_GetKeyboardState(nullptr));
    keys[SDL_SCANCODE_RALT] = held;
  }
  const ClientItem *item(const char *id) {
    const ClientItem *found = _client->findItem(id);
    // EXPECT and not ASSERT, since a fatal assertion needs a function returning void. The id in
    // the message tells which item the data lacks.
    EXPECT_NE(found, nullptr) << id;
    return found;
  }
  std::vector<Point<int>> savedOffsets;
  std::map<uint32_t, int> savedOrder;

  ClientItem::Instance instance(const char *id, uint32_t health, const char *suffix = "") {
    ClientItem::Instance made;
    made.item = item(id);
    made.health = health;
    made.suffix = suffix;
    return made;
  }
};

// Counts pixels whose three channels each lie within the tolerance: at 24, a red of 100 accepts 76
// to 124. The region must lie inside the screen, because the index is not checked.
int countNear(const std::vector<Uint32> &pixels, const Rect<int> &region, const Color &color,
              int tolerance = 24) {
  int count = 0;
  for (int y = region.y; y < region.y + region.h; ++y)
    for (int x = region.x; x < region.x + region.w; ++x) {
      const Uint32 p = pixels[static_cast<std::size_t>(y * Renderer::SCREEN_WIDTH + x)];
      // Red sits in bits 16 to 23, green in 8 to 15, blue in 0 to 7; the top byte is ignored.
      const int r = (p >> 16) & 0xFF, g = (p >> 8) & 0xFF, b = p & 0xFF;
      if (std::abs(r - color.r) <= tolerance && std::abs(g - color.g) <= tolerance &&
          std::abs(b - color.b) <= tolerance)
        ++count;
    }
  return count;
}
}  // namespace

TEST_F(ItemScreenshotTest, TooltipsAndGearOfTheSampleItems) {
  Avatar &me = W::character(*_client);
  me.setName("hero");
  me.setClass("Warrior");
  me.setLevelAndForgetTooltip(11);
  for (const char *id : {"leatherCap", "silverRing", "banditVest", "pauldrons", "gloves", "boots",
                         "bow", "buckler"})
    me.setGear(item(id)->_gearSlot, item(id));
  me.setLocation({548, 340});
  _client->handleMessages(wire("<102|513|604|340|bandit>"));
  ClientObject *bandit = W::objects(*_client).at(Serial(513));
  // With no offset, map positions are screen positions. The gear regions at the end of the test
  // are computed from that.
  W::intOffset(*_client) = {0, 0};
  W::cursor(*_client) = nullptr;

  // The boxes, column by column.
  std::vector<std::vector<std::pair<std::string, Texture>>> columns(4);
  // Takes the finished texture at the time of the call, so the Alt state and player level must be
  // set before a box is added.
  const auto add = [&columns](std::size_t column, const std::string &name, const Tooltip &tip) {
    columns[column].emplace_back(name, tip.texture());
  };
  add(0, "bow", item("bow")->tooltip());
  add(0, "ring", instance("silverRing", 36, "owl").tooltip());
  const ClientItem::Instance cap = instance("leatherCap", 2);
  add(0, "damaged", cap.tooltip());
  // One cap serves both boxes: tooltip() picks the regular or the repair text by the key, so Alt
  // is held for this single call.
  setAlt(true);
  add(3, "repair", cap.tooltip());
  setAlt(false);
  add(1, "kit", item("chest")->tooltip());
  add(1, "recipe", _client->gameData.recipes.find("axe")->tooltip(_client->gameData.tagNames));
  add(2, "scroll", item("bowScroll")->tooltip());
  Tooltip grid;
  grid.addLine("Container: 8 slots");
  // Slots 3, 6 and 7 stay default, which puts empty cells among the filled ones.
  std::vector<ItemSlot> slots(8);
  slots[0] = ItemSlot(instance("wood", 1), 12);
  slots[1] = ItemSlot(instance("sword", 40), 1);
  slots[2] = ItemSlot(instance("arrow", 1), 20);
  slots[4] = ItemSlot(instance("silverRing", 36), 1);
  slots[5] = ItemSlot(instance("pauldrons", 42), 1);
  grid.addItemGrid(slots);
  add(3, "grid", grid);
  Tooltip merchant;
  merchant.addLine("Merchant: 4 slots");
  merchant.addMerchantSlots({MerchantSlot(item("bow"), 1, item("pelt"), 3),
                             MerchantSlot(item("arrow"), 20, item("wood"), 5), MerchantSlot(),
                             MerchantSlot(item("wolfCub"), 1, item("meat"), 10)});
  add(3, "merchant", merchant);

  Texture screen(Renderer::SCREEN_WIDTH, Renderer::SCREEN_HEIGHT);
  // Drawing goes to a texture of screen size, so box positions match indexes into the pixels read
  // back.
  renderer.pushRenderTarget(screen);
  fillRenderTarget(Color(60, 90, 50), SDL_ALPHA_OPAQUE);
  std::map<std::string, Rect<int>> placed;
  int x = 2;
  for (const auto &column : columns) {
    int y = 2, width = 0;
    for (const auto &[name, box] : column) {
      box.draw(x, y);
      // Keyed by name, so two boxes of the same name would leave only the later one checked.
      placed[name] = {x, y, box.width(), box.height()};
      // Boxes stack with a gap of 3: one of height 50 at y 2 puts the next at 55. The widest box
      // sets where the next column starts.
      y += box.height() + 3;
      width = std::max(width, box.width());
    }
    x += width + 3;
  }
  me.draw();
  bandit->draw();
  // Read while the texture is still the target; after the pop the pixels would come from
  // elsewhere.
  const std::vector<Uint32> pixels = readScreen();
  renderer.popRenderTarget();
  saveScreenshot("items", pixels);

  for (const auto &[name, box] : placed) {
    SCOPED_TRACE(name);
    EXPECT_LE(box.x + box.w, Renderer::SCREEN_WIDTH);  // every box fits the picture
    EXPECT_LE(box.y + box.h, Renderer::SCREEN_HEIGHT);
    EXPECT_GT(countNear(pixels, box, Color::TOOLTIP_TEXT, 8), 20);
  }
  // The ring's unmet requirement, the damaged cap's durability and the
  // repair hint.
  EXPECT_GT(countNear(pixels, placed.at("ring"), Color::LEVEL_REQUIREMENT_UNMET, 30), 20);
  EXPECT_GT(countNear(pixels, placed.at("damaged"), Color::ITEM_DAMAGED, 30), 20);
  EXPECT_GT(countNear(pixels, placed.at("repair"), Color::TOOLTIP_HINT, 30), 20);
  // The worn gear: the bandit's sword and the player's pauldrons.
  EXPECT_GT(countNear(pixels, {604 - 19, 340 - 49, 40, 60}, Color(0xF0, 0xC0, 0x40), 12), 10);
  EXPECT_GT(countNear(pixels, {548 - 19, 340 - 49, 40, 60}, Color(0xC0, 0x50, 0x20), 12), 10);
}
