/*
 * Checks how the crafting window's filters, tool lookup and panes answer to a small data set that
 * is loaded afresh for each test. A test brings the client into a state through server messages,
 * inventory slots or choices in a filter's panel, then compares recipe ids, label texts or sent
 * bytes. Filters keep indexes of known recipes and read their current choice from the panel built
 * last, so a panel has to exist before a choice is made. Lists, details and tools in reach are not
 * recomputed on reading: the matching populate or refresh call has to come between a change and
 * its check.
 */
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "../core/MessageCases.h"
#include "../data/DataTestSupport.h"
#include "CraftingTestAccess.h"
#include "client/hud/LvlReqFilter.h"
#include "client/hud/ReadyFilter.h"
#include "client/hud/SearchFilter.h"
#include "client/ui/Button.h"
#include "client/ui/ChoiceList.h"
#include "client/ui/Label.h"
#include "client/ui/TextBox.h"
#include "client/ui/Window.h"
#include "client/world/ClientObject.h"
#include "client/world/WorldTestAccess.h"

namespace {
using C = CraftingTestAccess;

// Plank: 3 from two materials, two tools, unlocking the stall. The sword and
// the chair are known from the data; the cap and the stall wait for the server.
const char *const DATA = R"(<r>
    <tag id="saw" name="Saw"/>
    <item id="wood" name="Wood"><tag name="fuel"/></item><item id="stone" name="Stone"/>
    <item id="plank" name="Plank"><tag name="timber"/></item>
    <item id="sword" name="Épée" gearSlot="weapon" ilvl="12" quality="2"><stats armor="2"/></item>
    <item id="cap" name="Cap" gearSlot="head"/>
    <item id="chair" name="Chair"/><item id="chair2" name="Chair"/>
    <item id="stall" name="Stall"/>
    <item id="handsaw" name="Handsaw"><tag name="saw"/></item>
    <objectType id="bench" name="Bench"><collisionRect x="0" y="0" w="10" h="10"/><tag name="hammer"/></objectType>
    <recipe id="plank" quantity="3" category="Wood"><material id="wood" quantity="2"/><material id="stone"/>
      <tool class="saw"/><tool class="hammer"/></recipe>
    <recipe id="sword" category="Arms"><material id="wood" quantity="5"/></recipe>
    <recipe id="chair"><material id="chair2"/></recipe>
    <recipe id="cap"><material id="stone"/><unlockedBy recipe="sword" chance="0.3"/></recipe>
    <recipe id="stall"><material id="plank"/><unlockedBy recipe="plank" chance="1"/></recipe>
    </r>)";

// The values are positions in the client's list of filters, so their order must stay that of the
// captions checked in the first test.
enum Filter { SEARCH, READY, MATERIAL, TOOL, UNLOCK, CATEGORY, ITEM_TAG, LEVEL, QUALITY, GEAR_SLOT, STATS };

// Loads the data for each test and holds the one filter panel that the helpers share. A helper
// that reads the panel needs an earlier call to under.
class CraftingTest : public DataFixture {
 protected:
  void SetUp() override {
    DataFixture::SetUp();
    makeDirectory("d", {{"a.xml", DATA}});
    load("d");
    // Follows the load, because the recipes must have been read before the client is told that the
    // data are in.
    client().onDataLoaded();
  }
  void TearDown() override {
    // The panel was given a pointer to the client, so it goes before the base fixture is torn
    // down.
    _panel.reset();
    DataFixture::TearDown();
  }

