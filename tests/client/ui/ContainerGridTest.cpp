// Container grids, loot lists and the dragged and selected items: which cell
// a point hits, what each press and release sends, the confirmations, and a
// drag that outlives its slot or its grid.
#include <SDL.h>

#include <algorithm>
#include <functional>

#include <memory>
#include <string>

#include "client/core/InputTestAccess.h"
#include "client/data/ClientObjectType.h"
#include "client/data/ItemClass.h"
#include "client/ui/Button.h"
#include "client/ui/ContainerGrid.h"
#include "client/ui/Label.h"
#include "client/ui/List.h"
#include "client/ui/TakeContainer.h"
#include "client/ui/Window.h"
#include "client/ui/GridTestAccess.h"
#include "client/world/EntityWorld.h"
#include "client/ui/UiTestSupport.h"

namespace {
using G = GridTestAccess;
using I = InputTestAccess;

// Builds the readable form that sent() is compared with: code 5 with "0|2" gives "<5|0|2>".
std::string frame(int code, const std::string &args) { return "<" + std::to_string(code) + "|" + args + ">"; }

// Every label text in the element's tree, depth first.
void collectTexts(const Element &element, std::vector<std::string> &texts) {
  if (auto *label = dynamic_cast<const Label *>(&element)) texts.push_back(label->text());
  for (const Element *child : element.children()) collectTexts(*child, texts);
}
// Compares whole label texts, not parts of them, so a trailing blank as in "x3 " matters.
bool showsText(const Element &element, const std::string &text) {
  std::vector<std::string> texts;
  collectTexts(element, texts);
  return std::find(texts.begin(), texts.end(), text) != texts.end();
}

// The screen position of an element's top-left corner.
Point<int> screenOf(const Element &element) {
  Point<int> at{element.x(), element.y()};
  // Positions are relative to the parent, so the offsets of all ancestors are added up.
  for (const Element *up = element.parent(); up; up = up->parent()) at = {at.x + up->x(), at.y + up->y()};
  return at;
}
}  // namespace

