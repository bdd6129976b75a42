// Object windows: which sections an object's window holds for its owner,
// the player's access, its life and a construction site; the merchant rows'
// requests, the dialogs' frames, and rebuilds under a drag or a focus.
#include <functional>

#include "ItemWorld.h"
#include "client/ui/Button.h"
#include "client/ui/ConfirmationWindow.h"
#include "client/ui/ContainerGrid.h"
#include "client/ui/InputWindow.h"
#include "client/ui/ItemSelector.h"
#include "client/ui/Label.h"
#include "client/ui/List.h"
#include "client/ui/TakeContainer.h"
#include "client/ui/TextBox.h"
#include "client/ui/Window.h"

namespace {
using W = WorldTestAccess;

// What a window shows, in order: button captions, label texts and the
// kinds of its lists and grids.
void describe(const Element &element, std::vector<std::string> &out) {
  // Children are visited depth first, so the parts come out in the order the window holds them. A
  // button, loot list, grid or list ends with continue and is not descended into: the "Set" and
  // "Buy" buttons inside merchant rows do not appear, and a stall's rows count as one "list".
  for (const Element *child : element.children()) {
    if (auto *button = dynamic_cast<const Button *>(child)) {
      // A button without a caption, or with an empty one, adds nothing, but its children are still
      // skipped.
      if (button->caption() && !button->caption()->text().empty())
        out.push_back("[" + button->caption()->text() + "]");
      continue;
    }
    // Asked before List, so that a TakeContainer yields "loot" whatever its base class is.
    if (dynamic_cast<const TakeContainer *>(child)) {
      out.push_back("loot");
      continue;
    }
    if (dynamic_cast<const ContainerGrid *>(child)) {
      out.push_back("grid");
      continue;
    }
    if (dynamic_cast<const List *>(child)) {
      out.push_back("list");
      continue;
    }
    // No continue here: a label's own children are walked as well.
    if (auto *label = dynamic_cast<const Label *>(child)) out.push_back(label->text());
    describe(*child, out);
  }
}

// A missing object and one without a window both give "(none)". Otherwise the parts are joined by
// single spaces, so "grid" and "[Demolish]" become "grid [Demolish]". A window that exists but is
// not shown gets the prefix "(hidden) ", which tells it apart from no window.
std::string sections(ClientObject *object) {
  if (!object || !object->window()) return "(none)";
  std::vector<std::string> parts;
  describe(*object->window()->content(), parts);
  std::string text;
  for (const std::string &part : parts) text += (text.empty() ? "" : " ") + part;
  return object->window()->visible() ? text : "(hidden) " + text;
}

// One row of the table below. The name is more than a label for the trace: a name containing
// "city" also puts the player into a city before the frames are handled.
struct SectionCase {
  std::string name;
  std::string frames;  // before the right click
  std::uint32_t serial;
  std::string sections;
};

class ObjectWindowTest : public ConnectedItemWorldFixture {
 protected:
  // Reading sent() here throws away what the click sent, so that a test's next sent() holds just
  // the frames of its own action. A null object is passed back without a click.
  ClientObject *open(std::uint32_t serial) {
    ClientObject *o = object(serial);
    if (o) o->onRightClick();
    sent();  // the target
    return o;
  }
  // Gives the first button with this caption, depth first from the window itself, or null. For a
  // caption that each merchant row repeats, that is the button of the first row. A rebuild
  // replaces the buttons, so ask again after each ownership frame rather than keeping the pointer.
  Button *button(ClientObject *o, const std::string &caption) {
    // A std::function, because the search calls itself and a lambda held in an auto variable
    // cannot name itself in its own body.
    std::function<Button *(Element &)> find = [&](Element &e) -> Button * {
      for (Element *child : e.children()) {
        if (auto *b = dynamic_cast<Button *>(child))
          if (b->caption() && b->caption()->text() == caption) return b;
        if (Button *b = find(*child)) return b;
      }
      return nullptr;
    };
    return o && o->window() ? find(*o->window()) : nullptr;
  }
};
}  // namespace

