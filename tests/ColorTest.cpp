/*
 * Checks the arithmetic of Color, the values of its named constants and the colour chosen for a
 * difference in level. Arithmetic comes first because its rounding and its cap at 255 decide every
 * scaled or summed channel. The later tests cover how the constants behave as objects: they must
 * be ready before main starts, and one of them is told apart by its address.
 */
#include <gtest/gtest.h>

#include "Color.h"

// Channels are compared one at a time so that a failure shows which of them differs. The name goes
// into the message because these lines are the same for every caller.
static void expectColor(const Color &actual, int r, int g, int b, const char *name) {
  EXPECT_EQ(actual.r, r) << name;
  EXPECT_EQ(actual.g, g) << name;
  EXPECT_EQ(actual.b, b) << name;
}

// Each channel is multiplied, rounded to the nearest whole number and capped at 255. White times
// 0.5 is 127.5 and gives 128, while white times 0.75 is 191.25 and gives 191.
TEST(Color, ScalingRoundsHalvesAwayFromZeroAndSaturates) {
  expectColor(Color::WHITE * 0.5, 128, 128, 128, "127.5 up");
  expectColor(Color::WHITE * 0.9, 230, 230, 230, "229.5 up");
  expectColor(Color::WHITE * 0.1, 26, 26, 26, "25.5 up");
  // The double nearest to 0.7 lies slightly below it, so the exact product falls just short of
  // 178.5, yet the channel still has to come out as 179.
  expectColor(Color::WHITE * 0.7, 179, 179, 179, "178.5 up despite binary 0.7");
  expectColor(Color::WHITE * 0.3, 77, 77, 77, "76.5 up");
  expectColor(Color::WHITE * 0.75, 191, 191, 191, "191.25 down");
  expectColor(Color(10, 100, 200) * 0, 0, 0, 0, "factor 0");
  expectColor(Color(10, 100, 200) * 2, 20, 200, 255, "saturates at 255");
  // Rounding halves to the even neighbour would give 0, 2, 2 here, so this row tells the two rules
  // apart.
  expectColor(Color(1, 3, 5) * 0.5, 1, 2, 3, "0.5, 1.5, 2.5 all up");
}

TEST(Color, SumSaturatesPerChannel) {
  // Red is 200 + 100 = 300, capped at 255 instead of wrapping to 44. The cap on one channel leaves
  // the others alone: green is simply 10 + 20.
  expectColor(Color(200, 10, 0) + Color(100, 20, 0), 255, 30, 0, "sum");
  // Both halves are rounded before they are added, so red reaches 256 and is capped, while green
  // gets its 128 from the yellow half alone.
  expectColor(Color::RED * 0.5 + Color::YELLOW * 0.5, 255, 128, 0, "128 + 128 saturates");
}