  // The filter's panel, built afresh; `id` chosen in its list when it has one.
  std::set<std::string> under(Filter f, const std::string &id = "") {
    CraftingWindowFilter &filter = C::filter(client(), f);
    // The filter's earlier panel may already have been destroyed by a call for another filter, so
    // the filter lets go of it before a new one is built.
    filter.forgetPanel();
    _panel = std::make_unique<Element>(Rect<int>{0, 0, 150, 140});
    _panel->setClient(&client());
    filter.populatePanel(*_panel);
    if (!id.empty()) {
      auto *list = dynamic_cast<ChoiceList *>(_panel->children().at(0));
      // A panel that doesn't start with a list gives a value that is no recipe id, so the
      // comparison fails with a readable message.
      if (!list) return {"(no list)"};
      list->setSelectedId(id);
    }
    // Without an id this is the filter's answer to an untouched panel.
    return ids(filter.matchingRecipes());
  }
  // Reads the panel left by the last call to under, in the order shown. A first child that is no
  // list gives an empty result.
  std::vector<std::string> rowIds() {
    std::vector<std::string> out;
    if (auto *list = dynamic_cast<ChoiceList *>(_panel->children().at(0)))
      for (const Element *row : list->content()->children()) out.push_back(row->id());
    return out;
  }
  // Counts text boxes only, in the order they were added, so labels between them don't matter: on
  // the level panel 0 is the minimum and 1 the maximum. A missing box throws.
  TextBox *box(std::size_t i) {
    std::vector<TextBox *> boxes;
    for (Element *child : _panel->children())
      if (auto *b = dynamic_cast<TextBox *>(child)) boxes.push_back(b);
    return boxes.at(i);
  }
  // Turns pointers into ids held in a sorted set, so expectations don't depend on the order in
  // which a filter returns its recipes.
  static std::set<std::string> ids(const CraftingWindowFilter::Recipes &recipes) {
    std::set<std::string> out;
    for (const ClientRecipe *r : recipes) out.insert(r->id());
    return out;
  }
  // Goes through the client's message handling as a server's message would. The 1 is the number of
  // ids that follow; a list of three starts with 3.
  void learn(const std::string &id) { client().handleMessages(wire("<119|1|" + id + ">")); }
  // Overwrites the slot with a new stack instead of adding to it: 2 wood given to a slot holding 5
  // leaves 2. A slot beyond the inventory throws.
  void give(std::size_t slot, const std::string &item, std::uint32_t quantity, std::uint32_t health = 10) {
    ItemSlot s;
    s.first.item = client().findItem(item);
    s.first.health = health;
    s.second = quantity;
    C::inventory(client()).at(slot) = s;
  }

  // Each call to under replaces this panel, so pointers taken from box or the list before that
  // call must not be used after it.
  std::unique_ptr<Element> _panel;
};

using S = std::set<std::string>;

// Walks the tree depth first, a parent before its children, so captions inside buttons are
// collected too. The pointers last only as long as the elements do.
void labels(const Element &e, std::vector<const Label *> &out) {
  if (auto *l = dynamic_cast<const Label *>(&e)) out.push_back(l);
  for (const Element *child : e.children()) labels(*child, out);
}
std::vector<std::string> texts(const Element &e) {
  std::vector<const Label *> found;
  labels(e, found);
  std::vector<std::string> out;
  for (const Label *l : found) out.push_back(l->text());
  return out;
}
// Finds the first label with exactly this text, or null. Callers look it up again after a pane is
// rebuilt instead of keeping the pointer.
const Label *labelOf(const Element &e, const std::string &text) {
  std::vector<const Label *> found;
  labels(e, found);
  for (const Label *l : found)
    if (l->text() == text) return l;
  return nullptr;
}
// Looks at direct children only and knows a button by a label inside it, so a plain label with the
// same text isn't mistaken for one.
Button *buttonOf(const Element &e, const std::string &caption) {
  for (Element *child : e.children())
    if (auto *b = dynamic_cast<Button *>(child))
      if (labelOf(*b, caption)) return b;
  return nullptr;
}
// A completed left click at the element's centre, routed from its root.
void clickElement(Element &element) {
  // The centre starts in the parent's coordinates, and each ancestor's position is added on the
  // way up. A 60 by 14 button at (10, 20) starts at (40, 27); in a parent at (100, 0) the point
  // becomes (140, 27).
  int x = element.x() + element.width() / 2, y = element.y() + element.height() / 2;
  Element *root = &element;
  for (Element *up = element.parent(); up; up = up->parent()) {
    x += up->x();
    y += up->y();
    root = up;
  }
  root->leftMouseDown({x, y});
  root->leftMouseUp({x, y});
}
}  // namespace

