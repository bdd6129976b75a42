// Item tooltips (definition, instance, repair) and the tooltip builders of
// items: item lines, grids, merchant rows and recipes.
#include <SDL.h>

#include "DataTestSupport.h"
#include "client/data/ClientItem.h"
#include "client/data/ItemSlot.h"
#include "client/media/TooltipFont.h"
#include "client/media/TooltipLines.h"
#include "client/ui/Element.h"
#include "client/ui/UiTestSupport.h"
#include "client/world/MerchantSlot.h"
#include "client/world/WorldTestAccess.h"

namespace {
// Colours are held by pointer because a TooltipLine without one stands for a gap;
// expectLinesFrom() relies on that.
const Color *const TEXT = &Color::TOOLTIP_TEXT;
const Color *const HINT = &Color::TOOLTIP_HINT;
const Color *const COMMON = &Color::QUALITY_COMMON;
const TooltipLine GAP = TOOLTIP_GAP;

// Each entry serves a branch of the tooltip code. The helm's class has a repair cost and a tool,
// the cap's only a cost, the boots' neither. In the expected texts an ilvl of 9 gives the helm
// level 4 and durability 12, and 27 at quality 3 gives the rings level 12. ringA and ringB are
// alike, so each can hold a cached tooltip for a different suffix.
const char *const ITEMS = R"(<r>
    <tag id="saw" name="Saw"/>
    <itemClass id="repairable"><canBeRepaired cost="wood" tool="hammer"/><canBeScrapped/></itemClass>
    <itemClass id="costly"><canBeRepaired cost="wood"/></itemClass>
    <itemClass id="fixed"/>
    <suffixSet id="animals"><suffix id="bear" name="the Bear"><stats health="5"/></suffix></suffixSet>
    <objectType id="chest" name="Wooden Chest"><container slots="8"/></objectType>
    <item id="wood" name="Wood"/><item id="arrow" name="Arrow"/>
    <item id="token" name="Token" exclusiveToQuest="q"/>
    <item id="helm" name="Iron Helm" gearSlot="head" ilvl="9" class="repairable"><stats armor="3"/></item>
    <item id="cap" name="Cap" gearSlot="head" ilvl="9" class="costly"/>
    <item id="boots" name="Boots" gearSlot="feet" ilvl="9" class="fixed"/>
    <item id="ringA" name="Ring" gearSlot="jewelry" ilvl="27" quality="3"><randomSuffix fromSet="animals"/></item>
    <item id="ringB" name="Ring" gearSlot="jewelry" ilvl="27" quality="3"><randomSuffix fromSet="animals"/></item>
    <item id="bow" name="Bow" gearSlot="weapon"><weapon range="5" consumes="arrow"/></item>
    <item id="kit" name="Chest Kit" constructs="chest"/>
    <item id="scroll" name="Scroll" castsSpellOnUse="teachRecipe" spellArg="plank"/>
    <item id="potion" name="Potion" castsSpellOnUse="heal"/>
    <item id="charm" name="Charm" bind="equip"/><item id="amulet" name="Amulet" bind="pickup"/>
    <item id="plank" name="Plank"/>
    <recipe id="plank" quantity="5"><material id="wood" quantity="8"/><tool class="saw"/></recipe>
    </r>)";

// Loads ITEMS from a directory made for the test and puts the player at level 11: enough for the
// helm's 4, one short of the rings' 12.
class ItemTooltipTest : public DataFixture {
 protected:
  void SetUp() override {
    DataFixture::SetUp();
    openTooltipFont();
    makeDirectory("d", {{"a.xml", ITEMS}});
    load("d");
    // Runs after the load, when items, object types and recipes that refer to each other by id
    // have all been read.
    client().onDataLoaded();
    setLevel(11);
  }
  void TearDown() override {
    // SDL's key array outlives the fixture, so a held Alt would give the next test repair
    // tooltips.
    setAlt(false);
    DataFixture::TearDown();
  }
  void setLevel(int16_t level) { WorldTestAccess::character(client()).setLevelAndForgetTooltip(level); }
  static void setAlt(bool held) {
    auto *keys = const_cast<Uint8 *>(SDL_GetKeyboardState(nullptr));
    keys[SDL_SCANCODE_RALT] = held;
  }
  // Dereferences the lookup directly, so the id must be one from ITEMS.
  const ClientItem &item(const std::string &id) { return *client().findItem(id); }
  ClientItem::Instance instance(const std::string &id, uint32_t health) {
    ClientItem::Instance made;
    made.item = &item(id);
    made.health = health;
    return made;
  }
};

