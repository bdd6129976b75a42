#pragma once

#include <fstream>
#include <sstream>
#include <string>

#include "Color.h"

// Abstract line logger: callers stream colours, text and values in and end
// the line with END_LINE; a subclass decides where finished lines go.
//
// The base owns the file. Subclasses put finished lines in it only through
// appendLine(), which also blanks control characters so that text from the
// server cannot forge or split log lines.
//
// A subclass that overrides operator<< hides the template below; it must
// say `using Log::operator<<;`.
class Log {
 public:
  enum Control {
    END_LINE = 0,       // write the line in its colour, empty it, back to the default colour
    DEFAULT_COLOR = 1,  // back to the default colour; the text stays
  };

  // Empties (or creates) the file; an empty name means no file at all.
  explicit Log(const std::string &fileName);
  virtual ~Log() = default;

  virtual void write(const std::string &line, const Color &color) = 0;
  virtual Log &operator<<(const Color &color) = 0;
  virtual Log &operator<<(Control control) = 0;
  virtual Log &operator<<(const std::string &text) = 0;

  // Any other value goes through a default text stream, as message arguments do.
  template <typename T>
  Log &operator<<(const T &value) {
    std::ostringstream text;
    text << value;
    return *this << text.str();
  }

 protected:
  // Opens, writes the line (control characters as '?') and a line feed, and
  // closes at once, so every line is on disk before the next action. Silently
  // does nothing when there is no file or it cannot be opened.
  void appendLine(const std::string &line) const;

  // The file for appending; not open when there is no file name.
  std::ofstream openFile() const;
  // A failing close only marks the stream failed.
  static void closeFile(std::ofstream &file);

  std::string _fileName;
};