// Items of every kind the grids treat apart, and a player's inventory:
// 0 Wood x12, 2 a damaged axe, 3 a sword, 4 a helmet, 6 a chest kit, 8 a
// soulbound ring of the Owl, 9 a scroll; 1, 5 and 7 empty. A chest (601)
// holds a pelt in slot 3.
class GridFixture : public ConnectedWorldFixture {
 protected:
  void SetUp() override {
    ConnectedWorldFixture::SetUp();
    // The SDL event queue is shared by the whole process, so events left by an earlier test would
    // otherwise be handled in this one.
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    I::releaseAllKeys();
    GameData &data = W::gameData(*_client);
    // Both the axe and the ring point at this class, which is what lets them be scrapped.
    data.itemClasses["tool"].canBeScrapped = true;
    data.suffixSets["animal"]["owl"].name = "the Owl";
    // Slots and members keep raw pointers to these entries, so the map must not move an entry when
    // more are added. An id that is already present keeps its existing entry.
    auto add = [&](const std::string &id, const std::string &name) -> ClientItem & {
      auto it = data.items.emplace(id, ClientItem(*_client, id, name)).first;
      return it->second;
    };
    wood = &add("wood", "Wood");
    ClientItem &axe = add("axe", "Axe");
    axe._gearSlot = Item::WEAPON;
    axe._maxHealth = 100;
    axe._class = &data.itemClasses["tool"];
    this->axe = &axe;
    ClientItem &sword = add("sword", "Sword");
    sword._gearSlot = Item::WEAPON;
    this->sword = &sword;
    ClientItem &helmet = add("helmet", "Helmet");
    helmet._gearSlot = Item::HEAD;
    this->helmet = &helmet;
    ClientItem &kit = add("chestKit", "Chest Kit");
    kit._constructs = _client->findObjectType("tree");
    this->kit = &kit;
    // The ring gathers what makes the client ask first: it is uncommon, so scrapping asks, and its
    // instance below is soulbound, so dropping asks. The suffix set here and the "owl" on the
    // instance together give the name "Iron Ring of the Owl".
    ClientItem &ring = add("ring", "Iron Ring");
    ring._gearSlot = Item::JEWELRY;
    ring._quality = Item::UNCOMMON;
    ring._suffixSet = "animal";
    ring._class = &data.itemClasses["tool"];
    this->ring = &ring;
    ClientItem &scroll = add("scroll", "Scroll");
    scroll._spellToCastOnUse = "teach";
    this->scroll = &scroll;
    ClientItem &relic = add("relic", "Relic");
    // The relic is in no inventory slot; the loot test puts it into a corpse to raise the binding
    // question.
    relic._binding = Item::BIND_ON_PICKUP;
    this->relic = &relic;
    pelt = &add("pelt", "Pelt");

    // A reference to the client's own inventory, so these writes are what the grids and the
    // inventory window show.
    auto &inventory = G::inventory(*_client);
    inventory[0] = slot(wood, 12);
    inventory[2] = slot(this->axe, 1, 20);
    inventory[3] = slot(this->sword);
    inventory[4] = slot(this->helmet);
    inventory[6] = slot(this->kit);
    inventory[8] = slot(this->ring);
    inventory[8].first.soulbound = true;
    inventory[8].first.suffix = "owl";
    inventory[9] = slot(this->scroll);
    chest.resize(4);
    chest[3] = slot(pelt);

    // The arguments after the client are rows, columns, container, serial and position. The
    // serials turn up in the requests: 0 for the inventory, 1 for the gear and 601 for the chest.
    // The grids lie side by side at x = 0, 200 and 300, so a point in one is outside the others.
    inv = std::make_unique<ContainerGrid>(*_client, 3, 5, inventory, Serial(0), 0, 0);
    gear = std::make_unique<ContainerGrid>(*_client, 8, 1, W::character(*_client).gear(), Serial(1), 200, 0, 0,
                                           false);
    box = std::make_unique<ContainerGrid>(*_client, 1, 4, chest, Serial(601), 300, 0);
    // Throws away whatever was sent during the set-up, so the first check of a test sees its own
    // requests only.
    sent();
  }
  void TearDown() override {
    // The grids were built on the client, so they have to go before the base class takes the
    // client down.
    box.reset();
    gear.reset();
    inv.reset();
    I::releaseAllKeys();
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    ConnectedWorldFixture::TearDown();
  }

  static ItemSlot slot(const ClientItem *item, std::uint32_t quantity = 1, std::uint32_t health = 100) {
    ClientItem::Instance instance;
    instance.item = item;
    instance.health = health;
    return ItemSlot(instance, quantity);
  }
  // The middle of a cell, in the grid's parent's coordinates.
  static Point<int> cell(const ContainerGrid &grid, unsigned index, unsigned columns) {
    // Cells are 18 apart and rows begin one pixel down, hence 9 across but 10 down. Index 7 in
    // five columns is column 2, row 1, which gives (45, 28) for a grid at the origin. This holds
    // only for grids without a gap.
    return {grid.x() + 18 * static_cast<int>(index % columns) + 9, grid.y() + 18 * static_cast<int>(index / columns) + 10};
  }
  // Works back from the width, which without a gap is 18 per column: 90 / 18 = 5 for the
  // inventory.
  static unsigned columnsOf(const ContainerGrid &grid) { return static_cast<unsigned>((grid.width()) / 18); }
  // A press and a release on one cell. With nothing dragged it picks the item up; during a drag it
  // drops the dragged item there.
  static void left(ContainerGrid &grid, unsigned index) {
    const Point<int> at = cell(grid, index, columnsOf(grid));
    grid.leftMouseDown(at);
    grid.leftMouseUp(at);
  }
  static void right(ContainerGrid &grid, unsigned index) {
    const Point<int> at = cell(grid, index, columnsOf(grid));
    grid.rightMouseDown(at);
    grid.rightMouseUp(at);
  }

  const ClientItem *wood, *axe, *sword, *helmet, *kit, *ring, *scroll, *relic, *pelt;
  // The chest's grid reads this vector by reference, so a test can change or shrink it under the
  // grid.
  std::vector<ItemSlot> chest;
  std::unique_ptr<ContainerGrid> inv, gear, box;
};