TEST_F(ObjectWindowTest, SectionsByOwnerAccessLifeAndSite) {
  const std::vector<SectionCase> cases = {
      {"an unowned chest: its grid", "", 40, "grid"},
      {"the player's chest: grid, give away, demolish", "<168|40|player|hero>", 40,
       "grid [Give away] [Demolish]"},
      {"another player's chest: no window", "<168|40|player|ann>", 40, "(none)"},
      {"a chest nobody may open: no window", "<168|40|noAccess|hero>", 40, "(none)"},
      {"a dead chest of the player: no window", "<168|40|player|hero><109|40|0>", 40, "(none)"},
      {"another player's stall: customer rows", "<168|603|player|ann>", 603, "list"},
      {"the player's stall: owner rows, grid, rename, give away, demolish", "<168|603|player|hero>", 603,
       "Item to sell Price list grid [Rename] [Reset name] [Give away] [Demolish]"},
      {"the player's chest, he in a city: cede too", "<168|40|player|hero>", 40,
       "grid [Cede to city] [Give away] [Demolish]"},
      {"the player's site", "<168|40|player|hero><174|40|1|wood|5>", 40,
       "Under construction Remaining materials required: 5 Wood Add materials: grid [Auto] [Give away] "
       "[Demolish]"},
      {"an unowned site the player may build: its materials slot", "<174|40|1|wood|5>", 40,
       "Under construction Remaining materials required: 5 Wood Add materials: grid [Auto]"},
      {"a corpse with loot: the loot list alone", "<109|20|0><100|20|0|wood|2|0|0|>",
       20, "loot"},
      {"the player's tree: only give away and demolish, hidden (the click gathers)",
       "<168|10|player|hero>", 10, "(hidden) [Give away] [Demolish]"},
  };
  // Every case runs on a newly connected client, so ownership, loot, health or a city set by one
  // case cannot reach the next.
  for (const SectionCase &k : cases) {
    SCOPED_TRACE(k.name);
    _client.reset();
    ASSERT_TRUE(connectNewClient(_client, _server));
    addTypes(*_client);
    enterWorld(*_client);
    itemworld::addItems(*_client);
    itemworld::enterItemWorld(*_client);
    // Set before the frames, so that the ownership frame builds the window with the city already
    // known. Renaming that case without the word "city" would lose its "[Cede to city]" button.
    if (k.name.find("city") != std::string::npos) W::character(*_client).setCity("Athens");
    handle(k.frames);
    EXPECT_EQ(sections(open(k.serial)), k.sections);
  }
}

TEST_F(ObjectWindowTest, OnlyOwnershipButtonsStayHiddenAfterAnUpdate) {
  handle("<168|10|player|hero>");
  ClientObject *tree = object(10);
  // The ownership frame alone has built the window, before any click; it holds nothing but
  // ownership buttons and so starts hidden.
  ASSERT_NE(tree->window(), nullptr);
  EXPECT_FALSE(tree->window()->visible());
  setModifiers(false, false, true);  // Shift opens instead of gathering
  tree->onRightClick();
  setModifiers(false, false, false);
  EXPECT_TRUE(tree->window()->visible());
  // The same ownership again rebuilds the window, and the new one is hidden although the old one
  // was open.
  handle("<168|10|player|hero>");
  EXPECT_FALSE(tree->window()->visible());
}

TEST_F(ObjectWindowTest, AContainerOf12SlotsIsAGridOf3RowsOf5) {
  // Slot 11 is the last of the 12, as slots count from 0.
  handle("<100|40|11|wood|1|0|0|>");
  ClientObject *chest = open(40);
  ASSERT_NE(chest->window(), nullptr);
  const ContainerGrid *grid = nullptr;
  for (const Element *child : chest->window()->content()->children())
    if (auto *g = dynamic_cast<const ContainerGrid *>(child)) grid = g;
  ASSERT_NE(grid, nullptr);
  EXPECT_EQ(grid->cells(), 12u);
  // 12 slots at 5 to a row fill two rows and 2 cells of a third, so three full rows are counted.
  // The height has one pixel more than its rows, the width none.
  EXPECT_EQ(grid->height(), 1 + 3 * ContainerGrid::CELL);
  EXPECT_EQ(grid->width(), 5 * ContainerGrid::CELL);
}