// The tooltip's lines from `first` on are the expected texts in their
// colours, wrapped as tooltips wrap, pixel for pixel; a gap is an empty line.
void expectLinesFrom(const Tooltip &tip, std::size_t first, const std::vector<TooltipLine> &expected,
                     std::size_t pictures = 0) {
  std::vector<Texture> wanted;
  for (const TooltipLine &line : expected) {
    if (!line.color) {
      // A default Texture tests false, which is how a gap shows up in the real tooltip too.
      wanted.emplace_back();
      continue;
    }
    Tooltip one;
    one.setColor(*line.color);
    one.addLine(line.text);
    // One text may wrap into several textures, so all lines of the small tooltip are taken and the
    // total is counted after wrapping.
    wanted.insert(wanted.end(), one.lines().begin(), one.lines().end());
  }
  // Fatal, because the loop below indexes the tooltip's lines by the expected count.
  ASSERT_EQ(tip.lines().size(), first + wanted.size() + pictures);
  for (std::size_t i = 0; i < wanted.size(); ++i) {
    SCOPED_TRACE("line " + std::to_string(first + i));
    const Texture &line = tip.lines()[first + i];
    if (!wanted[i]) {
      EXPECT_FALSE(line);
      continue;
    }
    ASSERT_TRUE(line.surface());
    // Equal sizes must hold before the pixel loop, which reads both surfaces at the same
    // coordinates.
    ASSERT_EQ(line.width(), wanted[i].width());
    ASSERT_EQ(line.height(), wanted[i].height());
    // Differences are summed first, so a wrong line gives one failure and not one per pixel.
    int differing = 0;
    for (int y = 0; y < line.height(); ++y)
      for (int x = 0; x < line.width(); ++x)
        if (line.surface().getPixel(x, y) != wanted[i].surface().getPixel(x, y)) ++differing;
    EXPECT_EQ(differing, 0);
  }
}
void expectLines(const Tooltip &tip, const std::vector<TooltipLine> &expected,
                 std::size_t pictures = 0) {
  expectLinesFrom(tip, 0, expected, pictures);
}

// Draws the picture at the top left of a black screen-sized target and returns the pixels, so
// coordinates within the picture are also screen coordinates.
std::vector<std::uint32_t> drawPicture(const Texture &picture) {
  static Texture screen;
  // Made on the first call and not at static initialisation, when there would be no renderer yet.
  // Later calls reuse it, so the black fill is needed to wipe the previous picture.
  if (!screen) screen = Texture(Renderer::SCREEN_WIDTH, Renderer::SCREEN_HEIGHT);
  renderer.pushRenderTarget(screen);
  fillRenderTarget(Color::BLACK, SDL_ALPHA_OPAQUE);
  picture.draw(0, 0);
  std::vector<std::uint32_t> pixels(Renderer::SCREEN_WIDTH * Renderer::SCREEN_HEIGHT);
  // A null rectangle reads the whole target. The pitch is four bytes per ARGB8888 pixel, matching
  // the 32-bit elements of the vector.
  SDL_RenderReadPixels(renderer.sdlRenderer(), nullptr, SDL_PIXELFORMAT_ARGB8888, pixels.data(),
                       Renderer::SCREEN_WIDTH * 4);
  renderer.popRenderTarget();
  return pixels;
}

