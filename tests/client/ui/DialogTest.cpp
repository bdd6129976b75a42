/*
 * Checks the confirmation, info and input dialogs: where they are placed, which buttons they have
 * and what their buttons do. Helpers find a dialog's buttons in its content and click them at
 * their screen centres, so a press takes the same route as a real one. DialogTest runs without a
 * connection, where dialogs must still close; ConnectedDialogTest adds a listener whose received
 * bytes are compared with whole messages.
 */
#include <algorithm>
#include <string>
#include <vector>

#include "MessageCode.h"
#include "client/ui/Button.h"
#include "client/ui/ConfirmationWindow.h"
#include "client/ui/InfoWindow.h"
#include "client/ui/InputWindow.h"
#include "client/ui/Label.h"
#include "client/ui/WidgetTestSupport.h"

namespace {
using A = ClientTestAccess;

// Where on the screen an element of a root's tree lies.
Point<int> screenCentre(const Element &element) {
  // Starts at half the element's own size; the loop then adds its position and those of all its
  // ancestors. A 60 by 15 button is hit at (30, 7) within itself.
  Point<int> at{element.width() / 2, element.height() / 2};
  for (const Element *e = &element; e; e = e->parent()) {
    at.x += e->x();
    at.y += e->y();
  }
  return at;
}

// The dialog's buttons in the order they were added.
std::vector<Button *> buttons(Window &window) {
  std::vector<Button *> found;
  for (Element *child : window.content()->children())
    if (auto *button = dynamic_cast<Button *>(child)) found.push_back(button);
  return found;
}

class DialogTest : public UiTest {
 protected:
  void TearDown() override {
    // The focus may be on a dialog's text box, so it is released while the client and its windows
    // still exist.
    TextBox::setFocus(*_client, nullptr);
    UiTest::TearDown();
  }
  template <typename Dialog>
  Dialog *shown(Dialog *dialog) {
    _client->addWindow(dialog);
    _client->showWindow(dialog);
    return dialog;
  }
  void clickButton(Window &window, std::size_t index) {
    const std::vector<Button *> all = buttons(window);
    // A failed ASSERT leaves only this helper, not the calling test.
    ASSERT_LT(index, all.size());
    click(window, screenCentre(*all[index]));
  }
  void type(InputWindow &dialog, const std::string &text) {
    // addText is given no text box; the text goes to the focused one.
    TextBox::setFocus(*_client, dialog.textBox());
    TextBox::addText(*_client, text.c_str());
  }
};

// A Client connected to a loopback listener, which has read the first
// keep-alive.
class ConnectedDialogTest : public DialogTest {
 protected:
  void SetUp() override {
    // Calls ClientFixture directly and bypasses UiTest's set-up, because the client is made by
    // connectNewClient below.
    ClientFixture::SetUp();
    ASSERT_TRUE(connectNewClient(_client, _server));
  }
  Listener _server;
};
}  // namespace

// The screen is 640 by 360 and the content 300 wide, so x = (640 - 300) / 2 = 170; a content
// height of 32 gives y = 164 and one of 48 gives 156. Two 60-wide buttons at 89 and 151 leave 89
// free on either side, and a single one sits at (300 - 60) / 2 = 120.
TEST_F(DialogTest, DialogsAreCentredByTheirContentSize) {
  const int t = Element::_textHeight;
  // The expected window positions are fixed numbers that hold only for this text height.
  ASSERT_EQ(t, 10);
  const struct {
    Window *dialog;
    const char *title;
    Point<int> place;
    std::vector<Point<int>> buttonPlaces;
  } cases[] = {
      {new ConfirmationWindow(*_client, "Sure?", CL_SKIP_TUTORIAL, ""), "Confirmation", {170, 164},
       {{89, t + 4}, {151, t + 4}}},
      {new InfoWindow(*_client, "Done."), "Info", {170, 164}, {{120, t + 4}}},
      {new InputWindow(*_client, "Name?", CL_FEEDBACK, ""), "Input", {170, 156}, {{89, t + 6 + 14}, {151, t + 6 + 14}}},
  };
  for (const auto &c : cases) {
    _client->addWindow(c.dialog);
    SCOPED_TRACE(c.title);
    EXPECT_EQ(c.dialog->title(), c.title);
    EXPECT_EQ(c.dialog->x(), c.place.x);
    EXPECT_EQ(c.dialog->y(), c.place.y);
    EXPECT_EQ(c.dialog->content()->width(), 300);
    EXPECT_EQ(c.dialog->client(), _client.get());
    const std::vector<Button *> all = buttons(*c.dialog);
    ASSERT_EQ(all.size(), c.buttonPlaces.size());
    for (std::size_t i = 0; i < all.size(); ++i) {
      EXPECT_EQ(all[i]->x(), c.buttonPlaces[i].x);
      EXPECT_EQ(all[i]->y(), c.buttonPlaces[i].y);
      EXPECT_EQ(all[i]->width(), 60);
      EXPECT_EQ(all[i]->height(), 15);
    }
  }
  auto *input = static_cast<InputWindow *>(cases[2].dialog);
  EXPECT_EQ(input->textBox()->rect(), (Rect<int>{0, t + 4, 300, 14}));
}

