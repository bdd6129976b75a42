// The inventory window and the gear window's statistics column, and the
// item selector's find window.
#include <algorithm>
#include <string>

#include "CompositeStat.h"
#include "client/core/ClientTestAccess.h"
#include "client/ui/Button.h"
#include "client/ui/ContainerGrid.h"
#include "client/ui/GridTestAccess.h"
#include "client/ui/ItemSelector.h"
#include "client/ui/Label.h"
#include "client/ui/Line.h"
#include "client/ui/List.h"
#include "client/ui/Picture.h"
#include "client/ui/TextBox.h"
#include "client/ui/UiTestSupport.h"
#include "client/ui/Window.h"

namespace {
using G = GridTestAccess;

// The value label beside the name label of that text; null when none.
const Label *valueOf(const Window &window, const std::string &name) {
  // A value is taken to be the child right after its name. Testing i + 1 < size() keeps that step
  // within bounds and also copes with an empty window, where size() - 1 would wrap round. The
  // result is null too when the child after the name is not a label.
  const auto &children = window.content()->children();
  for (std::size_t i = 0; i + 1 < children.size(); ++i) {
    auto *label = dynamic_cast<const Label *>(children[i]);
    if (label && label->text() == name) return dynamic_cast<const Label *>(children[i + 1]);
  }
  return nullptr;
}

class InventoryWindowsTest : public OneClientFixture {
 protected:
  void TearDown() override {
    // The composite stats are global rather than part of the client, so entries left here would
    // show up in the next test's gear window.
    compositeStats.clear();
    OneClientFixture::TearDown();
  }
  // Showing and drawing come first because the window only has a placeholder title, and no
  // finished column, until then. Stats that need a row of their own must be registered before this
  // call.
  Window &builtGearWindow() {
    Window &window = *G::gearWindow(*_client);
    window.show();
    drawOnScreen(window);
    return window;
  }
  // The labels follow their values when the window is next drawn.
  std::string shown(Window &window, const std::string &name) {
    window.checkIfChanged();
    const Label *value = valueOf(window, name);
    // Makes a missing row fail with a readable text, distinct from a row whose value is empty.
    return value ? value->text() : "(no row)";
  }
};
}  // namespace

TEST_F(InventoryWindowsTest, TheInventoryWindowIsOnePixelTallerThanItsGrid) {
  Window &window = *G::inventoryWindow(*_client);
  EXPECT_EQ(window.title(), "Inventory");
  EXPECT_FALSE(window.visible());
  EXPECT_EQ(window.x(), 549);
  EXPECT_EQ(window.y(), 276);
  EXPECT_EQ(window.content()->width(), 90);
  // One more than the grid's 55. The grid's own numbers fit cells of 18 pixels: 5 * 18 = 90 across
  // and 3 * 18 + 1 = 55 down, for 15 cells.
  EXPECT_EQ(window.content()->height(), 56);
  auto *grid = dynamic_cast<ContainerGrid *>(window.findChild("inventory"));
  ASSERT_NE(grid, nullptr);
  EXPECT_EQ(grid->rect(), Rect<int>(0, 0, 90, 55));
  EXPECT_EQ(grid->cells(), 15u);
  // Serial 0 is the player's inventory here, and serial 1 the gear.
  EXPECT_EQ(grid->serial(), Serial(0));
  // The welcome opens it.
  _client->handleMessages(std::string("\x02" "80\x03"));
  EXPECT_TRUE(window.visible());
}

TEST_F(InventoryWindowsTest, WithoutCompositeStatsTheColumnStartsWithItsSeparator) {
  Window &window = builtGearWindow();
  EXPECT_EQ(window.title(), "Gear and Stats");
  EXPECT_EQ(window.x(), 0);
  EXPECT_EQ(window.y(), 37);
  const auto &children = window.content()->children();
  // Guards the fixed indexes 0 to 2 used below.
  ASSERT_GE(children.size(), 3u);
  EXPECT_NE(dynamic_cast<Picture *>(children[0]), nullptr);
  auto *gear = dynamic_cast<ContainerGrid *>(children[1]);
  ASSERT_NE(gear, nullptr);
  EXPECT_EQ(gear->rect(), Rect<int>(102, -1, 18, 145));
  EXPECT_EQ(gear->serial(), Serial(1));
  ASSERT_NE(dynamic_cast<Line *>(children[2]), nullptr);
  // Composite rows would stand above this line, so without them it begins at the very top.
  EXPECT_EQ(children[2]->y(), 0);
  // The divider comes last, as tall as the column and its margin.
  EXPECT_NE(dynamic_cast<Line *>(children.back()), nullptr);
  EXPECT_EQ(window.content()->height(), children.back()->height());
}