// Compares whole 32-bit values with no tolerance, so blended pixels do not count.
int countColour(const std::vector<std::uint32_t> &pixels, const Rect<int> &area, const Color &c) {
  int n = 0;
  for (int y = area.y; y < area.y + area.h; ++y)
    for (int x = area.x; x < area.x + area.w; ++x)
      if (pixels[static_cast<std::size_t>(y * Renderer::SCREEN_WIDTH + x)] == rgb(c)) ++n;
  return n;
}
}  // namespace

TEST_F(ItemTooltipTest, DefinitionTooltips) {
  // The suffix is passed on to tooltip(). ringA gets "bear" and so a name and a stat line from the
  // suffix; ringB has the same set but no suffix, so both are missing.
  const struct {
    const char *id;
    const char *suffix;
    std::vector<TooltipLine> lines;
  } CASES[] = {
      {"token", "", {{"Token", COMMON}, GAP, {"Quest item", COMMON}}},
      {"helm", "", {{"Iron Helm", COMMON}, GAP, {"Gear: Head", TEXT},
                    {"Requires level 4 to equip", TEXT}, {"+3 armour", TEXT}}},
      {"ringA", "bear", {{"Ring of the Bear", &Color::QUALITY_RARE}, GAP, {"Gear: Jewelry", TEXT},
                         {"Requires level 12 to equip", &Color::LEVEL_REQUIREMENT_UNMET},
                         {"+5 max health", TEXT}}},
      {"ringB", "", {{"Ring", &Color::QUALITY_RARE}, GAP, {"Gear: Jewelry", TEXT},
                     {"Requires level 12 to equip", &Color::LEVEL_REQUIREMENT_UNMET}}},
      {"bow", "", {{"Bow", COMMON}, GAP, {"Gear: Weapon", TEXT}, {"Range: 5 podes", TEXT},
                   {"Each attack consumes a Arrow", TEXT}}},
      {"potion", "", {{"Potion", COMMON}}},  // other spells wait for the spells
  };
  for (const auto &c : CASES) {
    SCOPED_TRACE(c.id);
    expectLines(item(c.id).tooltip(c.suffix), c.lines);
  }
  // None of the cases above may write to the client log.
  EXPECT_EQ(clientLog(), "");

  // Level 12 meets the requirement; a definition's tooltip is built again
  // only for another suffix, so the cached one still shows it unmet.
  setLevel(12);
  expectLines(item("ringB").tooltip(), {{"Ring", &Color::QUALITY_RARE}, GAP, {"Gear: Jewelry", TEXT},
                                        {"Requires level 12 to equip", &Color::LEVEL_REQUIREMENT_UNMET}});
  const Tooltip *cached = &item("ringA").tooltip("bear");
  EXPECT_EQ(item("ringA").tooltip("bear").lines().size(), cached->lines().size());
  // Name, gap, gear slot and requirement make four; the bear's health line was the fifth.
  EXPECT_EQ(item("ringA").tooltip("").lines().size(), 4u);  // another suffix: built anew
  ClientItem ring = item("ringB");
  // A new item has no cached tooltip, so its text is built at the current level. 12 meets a
  // requirement of 12, and the line takes the plain colour.
  ClientItem fresh(client(), "ring", "Ring");
  fresh._gearSlot = ring._gearSlot;
  fresh._quality = ring._quality;
  fresh._lvlReq = 12;
  expectLines(fresh.tooltip(), {{"Ring", &Color::QUALITY_RARE}, GAP, {"Gear: Jewelry", TEXT},
                                       {"Requires level 12 to equip", TEXT}});

  // Reach in podes, integer division; none at the default reach.
  for (const auto &[range, line] : std::vector<std::pair<int, const char *>>{
           {35, "Range: 5 podes"}, {38, "Range: 5 podes"}, {28, nullptr}}) {
    ClientItem weapon(client(), "w", "W");
    weapon._gearSlot = Item::WEAPON;
    weapon._weaponRange = range;
    std::vector<TooltipLine> expected = {{"W", COMMON}, GAP, {"Gear: Weapon", TEXT}};
    if (line) expected.push_back({line, TEXT});
    SCOPED_TRACE(range);
    expectLines(weapon.tooltip(), expected);
  }

  // 7 lies outside the known qualities and falls back to "None" and the common colour.
  EXPECT_EQ(ClientItem::qualityName(7), "None");
  EXPECT_EQ(ClientItem::qualityColor(7), Color::QUALITY_COMMON);
  EXPECT_EQ(ClientItem::qualityName(3), "Rare");
}