namespace {
// A dialog whose "OK" takes it out of the window list and deletes it, as a
// user that replaces its dialog does.
class SelfRemovingDialog : public DialogWindow {
 public:
  explicit SelfRemovingDialog(Client &client) : DialogWindow(client, "Confirmation", 32) {
    addText("Remove me?");
    addButton(FIRST_BUTTON_X, Element::_textHeight + 4, "OK", [this] {
      // Taken off the list first, so the client holds no pointer to a window being destroyed.
      _client->removeWindow(this);
      Element::destroy(this);
    });
  }
};
}  // namespace

TEST_F(DialogTest, AnOkThatDeletesItsOwnWindowIsSafe) {
  auto *dialog = shown(new SelfRemovingDialog(*_client));
  // Worked out before the click, because the dialog cannot be asked afterwards.
  const Point<int> ok = screenCentre(*buttons(*dialog)[0]);
  press(*dialog, ok);
  // The release is routed on through the dialog after the callback; it is
  // destroyed once the routing returns (AddressSanitizer watches).
  dialog->leftMouseUp(ok);
  const auto &windows = WorldTestAccess::windows(*_client);
  // Only the pointer's value is compared; the dialog itself is gone.
  EXPECT_EQ(std::find(windows.begin(), windows.end(), dialog), windows.end());
}

TEST_F(DialogTest, UnconnectedTheDialogsStillHide) {
  auto *confirmation = shown(new ConfirmationWindow(*_client, "Skip?", CL_SKIP_TUTORIAL, ""));
  clickButton(*confirmation, 0);
  EXPECT_FALSE(confirmation->visible());

  auto *input = shown(new InputWindow(*_client, "Say?", CL_FEEDBACK, ""));
  type(*input, "abc");
  clickButton(*input, 0);
  EXPECT_FALSE(input->visible());
  EXPECT_EQ(input->textBox()->text(), "");

  auto *info = shown(new InfoWindow(*_client, "Disconnected from server."));
  clickButton(*info, 0);
  EXPECT_FALSE(info->visible());
}

// A message is \x02, the code, the arguments after \x1f delimiters, and \x03. Empty prepared
// arguments add no delimiter of their own. A typed delimiter is removed, since it would split the
// text into two arguments: "a\x1f" "b" arrives as "ab". The literals are split because a hex
// escape would swallow the digits or letters a to f that follow it.
TEST_F(ConnectedDialogTest, InputOkSendsThePreparedArgumentsAndTheTypedText) {
  const struct {
    std::string args;
    std::string typed;
    std::string frame;
  } cases[] = {
      {"", "abc", "\x02" "3\x1f" "abc\x03"},
      {"12", "abc", "\x02" "3\x1f" "12\x1f" "abc\x03"},
      {"12\x1f" "5", "abc", "\x02" "3\x1f" "12\x1f" "5\x1f" "abc\x03"},  // the prepared delimiter stays
      {"12", "a\x1f" "b", "\x02" "3\x1f" "12\x1f" "ab\x03"},            // a typed one goes
  };
  for (const auto &c : cases) {
    auto *dialog = shown(new InputWindow(*_client, "Feedback", CL_FEEDBACK, c.args));
    type(*dialog, c.typed);
    clickButton(*dialog, 0);
    EXPECT_EQ(_server.read(), c.frame);
    EXPECT_FALSE(dialog->visible());
    EXPECT_EQ(dialog->textBox()->text(), "");
  }

  // "Cancel" sends nothing and keeps the text.
  auto *dialog = shown(new InputWindow(*_client, "Feedback", CL_FEEDBACK, ""));
  type(*dialog, "xyz");
  clickButton(*dialog, 1);
  EXPECT_FALSE(dialog->visible());
  EXPECT_EQ(dialog->textBox()->text(), "xyz");
  EXPECT_EQ(_server.read(200), "");
}

// The same dialog is cancelled, shown again and confirmed, so a cancel must not use it up. With
// empty arguments the message is the bare code, without a delimiter.
TEST_F(ConnectedDialogTest, ConfirmationOkSendsItsMessageOnceCancelNothing) {
  auto *dialog = shown(new ConfirmationWindow(*_client, "Skip the tutorial?", CL_SKIP_TUTORIAL, ""));
  clickButton(*dialog, 1);
  EXPECT_FALSE(dialog->visible());
  EXPECT_EQ(_server.read(200), "");

  _client->showWindow(dialog);
  clickButton(*dialog, 0);
  EXPECT_EQ(_server.read(), "\x02" "7\x03");
  EXPECT_FALSE(dialog->visible());
}
