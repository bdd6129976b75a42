/*
 * Tests the path from help XML to text on the screen: load turns entries into topics, a topic's
 * show lays its words out as rows in a List, and showTopic does this by name in the client's own
 * window. The first three tests use a HelpWindow or List of their own; the last restarts the
 * client on a written Data/help.xml and works its window by mouse. rowsOf turns laid-out rows into
 * strings, so that whole pages can be compared at once.
 */
#include "client/hud/HelpWindow.h"

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "HudFixture.h"
#include "client/ui/ChoiceList.h"
#include "client/ui/Label.h"
#include "client/ui/List.h"
#include "client/ui/Scrollable.h"
#include "client/ui/UiTestSupport.h"
#include "client/ui/Window.h"

namespace {
// The words of each row of a text list, blanks kept.
std::vector<std::vector<std::string>> rowsOf(const List &list) {
  std::vector<std::vector<std::string>> out;
  for (const Element *row : list.content()->children()) {
    std::vector<std::string> words;
    // A title row is itself a Label and gives one entry, spaces included. Other rows hold one
    // Label per word, and a row without children gives an empty vector, written {} in the expected
    // tables.
    if (auto *label = dynamic_cast<const Label *>(row))
      words.push_back(label->text());
    else
      for (const Element *word : row->children()) words.push_back(dynamic_cast<const Label *>(word)->text());
    out.push_back(words);
  }
  return out;
}
using Rows = std::vector<std::vector<std::string>>;

class HelpTest : public HudFixture {
 protected:
  std::string file(const std::string &text) { return _folder.file("help.xml", text); }
  List &textList() { return *dynamic_cast<List *>(help().window()->findChild("helpText")); }
  ChoiceList &topicList() { return *dynamic_cast<ChoiceList *>(help().window()->findChild("topicList")); }
  HelpWindow &help() { return *client().helpWindow(); }
  // A new client whose Data/help.xml is the text.
  void restartWith(const std::string &text) {
    // The file must be in place before the new Client is made, since no later call loads it.
    // Elements taken from the old client dangle after this reset.
    _client.reset();
    std::filesystem::create_directory(_folder.path() + "/Data");
    _folder.file("Data/help.xml", text);
    _client = std::make_unique<Client>();
  }
};
}  // namespace

TEST_F(HelpTest, LoadSkipsEntriesWithoutNameAndParagraphsWithoutText) {
  HelpWindow help;
  help.load(file("<root><entry name=\"A\"><p heading=\"H\" text=\"one\"/><p heading=\"no text\"/>"
                 "<p text=\"two\"/></entry><entry><p text=\"nameless\"/></entry><entry name=\"B\"/></root>"));
  // Of three entries the nameless one is dropped, while B stays although it has no paragraphs. A
  // keeps two of its three paragraphs, as the middle one has only a heading.
  ASSERT_EQ(help.topics().size(), 2u);
  EXPECT_EQ(help.topics()[0].name(), "A");
  ASSERT_EQ(help.topics()[0].paragraphs().size(), 2u);
  EXPECT_EQ(help.topics()[0].paragraphs()[0].heading, "H");
  EXPECT_EQ(help.topics()[0].paragraphs()[1].heading, "");
  EXPECT_EQ(help.topics()[0].paragraphs()[1].text, "two");
  EXPECT_EQ(help.topics()[1].name(), "B");

  // The first bad text is loaded over the two topics above, so an empty result also shows that a
  // failed load discards what was there.
  for (const char *bad : {"", "<root><entry name=\"A\">", "not xml"}) {
    help.load(file(bad));
    EXPECT_TRUE(help.topics().empty()) << bad;
  }
  help.load(_folder.path() + "/missing.xml");
  EXPECT_TRUE(help.topics().empty());
}

TEST_F(HelpTest, TopicsAreLaidOutWordByWordWithHeadings) {
  List list({0, 0, 292, 248}, Element::_textHeight);
  HelpTopic topic("Basics");
  topic.addParagraph("First heading", "Walk. Then run");
  topic.addParagraph("", "Indented");
  topic.addParagraph("Second", "End");
  topic.show(list);
  // A blank row comes before each headed paragraph here but not before the headless one, whose
  // first word is a four-space indent instead.
  EXPECT_EQ(rowsOf(list), (Rows{{"-- Basics --"},
                                {},
                                {"First", "heading"},
                                {"Walk. ", "Then", "run"},
                                {"    ", "Indented"},
                                {},
                                {"Second"},
                                {"End"}}));
  const auto &rows = list.content()->children();
  auto *title = dynamic_cast<const Label *>(rows[0]);
  EXPECT_EQ(title->color(), Color::HEADING);
  EXPECT_EQ(title->_horizontalJustification, Label::CENTER_JUSTIFIED);
  EXPECT_EQ(dynamic_cast<const Label *>(rows[2]->children()[0])->color(), Color::HEADING);
  // A 3-pixel gap after each word; the full stop's blank widens it.
  const auto &words = rows[3]->children();
  EXPECT_EQ(words[0]->x(), 0);
  EXPECT_EQ(words[1]->x(), words[0]->width() + 3);
  EXPECT_GT(words[0]->width(), Label({0, 0, 0, 0}, "Walk.").textWidth());

  // Selecting again rebuilds the same text.
  const Rows before = rowsOf(list);
  // If show appended without clearing, the eight rows would appear twice.
  topic.show(list);
  EXPECT_EQ(rowsOf(list), before);
}

