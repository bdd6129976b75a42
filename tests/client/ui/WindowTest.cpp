/*
 * Exercises window layout, dragging, closing, lazy building and drawing order. Input goes straight
 * to a window through press, move and release, while the drawing tests read pixels back from a
 * Canvas or a whole client frame. Most expected numbers follow from the title bar and close button
 * sizes, which are statics that TextHeight swaps for a while. Windows handed to the client belong
 * to it, so only the layout test deletes its own.
 */
#include "client/ui/Window.h"

#include <string>

#include "client/ui/Button.h"
#include "client/ui/ColorBlock.h"
#include "client/ui/Label.h"
#include "client/ui/UiTestAccess.h"
#include "client/ui/WidgetTestSupport.h"

namespace {
using U = UiTestAccess;
using W = WorldTestAccess;

class WindowTest : public UiTest {
 protected:
  // Owned by the client from now on, shown and in front.
  Window *shown(const Rect<int> &rect, const std::string &title = "Window") {
    Window *window = Window::create(rect, title);
    _client->addWindow(window);
    _client->showWindow(window);
    return window;
  }
  // A point inside the heading, `dx` from the window's left edge.
  static Point<int> onHeading(const Window &window, int dx = 20) {
    // With a bar of 13 this is row 6 of the window. `dx` has to stay left of the close button,
    // which takes the last 12 columns.
    return {window.x() + dx, window.y() + Window::_titleBarHeight / 2};
  }
};

// The metrics of another text height, for the life of the object.
class TextHeight {
 public:
  // The initializer list saves the old values before the body overwrites them. The destructor
  // relies on the same order: text height, title bar, close button.
  explicit TextHeight(int height)
      : _saved{Element::_textHeight, Window::_titleBarHeight, Window::_closeButtonSize} {
    Element::_textHeight = height;
    Window::_titleBarHeight = height + 3;
    Window::_closeButtonSize = height + 2;
  }
  ~TextHeight() {
    Element::_textHeight = _saved[0];
    Window::_titleBarHeight = _saved[1];
    Window::_closeButtonSize = _saved[2];
  }

 private:
  int _saved[3];
};

// Kept outside the test because the init function that counts here captures nothing; the test
// zeroes it first.
int lazyBuilds = 0;
}  // namespace

TEST_F(WindowTest, TheFrameAddsTheTitleBarAndBordersToTheContentSize) {
  EXPECT_EQ(Window::_titleBarHeight, 13);  // the deployment's font height 10
  EXPECT_EQ(Window::_closeButtonSize, 12);
  for (int textHeight : {10, 16}) {
    TextHeight metrics(textHeight);
    const int bar = textHeight + 3, button = textHeight + 2;
    // Declared after `metrics`, so the window is destroyed while its text height still applies.
    // For height 10 the bar is 13 and the button 12: the frame is 202 by 115, the content starts
    // at (1, 15), and the heading is 190 wide.
    std::unique_ptr<Window> window(Window::create({30, 40, 200, 100}, "Sizes"));
    SCOPED_TRACE(textHeight);
    EXPECT_EQ(window->rect(), (Rect<int>{30, 40, 202, 100 + bar + 2}));
    EXPECT_EQ(window->content()->rect(), (Rect<int>{1, bar + 2, 200, 100}));
    EXPECT_EQ(U::heading(*window)->rect(), (Rect<int>{0, 0, 202 - button, bar}));
    EXPECT_EQ(U::closeButton(*window)->rect(), (Rect<int>{202 - button, 1, button, button}));
    EXPECT_EQ(window->title(), "Sizes");
    EXPECT_FALSE(window->visible());

    // Children go to the content, and are found there.
    auto *child = new Element({0, 0, 5, 5});
    child->setId("child");
    window->addChild(child);
    EXPECT_EQ(child->parent(), window->content());
    EXPECT_EQ(window->findChild("child"), child);
    window->clearChildren();
    EXPECT_EQ(window->findChild("child"), nullptr);
  }
}

TEST_F(WindowTest, TheHeadingDragsTheWindowUntilTheNextLeftRelease) {
  Window *window = shown({100, 100, 200, 100});
  press(*window, onHeading(*window));
  EXPECT_TRUE(window->dragging());
  EXPECT_EQ(Element::_draggingRoot, window);
  move(*window, {150, 130});
  // The press was at (120, 106), so the move to (150, 130) shifts the window by 30 and 24, from
  // (100, 100) to (130, 124).
  EXPECT_EQ(window->x(), 130);
  EXPECT_EQ(window->y(), 124);

  // A release over the content ends the drag.
  release(*window, {200, 200});
  EXPECT_FALSE(window->dragging());
  EXPECT_EQ(Element::_draggingRoot, nullptr);
  move(*window, {10, 10});
  EXPECT_EQ(window->x(), 130);

  // A release far outside, handed to the dragged root, ends it too.
  press(*window, onHeading(*window));
  // This takes the window to (580, 44). It ends at row 158, so the release at row 350 is well
  // below it.
  move(*window, {600, 50});
  release(*window, {630, 350});
  EXPECT_FALSE(window->dragging());
  EXPECT_EQ(Element::_draggingRoot, nullptr);
}