TEST_F(CraftingTest, FiltersExistInButtonOrderAndDataKnownRecipesAreIndexedUnderEach) {
  ASSERT_EQ(C::filterCount(client()), 11u);
  std::vector<std::string> captions;
  for (std::size_t i = 0; i < 11; ++i) captions.push_back(C::filter(client(), i).caption());
  EXPECT_EQ(captions, (std::vector<std::string>{"Search", "Ready now", "Material", "Tool req.", "Unlocking",
                                                "Category", "Item tag", "Level req.", "Quality", "Gear slot",
                                                "Stats"}));
  // These three have no unlockedBy entry, so they are known without a word from the server.
  EXPECT_EQ(C::knownRecipes(client()), (S{"chair", "plank", "sword"}));
  // The data-known recipes, each found under the filters that concern it.
  EXPECT_EQ(under(MATERIAL, "wood"), (S{"plank", "sword"}));
  EXPECT_EQ(under(TOOL, "saw"), S{"plank"});
  // The answer is the recipe to craft, not the one it would unlock. The row ids are chance bands:
  // a chance of 1 falls in band 0, one of 0.3 in band 1.
  EXPECT_EQ(under(UNLOCK, "0"), S{"plank"});   // the stall, certain
  EXPECT_EQ(under(UNLOCK, "1"), S{"sword"});   // the cap, moderate
  EXPECT_EQ(under(CATEGORY, "Wood"), S{"plank"});
  EXPECT_EQ(under(CATEGORY, "(Uncategorised)"), S{"chair"});
  // The chair has no category and gets the bracketed entry, which comes first because a bracket
  // sorts before letters.
  EXPECT_EQ(rowIds(), (std::vector<std::string>{"(Uncategorised)", "Arms", "Wood"}));
  EXPECT_EQ(under(ITEM_TAG, "timber"), S{"plank"});
  EXPECT_EQ(under(QUALITY, "2"), S{"sword"});
  // Neither product states a quality in the data, so both count as 1.
  EXPECT_EQ(under(QUALITY, "1"), (S{"chair", "plank"}));
  EXPECT_EQ(under(GEAR_SLOT, "6"), S{"sword"});
  // Called without an id just to build the panel, so that the single row's id can be read from it
  // two lines on.
  EXPECT_EQ(under(STATS), S{});
  EXPECT_EQ(rowIds().size(), 1u);
  EXPECT_EQ(under(STATS, rowIds().at(0)), S{"sword"});
  // Nothing chosen selects nothing.
  for (Filter f : {MATERIAL, TOOL, UNLOCK, CATEGORY, ITEM_TAG, QUALITY, GEAR_SLOT}) EXPECT_EQ(under(f), S{}) << f;
  // An id that is no value of the filter's type selects nothing.
  EXPECT_EQ(under(QUALITY, "x"), S{});
  EXPECT_EQ(under(MATERIAL, "nothing"), S{});
}

TEST_F(CraftingTest, MaterialEntriesJoinItemsOfOneName) {
  // chair2 is named "Chair" too: one entry, both items' recipes.
  learn("stall");
  under(MATERIAL);
  // The plank is listed only because the stall, learned above, uses it. The chair's entry carries
  // chair2, the id of the item its recipe needs, and the rows follow the names Chair, Plank,
  // Stone, Wood.
  const std::vector<std::string> rows = rowIds();
  EXPECT_EQ(rows, (std::vector<std::string>{"chair2", "plank", "stone", "wood"}));
}