// Without a gap, x = 17 is still column 0 and 18 is column 1, while y = 18 is row 0 and 19 is row
// 1. A gap of 2 makes the step 20, so x from 20 to 38 hits column 1 and 39 falls into the gap.
// With twelve slots, (40, 50) would be index 12, which does not exist. A miss is reported as 999.
TEST_F(GridFixture, SlotAtFindsCellsAndMissesGapsAndEdges) {
  const std::vector<ItemSlot> fifteen(15), twelve(12);
  struct Case {
    int gap;
    const std::vector<ItemSlot> *slots;
    Point<int> q;
    unsigned expected;
  } cases[] = {
      {0, &fifteen, {17, 5}, 0},   {0, &fifteen, {18, 5}, 1},   {0, &fifteen, {0, 5}, 999},
      {0, &fifteen, {89, 54}, 14}, {0, &fifteen, {90, 5}, 999}, {0, &fifteen, {5, 55}, 999},
      {0, &fifteen, {5, 18}, 0},   {0, &fifteen, {5, 19}, 5},   {2, &fifteen, {20, 5}, 1},
      {2, &fifteen, {38, 5}, 1},   {2, &fifteen, {39, 5}, 999}, {0, &twelve, {40, 50}, 999},
      {0, &twelve, {40, 30}, 7},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(std::to_string(c.gap) + ": " + std::to_string(c.q.x) + "," + std::to_string(c.q.y));
    ContainerGrid grid(*_client, 3, 5, *c.slots, Serial(0), 0, 0, c.gap);
    EXPECT_EQ(grid.slotAt(c.q), c.expected);
    // A gap surrounds the cells as well as separating them: 5 * 18 + 6 * 2 = 102 wide and 3 * 18 +
    // 1 + 4 * 2 = 63 high.
    EXPECT_EQ(grid.rect(), c.gap == 0 ? Rect<int>(0, 0, 90, 55) : Rect<int>(0, 0, 102, 63));
  }
  // A grid shows no more cells than its shape holds, nor than its container.
  const std::vector<ItemSlot> twenty(20);
  EXPECT_EQ(ContainerGrid(*_client, 3, 5, twenty, Serial(0), 0, 0).cells(), 15u);
  EXPECT_EQ(ContainerGrid(*_client, 3, 5, twelve, Serial(0), 0, 0).cells(), 12u);
  EXPECT_EQ(ContainerGrid(*_client, 3, 5, twelve, Serial(0), 0, 0).children().size(), 12u);
}

