#pragma once

#include <string>
#include <vector>

#include "Color.h"
#include "client/media/WordWrapper.h"
#include "client/ui/Label.h"

// The release notes' plain-text form turned into the rows of the login
// screen's panel: "**" opens a heading, "*" a subheading, any other line is
// a bullet; a lone carriage return is a blank row.
class ReleaseNotes {
 public:
  struct Row {
    std::string text;
    Color color;
    Label::Justification justification;
  };
  // The fetch's limit already bounds the text, and so the rows.
  static std::vector<Row> rows(const std::string &text, const WordWrapper &wrapper);
};