TEST_F(CraftingTest, SearchLowersAsciiOnlyAndMatchesAcrossTheJoin) {
  under(SEARCH);
  // Query and searched text are lowered alike, A to Z only. "ÉPÉE" becomes "ÉpÉe", which doesn't
  // occur in "Épée". An underscore finds every known recipe through the join, while an empty query
  // finds none.
  const struct {
    const char *query;
    S expected;
  } cases[] = {{"", {}},
               {"PLANK", {"plank"}},
               {"k_p", {"plank"}},          // "plank_plank"
               {"épée", {}},                // É is not lowered
               {"Épée", {"sword"}},
               {"ÉPÉE", {}},
               {"_", {"chair", "plank", "sword"}},
               {"e_e", {}}};
  for (const auto &c : cases) {
    // The filter reads the box when asked for its matches, so one panel serves all the queries.
    box(0)->setText(c.query);
    EXPECT_EQ(ids(C::filter(client(), SEARCH).matchingRecipes()), c.expected) << c.query;
  }
  // "@" and "[" are the neighbours of A and Z in ASCII, which pins both ends of the range. The
  // last two bytes are É in UTF-8 and must pass unchanged.
  EXPECT_EQ(SearchFilter::lowered("AZaz[@\xC3\x89"), "azaz[@\xC3\x89");
}

TEST_F(CraftingTest, LevelBoxesClampAndBoundBothEnds) {
  learn("cap");  // level 0: never listed
  under(LEVEL);
  // The sword's item level of 12 gives a level requirement of 2: the range 2 to 2 finds it, while
  // a minimum of 3 or a maximum of 1 loses it. An empty box sets no bound, and the longest number
  // doesn't fit in 32 bits.
  const struct {
    const char *min, *max;
    S expected;
  } cases[] = {{"", "", {"sword"}},      {"2", "2", {"sword"}}, {"3", "", {}},
               {"", "1", {}},            {"20", "10", {}},      {"40000", "", {}},
               {"0", "40000", {"sword"}}, {"99999999999999", "", {}}};
  for (const auto &c : cases) {
    box(0)->setText(c.min);
    box(1)->setText(c.max);
    EXPECT_EQ(ids(C::filter(client(), LEVEL).matchingRecipes()), c.expected) << c.min << ".." << c.max;
  }
}

TEST_F(CraftingTest, ReadyCountsMaterialsOverSlotsAndToolsWhenAsked) {
  auto &ready = dynamic_cast<ReadyFilter &>(C::filter(client(), READY));
  under(READY);
  EXPECT_TRUE(ready._needMaterials);
  EXPECT_FALSE(ready._needTools);
  // The plank takes 2 wood and 1 stone, which may lie in different slots; the sword takes 5 wood,
  // met by 3 and 2. With 5 wood and 1 stone both are ready, though making both would take 7 wood:
  // each recipe is judged alone.
  const struct {
    std::vector<std::tuple<int, const char *, int>> slots;
    S expected;
  } cases[] = {
      {{}, {}},
      {{{0, "wood", 2}, {1, "stone", 1}}, {"plank"}},
      {{{0, "wood", 1}, {7, "wood", 1}, {14, "stone", 1}}, {"plank"}},
      {{{0, "wood", 3}, {5, "wood", 2}}, {"sword"}},
      {{{0, "wood", 4}}, {}},
      {{{0, "wood", 5}, {1, "stone", 1}}, {"plank", "sword"}},
  };
  for (const auto &c : cases) {
    // Emptied before each case, since stacks from the case before would otherwise be counted.
    for (auto &slot : C::inventory(client())) slot = ItemSlot();
    for (const auto &[slot, item, n] : c.slots) give(static_cast<std::size_t>(slot), item, static_cast<std::uint32_t>(n));
    EXPECT_EQ(ids(ready.matchingRecipes()), c.expected) << c.slots.size();
  }
  ready._needTools = true;
  // The plank drops out for want of its saw and hammer. The sword needs no tool and stays.
  EXPECT_EQ(ids(ready.matchingRecipes()), S{"sword"});
  C::nearbyTools(client()).setTags({"saw", "hammer"});
  EXPECT_EQ(ids(ready.matchingRecipes()), (S{"plank", "sword"}));
  ready._needMaterials = false;
  for (auto &slot : C::inventory(client())) slot = ItemSlot();
  // With materials ignored and both tools in reach, an empty inventory hides nothing, not even the
  // chair.
  EXPECT_EQ(ids(ready.matchingRecipes()), (S{"chair", "plank", "sword"}));
  ready._needTools = false;
  // With neither condition asked for, the filter selects nothing rather than everything.
  EXPECT_EQ(ids(ready.matchingRecipes()), S{});
}