// The cases run in order and build on each other. The helmet refused by gear cell 2 is still being
// dragged when the next case drops it on cell 0, the head. The kit selected by a right click is
// still selected in the case after it, where the right click on the sword is spent on clearing it
// and sends nothing. A request does not move the item locally, so the same slots can be used
// again.
TEST_F(GridFixture, PressesAndReleasesSendTheirRequests) {
  struct Case {
    const char *name;
    std::function<void()> act;
    std::string expected;
  } cases[] = {
      {"same grid", [&] { left(*inv, 2); left(*inv, 5); }, frame(CL_SWAP, "0|2|0|5")},
      {"across grids", [&] { left(*inv, 2); left(*box, 1); }, frame(CL_SWAP, "0|2|601|1")},
      {"helmet onto the body cell", [&] { left(*inv, 4); left(*gear, 2); }, ""},
      {"then onto the head", [&] { left(*gear, 0); }, frame(CL_SWAP, "0|4|1|0")},
      {"right click on a sword", [&] { right(*inv, 3); }, frame(CL_SWAP, "0|3|1|6")},
      {"right click in a chest", [&] { right(*box, 3); }, frame(CL_TAKE, "601|3")},
      {"right click on a kit", [&] { right(*inv, 6); }, ""},
      {"a right click clears the selection", [&] { right(*inv, 3); }, ""},
      {"a right click cancels a drag", [&] { left(*inv, 2); right(*inv, 7); }, ""},
      {"dropped on its own cell", [&] { left(*inv, 3); left(*inv, 3); }, ""},
      {"a release over nothing keeps the drag", [&] {
         // The point lies outside the 90 by 55 grid, so this release finds no cell. The drop on
         // the chest afterwards shows that the drag went on.
         left(*inv, 3);
         inv->leftMouseUp({200, 200});
         left(*box, 0);
       }, frame(CL_SWAP, "0|3|601|0")},
      {"a press elsewhere picks nothing up", [&] {
         // Pressed on the axe and released on the sword, so neither is picked up. The click on
         // empty cell 5 would send a swap if a drag had started.
         inv->leftMouseDown(cell(*inv, 2, 5));
         inv->leftMouseUp(cell(*inv, 3, 5));
         left(*inv, 5);
       }, ""},
      {"an empty cell picks nothing up", [&] { left(*inv, 1); left(*inv, 5); }, ""},
  };
  for (Case &c : cases) {
    SCOPED_TRACE(c.name);
    c.act();
    // sent() returns what has gone out since the last call, so it must be read once per case.
    EXPECT_EQ(sent(), c.expected);
    // Two cases are meant to leave something behind for the next one; after the others, nothing
    // may be dragged or selected.
    if (std::string(c.name) == "right click on a kit") {
      EXPECT_TRUE(G::selected(*_client).names(inv.get(), 6));
    } else if (std::string(c.name) == "helmet onto the body cell") {
      EXPECT_TRUE(G::dragged(*_client).names(inv.get(), 4)) << "a refused drop keeps the drag";
    } else {
      EXPECT_TRUE(G::dragged(*_client).isNone());
      EXPECT_TRUE(G::selected(*_client).isNone());
    }
  }
}

TEST_F(GridFixture, GearRulesFromTheGearSide) {
  W::character(*_client).setGear(Item::WEAPON, sword);
  // A gear item goes back only onto an item of its own slot, or an empty cell.
  left(*gear, 6);
  // The helmet belongs to another gear slot, so the drop is refused and the drag goes on; the
  // click on the axe below finishes that same drag.
  left(*inv, 4);
  EXPECT_EQ(sent(), "");
  left(*inv, 2);
  EXPECT_EQ(sent(), frame(CL_SWAP, "1|6|0|2"));
  left(*gear, 6);
  left(*inv, 5);
  EXPECT_EQ(sent(), frame(CL_SWAP, "1|6|0|5"));
  // A right click on a gear item takes it off.
  right(*gear, 6);
  EXPECT_EQ(sent(), frame(CL_TAKE, "1|6"));
}

TEST_F(GridFixture, AltPressAsksForARepairOfAnyCell) {
  setModifiers(false, true, false);
  // Cell 7 is empty and cell 2 holds the axe: the request goes out for both, so the client does
  // not check the cell itself. The release that follows sends nothing more.
  for (unsigned index : {7u, 2u}) {
    left(*inv, index);
    EXPECT_EQ(sent(), frame(CL_REPAIR_ITEM, "0|" + std::to_string(index)));
  }
  // Over a gap or outside, the cell is sent as none.
  inv->leftMouseDown({0, 5});
  EXPECT_EQ(sent(), frame(CL_REPAIR_ITEM, "0|999"));
  EXPECT_TRUE(G::dragged(*_client).isNone());
}