TEST_F(ItemTooltipTest, PlacingAndTeaching) {
  const Tooltip &kit = item("kit").tooltip();
  expectLines(kit, {{"Chest Kit", COMMON}, GAP, {"Right-click to place Wooden Chest:", HINT}}, 1);
  const Texture &chestBox = client().findObjectType("chest")->tooltip(client().gameData).texture();
  // Compares the texture handles: the kit shows the very texture of the object type's tooltip, not
  // a second rendering of it. The same check is made for the scroll's product below.
  EXPECT_EQ(kit.lines().back().raw(), chestBox.raw());

  const Tooltip &scroll = item("scroll").tooltip();
  // The scroll's tooltip is checked in three parts: these lines, the product's tooltip as a
  // picture, and the tail. The 5 and the 8 are the quantities in the plank recipe.
  const std::vector<TooltipLine> head = {{"Scroll", COMMON},
                                         {"Right-click: learn to craft this item.", HINT},
                                         {"Product (x5):", TEXT}};
  const std::vector<TooltipLine> tail = {GAP, {"Materials needed:", TEXT}, {" Wood (8)", COMMON}, GAP,
                                         {"Tools needed:", TEXT}, {" Saw", &Color::TAG_TEXT}};
  Tooltip headOnly;
  // Counted by rendering, since the hint may wrap and the picture's index depends on the number of
  // lines before it.
  const std::size_t headLines = [&] {
    Tooltip t;
    for (const TooltipLine &l : head) { t.setColor(*l.color); t.addLine(l.text); }
    return t.lines().size();
  }();
  ASSERT_GT(scroll.lines().size(), headLines);
  // Copies the leading lines into a tooltip of their own, because expectLines() also demands that
  // the total count agree.
  for (std::size_t i = 0; i < headLines; ++i) headOnly.addPicture(scroll.lines()[i]);
  expectLines(headOnly, head);
  EXPECT_EQ(scroll.lines()[headLines].raw(), item("plank").tooltip().texture().raw());
  // Starts one line further on to step over the picture.
  expectLinesFrom(scroll, headLines + 1, tail);
}