TEST_F(CraftingTest, EmptyIndexesGiveEmptyPanelsAndLists) {
  CraftingTestAccess::forgetLoggedInPlayer(client());
  // Comes after the reset, which keeps the recipes known from the data. The indexes are emptied
  // next, so that neither source can supply a row.
  C::knownRecipes(client()).clear();
  for (std::size_t i = 0; i < 11; ++i) C::filter(client(), i).clearIndex();
  for (Filter f : {MATERIAL, TOOL, UNLOCK, CATEGORY, ITEM_TAG, QUALITY, GEAR_SLOT, STATS}) {
    EXPECT_EQ(under(f), S{}) << f;
    EXPECT_TRUE(rowIds().empty()) << f;
  }
  under(SEARCH);
  box(0)->setText("plank");
  EXPECT_EQ(ids(C::filter(client(), SEARCH).matchingRecipes()), S{});
  under(LEVEL);
  EXPECT_EQ(ids(C::filter(client(), LEVEL).matchingRecipes()), S{});
  EXPECT_EQ(under(READY), S{});
}

TEST_F(CraftingTest, ServerListsIndexOnlyWhatIsNewlyKnown) {
  learn("stall");
  learn("stall");
  // Mixes a recipe known from the data, one learned before and an id with no recipe. None of them
  // may add an index entry or upset the others.
  client().handleMessages(wire("<119|3|plank|stall|nothing>"));
  EXPECT_EQ(under(MATERIAL, "plank"), S{"stall"});
  auto &search = C::filter(client(), SEARCH);
  under(SEARCH);
  box(0)->setText("stall");
  EXPECT_EQ(ids(search.matchingRecipes()), S{"stall"});
  // Each recipe once under its category: the multimap would repeat it.
  under(CATEGORY);
  EXPECT_EQ(rowIds(), (std::vector<std::string>{"(Uncategorised)", "Arms", "Wood"}));
  under(READY);
  give(0, "plank", 1);
  EXPECT_EQ(ids(C::filter(client(), READY).matchingRecipes()), S{"stall"});
  // The unlock filter is rebuilt whole once the initial data are in: the
  // stall is known, so crafting plank unlocks nothing more.
  C::setLoaded(client(), true);
  // This message arrives with the client marked as loaded, so it triggers the rebuild. The cap is
  // now known as well, so the sword leaves band 1 just as the plank leaves band 0.
  learn("cap");
  EXPECT_EQ(under(UNLOCK, "0"), S{});
  EXPECT_EQ(under(UNLOCK, "1"), S{});
}

