#include "client/ui/TextBox.h"

#include <SDL.h>

#include <memory>
#include <string>

#include "client/ui/WidgetTestSupport.h"
#include "client/ui/Window.h"

namespace {
class TextBoxTest : public UiTest {
 protected:
  void TearDown() override {
    if (_client) TextBox::setFocus(*_client, nullptr);
    UiTest::TearDown();
  }
  // A focused box of that mode; typing goes to it.
  std::unique_ptr<TextBox> focused(TextBox::ValidationMode mode = TextBox::NO_VALIDATION, int width = 100) {
    auto box = std::make_unique<TextBox>(*_client, Rect<int>{10, 10, width, 14}, mode);
    TextBox::setFocus(*_client, box.get());
    return box;
  }
  void type(const std::string &text) { TextBox::addText(*_client, text.c_str()); }
};

int textWidth(const std::string &text) { return Texture(Element::_font, text, Color::FONT).width(); }
}  // namespace

TEST_F(TextBoxTest, EachModeKeepsOnlyItsCharacters) {
  const char *typed[] = {"a", "Z", "5", "_", " ", "é", "日"};
  const struct {
    TextBox::ValidationMode mode;
    const char *kept;
  } cases[] = {
      {TextBox::NO_VALIDATION, "aZ5_ é日"},
      {TextBox::NUMERALS, "5"},
      {TextBox::LETTERS, "aZ"},
  };
  for (const auto &c : cases) {
    auto box = focused(c.mode);
    for (const char *text : typed) type(text);
    EXPECT_EQ(box->text(), c.kept) << "mode " << c.mode;
  }
}

TEST_F(TextBoxTest, BrokenUtf8BytesAreDroppedAndEventsOfSeveralCharactersAreTakenWhole) {
  auto box = focused();
  type("a\xff" "b");          // a byte that starts no character
  type("\xe6\x97");            // a character cut short
  type("\xc0\xaf");            // an overlong slash
  type("\xed\xa0\x80");        // a surrogate
  type("c\xc3\xa9" "d");       // "céd" in one event
  EXPECT_EQ(box->text(), "abc\xc3\xa9" "d");

  auto digits = focused(TextBox::NUMERALS);
  type("1a2日3");
  EXPECT_EQ(digits->text(), "123");
}

TEST_F(TextBoxTest, TheLimitCountsCharactersAndSetTextMayPassIt) {
  auto box = focused();
  box->setText(std::string(199, 'x'));
  type("é");  // the 200th character, two bytes
  EXPECT_EQ(box->text().size(), 201u);
  type("z");  // the 201st
  EXPECT_EQ(box->text(), std::string(199, 'x') + "é");

  const std::string longer(300, 'y');
  box->setText(longer);
  EXPECT_EQ(box->text(), longer);
  type("z");
  EXPECT_EQ(box->text(), longer);
}

TEST_F(TextBoxTest, BackspaceRemovesWholeCharacters) {
  auto box = focused();
  type("a");
  type("é");
  TextBox::backspace(*_client);
  EXPECT_EQ(box->text(), "a");
  TextBox::backspace(*_client);
  EXPECT_EQ(box->text(), "");
  TextBox::backspace(*_client);  // empty: nothing
  EXPECT_EQ(box->text(), "");

  // A set text may hold broken bytes: each goes on its own.
  box->setText("日\xe6\x97");
  TextBox::backspace(*_client);
  EXPECT_EQ(box->text(), "日\xe6");
  TextBox::backspace(*_client);
  EXPECT_EQ(box->text(), "日");
  TextBox::backspace(*_client);
  EXPECT_EQ(box->text(), "");
}

TEST_F(TextBoxTest, OnChangeFollowsEveryAcceptedCharacterAndBackspace) {
  auto box = focused(TextBox::NUMERALS);
  int calls = 0;
  box->setOnChange([](void *count) { ++*static_cast<int *>(count); }, &calls);
  type("1x2");
  EXPECT_EQ(calls, 2);
  TextBox::backspace(*_client);
  EXPECT_EQ(calls, 3);
}

