#pragma once

#include <string>
#include <vector>

#include "client/hud/HelpParagraph.h"

class List;

// A help topic: its name and its paragraphs in file order.
class HelpTopic {
 public:
  static constexpr int WORD_GAP = 3;      // pixels between words on a row
  static constexpr int ROW_MARGIN = 8;    // the list's scroll bar
  static constexpr const char *INDENT = "    ";  // a paragraph without heading

  explicit HelpTopic(const std::string &name) : _name(name) {}

  void addParagraph(const std::string &heading, const std::string &text) {
    _paragraphs.push_back({heading, text});
  }
  // Rebuilds the list: the title row, then the paragraphs word by word.
  void show(List &textList) const;

  const std::string &name() const { return _name; }
  const std::vector<HelpParagraph> &paragraphs() const { return _paragraphs; }

 private:
  std::string _name;
  std::vector<HelpParagraph> _paragraphs;
};