TEST_F(CraftingTest, TheResetForgetsWhatTheServerTaughtAndKeepsTheData) {
  learn("stall");
  client().initCraftingWindow();
  client().chooseCraftingFilter(&C::filter(client(), MATERIAL));
  client().populateRecipeList();
  C::recipeList(client())->setSelectedId("stall");
  client().refreshRecipeDetails();
  // Makes sure that there is a selection to lose; otherwise the null check after the reset would
  // prove nothing.
  ASSERT_NE(C::selectedRecipe(client()), nullptr);
  CraftingTestAccess::forgetLoggedInPlayer(client());
  EXPECT_EQ(C::activeFilter(client()), nullptr);
  EXPECT_TRUE(C::filterPanel(client())->children().empty());
  EXPECT_EQ(C::selectedRecipe(client()), nullptr);
  client().populateRecipeList();
  EXPECT_EQ(C::recipeList(client())->content()->children().size(), 3u);
  EXPECT_EQ(C::knownRecipes(client()), (S{"chair", "plank", "sword"}));
  // Only the stall used planks, so its index entry must go with it, while the entries for wood
  // stay.
  EXPECT_EQ(under(MATERIAL, "plank"), S{});
  EXPECT_EQ(under(MATERIAL, "wood"), (S{"plank", "sword"}));
}

// ---- Tools in reach ---------------------------------------------------------

TEST_F(CraftingTest, ToolsFromItemsCountWhileTheyHoldTogether) {
  NearbyTools &tools = C::nearbyTools(client());
  // The handsaw's saw tag makes it a tool, but at health 0 it doesn't count. Wood has another tag
  // and never supplies a saw.
  const struct {
    const char *item;
    std::uint32_t health;
    bool inReach;
  } cases[] = {{"handsaw", 0, false}, {"handsaw", 1, true}, {"wood", 3, false}};
  for (const auto &c : cases) {
    give(3, c.item, 1, c.health);
    tools.refresh();
    EXPECT_EQ(tools.has("saw"), c.inReach) << c.item << " " << c.health;
  }
  // Worn gear counts as carried.
  give(3, "wood", 1);
  tools.clearChanged();
  // Wood replaced by wood leaves the set of tools as it was, so the refresh must not raise the
  // flag. Once raised, the flag stays up until it is cleared.
  tools.refresh();
  EXPECT_FALSE(tools.changed());
  give(3, "handsaw", 1);
  tools.refresh();
  EXPECT_TRUE(tools.changed());
  tools.clearChanged();
  tools.refresh();
  EXPECT_FALSE(tools.changed()) << "only a difference raises it";
}

TEST_F(CraftingTest, ObjectsCountInReachWhileUsableAndBuilt) {
  NearbyTools &tools = C::nearbyTools(client());
  const ClientObjectType *bench = client().findObjectType("bench");
  ASSERT_NE(bench, nullptr);
  WorldTestAccess::character(client()).setLocation({0, 0});
  ItemSet materials;
  materials.add(client().findItem("wood"), 1);
  // The avatar's rectangle reaches x 5; the bench's starts at its location.
  const struct {
    // The gap is measured between rectangles: 33 - 5 = 28 is in reach, 33 - 5.5 isn't the sum to
    // use, as the avatar's edge stays at 5, so 33.5 gives 28.5 and is too far.
    double x;
    // Measured against the maximum of 200 set below: 101 is more than half and counts, exactly
    // half doesn't.
    std::uint32_t health;
    int owner;
    bool site;
    bool inReach;
  } cases[] = {{33, 101, ClientObject::Owner::NONE, false, true},
               {33.5, 101, ClientObject::Owner::NONE, false, false},
               {33, 100, ClientObject::Owner::NONE, false, false},
               {20, 101, ClientObject::Owner::PLAYER, false, false},  // someone else's
               {20, 101, ClientObject::Owner::NO_ACCESS, false, false},
               {20, 101, ClientObject::Owner::NONE, true, false}};
  std::uint32_t serial = 5000;
  for (const auto &c : cases) {
    auto *object = new ClientObject(Serial(++serial), bench, {c.x, 0}, client());
    object->setMaxHealth(200);
    object->setHealth(c.health);
    object->setOwner(c.owner, "Someone");
    if (c.site) object->setMaterialsNeeded(materials);
    client().addEntity(object);
    // The object is entered both as an entity and in the map by serial, and is taken out of both
    // after the check so that it can't affect the next case.
    WorldTestAccess::objects(client())[object->serial()] = object;
    tools.refresh();
    EXPECT_EQ(tools.has("hammer"), c.inReach) << c.x << " " << c.health << " " << c.owner << " " << c.site;
    // The map entry goes first, because its key is read from the object, which must still be
    // alive.
    WorldTestAccess::objects(client()).erase(object->serial());
    client().removeEntity(object);
  }
  tools.refresh();
  EXPECT_FALSE(tools.has("hammer"));
}

