/*
 * Drives scrollable areas, lists and choice lists with simulated mouse input and checks the
 * content's offset, the scroll bar and the selection. The content moves by a y offset that runs
 * from 0 down to the area's height less the content's height. The tests call updateScrollBar after
 * filling an area, since offset and arrows depend on the new height. Presses, moves and releases
 * are sent separately, so drags and clicks that end on another row can be played step by step.
 */
#include "client/ui/Scrollable.h"

#include <string>
#include <vector>

#include "client/ui/ChoiceList.h"
#include "client/ui/ColorBlock.h"
#include "client/ui/List.h"
#include "client/ui/Picture.h"
#include "client/ui/ShadowBox.h"
#include "client/ui/UiTestAccess.h"
#include "client/ui/WidgetTestSupport.h"

namespace {
using U = UiTestAccess;

class ScrollableTest : public UiTest {};

// A block of that height at the content's bottom.
void addBlock(Scrollable &area, int top, int height, const Color &color = Color::BLUE) {
  area.addChild(new ColorBlock({0, top, area.width() - Scrollable::BAR_WIDTH, height}, color));
}

// Rows of a list, each with its id.
void fill(List &list, const std::vector<std::string> &ids) {
  for (const std::string &id : ids) {
    auto *row = new Element({0, 0, 1, 1});
    row->setId(id);
    list.addChild(row);
  }
  // Done once after the last row, when the content has its full height.
  list.updateScrollBar();
}

// The callback receives only a Client pointer, so the count lives in a global that each test
// resets before use.
int selections = 0;
void countSelection(Client *) { ++selections; }
}  // namespace

// The content is exactly as high as the area, the largest size that needs no bar.
TEST_F(ScrollableTest, ContentThatFitsHasNoBarAndDoesNotScroll) {
  Scrollable area({0, 0, 100, 50});
  addBlock(area, 0, 50);
  area.updateScrollBar();
  Canvas canvas;
  canvas.draw({&area});
  EXPECT_FALSE(area.scrollBar()->visible());
  area.scrollContentDown();
  area.scrollContentUp();
  area.scrollDown({50, 25});
  EXPECT_EQ(area.content()->y(), 0);
}

// Content of 75 in an area of 50 can move by 25. The third step would reach -30 and is cut to -25,
// and the way back starts from there, giving -15 and not a multiple of ten.
TEST_F(ScrollableTest, TheWheelStepsTenPixelsAndStopsAtTheEnd) {
  Scrollable area({0, 0, 100, 50});
  addBlock(area, 0, 75);
  area.updateScrollBar();
  EXPECT_TRUE(U::downArrow(area)->visible());
  EXPECT_FALSE(U::upArrow(area)->visible());

  const int expected[] = {-10, -20, -25};
  for (int y : expected) {
    EXPECT_TRUE(area.scrollDown({50, 25}));
    EXPECT_EQ(area.content()->y(), y);
  }
  EXPECT_TRUE(area.atBottom());
  EXPECT_TRUE(U::downArrowGrey(area)->visible());
  EXPECT_FALSE(U::downArrow(area)->visible());
  EXPECT_TRUE(U::upArrow(area)->visible());

  area.scrollUp({50, 25});
  EXPECT_EQ(area.content()->y(), -15);
  EXPECT_FALSE(area.atBottom());
  EXPECT_TRUE(U::downArrow(area)->visible());
  EXPECT_TRUE(U::upArrow(area)->visible());
  EXPECT_FALSE(U::upArrowGrey(area)->visible());
}

// The cursor's top can travel 84 pixels, from 4 to 88, while the content travels 200. Grabbed 3
// below its top, the cursor follows the pointer at 49 to a top of 46, which is 42 of 84, so the
// content stands at -100.
TEST_F(ScrollableTest, DraggingTheCursorFollowsThePointerFromWhereItWasGrabbed) {
  // A bar 100 high over content 200 taller than the area.
  Scrollable area({0, 0, 108, 100});
  addBlock(area, 0, 300);
  area.updateScrollBar();
  ASSERT_EQ(area.cursor()->y(), 4);
  const int barX = 100 + 4;

  press(area, {barX, 4 + 3});  // 3 below the cursor's top
  EXPECT_TRUE(area.draggingCursor());
  EXPECT_EQ(Element::_draggingRoot, &area);
  move(area, {barX, 49});  // wished top 46: half-way
  EXPECT_EQ(area.content()->y(), -100);
  EXPECT_EQ(area.cursor()->y(), 46);
  move(area, {barX, 50});
  EXPECT_EQ(area.content()->y(), -102);  // -200 * 43 / 84, rounded
  move(area, {500, 49});                 // off the bar: the drag follows all the same
  EXPECT_EQ(area.content()->y(), -100);
  // The release lies far below the bar but does not move the content; only moves during a drag do.
  release(area, {500, 300});
  EXPECT_FALSE(area.draggingCursor());
  EXPECT_EQ(Element::_draggingRoot, nullptr);
  move(area, {barX, 90});
  EXPECT_EQ(area.content()->y(), -100);

  // Grabbed 6 below its top now: no jump, the same pointer-to-content rule.
  press(area, {barX, 46 + 6});
  move(area, {barX, 46 + 6});
  EXPECT_EQ(area.content()->y(), -100);
  // The wished top of 194 is cut to the end of the travel, which puts the content at its last
  // position.
  move(area, {barX, 200});
  EXPECT_EQ(area.content()->y(), -200);
  EXPECT_TRUE(area.atBottom());
  release(area, {barX, 200});
}

