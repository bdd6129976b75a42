#pragma once

#include <string>

// One paragraph of a help topic; an empty heading shows none.
struct HelpParagraph {
  std::string heading;
  std::string text;
};