TEST_F(ObjectWindowTest, OwnerRowsSendTheirSlotOrClearIt) {
  handle("<168|603|player|hero>");
  ClientObject *stall = open(603);
  ASSERT_NE(button(stall, "Set"), nullptr);
  // A rebuilt row has no choice: "Set" clears the slot on the server.
  button(stall, "Set")->release(true);
  // Serial 603 and slot 0: button() found the "Set" of the first row.
  EXPECT_EQ(sent(), "<27|603|0>");
  EXPECT_NE(log().find("You must select an item; clearing slot.\n"), std::string::npos);

  // The server's slot fills the row; its boxes hold the quantities.
  handle("<108|603|1|wood|5|stone|2>");
  ASSERT_NE(stall->wareQuantityBoxes()[1], nullptr);
  EXPECT_EQ(stall->wareQuantityBoxes()[1]->text(), "5");
  // Only the price is changed by hand, so the frame below must take 5 from the ware box, 3 from
  // the price box and the two items from what the server sent.
  stall->priceQuantityBoxes()[1]->setText("3");
  // The function gets a serial and not a pointer, so it can find out that the object has gone, as
  // the last step of this test does.
  ClientObject::applyMerchantSlot(1, *_client, Serial(603));
  EXPECT_EQ(sent(), "<26|603|1|wood|5|stone|3>");

  // The object gone: nothing is sent.
  ClientObject::applyMerchantSlot(0, *_client, Serial(777));
  EXPECT_EQ(sent(), "");
  EXPECT_NE(log().find("Attempting to configure nonexistent object\n"), std::string::npos);
}

TEST_F(ObjectWindowTest, CustomerRowsFillOnlyForCompleteSlotsWhileOpen) {
  handle("<108|603|0|wood|5|stone|2><168|603|player|ann>");
  ClientObject *stall = open(603);
  // Stored before the window was built: the row stays empty.
  ASSERT_NE(stall->merchantRows()[0], nullptr);
  EXPECT_TRUE(stall->merchantRows()[0]->children().empty());
  // Slot 0 is complete and fills its row; slot 1 offers a ware quantity of 0 and its row stays
  // empty.
  handle("<108|603|0|wood|5|stone|2><108|603|1|wood|0|stone|2>");
  EXPECT_FALSE(stall->merchantRows()[0]->children().empty());
  EXPECT_TRUE(stall->merchantRows()[1]->children().empty());
  // The buy button is the last child of a filled row.
  Button *buy = dynamic_cast<Button *>(stall->merchantRows()[0]->children().back());
  ASSERT_NE(buy, nullptr);
  buy->release(true);
  EXPECT_EQ(sent(), "<20|603|0>");
}

TEST_F(ObjectWindowTest, DialogsSendTheirFrames) {
  // The city comes before the ownership frame, or the window would be built without "Cede to
  // city".
  W::character(*_client).setCity("Athens");
  handle("<168|603|player|hero>");
  ClientObject *stall = open(603);
  // A button's dialog is expected at the front of the client's window list; the casts below then
  // check that it is of the right kind.
  auto frontDialog = [&]() -> Window * { return W::windows(*_client).front(); };

  button(stall, "Rename")->release(true);
  auto *rename = dynamic_cast<InputWindow *>(frontDialog());
  ASSERT_NE(rename, nullptr);
  rename->textBox()->setText("Shop");
  rename->onOk();
  EXPECT_EQ(sent(), "<18|603|Shop>");

  button(stall, "Reset name")->release(true);
  // Resetting the name asks nothing: the frame goes out on the click.
  EXPECT_EQ(sent(), "<19|603>");

  button(stall, "Cede to city")->release(true);
  auto *cede = dynamic_cast<ConfirmationWindow *>(frontDialog());
  ASSERT_NE(cede, nullptr);
  cede->onOk();
  EXPECT_EQ(sent(), "<30|603>");

  button(stall, "Give away")->release(true);
  auto *give = dynamic_cast<InputWindow *>(frontDialog());
  ASSERT_NE(give, nullptr);
  give->textBox()->setText("ann");
  give->onOk();
  EXPECT_EQ(sent(), "<31|603|ann>");

  button(stall, "Demolish")->release(true);
  auto *demolish = dynamic_cast<ConfirmationWindow *>(frontDialog());
  ASSERT_NE(demolish, nullptr);
  std::vector<std::string> texts;
  describe(*demolish, texts);
  // The question names the object by its type's display name, here "Market Stall".
  EXPECT_NE(std::find(texts.begin(), texts.end(),
                      "Are you sure you want to demolish this Market Stall? This cannot be undone."),
            texts.end());
  demolish->onOk();
  EXPECT_EQ(sent(), "<17|603>");

  // A second opening reuses the dialog, at the front.
  button(stall, "Rename")->release(true);
  EXPECT_EQ(frontDialog(), rename);
  EXPECT_TRUE(rename->visible());
}