// At 16 high the bar leaves the cursor no room to move, so there is no travel to divide by. The
// drag must change neither cursor nor content, although part of the content is out of view.
TEST_F(ScrollableTest, ABarWithoutTravelLeavesTheCursorAlone) {
  Scrollable area({0, 0, 108, 16});
  addBlock(area, 0, 100);
  area.updateScrollBar();
  const int before = area.cursor()->y();
  press(area, {104, before + 2});
  move(area, {104, 15});
  EXPECT_EQ(area.content()->y(), 0);
  EXPECT_EQ(area.cursor()->y(), before);
  release(area, {104, 15});
}

// A list overrides the rectangle a row brings: x becomes 0, y the row's index times the row
// height, and the width 208 less the bar's 8. A row height of 0 is raised to 1.
TEST_F(ScrollableTest, ListRowsTakeTheListWidthLessTheBar) {
  List list({0, 0, 208, 100}, 12);
  auto *row = new Element({5, 5, 999, 3});
  list.addChild(row);
  list.addChild(new Element({0, 0, 1, 1}));
  EXPECT_EQ(row->rect(), (Rect<int>{0, 0, 200, 12}));
  EXPECT_EQ(list.content()->children().back()->rect(), (Rect<int>{0, 12, 200, 12}));
  EXPECT_EQ(list.content()->height(), 24);
  EXPECT_EQ(List({0, 0, 10, 10}, 0).rowHeight(), 1);
}

// Thirty rows of 10 leave the offset at -200, and clearing keeps it there. Three new rows are only
// 30 high and would lie wholly above the area, so updateScrollBar has to bring the offset back to
// 0.
TEST_F(ScrollableTest, AListRefilledShorterUnderAKeptOffsetShowsItsRows) {
  List list({0, 0, 108, 100}, 10);
  list.setResetOnClear(false);
  for (int i = 0; i < 30; ++i) list.addChild(new ColorBlock({0, 0, 1, 1}, Color::RED));
  list.scrollToBottom();
  ASSERT_EQ(list.content()->y(), -200);

  list.clearChildren();
  for (int i = 0; i < 3; ++i) list.addChild(new ColorBlock({0, 0, 1, 1}, Color::BLUE));
  list.updateScrollBar();
  Canvas canvas;
  canvas.draw({&list});
  EXPECT_EQ(list.content()->y(), 0);
  for (int y : {1, 15, 28}) EXPECT_TRUE(canvas.is(50, y, Color::BLUE)) << y;
  EXPECT_FALSE(canvas.is(50, 31, Color::BLUE));
  EXPECT_FALSE(list.scrollBar()->visible());

  // Down to no rows: harmless.
  list.clearChildren();
  list.updateScrollBar();
  canvas.draw({&list});
  EXPECT_EQ(list.content()->y(), 0);
}

// Two thousand rows make content 20000 high, so drawing cannot depend on one texture that holds
// all of it.
TEST_F(ScrollableTest, ContentTallerThanAnyTextureStillDraws) {
  // Zeroed first, so a failing query reads as no stated limit and the size comparison is skipped.
  SDL_RendererInfo info{};
  SDL_GetRendererInfo(renderer.sdlRenderer(), &info);
  List list({20, 20, 108, 100}, 10);
  const int rows = 2000;
  // Even rows are cyan and odd rows blue, which tells neighbours apart when single pixels are
  // checked.
  for (int i = 0; i < rows - 1; ++i) list.addChild(new ColorBlock({0, 0, 1, 1}, i % 2 ? Color::BLUE : Color::CYAN));
  list.addChild(new ColorBlock({0, 0, 1, 1}, Color::RED));
  ASSERT_EQ(list.content()->height(), rows * 10);
  // Taller than the renderer can make a texture (0: no stated limit).
  if (info.max_texture_height > 0) {
    EXPECT_GT(rows * 10, info.max_texture_height);
  }
  list.scrollToBottom();
  EXPECT_EQ(list.content()->y(), 100 - rows * 10);
  Canvas canvas;
  canvas.draw({&list});
  // The last row fills the area's bottom ten pixels.
  for (int y = 110; y < 120; ++y) EXPECT_TRUE(canvas.is(70, y, Color::RED)) << y;
  EXPECT_TRUE(canvas.is(70, 105, Color::CYAN));  // row 1998
  EXPECT_TRUE(canvas.is(70, 25, Color::CYAN));   // row 1990 at the top
  EXPECT_TRUE(canvas.is(70, 35, Color::BLUE));
}