TEST(Color, PaletteHasItsValues) {
  struct Case {
    const char *name;
    const Color &color;
    int r, g, b;
  };
  // Several constants share a value, such as FONT, SAY and RELEASE_NOTES_TEXT at 204, 204, 204, so
  // the name in each row is what identifies a failing one. The numbers are written out instead of
  // being computed from other colours, so a change in the rounding of a derived constant shows up
  // here too.
  const Case cases[] = {
      {"BLUE", Color::BLUE, 0, 0, 255},
      {"CYAN", Color::CYAN, 0, 255, 255},
      {"DARK_SILHOUETTE", Color::DARK_SILHOUETTE, 23, 10, 51},
      {"DEBUG_TEXT", Color::DEBUG_TEXT, 0, 255, 255},
      {"FONT", Color::FONT, 204, 204, 204},
      {"GREEN", Color::GREEN, 0, 255, 0},
      {"HIGHLIGHT_OUTLINE", Color::HIGHLIGHT_OUTLINE, 229, 229, 229},
      {"MAGENTA", Color::MAGENTA, 255, 0, 255},
      {"NO_COLOR_KEY", Color::NO_COLOR_KEY, 1, 2, 3},
      {"PLACEHOLDER_FILL", Color::PLACEHOLDER_FILL, 24, 82, 161},
      {"RED", Color::RED, 255, 0, 0},
      {"RELEASE_NOTES_TEXT", Color::RELEASE_NOTES_TEXT, 204, 204, 204},
      {"SAY", Color::SAY, 204, 204, 204},
      {"TOOLTIP_BORDER", Color::TOOLTIP_BORDER, 167, 167, 167},
      {"TOOLTIP_TEXT", Color::TOOLTIP_TEXT, 167, 167, 167},
      {"WHISPER", Color::WHISPER, 255, 153, 153},
      {"WHITE", Color::WHITE, 255, 255, 255},
      {"YELLOW", Color::YELLOW, 255, 255, 0},
      {"BLACK", Color::BLACK, 0, 0, 0},
      {"BACKGROUND", Color::BACKGROUND, 26, 26, 26},
      {"BAR_BACKGROUND", Color::BAR_BACKGROUND, 51, 51, 51},
      {"BEVEL_DARK", Color::BEVEL_DARK, 0, 0, 0},
      {"BEVEL_LIGHT", Color::BEVEL_LIGHT, 51, 51, 51},
      {"BUFF", Color::BUFF, 255, 255, 255},
      {"CHAT_BACKGROUND", Color::CHAT_BACKGROUND, 0, 0, 0},
      {"CRIT_TEXT", Color::CRIT_TEXT, 255, 128, 0},
      {"DAMAGE_TEXT", Color::DAMAGE_TEXT, 255, 255, 0},
      {"DEBUFF", Color::DEBUFF, 255, 26, 26},
      {"DEBUG_LOCATION", Color::DEBUG_LOCATION, 24, 82, 161},
      {"ENERGY_BAR", Color::ENERGY_BAR, 255, 204, 0},
      {"FAILURE", Color::FAILURE, 255, 0, 0},
      {"FLOATING_TEXT_FILL", Color::FLOATING_TEXT_FILL, 0, 0, 0},
      {"FOOTPRINT", Color::FOOTPRINT, 255, 128, 0},
      {"HEADING", Color::HEADING, 0, 153, 255},
      {"HEALTH_BAR", Color::HEALTH_BAR, 0, 204, 0},
      {"HEAL_TEXT", Color::HEAL_TEXT, 0, 204, 0},
      {"INSTRUCTIONS", Color::INSTRUCTIONS, 230, 230, 0},
      {"ITEM_BROKEN", Color::ITEM_BROKEN, 255, 0, 0},
      {"ITEM_DAMAGED", Color::ITEM_DAMAGED, 255, 255, 0},
      {"LEVEL_HIGHER", Color::LEVEL_HIGHER, 255, 128, 0},
      {"LEVEL_LOWER", Color::LEVEL_LOWER, 0, 191, 0},
      {"LEVEL_MUCH_HIGHER", Color::LEVEL_MUCH_HIGHER, 255, 0, 0},
      {"LEVEL_MUCH_LOWER", Color::LEVEL_MUCH_LOWER, 191, 191, 191},
      {"LEVEL_REQUIREMENT_UNMET", Color::LEVEL_REQUIREMENT_UNMET, 255, 0, 0},
      {"LEVEL_SAME", Color::LEVEL_SAME, 255, 255, 0},
      {"MARKER_WHITE", Color::MARKER_WHITE, 255, 255, 255},
      {"MISS_TEXT", Color::MISS_TEXT, 0, 128, 255},
      {"NAME_CITY", Color::NAME_CITY, 0, 204, 0},
      {"NAME_DEFAULT", Color::NAME_DEFAULT, 230, 230, 230},
      {"NAME_HOSTILE", Color::NAME_HOSTILE, 255, 51, 51},
      {"NAME_NEUTRAL", Color::NAME_NEUTRAL, 230, 230, 0},
      {"NAME_OWN", Color::NAME_OWN, 0, 204, 255},
      {"OUTLINE", Color::OUTLINE, 0, 0, 0},
      {"PLACEMENT_OK", Color::PLACEMENT_OK, 255, 255, 255},
      {"PLACEMENT_TOO_FAR", Color::PLACEMENT_TOO_FAR, 255, 0, 0},
      {"QUALITY_COMMON", Color::QUALITY_COMMON, 255, 255, 255},
      {"QUALITY_EPIC", Color::QUALITY_EPIC, 153, 51, 230},
      {"QUALITY_LEGENDARY", Color::QUALITY_LEGENDARY, 255, 128, 0},
      {"QUALITY_RARE", Color::QUALITY_RARE, 0, 102, 204},
      {"QUALITY_UNCOMMON", Color::QUALITY_UNCOMMON, 26, 255, 0},
      {"QUEST_TRACKER_DONE", Color::QUEST_TRACKER_DONE, 153, 153, 153},
      {"QUEST_TRACKER_TEXT", Color::QUEST_TRACKER_TEXT, 255, 255, 255},
      {"QUOTED_TEXT", Color::QUOTED_TEXT, 255, 128, 51},
      {"RELEASE_NOTES_HEADING", Color::RELEASE_NOTES_HEADING, 77, 255, 77},
      {"RELEASE_NOTES_SUBHEADING", Color::RELEASE_NOTES_SUBHEADING, 255, 204, 0},
      {"SCHOOL_AIR", Color::SCHOOL_AIR, 204, 153, 255},
      {"SCHOOL_EARTH", Color::SCHOOL_EARTH, 26, 153, 0},
      {"SCHOOL_FIRE", Color::SCHOOL_FIRE, 255, 77, 0},
      {"SCHOOL_WATER", Color::SCHOOL_WATER, 0, 128, 255},
      {"SYSTEM_MESSAGE", Color::SYSTEM_MESSAGE, 230, 230, 0},
      {"TAG_TEXT", Color::TAG_TEXT, 77, 255, 77},
      {"TALENT_DESCRIPTION", Color::TALENT_DESCRIPTION, 128, 128, 128},
      {"TOOLTIP_BACKGROUND", Color::TOOLTIP_BACKGROUND, 26, 26, 26},
      {"TOOLTIP_HINT", Color::TOOLTIP_HINT, 255, 204, 0},
      {"TOOLTIP_TITLE", Color::TOOLTIP_TITLE, 255, 255, 255},
      {"TOOL_MISSING", Color::TOOL_MISSING, 255, 0, 0},
      {"TOOL_PRESENT", Color::TOOL_PRESENT, 77, 255, 77},
      {"UNLOCK_HIGH", Color::UNLOCK_HIGH, 102, 204, 255},
      {"UNLOCK_MODERATE", Color::UNLOCK_MODERATE, 102, 230, 102},
      {"UNLOCK_SMALL", Color::UNLOCK_SMALL, 179, 179, 77},
      {"WARNING", Color::WARNING, 255, 255, 0},
      {"XP_BAR", Color::XP_BAR, 128, 26, 154},
      {"XP_BONUS", Color::XP_BONUS, 77, 26, 90},
  };
  for (const Case &c : cases) expectColor(c.color, c.r, c.g, c.b, c.name);
}