TEST_F(InventoryWindowsTest, TheColumnFollowsTheStatsAndCompositeRowsFollowTheirId) {
  compositeStats["might"].name = "Might";
  compositeStats["might"].description = "Raw strength.";
  compositeStats["wits"].name = "Wits";
  // Registered before the window is built, so that the column has a row for each id.
  _client->gameData.compositeStatIds = {"might", "wits"};
  Stats &stats = G::stats(*_client);
  stats.composites["might"] = 4;
  stats.hit = BasisPoints(550);
  G::runSpeedText(*_client) = "12.5";
  Window &window = builtGearWindow();
  EXPECT_EQ(shown(window, "Might"), "4");
  // No value has been set for this stat, and its row shows 0 instead of being left out.
  EXPECT_EQ(shown(window, "Wits"), "0");
  EXPECT_EQ(shown(window, "Hit chance"), BasisPoints(550).display());
  EXPECT_EQ(valueOf(window, "Hit chance")->_horizontalJustification, Label::RIGHT_JUSTIFIED);
  EXPECT_EQ(shown(window, "Run speed"), "12.5 podes/s");
  EXPECT_EQ(shown(window, "Physical damage"), "+" + BasisPoints(0).display());
  EXPECT_EQ(valueOf(window, "Fire resistance")->color(), Color::SCHOOL_FIRE);

  // A value arriving later, and a stats message replacing the whole record.
  stats.composites["wits"] = 7;
  stats.armour = ArmourClass(30);
  EXPECT_EQ(shown(window, "Wits"), "7");
  EXPECT_EQ(shown(window, "Armour class"), "30");
  Stats replaced;
  replaced.composites = {{"might", 9}};
  replaced.followerLimit = 2;
  // Assigns through the reference, so the client's own record changes. The old composite entries
  // go with it, which is why rows have to look their stat up by id: "wits" is absent from the new
  // record and falls from 7 back to 0.
  stats = replaced;
  EXPECT_EQ(shown(window, "Might"), "9");
  EXPECT_EQ(shown(window, "Wits"), "0");
  EXPECT_EQ(shown(window, "Follower limit"), "2");
}

// Gives the client three items. The pointers lead into the client's own item table, so a
// selector's choice can be compared by address.
class ItemSelectorTest : public OneClientFixture {
 protected:
  void SetUp() override {
    OneClientFixture::SetUp();
    auto &items = _client->gameData.items;
    wood = &items.emplace("wood", ClientItem(*_client, "wood", "Wood")).first->second;
    ClientItem &relic = items.emplace("relic", ClientItem(*_client, "relic", "Relic")).first->second;
    // The one item that a search must leave out even when its name matches.
    relic._binding = Item::BIND_ON_PICKUP;
    stone = &items.emplace("stone", ClientItem(*_client, "stone", "Stone")).first->second;
  }
  // Reads the labels in list order. Each row's first child is its button, and the label lies two
  // levels below that button.
  static std::vector<std::string> rows(const ItemSelector &selector) {
    std::vector<std::string> out;
    for (const Element *row : selector.list()->content()->children())
      for (const Element *part : row->children()[0]->children())
        for (const Element *inner : part->children())
          if (auto *label = dynamic_cast<const Label *>(inner)) out.push_back(label->text());
    return out;
  }
  // Releases the row's button directly, so no mouse position is needed. The cast relies on the
  // button being the row's first child.
  static void chooseRow(ItemSelector &selector, std::size_t row) {
    static_cast<Button *>(selector.list()->content()->children()[row]->children()[0])->release(true);
  }
  // Refills the list itself after setting the text, instead of relying on typed keys.
  static void search(ItemSelector &selector, const std::string &text) {
    selector.searchBox()->setText(text);
    selector.populateList();
  }
  const ClientItem *wood = nullptr, *stone = nullptr;
};

