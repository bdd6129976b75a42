#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Color.h"
#include "client/media/Tooltip.h"

// One expected tooltip line; no colour is a gap.
struct TooltipLine {
  std::string text;
  const Color *color;
};
inline const TooltipLine TOOLTIP_GAP = {"", nullptr};

// Each line is the text rendered in its colour, pixel for pixel, so that
// both the words and the colour are checked. Needs the tooltip font.
inline void expectTooltipLines(const Tooltip &tip, const std::vector<TooltipLine> &expected) {
  ASSERT_EQ(tip.lines().size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) {
    SCOPED_TRACE("line " + std::to_string(i) + " \"" + expected[i].text + "\"");
    const Texture &line = tip.lines()[i];
    if (!expected[i].color) {
      EXPECT_FALSE(line);
      continue;
    }
    const Texture wanted(Tooltip::font(), expected[i].text, *expected[i].color);
    ASSERT_LT(wanted.width(), Tooltip::WRAP_WIDTH);  // one line, not wrapped
    ASSERT_TRUE(line.surface());
    ASSERT_EQ(line.width(), wanted.width());
    ASSERT_EQ(line.height(), wanted.height());
    int differing = 0;
    for (int y = 0; y < line.height(); ++y)
      for (int x = 0; x < line.width(); ++x)
        if (line.surface().getPixel(x, y) != wanted.surface().getPixel(x, y)) ++differing;
    EXPECT_EQ(differing, 0);
  }
}