// Static objects of other files may read the palette while they are built.
static const Color copiedDuringStaticInit = Color::SYSTEM_MESSAGE;
// C++ leaves open the order in which objects of different files are initialised at run time. A
// constant that was still waiting for its turn would have been copied as all zeros, so this passes
// reliably only if the palette is ready before any such initialisation runs.
TEST(Color, DerivedColoursAreFinalDuringStaticInitialisation) {
  EXPECT_EQ(copiedDuringStaticInit, Color(230, 230, 0));
}

// Equality looks at the channels only, so an ordinary colour of 1, 2, 3 equals NO_COLOR_KEY. Code
// that has to recognise the constant must compare addresses, and a copy of it no longer counts as
// the constant.
TEST(Color, NoColorKeyIsKnownByIdentityNotValue) {
  const Color lookalike(1, 2, 3);
  EXPECT_EQ(lookalike, Color::NO_COLOR_KEY);
  EXPECT_NE(&lookalike, &Color::NO_COLOR_KEY);
}

TEST(Color, LevelDifferenceColour) {
  struct Case {
    int level, own;
    const Color &expected;
  };
  // The bands follow level minus own: -10 or less is much lower, -9 to -5 lower, -4 to 4 the same,
  // 5 to 9 higher, and 10 or more much higher. The rows against 20 sit on both sides of each
  // border. The two rows with extreme levels differ by 65535, which does not fit in 16 bits:
  // wrapped, -65535 would become 1 and count as the same level.
  const Case cases[] = {
      {10, 20, Color::LEVEL_MUCH_LOWER},  {11, 20, Color::LEVEL_LOWER},        {15, 20, Color::LEVEL_LOWER},
      {16, 20, Color::LEVEL_SAME},        {24, 20, Color::LEVEL_SAME},         {25, 20, Color::LEVEL_HIGHER},
      {29, 20, Color::LEVEL_HIGHER},      {30, 20, Color::LEVEL_MUCH_HIGHER},  {-32768, 32767, Color::LEVEL_MUCH_LOWER},
      {32767, -32768, Color::LEVEL_MUCH_HIGHER},
  };
  for (const Case &c : cases) {
    // The table holds plain int, and each of its levels fits in int16_t, so these casts change no
    // value.
    const Color got = levelDifferenceColor(static_cast<std::int16_t>(c.level), static_cast<std::int16_t>(c.own));
    EXPECT_EQ(got, c.expected) << c.level << " against " << c.own;
  }
}