TEST_F(ItemTooltipTest, InstanceTooltipsWithAndWithoutAlt) {
  const std::vector<TooltipLine> helm = {{"Iron Helm", COMMON}, GAP, {"Gear: Head", TEXT},
                                         {"Requires level 4 to equip", TEXT}, {"+3 armour", TEXT}};
  // Appends a case's own lines to the five that every helm tooltip starts with. It works on a
  // copy, so `helm` stays as it is for the next case.
  const auto with = [&helm](std::vector<TooltipLine> more) {
    std::vector<TooltipLine> lines = helm;
    lines.insert(lines.end(), more.begin(), more.end());
    return lines;
  };
  const TooltipLine scrap = {"Can be scrapped (pick up + Del).", TEXT};
  const TooltipLine repair = {"Can be repaired (Alt-click).", HINT};
  // The helm's cases sit on the limits of its 12 durability: 0 is broken, 3 is damaged, 4 is plain
  // again. The repair hint shows at 0, 3 and 4 and goes at 12, while the scrap line stays
  // throughout. The charm and amulet have no gear slot and show no durability.
  const struct {
    const char *id;
    uint32_t health;
    bool soulbound;
    std::vector<TooltipLine> lines;
  } CASES[] = {
      {"helm", 3, false, with({GAP, {"Durability: 3/12", &Color::ITEM_DAMAGED}, repair, GAP, scrap})},
      {"helm", 0, false, with({GAP, {"Durability: 0/12", &Color::ITEM_BROKEN}, repair, GAP, scrap})},
      {"helm", 12, false, with({GAP, {"Durability: 12/12", TEXT}, GAP, scrap})},
      {"helm", 4, true, with({GAP, {"Soulbound", TEXT}, GAP, {"Durability: 4/12", TEXT}, repair, GAP, scrap})},
      {"charm", 1, false, {{"Charm", COMMON}, GAP, {"Binds when equipped", TEXT}}},
      {"amulet", 1, false, {{"Amulet", COMMON}, GAP, {"Binds when picked up", TEXT}}},
  };
  for (const auto &c : CASES) {
    SCOPED_TRACE(std::string(c.id) + " " + std::to_string(c.health));
    // A new instance for each case, so that no tooltip cached for another health is compared.
    ClientItem::Instance held = instance(c.id, c.health);
    held.soulbound = c.soulbound;
    expectLines(held.tooltip(), c.lines);
  }

  setAlt(true);
  // With Alt held the refusals come first: no repair for the class, or nothing to repair.
  // Otherwise the tool lines appear only if the class names a tool, as the helm's does and the
  // cap's does not. The cost line holds an icon, so it counts as a picture and is measured below.
  const struct {
    const char *id;
    uint32_t health;
    std::vector<TooltipLine> lines;
    std::size_t pictures;
  } ALT[] = {
      {"boots", 3, {{"This item cannot be repaired.", TEXT}}, 0},
      {"wood", 1, {{"This item cannot be repaired.", TEXT}}, 0},
      {"helm", 12, {{"This item is already at full health.", TEXT}}, 0},
      // No tool icons here: the tag is a plain line in the tag colour.
      {"helm", 3, {{"Alt-click to repair.", HINT}, GAP, {"Requires tool:", TEXT},
                   {"hammer", &Color::TAG_TEXT}, GAP, {"Will consume:", TEXT}}, 1},
      {"cap", 3, {{"Alt-click to repair.", HINT}, GAP, {"Will consume:", TEXT}}, 1},
  };
  for (const auto &c : ALT) {
    SCOPED_TRACE(std::string("Alt ") + c.id + " " + std::to_string(c.health));
    expectLines(instance(c.id, c.health).tooltip(), c.lines, c.pictures);
  }
  // The cost item's line: icon and name.
  const ClientItem::Instance cap = instance("cap", 3);
  const Texture &costLine = cap.tooltip().lines().back();
  const Texture name(Tooltip::font(), "Wood", Color::QUALITY_COMMON);
  // The icon adds 19 pixels to the width of the text, as it does for addItem() in BuilderSizes.
  EXPECT_EQ(costLine.width(), name.width() + 19);
  EXPECT_EQ(costLine.height(), 18);

  // The repair tooltip is built once; the regular one comes back without Alt.
  ClientItem::Instance held = instance("helm", 3);
  const Tooltip *first = &held.tooltip();
  EXPECT_EQ(&held.tooltip(), first);
  setAlt(false);
  // Another address means the two tooltips are kept as separate objects, so letting go of Alt does
  // not show the repair text again.
  EXPECT_NE(&held.tooltip(), first);
  // Five lines would be the plain definition; more shows that the durability part is there.
  EXPECT_GT(held.tooltip().lines().size(), 5u);

  // An empty suffix of a suffix set still reads " of ".
  ClientItem::Instance ring = instance("ringA", 1);
  EXPECT_EQ(ring.name(), "Ring of ");
  ring.suffix = "bear";
  EXPECT_EQ(ring.name(), "Ring of the Bear");
  // An instance without an item must give an empty name and a tooltip with no lines, not follow
  // its null pointer.
  EXPECT_EQ(ClientItem::Instance().name(), "");
  EXPECT_TRUE(ClientItem::Instance().tooltip().lines().empty());
}