TEST_F(WindowTest, ADraggedWindowKeepsPartOfItsHeadingOnScreen) {
  Window *window = shown({100, 100, 200, 100});
  const int outer = window->width();
  const struct {
    Point<int> to;
    Point<int> expected;
    Point<int> grab;  // a visible point of the heading there
  } cases[] = {
      {{-1000, -1000}, {10 - (outer - Window::_closeButtonSize), 0}, {5, 5}},
      {{2000, 2000}, {630, 360 - Window::_titleBarHeight}, {635, 355}},
  };
  for (const auto &c : cases) {
    // The second case starts where the first left the window, at x -180, so this press lands at x
    // -160. That works because the press is handed to the window directly.
    press(*window, onHeading(*window));
    move(*window, c.to);
    release(*window, c.to);
    EXPECT_EQ(window->x(), c.expected.x);
    EXPECT_EQ(window->y(), c.expected.y);
    press(*window, c.grab);
    EXPECT_TRUE(window->dragging()) << c.to.x;
    release(*window, c.grab);
  }
}

TEST_F(WindowTest, TheCloseButtonHidesTheWindowWithoutDragging) {
  Window *window = shown({100, 100, 200, 100});
  const Rect<int> &button = U::closeButton(*window)->rect();
  // The button's rect is relative to the window, so the window's corner is added: (100 + 190 + 6,
  // 100 + 1 + 6) = (296, 107).
  const Point<int> centre{window->x() + button.x + button.w / 2, window->y() + button.y + button.h / 2};
  press(*window, centre);
  EXPECT_FALSE(window->dragging());
  EXPECT_EQ(Element::_draggingRoot, nullptr);
  release(*window, centre);
  EXPECT_FALSE(window->visible());
  EXPECT_EQ(window->x(), 100);
}

TEST_F(WindowTest, ALazyWindowBuildsOnceAtItsFirstVisibleDraw) {
  lazyBuilds = 0;
  Window *window = Window::createLazy(*_client, [](Client &client) {
    ++lazyBuilds;
    // The function receives only the client, so it finds its window at the front of the list. This
    // holds only while the lazy window is in front when it is drawn.
    Window *self = W::windows(client).front();
    self->setWidth(100);
    self->setHeight(50);
    self->addChild(new ColorBlock({0, 0, 100, 50}, Color::BLUE));
  }, "Lazy");
  EXPECT_EQ(window->client(), _client.get());
  _client->addWindow(window);
  window->setPosition(20, 30);

  Canvas canvas;
  canvas.draw({window});
  EXPECT_EQ(lazyBuilds, 0);  // hidden: never built

  window->show();
  canvas.draw({window});
  EXPECT_EQ(lazyBuilds, 1);
  // Drawn at the size the init function gave, in the same frame.
  const int right = 20 + 101, bottom = 30 + 50 + Window::_titleBarHeight + 1;
  // The frame is 102 by 65 at (20, 30), so its last pixel is (121, 94). The content's first pixel,
  // checked next, is (21, 45).
  EXPECT_TRUE(canvas.is(right, bottom, Color::BEVEL_DARK));
  EXPECT_TRUE(canvas.is(21, 30 + Window::_titleBarHeight + 2, Color::BLUE));

  window->markChanged();
  canvas.draw({window});
  // A second call would add another ColorBlock to the content.
  EXPECT_EQ(lazyBuilds, 1);
}

TEST_F(WindowTest, ALazyWindowWithoutInitFunctionStops) {
  // The child runs the test afresh: a forked copy of a process with the
  // renderer's threads may hang.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  Window *window = Window::createLazy(*_client, nullptr, "Broken");
  _client->addWindow(window);
  window->show();
  Canvas canvas;
  // Creating, adding and showing the window without a function must all succeed; the stop comes
  // only at the draw.
  EXPECT_DEATH(canvas.draw({window}), "window._initFunction != nullptr");
}

TEST_F(WindowTest, TheFrontWindowIsDrawnLast) {
  Window *back = shown({100, 100, 100, 60}, "Back");
  back->addChild(new ColorBlock({0, 0, 100, 60}, Color::BLUE));
  Window *front = shown({150, 120, 100, 60}, "Front");
  front->addChild(new ColorBlock({0, 0, 100, 60}, Color::RED));
  ASSERT_EQ(W::windows(*_client).front(), front);

  const std::vector<Uint32> pixels = drawFrame();
  const auto at = [&](int x, int y) { return pixels[y * Renderer::SCREEN_WIDTH + x] & 0xFFFFFF; };
  // Row 143 at column 180 lies in the content of both windows, while (120, 130) is left of the
  // front one and shows only the back one.
  const int overlapY = 120 + Window::_titleBarHeight + 10;
  EXPECT_EQ(at(180, overlapY), Canvas::rgb(Color::RED));
  EXPECT_EQ(at(120, 130), Canvas::rgb(Color::BLUE));

  // Showing a window that is already visible still brings it to the front, so the overlap changes
  // colour.
  _client->showWindow(back);
  const std::vector<Uint32> again = drawFrame();
  EXPECT_EQ(again[overlapY * Renderer::SCREEN_WIDTH + 180] & 0xFFFFFF, Canvas::rgb(Color::BLUE));
}