TEST_F(GridFixture, DroppingAndScrappingAskFirstAndASecondQuestionReplacesTheFirst) {
  // Counts windows by title, so a question that is replaced but not taken out of the list would
  // show up as 2.
  auto confirmations = [&] {
    std::size_t count = 0;
    for (const Window *window : G::windows(*_client)) count += window->title() == "Confirmation";
    return count;
  };
  left(*inv, 8);
  _client->dropDraggedItem();
  EXPECT_EQ(sent(), "");
  ConfirmationWindow *first = G::dropConfirmation(*_client);
  ASSERT_NE(first, nullptr);
  EXPECT_TRUE(first->visible());
  EXPECT_TRUE(showsText(*first, "Dropping a soulbound item will destroy it.  Are you sure?"));
  // The drag ends as soon as the question is put. The window keeps the serial and the slot, which
  // is why its OK can still send "0|8".
  EXPECT_TRUE(G::dragged(*_client).isNone());
  left(*inv, 8);
  // From here on the first window must not be used, since the new question takes its place.
  _client->dropDraggedItem();
  ConfirmationWindow *second = G::dropConfirmation(*_client);
  EXPECT_EQ(confirmations(), 1u);
  EXPECT_EQ(G::windows(*_client).front(), second);
  second->onOk();
  EXPECT_EQ(sent(), frame(CL_DROP, "0|8"));

  left(*inv, 8);
  _client->scrapDraggedItem();
  // The ring is asked about because of its quality; the common axe below is scrapped without a
  // question.
  ASSERT_NE(G::scrapConfirmation(*_client), nullptr);
  EXPECT_TRUE(showsText(*G::scrapConfirmation(*_client), "Are you sure you want to scrap Iron Ring of the Owl?"));
  G::scrapConfirmation(*_client)->onOk();
  EXPECT_EQ(sent(), frame(CL_SCRAP_ITEM, "0|8"));

  // Common items go at once; without a drag nothing happens.
  left(*inv, 2);
  _client->scrapDraggedItem();
  EXPECT_EQ(sent(), frame(CL_SCRAP_ITEM, "0|2"));
  // The source need not be the inventory: the request carries the chest's serial, 601.
  left(*box, 3);
  _client->dropDraggedItem();
  EXPECT_EQ(sent(), frame(CL_DROP, "601|3"));
  _client->dropDraggedItem();
  _client->scrapDraggedItem();
  EXPECT_EQ(sent(), "");
}

// Rows match slot numbers, so a row is made for every slot up to the last filled one. Items in
// slots 1 and 3 give four rows, of which 0 and 2 stay empty.
TEST_F(GridFixture, LootListRowsAndTheBindingQuestion) {
  std::vector<ItemSlot> corpse(12);
  corpse[1] = slot(wood, 3);
  corpse[3] = slot(relic);
  TakeContainer loot(corpse, Serial(700), {0, 0, 120, 100}, *_client);
  loot.repopulate();
  ASSERT_EQ(loot.list()->rowCount(), 4u);
  const auto &rows = loot.list()->content()->children();
  EXPECT_TRUE(rows[0]->children().empty());
  EXPECT_TRUE(rows[2]->children().empty());
  EXPECT_TRUE(showsText(*rows[1], "Wood"));
  // A quantity is shown for a stack only; the single relic gets no "x1 ".
  EXPECT_TRUE(showsText(*rows[1], "x3 "));
  EXPECT_TRUE(showsText(*rows[3], "Relic"));
  EXPECT_FALSE(showsText(*rows[3], "x1 "));

  // Fires the row's button directly, without mouse points. It works only for a filled row, since
  // an empty one has no children. The row is looked up on each call, so no element from an earlier
  // repopulate is used.
  auto clickRow = [&](std::size_t row) {
    static_cast<Button *>(loot.list()->content()->children()[row]->children()[0])->release(true);
  };
  clickRow(1);
  EXPECT_EQ(sent(), frame(CL_TAKE, "700|1"));
  clickRow(3);
  EXPECT_EQ(sent(), "");
  ConfirmationWindow *first = G::lootConfirmation(*_client);
  ASSERT_NE(first, nullptr);
  EXPECT_TRUE(showsText(*first, "Looting this item will bind it to you.  Are you sure?"));
  // Asking again replaces the open question, so the window is fetched anew before its OK is
  // pressed.
  clickRow(3);
  std::size_t confirmations = 0;
  for (const Window *window : G::windows(*_client)) confirmations += window->title() == "Confirmation";
  EXPECT_EQ(confirmations, 1u);
  G::lootConfirmation(*_client)->onOk();
  EXPECT_EQ(sent(), frame(CL_TAKE, "700|3"));
  // A quest item binds without asking.
  loot.takeItem(Serial(700), 3, true, true);
  EXPECT_EQ(sent(), frame(CL_TAKE, "700|3"));

  // Slots beyond the tenth are never shown; an empty container shows none.
  for (ItemSlot &s : corpse) s = slot(pelt);
  loot.repopulate();
  // All twelve slots are filled now, so only the limit of ten cuts the list.
  EXPECT_EQ(loot.list()->rowCount(), 10u);
  for (ItemSlot &s : corpse) s = ItemSlot();
  loot.repopulate();
  EXPECT_EQ(loot.list()->rowCount(), 0u);
}

