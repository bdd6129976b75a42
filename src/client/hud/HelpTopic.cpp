/*
 * Lays a help topic out as rows of single-word labels. The paragraphs first become one flat
 * sequence of words and breaks, which is then wrapped to the list's width.
 */
#include "client/hud/HelpTopic.h"

#include <sstream>

#include "Color.h"
#include "client/ui/Label.h"
#include "client/ui/List.h"

namespace {
// A word or, as a null label, a line break.
using Piece = Label *;

Label *makeWord(const std::string &text, const Color &color) {
  auto *word = new Label({0, 0, 0, Element::_textHeight}, text);
  if (color != Color::FONT) word->setColor(color);
  // The label starts with no width; wrapping relies on it taking that of its text.
  word->setMatchWidth(true);
  return word;
}

void addWords(std::vector<Piece> &pieces, const std::string &text, const Color &color) {
  std::istringstream words(text);
  std::string word;
  while (words >> word) {
    // A wider gap after a sentence.
    if (word.back() == '.') word += ' ';
    pieces.push_back(makeWord(word, color));
  }
}
}  // namespace

void HelpTopic::show(List &textList) const {
  std::vector<Piece> pieces;
  for (std::size_t i = 0; i != _paragraphs.size(); ++i) {
    const HelpParagraph &paragraph = _paragraphs[i];
    if (!paragraph.heading.empty()) {
      // One break ends the previous row and a second leaves a blank row above the heading. The
      // first paragraph needs only one, as the row under the title is still empty.
      pieces.push_back(nullptr);
      if (i != 0) pieces.push_back(nullptr);
      addWords(pieces, paragraph.heading, Color::HEADING);
    }
    pieces.push_back(nullptr);
    if (paragraph.heading.empty() && i != 0) pieces.push_back(makeWord(INDENT, Color::FONT));
    addWords(pieces, paragraph.text, Color::FONT);
  }

  textList.clearChildren();
  auto *title = new Label({0, 0, 0, 0}, "-- " + _name + " --", Label::CENTER_JUSTIFIED);
  title->setColor(Color::HEADING);
  textList.addChild(title);

  const int room = textList.width() - ROW_MARGIN;
  auto *row = new Element({0, 0, 0, 0});
  int x = 0;
  for (Label *piece : pieces) {
    // With room for 284 pixels and a row filled to 250, a 30-pixel word fits (283), while a
    // 32-pixel word (285) starts a new row.
    if (!piece || x + piece->width() + WORD_GAP > room) {
      textList.addChild(row);
      row = new Element({0, 0, 0, 0});
      x = 0;
      if (!piece) continue;
    }
    const int at = x == 0 ? 0 : x + WORD_GAP;
    piece->setPosition(at, 0);
    row->addChild(piece);
    x = at + piece->width();
  }
  // The last row has no break after it, so it is added here.
  textList.addChild(row);
  textList.updateScrollBar();
}
