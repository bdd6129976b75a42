/*
 * Builds small trees of Element objects, feeds them presses, releases, wheel steps, motion and
 * redraws, and checks which elements reacted. Event handlers append element ids to one shared
 * list, so a single comparison covers both who was reached and in what order; the redraw tests
 * compare refresh counters in the same way. Children are made with new and handed to a parent, so
 * destroying the root ends the whole tree. The tooltip element is a static shared by all the
 * tests, which therefore clear it themselves before they rely on it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "client/media/Renderer.h"
#include "client/ui/Element.h"
#include "client/ui/Window.h"
#include "client/ui/UiTestSupport.h"

namespace {
// Records which elements' handlers ran, by id.
struct Calls {
  std::vector<std::string> names;
  // The handler keeps a pointer to this Calls, which must outlive every element that holds it. In
  // RoutingTest that is so because TearDown destroys the tree before the fixture's members go.
  Element::MouseHandler recorder() {
    return [this](Element &e, const Point<int> &) { names.push_back(e.id()); };
  }
};

// The caller has to pass the element on to a parent or destroy it, since nothing here keeps hold
// of it.
Element *named(const Rect<int> &rect, const std::string &id) {
  auto *e = new Element(rect);
  e->setId(id);
  return e;
}

TEST(ElementTest, MetricsComeFromTheDeploymentFont) {
  EXPECT_EQ(Element::_textHeight, 10);
  EXPECT_EQ(Element::_rowHeight, 16);
  EXPECT_EQ(Window::_titleBarHeight, 13);
  EXPECT_EQ(Window::_closeButtonSize, 12);
  EXPECT_EQ(Element::FONT_COLOR, Color::FONT);
  EXPECT_EQ(Element::SHADOW_LIGHT, Color::BEVEL_LIGHT);
}

TEST(ElementDeathTest, NullChildStops) {
  // The threadsafe style runs the test binary afresh for the dying process instead of only
  // forking, which matters if other threads already exist.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  Element parent({0, 0, 10, 10});
  EXPECT_DEATH(parent.addChild(nullptr), "child");
}

TEST(ElementDeathTest, ElementBeforeInitializeStops) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_DEATH(
      {
        Element::initialized = false;
        Element e({0, 0, 1, 1});
      },
      "initialized");
}

// Parent 100x100 at (10, 10); child A at (20, 20) 30x30; B overlaps A.
class RoutingTest : public ::testing::Test {
 protected:
  void SetUp() override {
    root = named({10, 10, 100, 100}, "root");
    a = named({20, 20, 30, 30}, "a");
    b = named({40, 40, 30, 30}, "b");
    root->addChild(a);
    root->addChild(b);
    for (Element *e : {root, a, b}) {
      e->setLeftMouseDownFunction(calls.recorder(), e);
      e->setLeftMouseUpFunction(calls.recorder(), e);
      // Wheel handlers receive no point, so recorder() does not fit here and the id is pushed by a
      // separate lambda.
      e->setScrollUpFunction([this](Element &e) { calls.names.push_back(e.id()); }, e);
    }
  }
  void TearDown() override { Element::destroy(root); }
  Element *root, *a, *b;
  Calls calls;
};

// A child is hit only strictly inside its rectangle. The point (45, 30) is (35, 20) inside the
// root, and 20 equals a's top, so the root handles it; (31, 31) becomes (21, 21) and goes to a. At
// (55, 55) the inner point (45, 45) lies in a, which spans 20 to 50, and in b, which spans 40 to
// 70.
TEST_F(RoutingTest, EdgesOfAChildBelongToTheParent) {
  // Screen points: a's left edge at root.x + 20 = 30, its right at 60.
  const struct {
    Point<int> p;
    std::vector<std::string> expected;
  } cases[] = {
      {{30, 45}, {"root"}},  // q.x = child.x
      {{60, 35}, {"root"}},  // q.x = child.x + width
      {{45, 30}, {"root"}},  // q.y = child.y
      {{45, 60}, {"root"}},  // q.y = child.y + height
      {{31, 31}, {"a"}},
      {{55, 55}, {"a", "b"}},  // both overlapping children, not the parent
  };
  for (const auto &c : cases) {
    // All cases share one fixture, so the ids of the previous press must go first.
    calls.names.clear();
    EXPECT_TRUE(root->leftMouseDown(c.p));
    EXPECT_EQ(calls.names, c.expected) << c.p.x << "," << c.p.y;
  }
}

// Unlike a press, a release is not routed by position: the root records first, then its children
// in the order they were added. The element "inside" is not hidden itself, so its absence shows
// that a hidden parent cuts off everything below it.
TEST_F(RoutingTest, AReleaseReachesEveryVisibleElementButNoHiddenSubtree) {
  Element *hidden = named({0, 0, 5, 5}, "hidden");
  Element *inside = named({1, 1, 2, 2}, "inside");
  hidden->addChild(inside);
  inside->setLeftMouseUpFunction(calls.recorder(), inside);
  hidden->setLeftMouseUpFunction(calls.recorder(), hidden);
  hidden->hide();
  root->addChild(hidden);
  EXPECT_TRUE(root->leftMouseUp({105, 105}));  // far from both children
  EXPECT_EQ(calls.names, (std::vector<std::string>{"root", "a", "b"}));
}

// Only the root ignores the mouse, yet a press at (31, 31), which would otherwise reach a, is not
// recorded either: the flag holds for the whole subtree. Motion still passes, so hover handlers
// and tooltips go on working.
TEST_F(RoutingTest, IgnoringTheMouseStopsButtonsAndWheelNotMotion) {
  root->setIgnoreMouseEvents(true);
  int moves = 0;
  a->setMouseMoveFunction([&moves](Element &, const Point<int> &) { ++moves; }, a);
  a->setTooltip("tip");
  EXPECT_FALSE(root->leftMouseDown({31, 31}));
  EXPECT_FALSE(root->leftMouseUp({31, 31}));
  EXPECT_FALSE(root->scrollUp({31, 31}));
  EXPECT_TRUE(calls.names.empty());
  // Another test may have left a value in the static; clearing it proves that the move below sets
  // it.
  Element::_tooltipElement = nullptr;
  root->mouseMove({35, 35});
  EXPECT_EQ(moves, 1);
  EXPECT_EQ(Element::_tooltipElement, a);
  Element::_tooltipElement = nullptr;
}

// The point (55, 55) lies in root, a and b, which all have tooltips. A child beats its parent, and
// b beats a because it was added later and so lies on top.
TEST_F(RoutingTest, TheDeepestTopMostTooltipWinsAndDeletingItClearsIt) {
  root->setTooltip("root");
  a->setTooltip("a");
  b->setTooltip("b");
  Element::_tooltipElement = nullptr;
  root->mouseMove({55, 55});
  EXPECT_EQ(Element::_tooltipElement, b);
  // Destroying b must also take it out of root's children, because TearDown still destroys root
  // afterwards.
  Element::destroy(b);
  EXPECT_EQ(Element::_tooltipElement, nullptr);
}

TEST(ElementTest, FindChildPrefersDirectChildrenThenTheFirstSubtree) {
  Element root({0, 0, 10, 10});
  Element *first = named({0, 0, 1, 1}, "x");
  Element *deepInFirst = named({0, 0, 1, 1}, "target");
  Element *direct = named({0, 0, 1, 1}, "target");
  Element *second = named({0, 0, 1, 1}, "y");
  Element *deepInSecond = named({0, 0, 1, 1}, "deep");
  Element *deepInFirst2 = named({0, 0, 1, 1}, "deep");
  first->addChild(deepInFirst);
  first->addChild(deepInFirst2);
  second->addChild(deepInSecond);
  root.addChild(first);
  root.addChild(direct);
  root.addChild(second);
  // The first subtree also holds a "target" and comes earlier in the list, but a direct child wins
  // over anything deeper.
  EXPECT_EQ(root.findChild("target"), direct);
  // Both subtrees hold a "deep", and the one under the child added first is returned.
  EXPECT_EQ(root.findChild("deep"), deepInFirst2);
  EXPECT_EQ(root.findChild("none"), nullptr);
}

// A callback that deletes its section: under AddressSanitizer nothing it
// removed may be touched afterwards, and nothing more of the event reaches it.
TEST(ElementTest, ACallbackMayDeleteItsOwnSection) {
  auto *root = new Element({0, 0, 100, 100});
  auto *section = new Element({0, 0, 100, 100});
  auto *first = new Element({0, 0, 50, 50});
  auto *second = new Element({0, 0, 50, 50});
  section->addChild(first);
  section->addChild(second);
  root->addChild(section);
  int secondCalls = 0;
  // The handler belongs to first, which is removed while the handler is still running. It captures
  // only section, which survives its own clearing, and touches nothing of first afterwards.
  first->setLeftMouseUpFunction([section](Element &, const Point<int> &) { section->clearChildren(); },
                                first);
  second->setLeftMouseUpFunction([&secondCalls](Element &, const Point<int> &) { ++secondCalls; }, second);
  first->setLeftMouseDownFunction([root](Element &, const Point<int> &) { Element::destroy(root); }, first);

  root->leftMouseUp({10, 10});
  EXPECT_EQ(secondCalls, 0);
  EXPECT_TRUE(section->children().empty());

  auto *third = new Element({0, 0, 50, 50});
  section->addChild(third);
  // The root is destroyed from within its own leftMouseDown, so the test must not destroy it again
  // at the end.
  third->setLeftMouseDownFunction([root](Element &, const Point<int> &) { Element::destroy(root); }, third);
  root->leftMouseDown({10, 10});  // the root goes once the call returns
}

// The root holds mid and other, and mid holds leaf. Each test changes one thing, draws, and
// compares how often each of the four ran its refresh.
class RedrawTest : public ::testing::Test {
 protected:
  void SetUp() override {
    root = new CountingElement({0, 0, 100, 100});
    mid = new CountingElement({10, 10, 50, 50});
    leaf = new CountingElement({5, 5, 10, 10});
    other = new CountingElement({70, 70, 10, 10});
    mid->addChild(leaf);
    root->addChild(mid);
    root->addChild(other);
    // The first draw brings every texture up to date. Resetting the counters after it leaves only
    // the redraws a test causes itself.
    drawOnScreen(*root);
    reset();
  }
  void TearDown() override { Element::destroy(root); }
  void reset() { root->refreshes = mid->refreshes = leaf->refreshes = other->refreshes = 0; }
  // The order is root, mid, leaf, other, and the expected lists in the tests rely on it.
  std::vector<int> counts() const {
    return {root->refreshes, mid->refreshes, leaf->refreshes, other->refreshes};
  }
  CountingElement *root, *mid, *leaf, *other;
};

TEST_F(RedrawTest, OnlyTheChangedLeafAndItsAncestorsRedraw) {
  // With nothing changed, a second draw reuses the finished textures and no refresh runs.
  drawOnScreen(*root);
  EXPECT_EQ(counts(), (std::vector<int>{0, 0, 0, 0}));
  leaf->markChanged();
  drawOnScreen(*root);
  EXPECT_EQ(counts(), (std::vector<int>{1, 1, 1, 0}));
}

// Moving mid changes only where its finished texture lands in the root, so the root is redrawn
// while mid and leaf keep theirs.
TEST_F(RedrawTest, SetPositionRedrawsTheParentNotTheElement) {
  mid->setPosition(20, 20);
  drawOnScreen(*root);
  EXPECT_EQ(counts(), (std::vector<int>{1, 0, 0, 0}));
}

// The new width marks other but not its parent. The unchanged root is shown from its own texture
// without visiting its children, so other waits until something else makes the root redraw.
TEST_F(RedrawTest, ALoneSetWidthRedrawsOnlyTheElementAtItsNextDraw) {
  other->setWidth(20);
  drawOnScreen(*root);
  EXPECT_EQ(counts(), (std::vector<int>{0, 0, 0, 0}));
  root->markChanged();
  drawOnScreen(*root);
  EXPECT_EQ(counts(), (std::vector<int>{1, 0, 0, 1}));
  EXPECT_EQ(other->texture().width(), 20);
}

TEST_F(RedrawTest, ASizeChangedBeforeTheRedrawGivesATextureOfTheNewSize) {
  // The function runs before the texture is made, so the width of 30 already counts for this
  // redraw. The test on the width keeps later runs from setting it again.
  leaf->setPreRefreshFunction([](Element &e) { if (e.width() != 30) e.setWidth(30); }, leaf);
  leaf->markChanged();
  drawOnScreen(*root);
  EXPECT_EQ(leaf->texture().width(), 30);
  EXPECT_EQ(leaf->refreshes, 1);
  EXPECT_FALSE(leaf->changed());
}

// Marking goes downwards here, while markChanged on the leaf goes only up to its ancestors.
TEST_F(RedrawTest, ForceRedrawMarksTheWholeTree) {
  root->forceRedraw();
  drawOnScreen(*root);
  EXPECT_EQ(counts(), (std::vector<int>{1, 1, 1, 1}));
}

// Hiding and showing each cost one redraw of the parent. The texture of other from SetUp is still
// valid, so showing it again needs no refresh of its own.
TEST_F(RedrawTest, HiddenElementsAreNotDrawnAndShowingRedrawsTheParent) {
  other->hide();
  drawOnScreen(*root);
  EXPECT_EQ(counts(), (std::vector<int>{1, 0, 0, 0}));
  reset();
  other->show();
  drawOnScreen(*root);
  EXPECT_EQ(counts(), (std::vector<int>{1, 0, 0, 0}));
}

TEST(ElementTest, OpacityIsAppliedAtEveryRedrawAndClearingLeavesNoOldPixels) {
  struct Filler : Element {
    using Element::Element;
    Color color = Color::WHITE;
    void refresh() override { fillRect({0, 0, width(), height()}, color); }
  };
  Filler filler({10, 10, 4, 4});
  filler.setOpacity(127);
  auto pixels = drawOnScreen(filler);
  // White at opacity 127 over black gives 255 * 127 / 255 = 127, which is 7F in each colour
  // channel.
  EXPECT_EQ(pixelAt(pixels, 11, 11), 0xFF7F7F7Fu);
  filler.setOpacity(255);
  pixels = drawOnScreen(filler);
  EXPECT_EQ(pixelAt(pixels, 11, 11), 0xFFFFFFFFu);
  Element root({0, 0, 640, 360});
  // A redraw in a translucent colour would mix with the old pixels unless
  // the texture was cleared first.
  struct Half : Element {
    using Element::Element;
    bool half = false;
    void refresh() override {
      // Painting nothing makes leftovers visible: any white at (21, 21) after this could only come
      // from the previous redraw.
      if (half) return;
      fillRect({0, 0, width(), height()}, Color::WHITE);
    }
  };
  auto *half = new Half({20, 20, 4, 4});
  root.addChild(half);
  drawOnScreen(root);
  half->half = true;
  half->markChanged();
  pixels = drawOnScreen(root);
  EXPECT_EQ(pixelAt(pixels, 21, 21), 0xFF000000u);
}
}  // namespace