TEST_F(ItemSelectorTest, SearchingMatchesWholeNamesInAnyCaseAndNeverBindOnPickupItems) {
  // The selector writes its choice into this variable, so it is declared first and outlives the
  // selector.
  const ClientItem *chosen = nullptr;
  ItemSelector selector(*_client, chosen, ItemSelector::FROM_ALL_ITEMS, nullptr, 10, 10);
  EXPECT_EQ(selector.findWindow()->title(), "Find Item");
  EXPECT_EQ(selector.findWindow()->x(), 256);
  EXPECT_FALSE(selector.findWindow()->visible());
  selector.openFindWindow();
  EXPECT_TRUE(selector.findWindow()->visible());
  // An empty search lists no items, only the entry that clears the choice.
  EXPECT_EQ(rows(selector), std::vector<std::string>{"[None]"});
  search(selector, "WOOD");
  EXPECT_EQ(rows(selector), (std::vector<std::string>{"Wood", "[None]"}));
  search(selector, "Woo");
  EXPECT_EQ(rows(selector), std::vector<std::string>{"[None]"});
  // The name matches in full, so only the item's binding can keep it out.
  search(selector, "relic");
  EXPECT_EQ(rows(selector), std::vector<std::string>{"[None]"});

  search(selector, "wood");
  chooseRow(selector, 0);
  EXPECT_EQ(chosen, wood);
  EXPECT_FALSE(selector.findWindow()->visible());
  // The name label catches up with the variable here, not at the moment of choosing.
  selector.checkIfChanged();
  EXPECT_EQ(selector.nameLabel()->text(), "Wood");
  selector.openFindWindow();
  chooseRow(selector, selector.list()->rowCount() - 1);  // "[None]", always last
  EXPECT_EQ(chosen, nullptr);
  selector.checkIfChanged();
  EXPECT_EQ(selector.nameLabel()->text(), "[None]");
  EXPECT_FALSE(static_cast<bool>(selector.icon()->picture()));
}

TEST_F(ItemSelectorTest, AContainerListsEachItemOnceAndWindowsWriteTheirOwnSelector) {
  // Three slots of wood, one of stone and one left empty should give three rows: each item once,
  // plus "[None]".
  std::vector<ItemSlot> container(5);
  auto slot = [](const ClientItem *item, std::uint32_t quantity) {
    ClientItem::Instance instance;
    instance.item = item;
    return ItemSlot(instance, quantity);
  };
  for (std::size_t i : {0u, 2u, 4u}) container[i] = slot(wood, 3);
  container[1] = slot(stone, 1);
  const ClientItem *ware = nullptr, *price = nullptr;
  // Held by pointer so that it can be destroyed before the newer selector.
  auto older = std::make_unique<ItemSelector>(*_client, ware, ItemSelector::FROM_CONTAINER, &container, 0, 0);
  ItemSelector newer(*_client, price, ItemSelector::FROM_ALL_ITEMS, nullptr, 0, 20);
  EXPECT_EQ(older->searchBox(), nullptr);
  older->openFindWindow();
  EXPECT_EQ(rows(*older).size(), 3u);
  newer.openFindWindow();
  // The older window, still open, fills its own selector's variable.
  chooseRow(*older, 0);
  // The order of the two items is left open; what matters is that the choice lands in this
  // selector's variable and not in the one opened last.
  EXPECT_TRUE(ware == wood || ware == stone);
  EXPECT_EQ(price, nullptr);

  // The find window goes with its selector.
  Window *window = older->findWindow();
  older.reset();
  EXPECT_FALSE(_client->hasWindow(window));
  EXPECT_TRUE(_client->hasWindow(newer.findWindow()));
  // Destroying the older selector must not disturb the shared record of the newer one's variable.
  EXPECT_EQ(ItemSelector::_openSelection, &price);
}