TEST_F(TextBoxTest, WithoutFocusTypingAndBackspaceDoNothing) {
  TextBox box(*_client, {0, 0, 100, 14});
  box.setText("ab");
  ASSERT_EQ(_client->textBoxInFocus, nullptr);
  SDL_StartTextInput();  // SDL may do this by itself
  type("c");
  TextBox::backspace(*_client);
  EXPECT_EQ(box.text(), "ab");
  SDL_StopTextInput();
}

TEST_F(TextBoxTest, FocusStartsTextInputAndADestroyedBoxGivesItUp) {
  auto first = focused();
  EXPECT_EQ(_client->textBoxInFocus, first.get());
  EXPECT_TRUE(SDL_IsTextInputActive());

  // A press moves the focus; a press on the focused box changes nothing.
  TextBox second(*_client, {200, 10, 100, 14});
  Canvas canvas;
  canvas.draw({first.get(), &second});
  click(second, {250, 15});
  EXPECT_EQ(_client->textBoxInFocus, &second);
  EXPECT_TRUE(first->changed());
  EXPECT_TRUE(second.changed());
  canvas.draw({first.get(), &second});
  click(second, {250, 15});
  EXPECT_FALSE(second.changed());

  TextBox::setFocus(*_client, first.get());
  first.reset();
  EXPECT_EQ(_client->textBoxInFocus, nullptr);
  EXPECT_FALSE(SDL_IsTextInputActive());
}

TEST_F(TextBoxTest, AFocusedBoxInAWindowGoesWithItsClient) {
  Window *window = Window::create({10, 10, 120, 30}, "Chat");
  auto *box = new TextBox(*_client, {2, 2, 100, 14});
  window->addChild(box);
  _client->addWindow(window);
  TextBox::setFocus(*_client, box);
  ASSERT_TRUE(SDL_IsTextInputActive());
  _client.reset();
  EXPECT_FALSE(SDL_IsTextInputActive());
}

TEST_F(TextBoxTest, NumberReadsALeadingDecimal) {
  TextBox box(*_client, {0, 0, 100, 14});
  const struct {
    const char *text;
    int number;
  } cases[] = {{"12ab", 12}, {"ab", 0}, {"", 0}, {"-7", -7}};
  for (const auto &c : cases) {
    box.setText(c.text);
    EXPECT_EQ(box.number(), c.number) << c.text;
  }
}

TEST_F(TextBoxTest, HeightIsAtLeastOneLineAndTheBevel) {
  TextBox low(*_client, {0, 0, 50, 5});
  EXPECT_EQ(low.height(), TextBox::MIN_HEIGHT);
  TextBox high(*_client, {0, 0, 50, 20});
  EXPECT_EQ(high.height(), 20);
}

TEST_F(TextBoxTest, MaskAndCursorAreDrawnAfterTheText) {
  // Masked: five characters, one of them two bytes, give five mask signs.
  auto masked = focused(TextBox::NO_VALIDATION, 150);
  masked->setMask('*');
  type("abcdé");
  Canvas canvas;
  canvas.draw({masked.get()});
  const int cursorX = 10 + 2 + textWidth("*****");
  for (int y = 11; y < 10 + 14 - 1; ++y) EXPECT_TRUE(canvas.is(cursorX, y, Color::FONT)) << y;
  EXPECT_FALSE(canvas.is(cursorX + 1, 11, Color::FONT));

  // A text wider than the box shows its end, the cursor 4 pixels from the
  // right edge.
  auto wide = focused(TextBox::NO_VALIDATION, 60);
  wide->setText(std::string(40, 'w'));
  canvas.draw({wide.get()});
  const int right = 10 + 60;
  // Row 1 of the box holds the cursor alone: the text starts at row 2.
  EXPECT_TRUE(canvas.is(right - 4, 11, Color::FONT));
  EXPECT_FALSE(canvas.is(right - 3, 11, Color::FONT));
  // Unfocused: no cursor.
  TextBox::setFocus(*_client, nullptr);
  canvas.draw({wide.get()});
  EXPECT_FALSE(canvas.is(right - 4, 11, Color::FONT));
}
