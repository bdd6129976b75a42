// The windows of the toolkit in one frame, for a person to look at, with
// pixel checks of what matters.
#include <string>

#include "MessageCode.h"
#include "client/ui/ChoiceList.h"
#include "client/ui/ConfirmationWindow.h"
#include "client/ui/InfoWindow.h"
#include "client/ui/InputWindow.h"
#include "client/ui/Label.h"
#include "client/ui/ShadowBox.h"
#include "client/ui/TextBox.h"
#include "client/ui/WidgetTestSupport.h"

namespace {
class WindowsScreenshotTest : public UiTest {
 protected:
  void TearDown() override {
    TextBox::setFocus(*_client, nullptr);
    UiTest::TearDown();
  }
  template <typename W>
  W *shown(W *window) {
    _client->addWindow(window);
    _client->showWindow(window);
    return window;
  }
  // Drags the window by its heading so its top-left lands at `to`.
  void dragTo(Window &window, Point<int> to) {
    const Point<int> grab{window.x() + 20, window.y() + 4};
    press(window, grab);
    const Point<int> drop{to.x + 20, to.y + 4};
    move(window, drop);
    release(window, drop);
  }
};

constexpr int ROW = 12;
}  // namespace

TEST_F(WindowsScreenshotTest, WindowsDialogsListAndTextBoxes) {
  // A titled window holding a choice list scrolled half-way.
  Window *listWindow = shown(Window::create({12, 12, 200, 134}, "Recipes"));
  auto *list = new ChoiceList({4, 4, 192, 10 * ROW}, ROW, *_client);
  const char *names[] = {"Axe",    "Bow",   "Cloak", "Dagger", "Ember staff", "Flail", "Gauntlets",
                         "Halberd", "Ingot", "Javelin", "Kite shield", "Lantern", "Mace", "Needle",
                         "Oil flask", "Pick", "Quiver", "Rope", "Sickle", "Torch"};
  for (const char *name : names) {
    auto *row = new Label({0, 0, 0, 0}, name, Label::LEFT_JUSTIFIED, Label::CENTER_JUSTIFIED);
    row->setId(name);
    list->addChild(row);
  }
  list->updateScrollBar();
  listWindow->addChild(list);

  // Scroll bar half-way by its cursor (content 240 over 120: offset -60).
  const Point<int> listOrigin{listWindow->x() + 1 + 4, listWindow->y() + Window::_titleBarHeight + 2 + 4};
  const int barX = listOrigin.x + 192 - 4;
  press(*listWindow, {barX, listOrigin.y + 4 + 3});
  move(*listWindow, {barX, listOrigin.y + 4 + 3 + (10 * ROW - 16) / 2});
  release(*listWindow, {barX, listOrigin.y + 4 + 3 + (10 * ROW - 16) / 2});
  ASSERT_EQ(list->content()->y(), -60);

  // Selected: the second row shown ("Gauntlets"), by a click; hovered:
  // the fourth.
  const auto rowY = [&](int shownRow) { return listOrigin.y + shownRow * ROW + ROW / 2; };
  click(*listWindow, {listOrigin.x + 50, rowY(1)});
  ASSERT_EQ(list->selectedId(), "Gauntlets");
  move(*listWindow, {listOrigin.x + 80, rowY(3)});

  // Text boxes: a focused one and a masked one.
  Window *boxes = shown(Window::create({12, 240, 200, 44}, "Log in"));
  auto *name = new TextBox(*_client, {4, 4, 192, 14});
  auto *password = new TextBox(*_client, {4, 24, 192, 14});
  password->setMask('*');
  password->setText("hunter22");
  boxes->addChild(name);
  boxes->addChild(password);
  TextBox::setFocus(*_client, name);
  TextBox::addText(*_client, "Wanderer");

  // The dialogs: the information dialog at its own place, the other two
  // dragged clear of it.
  shown(new InfoWindow(*_client, "Disconnected from server."));
  auto *confirmation = shown(new ConfirmationWindow(*_client, "Skip the tutorial?", CL_SKIP_TUTORIAL, ""));
  dragTo(*confirmation, {326, 12});
  auto *input = shown(new InputWindow(*_client, "Describe the problem:", CL_FEEDBACK, ""));
  dragTo(*input, {326, 272});

  // Pressed: the sixth row, the pointer jumping there (a tap) so the
  // hovered frame stays where it was.
  press(*listWindow, {listOrigin.x + 80, rowY(5)});

  const std::vector<Uint32> pixels = drawFrame();
  ASSERT_FALSE(saveScreenshot("widgets-windows", pixels).empty());
  const auto is = [&](int x, int y, const Color &c) {
    return (pixels[y * Renderer::SCREEN_WIDTH + x] & 0xFFFFFF) == Canvas::rgb(c);
  };

  EXPECT_EQ(confirmation->x(), 326);
  EXPECT_EQ(input->y(), 272);
  // Row frames: inset (dark top-left) on the selected and pressed rows,
  // raised (light top-left) on the hovered one.
  EXPECT_TRUE(is(listOrigin.x, listOrigin.y + 1 * ROW, Color::BEVEL_DARK));
  EXPECT_TRUE(is(listOrigin.x, listOrigin.y + 5 * ROW, Color::BEVEL_DARK));
  EXPECT_TRUE(is(listOrigin.x, listOrigin.y + 3 * ROW, Color::BEVEL_LIGHT));
  // The cursor half-way down the bar: its raised top edge.
  EXPECT_TRUE(is(barX - 3, listOrigin.y + list->cursor()->y(), Color::BEVEL_LIGHT));
  // The focused box's cursor, the masked box without one.
  const int nameRight = boxes->x() + 1 + 4 + 2 + Texture(Element::_font, "Wanderer", Color::FONT).width();
  const int boxTop = boxes->y() + Window::_titleBarHeight + 2 + 4;
  EXPECT_TRUE(is(nameRight, boxTop + 1, Color::FONT));
  const int maskRight = boxes->x() + 1 + 4 + 2 + Texture(Element::_font, "********", Color::FONT).width();
  EXPECT_FALSE(is(maskRight, boxTop + 20 + 1, Color::FONT));
}