TEST_F(GridFixture, ADragOutlivesNeitherItsSlotNorItsGrid) {
  // The server empties the dragged slot; the release then sends nothing.
  left(*inv, 2);
  G::inventory(*_client)[2] = ItemSlot();
  // A frame is drawn between the change and the release, as happens when the server's update
  // arrives during a drag.
  drawOnScreen(*inv);
  left(*inv, 5);
  EXPECT_EQ(sent(), "");
  EXPECT_TRUE(G::dragged(*_client).isNone());

  // A container that shrinks under the dragged cell.
  left(*box, 3);
  // The drag still names slot 3, but only 0 and 1 remain, so using that index unchecked would read
  // past the end.
  chest.resize(2);
  drawOnScreen(*box);
  _client->dropDraggedItem();
  _client->scrapDraggedItem();
  EXPECT_EQ(sent(), "");
  EXPECT_TRUE(G::dragged(*_client).isNone());
  chest.resize(4);
  chest[3] = slot(pelt);

  // The chest's window goes mid-drag.
  left(*box, 3);
  EXPECT_FALSE(G::dragged(*_client).isNone());
  // Destroying the grid has to end the drag at once, because the drag refers to that grid.
  box.reset();
  EXPECT_TRUE(G::dragged(*_client).isNone());
  // The fixture's two and the inventory window's.
  EXPECT_EQ(G::grids(*_client).size(), 3u);
  _client->dropDraggedItem();
  left(*inv, 5);
  EXPECT_EQ(sent(), "");

  // A selection goes with its grid too.
  right(*inv, 6);
  ASSERT_FALSE(G::selected(*_client).isNone());
  inv.reset();
  EXPECT_TRUE(G::selected(*_client).isNone());
}

// Cell 3 holds the sword and has a tooltip; cell 1 is empty, so it is recorded as hovered but has
// none.
TEST_F(GridFixture, HoveringShowsTheItemsTooltipAndMotionElsewhereForgetsIt) {
  inv->mouseMove(cell(*inv, 3, 5));
  EXPECT_EQ(inv->mouseOverSlot(), 3u);
  ASSERT_NE(inv->tooltip(), nullptr);
  inv->mouseMove(cell(*inv, 1, 5));
  EXPECT_EQ(inv->mouseOverSlot(), 1u);
  EXPECT_EQ(inv->tooltip(), nullptr);
  inv->mouseMove(cell(*inv, 3, 5));
  // This point lies outside the grid, which belongs to no window, so the client itself has to
  // reset it. The grid must also count as changed, so that the highlight is redrawn.
  G::mouse(*_client) = {600, 300};
  _client->onMouseMove();
  EXPECT_EQ(inv->mouseOverSlot(), 999u);
  EXPECT_TRUE(inv->changed());
}

TEST_F(GridFixture, TheLoggedInPlayersItemsGoBackToTheLoginScreen) {
  left(*inv, 2);
  W::character(*_client).setGear(Item::WEAPON, sword);
  G::forgetLoggedInPlayer(*_client);
  EXPECT_TRUE(G::dragged(*_client).isNone());
  EXPECT_EQ(inv->itemAt(0), nullptr);
  EXPECT_EQ(gear->itemAt(6), nullptr);
  // The slots are emptied but the vector keeps its full size, so grids still showing it find all
  // their cells.
  EXPECT_EQ(G::inventory(*_client).size(), Client::INVENTORY_SIZE);
}

