// The HUD's dialogs over a real loopback connection.
#include <string>

#include "HudFixture.h"
#include "client/ui/Button.h"
#include "client/ui/ConfirmationWindow.h"
#include "client/ui/InputWindow.h"
#include "client/ui/Label.h"
#include "client/ui/TextBox.h"

namespace {
class HudDialogsSendTest : public HudFixture {
 protected:
  void SetUp() override {
    ClientFixture::SetUp();
    // A failed assertion in SetUp makes GoogleTest skip the test body, so no test runs without a
    // connection.
    ASSERT_TRUE(connectNewClient(_client, _server));
  }
  static Button *button(Window &window, const char *caption) {
    // Looks only at direct children of the content, and the caption must match exactly.
    for (Element *child : window.content()->children()) {
      auto *b = dynamic_cast<Button *>(child);
      if (b && b->caption() && b->caption()->text() == caption) return b;
    }
    return nullptr;
  }
  Listener _server;
};
}  // namespace

TEST_F(HudDialogsSendTest, FeedbackSendsTheTypedTextAndEmptiesTheBox) {
  InputWindow *feedback = H::feedbackWindow(client());
  // A frame is \x02, the message code, \x1f before an argument if there is one, and \x03. The
  // literals are split because a, b and c are hex digits and would join the escape before them.
  // The last case types 250 characters and expects 200.
  const struct {
    std::string typed;
    std::string frame;
  } cases[] = {
      {"abc", "\x02" "3\x1f" "abc\x03"},
      {"a\x07" "b\tc\x7f", "\x02" "3\x1f" "abc\x03"},  // control bytes dropped
      {"", "\x02" "3\x03"},                            // no argument part
      {std::string(250, 'x'), "\x02" "3\x1f" + std::string(200, 'x') + "\x03"},
  };
  for (const auto &c : cases) {
    client().showWindow(feedback);
    // addText names no box, so the focus decides where the text goes.
    TextBox::setFocus(client(), feedback->textBox());
    TextBox::addText(client(), c.typed.c_str());
    TextBox::setFocus(client(), nullptr);
    clickElement(*button(*feedback, "OK"));
    std::string got;
    // One read may return part of a frame; an empty read ends the loop and lets the comparison
    // fail.
    while (got.size() < c.frame.size()) {
      const std::string more = _server.read();
      if (more.empty()) break;
      got += more;
    }
    EXPECT_EQ(got, c.frame);
    EXPECT_EQ(feedback->textBox()->text(), "");
    EXPECT_FALSE(feedback->visible());
  }
}

TEST_F(HudDialogsSendTest, SkipTutorialOkSendsTheRequest) {
  Button *skip = H::skipTutorialButton(client());
  skip->show();
  clickElement(*skip);
  ConfirmationWindow *confirmation = H::skipTutorialConfirmation(client());
  ASSERT_NE(confirmation, nullptr);
  clickElement(*button(*confirmation, "OK"));
  EXPECT_EQ(_server.read(), "\x02" "7\x03");
  EXPECT_FALSE(confirmation->visible());
}