// Rows are 10 high, so y 5 is row a and y 15 is row b. A selection needs press and release on the
// same row, and a second click on the selected row clears it.
TEST_F(ScrollableTest, ChoiceListSelectsByPressAndReleaseOnOneRow) {
  ChoiceList list({0, 0, 108, 100}, 10, *_client);
  list.setOnSelect(&countSelection);
  fill(list, {"a", "b", "c"});
  selections = 0;

  // Press on A, release on B: nothing.
  press(list, {50, 5});
  EXPECT_EQ(list.mouseDownId(), "a");
  EXPECT_TRUE(list.mouseDownBox()->visible());
  release(list, {50, 15});
  EXPECT_EQ(list.selectedId(), "");
  EXPECT_FALSE(list.mouseDownBox()->visible());
  EXPECT_EQ(selections, 0);

  // On A twice: selected, then not.
  click(list, {50, 5});
  EXPECT_EQ(list.selectedId(), "a");
  EXPECT_TRUE(list.selectedBox()->visible());
  EXPECT_EQ(selections, 1);
  click(list, {50, 5});
  EXPECT_EQ(list.selectedId(), "");
  EXPECT_FALSE(list.selectedBox()->visible());
  EXPECT_EQ(selections, 2);

  // No row pressed: every release calls the function.
  release(list, {50, 80});
  EXPECT_EQ(selections, 3);
}

// The pressed row is remembered while the pointer wanders off, and coming back shows it as pressed
// again. A release outside ends that, so the next visit to the row is an ordinary hover and
// selects nothing.
TEST_F(ScrollableTest, ChoiceListForgetsAPressReleasedOutside) {
  ChoiceList list({0, 0, 108, 100}, 10, *_client);
  fill(list, {"a", "b", "c"});
  press(list, {50, 5});
  move(list, {50, 15});  // over B: the pressed frame goes, B is hovered
  EXPECT_FALSE(list.mouseDownBox()->visible());
  EXPECT_EQ(list.mouseOverId(), "b");
  EXPECT_TRUE(list.mouseOverBox()->visible());
  move(list, {50, 5});  // back over A: pressed again
  EXPECT_TRUE(list.mouseDownBox()->visible());
  EXPECT_FALSE(list.mouseOverBox()->visible());
  move(list, {300, 5});  // out of the list
  EXPECT_EQ(list.mouseOverId(), "");
  release(list, {300, 5});
  EXPECT_EQ(list.mouseDownId(), "");
  move(list, {50, 5});
  EXPECT_FALSE(list.mouseDownBox()->visible());
  EXPECT_TRUE(list.mouseOverBox()->visible());
  EXPECT_EQ(list.selectedId(), "");
}

TEST_F(ScrollableTest, ChoiceListWithoutRowsIsHarmless) {
  ChoiceList list({0, 0, 108, 100}, 10, *_client);
  list.setOnSelect(&countSelection);
  list.updateScrollBar();
  selections = 0;
  press(list, {50, 5});
  move(list, {50, 6});
  release(list, {50, 5});
  EXPECT_EQ(selections, 1);
  // An index of -1 means that no row lies at that height.
  EXPECT_EQ(list.rowAt(5).index, -1);
  Canvas canvas;
  canvas.draw({&list});
}

namespace {
// Rows the pre-refresh refill puts in, in order.
std::vector<std::string> refillIds;
// The cast holds only for elements that are ChoiceLists, so refill must not be set on anything
// else. The highlights come last because they are placed by looking for the remembered ids among
// the new rows.
void refill(Element &element) {
  auto &list = static_cast<ChoiceList &>(element);
  list.clearChildren();
  fill(list, refillIds);
  list.refreshHighlights();
}
}  // namespace

// The selection is held by id, not by index or row pointer, since each refill deletes the rows.
// Row b moves from index 1 to index 3, so its box goes from y 10 to y 30.
TEST_F(ScrollableTest, ChoiceListKeepsItsSelectionByIdAcrossRefills) {
  ChoiceList list({0, 0, 108, 100}, 10, *_client);
  fill(list, {"a", "b", "c"});
  click(list, {50, 15});
  ASSERT_EQ(list.selectedId(), "b");
  ASSERT_EQ(list.selectedBox()->y(), 10);

  list.setPreRefreshFunction(&refill, &list);
  refillIds = {"c", "x", "y", "b"};
  // Marking the list makes the next draw run the refill before it paints.
  list.markChanged();
  Canvas canvas;
  canvas.draw({&list});
  EXPECT_EQ(list.selectedId(), "b");
  EXPECT_EQ(list.selectedBox()->y(), 30);
  EXPECT_TRUE(list.selectedBox()->visible());
  EXPECT_TRUE(canvas.is(0, 30, Color::BEVEL_DARK));  // the inset frame's top-left

  // With b gone, the selection is dropped instead of passing to whichever row took its place.
  refillIds = {"c", "x"};
  list.markChanged();
  canvas.draw({&list});
  EXPECT_EQ(list.selectedId(), "");
  EXPECT_FALSE(list.selectedBox()->visible());
}
