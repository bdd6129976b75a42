/*
 * Checks where labels put their text and when labels bound to a value rebuild it. Placement is
 * measured from pixels by comparing a label on screen with the same text drawn alone at the
 * origin. Linked labels watch a variable of the test, which changes the variable and then draws or
 * calls checkIfChanged to let the label notice. Outlined and nested labels are covered as well.
 */
#include <gtest/gtest.h>

#include <string>

#include "AliasOfShort.h"
#include "TextUtilities.h"
#include "client/ui/Label.h"
#include "client/ui/LinkedLabel.h"
#include "client/ui/OutlinedLabel.h"
#include "client/ui/UiTestSupport.h"

namespace {
// Where the text's pixels land on screen, against the same text drawn alone
// at (0, 0): the shift is the text's place inside the label.
struct RawText : Element {
  RawText(const std::string &text) : Element({0, 0, 200, 40}), text(text) {}
  // Drawn straight from a texture, so none of the label's own placement enters the reference.
  void refresh() override { Texture(_font, text, FONT_COLOR).draw(0, 0); }
  std::string text;
};

// The horizontal shift is taken between the right edges of the two lit boxes and the vertical one
// between their tops. Lit boxes leave out the blank margin around the glyphs, but it is the same
// in both drawings and cancels out.
Point<int> textShift(Label &label) {
  RawText alone(label.text());
  const Rect<int> reference = litBox(drawOnScreen(alone), {0, 0, 200, 40});
  const Rect<int> drawn = litBox(drawOnScreen(label), {0, 0, 640, 360});
  // An empty reference box would make the shift meaningless.
  EXPECT_GT(reference.w, 0);
  // The text may be cut at the label's edges; its unclipped corner shows.
  return {drawn.x + drawn.w - (reference.x + reference.w), drawn.y - reference.y};
}

TEST(LabelTest, JustificationPlacesTheText) {
  const std::string text = "Mirvon";
  // The width of the text does not depend on the label's size, so a label of one pixel is enough
  // to measure it.
  const int tw = Label({0, 0, 1, 1}, text).textWidth();
  const int th = TTF_FontHeight(Element::_font);
  // Some cases pass a vertical constant for the horizontal side or the reverse. Such a mismatch
  // falls back to the left or the top: BOTTOM with LEFT gives (0, 0).
  const struct {
    Label::Justification h, v;
    Point<int> expected;  // relative to the label's corner
  } cases[] = {
      {Label::LEFT_JUSTIFIED, Label::TOP_JUSTIFIED, {0, 0}},
      {Label::RIGHT_JUSTIFIED, Label::TOP_JUSTIFIED, {100 - tw, 0}},
      {Label::TOP_JUSTIFIED, Label::BOTTOM_JUSTIFIED, {0, 30 - th}},
      {Label::CENTER_JUSTIFIED, Label::CENTER_JUSTIFIED, {(100 - tw) / 2, (30 - th) / 2}},
      {Label::BOTTOM_JUSTIFIED, Label::LEFT_JUSTIFIED, {0, 0}},
  };
  for (const auto &c : cases) {
    Label label({50, 50, 100, 30}, text, c.h, c.v);
    const Point<int> shift = textShift(label);
    EXPECT_EQ(shift.x, 50 + c.expected.x) << c.h << "/" << c.v;
    // The line's top sits at the text offset.
    EXPECT_EQ(shift.y, 50 + c.expected.y + Element::_textOffset) << c.h << "/" << c.v;
  }
}

// Centring gives a negative offset when the text is too wide: for a width of 90 it would be (10 -
// 90) / 2 = -40. Both ends then stick out equally, and the drawn pixels must stay between 100 and
// 110.
TEST(LabelTest, CentredTextWiderThanItsLabelIsCutAtBothEnds) {
  Label label({100, 100, 10, 20}, "A wide piece of text", Label::CENTER_JUSTIFIED);
  const int tw = label.textWidth();
  ASSERT_GT(tw, 10);
  EXPECT_EQ(label.textPosition(tw, 12).x, (10 - tw) / 2);
  const Rect<int> drawn = litBox(drawOnScreen(label), {0, 0, 640, 360});
  EXPECT_GE(drawn.x, 100);
  EXPECT_LE(drawn.x + drawn.w, 110);
}

// The width follows the text at once, both when matching is turned on and at each setText, so
// layout code can read it before any draw.
TEST(LabelTest, MatchingWidthNeedsNoDrawing) {
  Label label({0, 0, 5, 10}, "some words");
  label.setMatchWidth(true);
  EXPECT_EQ(label.width(), label.textWidth());
  EXPECT_EQ(label.width(), Texture(Element::_font, "some words", Color::FONT).width());
  label.setText("more");
  EXPECT_EQ(label.width(), label.textWidth());
  drawOnScreen(label);
  EXPECT_EQ(label.texture().width(), label.width());
}

// The label refers to the variable itself and compares it at each draw, so the variable must
// outlive the label. Drawing twice with 7 costs one redraw, and the change to 8 costs one more
// however often it is drawn afterwards.
TEST(LinkedLabelTest, RebuildsOnlyWhenTheValueChanges) {
  struct Counted : LinkedLabel<int> {
    using LinkedLabel<int>::LinkedLabel;
    void refresh() override {
      ++redraws;
      LinkedLabel<int>::refresh();
    }
    int redraws = 0;
  };
  int value = 7;
  Counted label({0, 0, 50, 10}, value, "Level ");
  EXPECT_EQ(label.text(), "Level 7");
  EXPECT_EQ(label._horizontalJustification, Label::RIGHT_JUSTIFIED);
  drawOnScreen(label);
  drawOnScreen(label);
  EXPECT_EQ(label.redraws, 1);
  value = 8;
  drawOnScreen(label);
  EXPECT_EQ(label.text(), "Level 8");
  drawOnScreen(label);
  drawOnScreen(label);
  EXPECT_EQ(label.redraws, 2);
}

// A change of case alone counts as a change. The check works without a draw, and the label stays
// marked as changed until it is drawn.
TEST(LinkedLabelTest, TextComparesExactly) {
  std::string name = "alice";
  LinkedLabel<std::string> label({0, 0, 50, 10}, name, "", "", Label::CENTER_JUSTIFIED);
  drawOnScreen(label);
  name = "Alice";
  label.checkIfChanged();
  EXPECT_EQ(label.text(), "Alice");
  EXPECT_TRUE(label.changed());
}

// Setting the formatter does not rebuild the text, and neither does a check while the value is the
// same, so "61000" stays. The formatter is first used when the value moves to 62000.
TEST(LinkedLabelTest, ALateFormatterIsUsedFromTheFirstChange) {
  unsigned ms = 61000;
  LinkedLabel<unsigned> label({0, 0, 50, 10}, ms);
  label.setFormatter(&formatShortDurationMs);
  EXPECT_EQ(label.text(), "61000");
  label.checkIfChanged();
  EXPECT_EQ(label.text(), "61000");
  ms = 62000;
  label.checkIfChanged();
  EXPECT_EQ(label.text(), formatShortDurationMs(62000));
  EXPECT_EQ(label._verticalJustification, Label::CENTER_JUSTIFIED);
}

TEST(LinkedLabelTest, OtherInstances) {
  ArmourClass armour(-12);
  LinkedLabel<ArmourClass> armourLabel({0, 0, 50, 10}, armour, "", " armour");
  EXPECT_EQ(armourLabel.text(), "-12 armour");
  armour.setValue(40);
  armourLabel.checkIfChanged();
  EXPECT_EQ(armourLabel.text(), "40 armour");
  short level = 3;
  LinkedLabel<short> levelLabel({0, 0, 20, 10}, level);
  // A short is centred by default, while the int label above is right-justified.
  EXPECT_EQ(levelLabel._horizontalJustification, Label::CENTER_JUSTIFIED);
  EXPECT_EQ(levelLabel.text(), "3");
}

// A hidden section is not visited by the draw, so the label's comparison does not run and the old
// text stays. The first draw after showing both notices the 2 and redraws the label, which leaves
// it unmarked.
TEST(LinkedLabelTest, AHiddenLabelIsComparedOnceShown) {
  int value = 1;
  Element root({0, 0, 100, 100});
  auto *section = new Element({0, 0, 100, 100});
  auto *label = new LinkedLabel<int>({0, 0, 50, 10}, value);
  section->addChild(label);
  root.addChild(section);
  section->hide();
  drawOnScreen(root);
  value = 2;
  drawOnScreen(root);
  EXPECT_EQ(label->text(), "1");
  section->show();
  drawOnScreen(root);
  EXPECT_EQ(label->text(), "2");
  EXPECT_FALSE(label->changed());
}

TEST(OutlinedLabelTest, SetTextChangesAllNineCopies) {
  OutlinedLabel label({0, 0, 100, 14}, "old", Label::CENTER_JUSTIFIED);
  ASSERT_EQ(label.labels().size(), 9u);
  EXPECT_EQ(label.labels().back(), label.centre());
  EXPECT_EQ(label.labels().front()->color(), Color::OUTLINE);
  // This draw clears the changed flags, so those found below come from setText alone.
  drawOnScreen(label);
  label.setText("new");
  for (const Label *copy : label.labels()) {
    EXPECT_EQ(copy->text(), "new");
    EXPECT_TRUE(copy->changed());
    EXPECT_EQ(copy->width(), 100);  // every copy justifies within the full size
  }
}
}  // namespace

// Text keeps its weight however deep it sits: every pixel of a label three
// levels down matches the same label drawn as a root.
TEST(LabelTest, NestedTextLooksLikeTextAtTheTop) {
  Label alone({50, 50, 100, 20}, "Gauntlets");
  const std::vector<std::uint32_t> direct = drawOnScreen(alone);

  Element root({40, 40, 200, 60});
  auto *middle = new Element({5, 5, 150, 40});
  root.addChild(middle);
  // The corners add up to 40 + 5 + 5 = 50, the place of the lone label, so pixels can be compared
  // at equal coordinates.
  middle->addChild(new Label({5, 5, 100, 20}, "Gauntlets"));
  const std::vector<std::uint32_t> nested = drawOnScreen(root);

  int lit = 0;
  for (int y = 50; y < 70; ++y)
    for (int x = 50; x < 150; ++x) {
      // The mask drops alpha, so the opaque black background does not count as lit.
      if ((pixelAt(direct, x, y) & 0xFFFFFF) != 0) ++lit;
      ASSERT_EQ(pixelAt(nested, x, y), pixelAt(direct, x, y)) << x << "," << y;
    }
  // Without this, two blank screens would match and pass.
  EXPECT_GT(lit, 20);
}
