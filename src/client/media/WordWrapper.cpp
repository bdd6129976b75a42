#include "client/media/WordWrapper.h"

#include <algorithm>

#include "Color.h"
#include "client/media/Texture.h"

namespace {
constexpr unsigned char END_OF_TEXT = 0xFF;
constexpr char INDENT[] = "    ";

// Skips blanks and line feeds, then takes the word up to a blank (dropped),
// a line feed (kept at the end) or the end of the text. A line feed after
// blanks still ends the word's line: "end \n" breaks like "end\n".
std::string readWord(const std::string &text, std::size_t &pos, bool &atEnd) {
  while (pos < text.size() && (text[pos] == ' ' || text[pos] == '\n')) ++pos;
  std::string word;
  for (;;) {
    if (pos >= text.size() || static_cast<unsigned char>(text[pos]) == END_OF_TEXT) {
      atEnd = true;
      return word;
    }
    const char c = text[pos++];
    if (c == ' ') {
      std::size_t next = pos;
      while (next < text.size() && text[next] == ' ') ++next;
      if (next < text.size() && text[next] == '\n') {
        pos = next + 1;
        word += '\n';
      }
      return word;
    }
    word += c;
    if (c == '\n') return word;
  }
}
}  // namespace

WordWrapper::WordWrapper() : _glyphWidths(GLYPH_COUNT, 0) {}

WordWrapper::WordWrapper(TTF_Font *font, int width) : _width(width), _glyphWidths(GLYPH_COUNT, 0) {
  for (int code = 1; code < GLYPH_COUNT; ++code)
    _glyphWidths[code] = Texture(font, std::string(1, static_cast<char>(code)), Color::FONT).width();
  _multiByteWidth = *std::max_element(_glyphWidths.begin() + ' ', _glyphWidths.end());
}

int WordWrapper::glyphWidth(unsigned char byte) const {
  if (byte < GLYPH_COUNT) return _glyphWidths[byte];
  if (byte < 0xC0) return 0;  // 127 and UTF-8 continuation bytes
  return _multiByteWidth;
}

int WordWrapper::measure(const std::string &text) const {
  int sum = 0;
  for (const char c : text) sum += glyphWidth(static_cast<unsigned char>(c));
  return sum;
}

std::vector<std::string> WordWrapper::wrap(const std::string &text) const {
  std::vector<std::string> lines;
  std::string line;
  std::size_t pos = 0;
  bool atEnd = false;
  bool afterLineFeed = false;
  while (!atEnd) {
    if (!line.empty() && line.back() == '\n') {
      line.pop_back();
      lines.push_back(line);
      line.clear();
    }

    std::string word = readWord(text, pos, atEnd);
    // Only the end yields an empty word (after a trailing blank): it would
    // add a blank to the last line or a line of its own.
    if (word.empty() && !afterLineFeed) break;
    if (afterLineFeed) word.insert(0, INDENT);
    afterLineFeed = !word.empty() && word.back() == '\n';

    // The blank counts even on an empty line.
    const int needed = measure(line) + glyphWidth(' ') + measure(word);
    if (needed > _width && !line.empty()) {
      lines.push_back(line);
      line = word;
    } else {
      // Also an overlong word on an empty line: better too wide than lost.
      if (!line.empty()) line += ' ';
      line += word;
    }
  }
  lines.push_back(line);
  return lines;
}