// Through the real input: the inventory window's grid under pushed events.
class GridInputTest : public GridFixture {
 protected:
  void events() { _client->handleInput(0); }
  // Gives screen coordinates for the grid inside the inventory window, which is not the fixture's
  // inv although both show the same slots. The window has to be shown first, so that its position
  // counts.
  Point<int> inventoryCell(unsigned index) {
    auto *grid = static_cast<ContainerGrid *>(G::inventoryWindow(*_client)->findChild("inventory"));
    const Point<int> at = screenOf(*grid);
    return {at.x + 18 * static_cast<int>(index % 5) + 9, at.y + 18 * static_cast<int>(index / 5) + 10};
  }
  // Queues the press and release only; nothing happens until events() lets the client handle them.
  void click(const Point<int> &at, Uint8 which = SDL_BUTTON_LEFT) { I::click(at.x, at.y, which); }
};

TEST_F(GridInputTest, TheWorldAndTheKeysActOnTheDraggedAndSelectedItems) {
  _client->showWindow(G::inventoryWindow(*_client));
  EXPECT_EQ(G::inventoryWindow(*_client)->rect().x, 549);
  // World position is screen position minus this offset, so a click at (100, 60) means (740, 520),
  // the numbers expected in the construction requests.
  G::intOffset(*_client) = {-640, -460};

  // Delete scraps the dragged item.
  click(inventoryCell(2));
  events();
  EXPECT_FALSE(G::dragged(*_client).isNone());
  I::key(SDLK_DELETE);
  events();
  EXPECT_EQ(sent(), frame(CL_SCRAP_ITEM, "0|2"));

  // A left click in the world drops it.
  click(inventoryCell(3));
  // Both clicks wait in the queue and are handled in order by one events() call: the first picks
  // the sword up, the second drops it.
  click({100, 60});
  events();
  EXPECT_EQ(sent(), frame(CL_DROP, "0|3"));

  // A right click selects the kit and shows its footprint; a click in the
  // world places it, by the city with Ctrl.
  click(inventoryCell(6), SDL_BUTTON_RIGHT);
  events();
  EXPECT_TRUE(G::selected(*_client).names(G::selected(*_client)._grid, 6));
  // The footprint is drawn from the object type's image, so it may be absent only when that type
  // has none.
  EXPECT_TRUE(static_cast<bool>(G::footprint(*_client)) || !kit->_constructs->image().image());
  click({100, 60});
  events();
  EXPECT_EQ(sent(), frame(CL_CONSTRUCT_ITEM, "6|740|520"));
  EXPECT_EQ(G::actionMessage(*_client), "Constructing " + kit->_constructs->name());
  // The selection outlasts the first placement, so the same kit is placed again without another
  // right click.
  setModifiers(true, false, false);
  click({100, 60});
  events();
  EXPECT_EQ(sent(), frame(CL_CONSTRUCT_ITEM_FOR_CITY, "6|740|520"));
  setModifiers(false, false, false);
  // A right click anywhere ends the selection.
  click({100, 60}, SDL_BUTTON_RIGHT);
  events();
  EXPECT_TRUE(G::selected(*_client).isNone());
  EXPECT_FALSE(G::footprint(*_client));
  // Drops whatever the last right click sent, so the scroll's request is checked alone.
  sent();

  // A scroll is cast from at once.
  click(inventoryCell(9), SDL_BUTTON_RIGHT);
  events();
  EXPECT_EQ(sent(), frame(CL_CAST_FROM_ITEM, "9"));
  EXPECT_TRUE(G::selected(*_client).isNone());
}

// The item id is turned into a name with a fitting article, "an Arrow" but "a Bolt". An id without
// an item is logged as a warning and the client carries on.
TEST_F(GridFixture, TheMissingAmmunitionRefusal) {
  W::gameData(*_client).items.emplace("arrow", ClientItem(*_client, "arrow", "Arrow"));
  W::gameData(*_client).items.emplace("bolt", ClientItem(*_client, "bolt", "Bolt"));
  _client->handleMessages(wire("<290|arrow>"));
  _client->handleMessages(wire("<290|bolt>"));
  _client->handleMessages(wire("<290|nosuch>"));
  const std::string log = readFile("client.log");
  EXPECT_NE(log.find("Attacking with that weapon requires an Arrow."), std::string::npos) << log;
  EXPECT_NE(log.find("Attacking with that weapon requires a Bolt."), std::string::npos);
  EXPECT_NE(log.find("Received warning about invalid item: nosuch"), std::string::npos);
}