TEST_F(CraftingTest, TheFrameRefreshesOnceTwoHundredMillisecondsHaveGathered) {
  NearbyTools &tools = C::nearbyTools(client());
  give(0, "handsaw", 1);
  // 150 and 50 add up to 200, but the refresh waits for the tick after that.
  tools.tick(150);
  EXPECT_FALSE(tools.has("saw"));
  tools.tick(50);
  EXPECT_FALSE(tools.has("saw")) << "the frame that reaches 200 only counts";
  tools.tick(1000);
  EXPECT_TRUE(tools.has("saw"));
  // The timer starts again from nothing; the long tick's surplus isn't carried over.
  EXPECT_EQ(tools.timer, 0u);
}

// ---- The crafting window ----------------------------------------------------

TEST_F(CraftingTest, TheWindowListsKnownRecipesByNameAndShowsTheSelected) {
  client().initCraftingWindow();
  Window &window = *C::craftingWindow(client());
  EXPECT_EQ(window.title(), "Crafting");
  EXPECT_EQ(C::filterPanel(client())->rect(), Rect<int>(0, 60, 150, 140));
  ChoiceList &list = *C::recipeList(client());
  client().populateRecipeList();
  std::vector<std::string> rows;
  for (const Element *row : list.content()->children()) rows.push_back(row->id());
  // É starts with a byte above the ASCII letters in UTF-8, so Épée comes last and not between
  // Chair and Plank.
  EXPECT_EQ(rows, (std::vector<std::string>{"chair", "plank", "sword"}));  // Chair, Plank, Épée

  Element &details = *C::recipeDetails(client());
  EXPECT_EQ(texts(details), std::vector<std::string>{"Close"});
  list.setSelectedId("plank");
  client().refreshRecipeDetails();
  const std::vector<std::string> shown = texts(details);
  // A single stone is shown without a count. The saw appears under its name from the data, while
  // the hammer, which has no tag entry there, appears under its id.
  for (const char *line : {"Craft 1", "Craft max", "Quantity produced: 3", "Required materials:", "Wood (x2)",
                           "Stone", "Required tools:", "Saw", "hammer"})
    EXPECT_NE(std::find(shown.begin(), shown.end(), line), shown.end()) << line;
  EXPECT_EQ(labelOf(details, "Saw")->color(), Color::TOOL_MISSING);
  EXPECT_EQ(C::selectedRecipe(client())->id(), "plank");

  // A tool in reach turns its row at the refresh; the refresh finishes with
  // the pane open (its rebuild takes the lock itself).
  give(0, "handsaw", 1);
  C::nearbyTools(client()).refresh();
  // The label is looked up again because the refresh rebuilt the pane, without a call to
  // refreshRecipeDetails.
  EXPECT_EQ(labelOf(details, "Saw")->color(), Color::TOOL_PRESENT);
  EXPECT_EQ(labelOf(details, "hammer")->color(), Color::TOOL_MISSING);

  // Without tools the heading stays; a quantity of 1 shows no line.
  list.setSelectedId("sword");
  client().refreshRecipeDetails();
  const std::vector<std::string> sword = texts(details);
  EXPECT_NE(std::find(sword.begin(), sword.end(), "Required tools:"), sword.end());
  EXPECT_NE(std::find(sword.begin(), sword.end(), "Wood (x5)"), sword.end());
  for (const std::string &line : sword) EXPECT_EQ(line.find("Quantity produced"), std::string::npos);

  // An id naming no recipe clears the selection: nothing to craft.
  list.setSelectedId("gone");
  client().refreshRecipeDetails();
  EXPECT_EQ(C::selectedRecipe(client()), nullptr);
  // The action message serves as the sign of a craft: a request without a selection must leave it
  // untouched.
  const std::string before = C::actionMessage(client());
  client().craftSelectedRecipe(true);
  EXPECT_EQ(C::actionMessage(client()), before);
}