TEST_F(ObjectWindowTest, ARebuildWhileAQuantityBoxHasTheFocus) {
  handle("<168|603|player|hero>");
  ClientObject *stall = open(603);
  TextBox::setFocus(*_client, stall->wareQuantityBoxes()[0]);
  // The repeated ownership frame rebuilds the rows and their boxes. The client's focus pointer
  // must be null afterwards, or the text added next would go to a box that no longer exists.
  handle("<168|603|player|hero>");
  EXPECT_EQ(_client->textBoxInFocus, nullptr);
  TextBox::addText(*_client, "7");  // nowhere to go
}

// Under the sanitizers: a grid that goes mid-drag leaves no drag behind.
TEST_F(ObjectWindowTest, TheChestsWindowRebuiltAndRemovedMidDrag) {
  handle("<168|40|player|hero><100|40|0|wood|3|0|0|>");
  ClientObject *chest = open(40);
  // Looks the grid up anew on each call, since a rebuild puts another grid in its place.
  auto gridOf = [&]() -> ContainerGrid * {
    for (Element *child : chest->window()->content()->children())
      if (auto *g = dynamic_cast<ContainerGrid *>(child)) return g;
    return nullptr;
  };
  ASSERT_NE(gridOf(), nullptr);
  // The drag is set directly: slot 0 of the chest's present grid.
  W::draggedItem(*_client) = {0, gridOf()};
  handle("<168|40|player|hero>");
  EXPECT_TRUE(W::draggedItem(*_client).isNone());
  EXPECT_EQ(_client->draggedItem(), nullptr);

  W::draggedItem(*_client) = {0, gridOf()};
  // Removes the chest itself, so neither the chest pointer nor gridOf() may be used from here on.
  handle("<92|40>");
  EXPECT_TRUE(W::draggedItem(*_client).isNone());
  sent();  // the target let go
  _client->dropDraggedItem();
  EXPECT_EQ(sent(), "");
}

TEST_F(ObjectWindowTest, ALootListEmptiedHidesItsWindow) {
  handle("<109|20|0><100|20|0|wood|2|0|0|>");
  ClientObject *wolf = open(20);
  ASSERT_NE(wolf->takeContainer(), nullptr);
  EXPECT_TRUE(wolf->window()->visible());
  EXPECT_EQ(wolf->window()->content()->width(), 100);
  // A quantity of 0 empties the one slot that held loot. The corpse stays in the world, and its
  // window is hidden rather than destroyed.
  handle("<100|20|0|wood|0|0|0|>");
  EXPECT_FALSE(wolf->isLootable());
  EXPECT_FALSE(wolf->window()->visible());
}

TEST_F(ObjectWindowTest, TheWindowOpensBelowTheObjectInsideTheScreen) {
  ClientObject *chest = open(40);
  ASSERT_NE(chest->window(), nullptr);
  const Window &window = *chest->window();
  W::centreCamera(*_client);
  // Clicked again because the first click placed the window before the camera was centred; the
  // offset read below belongs to this second placing.
  chest->onRightClick();
  const Point<int> &offset = W::intOffset(*_client);
  // The world position 670 plus the camera offset gives the screen position, held inside the 360
  // pixels of height. A window 100 high could start no lower than 260.
  EXPECT_EQ(window.y(), std::clamp(660 + 10 + offset.y, 0, 360 - window.height()));
  EXPECT_GE(window.x(), 0);
  EXPECT_LE(window.x() + window.width(), 640);
}

TEST_F(ObjectWindowTest, LeavingTheGameClosesObjectWindowsAndDialogs) {
  handle("<168|603|player|hero>");
  ClientObject *stall = open(603);
  button(stall, "Rename")->release(true);
  Window *rename = W::windows(*_client).front();
  ASSERT_TRUE(rename->visible());
  _client->forgetLoggedInPlayer();
  // The object's own window is destroyed, while its rename dialog lives on hidden, so the raw
  // pointer to the dialog can still be asked.
  EXPECT_EQ(stall->window(), nullptr);
  EXPECT_FALSE(rename->visible());
}