TEST_F(ItemTooltipTest, AMaximumDurabilityOfZeroIsNeverDividedBy) {
  ClientItem worn(client(), "worn", "Worn");
  worn._gearSlot = Item::HEAD;
  // A negative ilvl is what brings the maximum down to 0; the ASSERT makes sure the cases really
  // start from there.
  worn._ilvl = -3;
  worn.computeMaxHealth();
  ASSERT_EQ(worn._maxHealth, 0);
  // A health of 0 is still broken, but 1 of 0 takes the plain colour and not the damaged one. With
  // no class on the item, no repair or scrap line follows.
  const std::vector<std::pair<uint32_t, const Color *>> CASES = {{0, &Color::ITEM_BROKEN},
                                                                   {1, TEXT}};
  for (const auto &[health, colour] : CASES) {
    ClientItem::Instance held;
    held.item = &worn;
    held.health = health;
    expectLines(held.tooltip(), {{"Worn", COMMON}, GAP, {"Gear: Head", TEXT}, GAP,
                                        {"Durability: " + std::to_string(health) + "/0", colour}});
  }
}

TEST_F(ItemTooltipTest, BuilderSizes) {
  Tooltip line;
  line.addItem(item("wood"));
  ASSERT_EQ(line.lines().size(), 1u);
  EXPECT_EQ(line.lines()[0].width(), Texture(Tooltip::font(), "Wood", Color::WHITE).width() + 19);
  EXPECT_EQ(line.lines()[0].height(), 18);

  // Seven slots: five a row, two rows; "12" at the first cell's lower right,
  // nothing for a single item.
  std::vector<ItemSlot> slots(7);
  slots[0] = ItemSlot(instance("wood", 1), 12);
  slots[1] = ItemSlot(instance("arrow", 1), 1);
  Tooltip grid;
  grid.addItemGrid(slots);
  ASSERT_EQ(grid.lines().size(), 1u);
  // Cells are 16 pixels with 1 between them: five across make 5 * 17 - 1 = 84, and two rows make 2
  // * 17 - 1 = 33.
  EXPECT_EQ(grid.lines()[0].width(), 84);
  EXPECT_EQ(grid.lines()[0].height(), 33);
  const auto pixels = drawPicture(grid.lines()[0]);
  EXPECT_GT(countColour(pixels, {6, 8, 11, 9}, Element::FONT_COLOR), 3);
  // The left six columns of the first cell hold no digits, so the count is aligned to the right.
  EXPECT_EQ(countColour(pixels, {0, 0, 6, 16}, Element::FONT_COLOR), 0);
  // The same area one cell further on, 6 + 17 = 23, where the single arrow must show no "1".
  EXPECT_EQ(countColour(pixels, {23, 8, 11, 9}, Element::FONT_COLOR), 0);
  EXPECT_GT(countColour(pixels, {6, 8, 11, 9}, Color::OUTLINE), 3);
  Tooltip none;
  none.addItemGrid({});
  EXPECT_TRUE(none.lines().empty());

  // Merchant rows: one per slot with a ware or a price; half rows are fine.
  Tooltip rows;
  // Of the four slots only the empty second one is dropped. A ware without a price and a price
  // without a ware each keep their row, which gives three rows and a height of 3 * 17 - 1 = 50.
  rows.addMerchantSlots({MerchantSlot(&item("arrow"), 5, &item("wood"), 2), MerchantSlot(),
                         MerchantSlot(&item("arrow"), 1, nullptr, 0),
                         MerchantSlot(nullptr, 0, &item("wood"), 3)});
  ASSERT_EQ(rows.lines().size(), 1u);
  EXPECT_EQ(rows.lines()[0].width(), 78);
  EXPECT_EQ(rows.lines()[0].height(), 3 * 17 - 1);
  Tooltip noRows;
  // Neither an empty slot nor an empty list may leave a blank picture in the tooltip.
  noRows.addMerchantSlots({MerchantSlot()});
  noRows.addMerchantSlots({});
  EXPECT_TRUE(noRows.lines().empty());

  // A recipe's own tooltip is built once.
  const ClientRecipe &plank = *client().gameData.recipes.find("plank");
  const Tooltip &tip = plank.tooltip(client().gameData.tagNames);
  // As many lines as the scroll shows from "Product (x5):" to " Saw", with the product's picture
  // as one of them.
  EXPECT_EQ(tip.lines().size(), 8u);
  EXPECT_EQ(&plank.tooltip(client().gameData.tagNames), &tip);
}
