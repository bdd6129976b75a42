/*
 * Checks how WordWrapper measures a font and breaks text into lines, taking the widths that
 * Texture reports for rendered glyphs as the reference. The fixture opens a monospaced font for
 * its tests, a table pairs texts and widths with the exact lines expected, and a byte sweep feeds
 * values beyond the 127-entry width table. The last test needs no font, because it wraps with a
 * default-constructed wrapper.
 */
#include "client/media/WordWrapper.h"

#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Color.h"
#include "MediaTestSupport.h"
#include "client/media/Texture.h"

namespace {
const char *const DEJAVU_MONO = "/usr/share/fonts/truetype/dejavu/DejaVuSansMono.ttf";

using Lines = std::vector<std::string>;

struct WrapCase {
  const char *name;
  std::string text;
  int widthInGlyphs;
  Lines expected;
};

class WordWrapperTest : public ::testing::Test {
 protected:
  void SetUp() override {
    _font = TTF_OpenFont(DEJAVU_MONO, 12);
    ASSERT_NE(_font, nullptr) << TTF_GetError();
  }
  void TearDown() override {
    // A failed ASSERT in SetUp skips the test body, but TearDown still runs, so the font can be
    // null here.
    if (_font) TTF_CloseFont(_font);
  }
  TTF_Font *_font = nullptr;
};
}  // namespace

TEST_F(WordWrapperTest, MeasuresTheFontOnce) {
  const WordWrapper wrapper(_font, 100);
  ASSERT_EQ(wrapper.glyphWidths().size(), 127u);
  EXPECT_EQ(wrapper.glyphWidths()[0], 0);
  EXPECT_EQ(wrapper.glyphWidths()['a'], Texture(_font, "a", Color::FONT).width());
  EXPECT_GT(wrapper.glyphWidths()[' '], 0);
}

// A line feed starts a line indented by four blanks, and a line is filled while one leading blank
// plus its words fit. In "aaa bbb ccc ddd" the first two words take 1 + 3 + 1 + 3 = 8 of 10
// glyphs; " ccc" would make 12, so it opens the next line.
TEST_F(WordWrapperTest, WrapsAsTheTableSays) {
  // Monospaced, so a width can be given in glyphs.
  const int glyph = Texture(_font, "a", Color::FONT).width();
  // The table holds only while these glyphs are equally wide, so an unsuitable font stops the test
  // here instead of failing case after case.
  for (const char *same : {"b", "c", " ", "x"})
    ASSERT_EQ(Texture(_font, same, Color::FONT).width(), glyph) << same;

  const WrapCase cases[] = {
      {"line feed", "a\nb", 10, {"a", "    b"}},
      {"two line feeds are one", "a\n\nb", 10, {"a", "    b"}},
      {"blanks around a line feed", "a  \n  b", 10, {"a", "    b"}},
      {"empty text", "", 10, {""}},
      {"only blanks", "   ", 10, {""}},
      {"trailing line feed", "a\n", 10, {"a", "    "}},
      // A trailing blank once read as an empty last word.
      {"trailing blank adds no blank", "aaaa ", 10, {"aaaa"}},
      {"trailing blanks add no blank", "aa bb   ", 10, {"aa bb"}},
      {"trailing blank on a full line adds no line", "aaaa bbbb ", 10, {"aaaa bbbb"}},
      {"fits exactly", "aaaa bbbb", 10, {"aaaa bbbb"}},
      // The blank before the first word counts: 1 + 9 + 1 + 1 > 10.
      {"blank on an empty line counts", "aaaa bbbb c", 10, {"aaaa bbbb", "c"}},
      {"breaks between words", "aaa bbb ccc ddd", 10, {"aaa bbb", "ccc ddd"}},
      {"overlong word alone", "aaaaaaaaaaaaaaa", 10, {"aaaaaaaaaaaaaaa"}},
      {"overlong word between others", "ab aaaaaaaaaaaaaaa cd", 10,
       {"ab", "aaaaaaaaaaaaaaa", "cd"}},
      {"indent counts towards the width", "a\nbbbbbb", 10, {"a", "    bbbbbb"}},
      {"indent pushes a long word alone", "a\nbbbbbbbb", 10, {"a", "    bbbbbbbb"}},
      {"byte 0xFF ends the text", "ab\xFF" "cd", 10, {"ab"}},
      // Counted by bytes, 3 + 1 + 3 multi-byte characters would be 13 wide.
      {"multi-byte characters count once", "\xC3\xA9\xC3\xA9\xC3\xA9 \xC3\xA9\xC3\xA9\xC3\xA9", 10,
       {"\xC3\xA9\xC3\xA9\xC3\xA9 \xC3\xA9\xC3\xA9\xC3\xA9"}},
      {"multi-byte characters break between words",
       "\xE2\x82\xAC\xE2\x82\xAC\xE2\x82\xAC\xE2\x82\xAC\xE2\x82\xAC \xE2\x82\xAC\xE2\x82\xAC"
       "\xE2\x82\xAC\xE2\x82\xAC\xE2\x82\xAC",
       10,
       {"\xE2\x82\xAC\xE2\x82\xAC\xE2\x82\xAC\xE2\x82\xAC\xE2\x82\xAC",
        "\xE2\x82\xAC\xE2\x82\xAC\xE2\x82\xAC\xE2\x82\xAC\xE2\x82\xAC"}},
  };
  for (const WrapCase &c : cases) {
    const WordWrapper wrapper(_font, c.widthInGlyphs * glyph);
    EXPECT_EQ(wrapper.wrap(c.text), c.expected) << c.name;
  }
}

TEST_F(WordWrapperTest, EveryByteIsWeighedInsideTheTable) {
  // Every byte but 0 and 0xFF, as one word and split into words; the
  // sanitizer build catches any read outside the text or the table.
  std::string all;
  // The run includes the line feed (10) and the blank (32), so the text does break at those two.
  for (int byte = 1; byte < 0xFF; ++byte) all += static_cast<char>(byte);
  const WordWrapper wrapper(_font, 60);
  const Lines whole = wrapper.wrap(all);
  ASSERT_FALSE(whole.empty());

  std::string spaced;
  // Starting at 0x7F leaves out line feeds and blanks, so the breaks can come only from the blanks
  // added here. The last byte, 254, leaves remainder 2 and gets no blank after it; wrap would drop
  // a trailing one and the comparison would fail.
  for (int byte = 0x7F; byte < 0xFF; ++byte) {
    spaced += static_cast<char>(byte);
    if (byte % 3 == 0) spaced += ' ';
  }
  std::string rejoined;
  for (const std::string &line : wrapper.wrap(spaced)) rejoined += line + " ";
  EXPECT_EQ(rejoined, spaced + " ") << "no byte lost or added";
}

TEST(WordWrapperEmptyTest, KeepsEverythingOnOneLine) {
  const WordWrapper empty;
  EXPECT_EQ(empty.wrap("one two three"), Lines{"one two three"});
}