TEST_F(HelpTest, LongTextWrapsAtTheListWidthAndAWideWordStandsAlone) {
  List list({0, 0, 100, 248}, Element::_textHeight);
  HelpTopic topic("T");
  topic.addParagraph("", "aa bb cc dd ee ff gg hh ii jj Supercalifragilisticexpialidocious kk");
  topic.show(list);
  const auto &rows = list.content()->children();
  ASSERT_GE(rows.size(), 4u);
  for (std::size_t i = 2; i < rows.size(); ++i) {
    const Element *last = rows[i]->children().back();
    // A row with a single word is exempt, because a word wider than the list cannot be made to
    // fit. In the others the gap after the last word counts towards the limit too.
    if (rows[i]->children().size() > 1) {
      EXPECT_LE(last->x() + last->width() + 3, 92) << i;
    }
  }
  // The match needs a row of exactly this one word, so it fails if the word is split or shares its
  // row with jj or kk.
  bool alone = false;
  for (const auto &row : rowsOf(list))
    alone = alone || row == std::vector<std::string>{"Supercalifragilisticexpialidocious"};
  EXPECT_TRUE(alone);
}

TEST_F(HelpTest, TheWindowListsTopicsAndShowsOneByName) {
  std::string many = "<root><entry name=\"Short\"><p heading=\"Hello\" text=\"Brief.\"/></entry><entry name=\"Long\">";
  // Forty paragraphs overflow the 248-pixel list, which the scroll bar check below depends on.
  for (int i = 0; i < 40; ++i) many += "<p text=\"Paragraph " + std::to_string(i) + "\"/>";
  many += "</entry></root>";
  restartWith(many);
  Window *window = help().window();
  EXPECT_EQ(window->title(), "Help");
  EXPECT_EQ(window->x(), 120);
  EXPECT_EQ(window->y(), 55);
  EXPECT_EQ(topicList().rect(), Rect<int>(2, 2, 96, 246));
  EXPECT_EQ(textList().rect(), Rect<int>(107, 1, 292, 248));
  ASSERT_EQ(topicList().content()->children().size(), 2u);
  EXPECT_EQ(topicList().content()->children()[1]->id(), "Long");

  help().showTopic("Long");
  EXPECT_TRUE(window->visible());
  EXPECT_EQ(topicList().selectedId(), "Long");
  EXPECT_EQ(rowsOf(textList()).front(), std::vector<std::string>{"-- Long --"});

  // The text's down arrow: pressed and released, the text stays scrolled
  // (every release re-runs the selection, which must not rebuild it).
  client().showWindow(window);
  drawOnScreen(*window);
  Element *bar = textList().scrollBar();
  ASSERT_TRUE(bar->visible());
  // The arrow is found by its place, flush with the bottom end of the bar, and by being visible.
  const Element *down = nullptr;
  for (const Element *e : bar->children())
    if (e->visible() && e->y() == bar->height() - Scrollable::ARROW_HEIGHT) down = e;
  ASSERT_NE(down, nullptr);
  const Point<int> at = centreOf(*down);
  window->leftMouseDown(at);
  window->leftMouseUp(at);
  EXPECT_LT(textList().content()->y(), 0);

  // A name without a topic keeps the text; the window is shown.
  window->hide();
  help().showTopic("Nothing like it");
  EXPECT_TRUE(window->visible());
  EXPECT_EQ(rowsOf(textList()).front(), std::vector<std::string>{"-- Long --"});

  help().showTopic("Short");
  EXPECT_EQ(rowsOf(textList()), (Rows{{"-- Short --"}, {}, {"Hello"}, {"Brief. "}}));
  // By name, even the topic shown is rebuilt: back at the top.
  help().showTopic("Long");
  textList().scrollContentDown();
  help().showTopic("Long");
  EXPECT_EQ(textList().content()->y(), 0);
}
