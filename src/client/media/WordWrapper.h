#pragma once

#include <SDL_ttf.h>

#include <string>
#include <vector>

// Breaks text into lines no wider than a pixel width for one font. Glyph
// widths are measured once, at construction; wrapping is arithmetic over
// that table.
//
// Text is UTF-8. The table covers codes 0 to 126; every other byte is
// weighed without touching it: a continuation byte and 127 count 0, and the
// first byte of a multi-byte character counts as the widest printable ASCII
// glyph, so that a line of such characters does not overflow.
class WordWrapper {
 public:
  static constexpr int GLYPH_COUNT = 127;

  // Width 0 and every glyph 0: everything stays on one line.
  WordWrapper();
  WordWrapper(TTF_Font *font, int width);

  // Words are separated by blanks. A line feed ends the line (also after
  // blanks), and the line after it is indented by four blanks; a byte 0xFF
  // ends the text. A word wider than the width stands alone on a line of its
  // own. Trailing blanks add nothing. An empty text gives one empty line.
  std::vector<std::string> wrap(const std::string &text) const;

  int width() const { return _width; }
  const std::vector<int> &glyphWidths() const { return _glyphWidths; }

 private:
  int glyphWidth(unsigned char byte) const;
  int measure(const std::string &text) const;

  int _width = 0;
  std::vector<int> _glyphWidths;
  int _multiByteWidth = 0;
};