TEST_F(CraftingTest, ARefillWithoutTheSelectedRecipeEmptiesThePane) {
  client().initCraftingWindow();
  ChoiceList &list = *C::recipeList(client());
  client().populateRecipeList();
  list.setSelectedId("plank");
  client().refreshRecipeDetails();
  ASSERT_NE(C::selectedRecipe(client()), nullptr);
  // Choosing the filter doesn't refill the list by itself; the populate call does, and it also
  // drops a selection that is no longer listed.
  client().chooseCraftingFilter(&C::filter(client(), READY));  // nothing in the inventory
  client().populateRecipeList();
  EXPECT_TRUE(list.content()->children().empty());
  EXPECT_EQ(C::selectedRecipe(client()), nullptr);
  EXPECT_EQ(texts(*C::recipeDetails(client())), std::vector<std::string>{"Close"});
  // "(Clear)" lists everything again.
  client().chooseCraftingFilter(nullptr);
  client().populateRecipeList();
  EXPECT_EQ(list.content()->children().size(), 3u);
}

TEST_F(CraftingTest, AReleaseOnTheFilterPaneLastRowsRefillsTheList) {
  client().initCraftingWindow();
  ChoiceList &list = *C::recipeList(client());
  Element &pane = *C::filterPanel(client())->parent();
  const struct {
    // Points are relative to the pane, where the filter panel covers y 60 to 199. So 199 is its
    // last row and 200 the first below it; a release at x 0 doesn't count either.
    Point<int> at;
    bool refills;
  } cases[] = {{{75, 100}, true}, {{75, 195}, true}, {{149, 199}, true}, {{0, 100}, false}, {{75, 200}, false}};
  for (const auto &c : cases) {
    client().populateRecipeList();
    list.draw();  // drawn: no longer marked
    // Filling the list marks it as changed, so the mark must be gone before the release or it
    // would hide a release that did nothing.
    ASSERT_FALSE(list.changed());
    pane.leftMouseUp({c.at.x + pane.x(), c.at.y + pane.y()});
    EXPECT_EQ(list.changed(), c.refills) << c.at.x << "," << c.at.y;
  }
}

TEST_F(CraftingTest, CraftOneAndCraftMaxSendTheirFlags) {
  Listener server;
  ASSERT_TRUE(connectNewClient(_client, server));
  // The data and the window are set up again for the newly connected client, as SetUp's work was
  // done on the one before.
  makeDirectory("d", {{"a.xml", DATA}});
  load("d");
  client().onDataLoaded();
  client().initCraftingWindow();
  client().populateRecipeList();
  C::recipeList(client())->setSelectedId("plank");
  client().refreshRecipeDetails();
  C::craftingWindow(client())->show();
  Element &details = *C::recipeDetails(client());
  Button *once = buttonOf(details, "Craft 1");
  Button *max = buttonOf(details, "Craft max");
  ASSERT_TRUE(once && max);
  clickElement(*once);
  // The fields are the message code, the recipe's id and a flag, 1 for a single craft and 0 for as
  // many as possible. The literal is split because a hex escape would otherwise swallow the digits
  // after it.
  EXPECT_EQ(server.read(), std::string("\x02" "10\x1f" "plank\x1f" "1\x03"));
  EXPECT_EQ(C::actionMessage(client()), "Crafting Plank");
  clickElement(*max);
  EXPECT_EQ(server.read(), std::string("\x02" "10\x1f" "plank\x1f" "0\x03"));
}
