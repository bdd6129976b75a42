/*
 * Drives buttons and check boxes through the mouse calls of a root element and checks clicks,
 * pressed state, change reports and drawn pixels. Points go in at the root, which passes them down
 * to its children, so the tests cover the routing as well as the widgets. Two tests let a callback
 * delete the very widget that is calling it, which the routing has to survive. The check box
 * callbacks are plain functions, so they share state at namespace scope that a test must set
 * before it presses.
 */
#include <gtest/gtest.h>

#include "client/ui/Button.h"
#include "client/ui/CheckBox.h"
#include "client/ui/Label.h"
#include "client/ui/ShadowBox.h"
#include "client/ui/UiTestSupport.h"

namespace {
// A button at (10, 10), 40 by 20, in a screen-sized root; points are the
// screen's.
class ButtonTest : public ::testing::Test {
 protected:
  void SetUp() override {
    root = new Element({0, 0, 640, 360});
    button = new Button({10, 10, 40, 20}, "OK", [this] { ++clicks; });
    root->addChild(button);
  }
  // Only the root is destroyed; the button goes with it as its child.
  void TearDown() override { Element::destroy(root); }
  Element *root;
  Button *button;
  int clicks = 0;
};

// A click needs both the press and the release inside the button. The border does not count as
// inside: the button spans x from 10 to 50, and releases at exactly 10 and 50 give no click.
TEST_F(ButtonTest, PressMoveAndRelease) {
  const struct {
    const char *name;
    std::vector<std::pair<char, Point<int>>> steps;  // d(own), m(ove), u(p)
    int clicks;
    bool depressed;
  } cases[] = {
      {"click inside", {{'d', {20, 20}}, {'u', {20, 20}}}, 1, false},
      {"out and back in", {{'d', {20, 20}}, {'m', {100, 100}}, {'m', {20, 20}}, {'u', {21, 21}}}, 1, false},
      {"out and release", {{'d', {20, 20}}, {'m', {100, 100}}, {'u', {100, 100}}}, 0, false},
      {"release on the edge", {{'d', {20, 20}}, {'u', {10, 20}}}, 0, false},
      {"release on the far edge", {{'d', {20, 20}}, {'u', {50, 20}}}, 0, false},
      {"press elsewhere", {{'d', {100, 100}}, {'m', {20, 20}}, {'u', {20, 20}}}, 0, false},
      {"held", {{'d', {20, 20}}}, 0, true},
  };
  for (const auto &c : cases) {
    clicks = 0;
    for (const auto &step : c.steps) {
      if (step.first == 'd') root->leftMouseDown(step.second);
      if (step.first == 'm') root->mouseMove(step.second);
      if (step.first == 'u') root->leftMouseUp(step.second);
      // Points with x = 100 lie outside, so the button must pop up while the mouse is still down;
      // moving back in presses it again.
      if (step.first == 'm' && step.second.x == 100) {
        EXPECT_FALSE(button->depressed()) << c.name;
      }
    }
    EXPECT_EQ(clicks, c.clicks) << c.name;
    EXPECT_EQ(button->depressed(), c.depressed) << c.name;
    // Ends a press that the case left open, at a point where it cannot click, so no case inherits
    // a pressed button.
    root->leftMouseUp({100, 100});
  }
}

TEST_F(ButtonTest, ADisabledButtonNeverClicksUntilEnabled) {
  button->disable();
  root->leftMouseDown({20, 20});
  EXPECT_FALSE(button->depressed());
  root->leftMouseUp({20, 20});
  EXPECT_EQ(clicks, 0);
  button->enable();
  root->leftMouseDown({20, 20});
  root->leftMouseUp({20, 20});
  EXPECT_EQ(clicks, 1);
}

// A child added to a button lands in its content element, which moves by one pixel each way while
// the button is down and so carries the child along.
TEST_F(ButtonTest, ChildrenGoIntoTheContentAndShiftWhilePressed) {
  auto *picture = new Element({5, 5, 4, 4});
  picture->setId("picture");
  button->addChild(picture);
  EXPECT_EQ(picture->parent(), button->content());
  EXPECT_EQ(button->findChild("picture"), picture);
  button->depress();
  EXPECT_EQ(button->content()->x(), 1);
  EXPECT_EQ(button->content()->y(), 1);
  button->release(false);
  EXPECT_EQ(button->content()->x(), 0);
}

// Under AddressSanitizer: the click deletes its own button.
TEST_F(ButtonTest, AClickMayClearItsButtonsParent) {
  auto *section = new Element({0, 0, 640, 360});
  auto *inner = new Button({10, 10, 40, 20}, "Go", [&section] { section->clearChildren(); });
  // The section starts at the root's origin, so this button lies exactly over the fixture's own
  // and both receive the same press and release.
  section->addChild(inner);
  root->addChild(section);
  root->leftMouseDown({20, 20});
  root->leftMouseUp({20, 20});
  EXPECT_TRUE(section->children().empty());
  EXPECT_EQ(clicks, 1);  // the first button under the point clicked too
  // Drawing walks the whole tree once more, so a pointer left behind by the deletion would be used
  // here.
  drawOnScreen(*root);
}

Client *const noClient = nullptr;
// A plain function cannot capture a counter, so it lives here and a test resets it before
// counting.
int changes = 0;
void countChange(Client *) { ++changes; }
Element *panelToDelete = nullptr;
void deletePanel(Client *) {
  Element::destroy(panelToDelete);
  // Cleared so that the pointer does not outlast the panel.
  panelToDelete = nullptr;
}

// The press reports once, and the release inside flips the flag and reports again, giving 2. The
// second press makes 3 and leaving makes 4; the release outside then adds nothing and the flag
// stays set.
TEST(CheckBoxTest, AClickFlipsTheFlagOnceAndReportsTwice) {
  Element root({0, 0, 640, 360});
  bool flag = false;
  auto *box = new CheckBox(noClient, {10, 10, 60, 12}, flag, "Sound");
  box->setOnChange(&countChange);
  root.addChild(box);
  changes = 0;
  root.leftMouseDown({15, 15});
  EXPECT_TRUE(box->depressed());
  root.leftMouseUp({15, 15});
  EXPECT_TRUE(flag);
  EXPECT_EQ(changes, 2);

  root.leftMouseDown({15, 15});
  EXPECT_EQ(changes, 3);
  root.mouseMove({200, 200});  // leaving: once more, and no change
  EXPECT_EQ(changes, 4);
  EXPECT_FALSE(box->depressed());
  root.leftMouseUp({200, 200});
  EXPECT_TRUE(flag);
  EXPECT_EQ(changes, 4);
}

TEST(CheckBoxTest, AFlagChangedElsewhereRedrawsOnTheNextFrame) {
  Element root({0, 0, 640, 360});
  bool flag = false;
  auto *box = new CheckBox(noClient, {10, 10, 60, 12}, flag);
  root.addChild(box);
  // Drawn once while the flag is false, so the second drawing has to notice by itself that the
  // flag has changed.
  drawOnScreen(root);
  flag = true;
  const auto pixels = drawOnScreen(root);
  // Box top (12 - 8) / 2 + 1 = 3; the mark 4 by 4 at (2, 5).
  EXPECT_EQ(pixelAt(pixels, 10 + 3, 10 + 6), rgb(Color::FONT));
  EXPECT_EQ(pixelAt(pixels, 10, 10 + 3), rgb(Color::FONT));
  EXPECT_FALSE(box->changed());
}

// Under AddressSanitizer: the report of a press deletes the box's panel.
TEST(CheckBoxTest, AnOnChangeMayDeleteItsCheckBoxsPanel) {
  Element root({0, 0, 640, 360});
  bool flag = false;
  auto *panel = new Element({0, 0, 100, 100});
  auto *box = new CheckBox(noClient, {10, 10, 60, 12}, flag);
  auto *after = new Element({0, 0, 100, 100});
  int afterCalls = 0;
  // This sibling covers the pressed point and was added after the box, so it would count a call if
  // routing went on through the deleted panel.
  after->setLeftMouseDownFunction([&afterCalls](Element &, const Point<int> &) { ++afterCalls; }, after);
  box->setOnChange(&deletePanel);
  panel->addChild(box);
  panel->addChild(after);
  root.addChild(panel);
  panelToDelete = panel;
  root.leftMouseDown({15, 15});
  EXPECT_TRUE(root.children().empty());
  EXPECT_EQ(afterCalls, 0);
  // The flag flips on release, and the box is gone after the press.
  EXPECT_FALSE(flag);
}
}  // namespace
