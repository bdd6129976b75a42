#include "client/core/ReleaseNotes.h"

std::vector<ReleaseNotes::Row> ReleaseNotes::rows(const std::string &text, const WordWrapper &wrapper) {
  std::vector<Row> result;
  if (text.empty()) return result;
  std::size_t from = 0;
  while (from <= text.size()) {
    const std::size_t end = text.find('\n', from);
    std::string line = text.substr(from, end == std::string::npos ? std::string::npos : end - from);
    from = end == std::string::npos ? text.size() + 1 : end + 1;
    // Files written on Windows end their lines in "\r\n"; a line of only
    // "\r" stays the blank row it was meant to be.
    if (line.size() > 1 && line.back() == '\r') line.pop_back();

    Row row{"", Color::RELEASE_NOTES_TEXT, Label::LEFT_JUSTIFIED};
    if (line.compare(0, 2, "**") == 0) {
      row = {line.substr(2), Color::RELEASE_NOTES_HEADING, Label::CENTER_JUSTIFIED};
    } else if (line.compare(0, 1, "*") == 0) {
      row = {line.substr(1), Color::RELEASE_NOTES_SUBHEADING, Label::CENTER_JUSTIFIED};
    } else if (line == "\r") {
      row.text = line;
    } else {
      row.text = "- " + line;
    }
    for (const std::string &piece : wrapper.wrap(row.text)) result.push_back({piece, row.color, row.justification});
  }
  return result;
}
