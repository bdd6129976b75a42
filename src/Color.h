/*
 * Holds the palette as compile-time constants, together with the arithmetic that builds it.
 * Scaling and adding work channel by channel through two private helpers that keep every result
 * within 0..255, so chained expressions stay in range at each step. The constants are declared
 * inside the class, where Color is still incomplete, and defined as constexpr below it. Being
 * inline, they can be included by many translation units and still be one object per name.
 */
#pragma once

#include <cstdint>

// An opaque colour: three 8-bit channels, red, green, blue. Alpha is passed
// separately by the drawing code.
//
// Every colour the program draws is one of the named constants below. The
// base colours are fixed values; the others are built from them with the two
// palette operations (scaling, sum). All of them are constant-initialised, so
// they hold their final values before any code runs, whichever translation
// unit reads them first.
class Color {
 public:
  // Black, from the zero initialisers of the channels.
  constexpr Color() = default;
  constexpr Color(std::uint8_t red, std::uint8_t green, std::uint8_t blue) : r(red), g(green), b(blue) {}

  // Each channel times the factor, rounded half away from zero, kept to
  // 0..255. The palette's factors are decimal tenths, which a double cannot
  // hold exactly (255 * 0.7 comes out just under 178.5), so a half within a
  // hair's breadth counts as a half.
  constexpr Color operator*(double factor) const {
    // Rounding happens here, once per scaling, so a sum of scaled colours adds channels that are
    // already whole numbers.
    return {scaleChannel(r, factor), scaleChannel(g, factor), scaleChannel(b, factor)};
  }
  // Channel-wise sum, saturating at 255.
  constexpr Color operator+(const Color &rhs) const {
    return {addChannel(r, rhs.r), addChannel(g, rhs.g), addChannel(b, rhs.b)};
  }
  // Compares channels only, so differently named constants can be equal: CYAN and DEBUG_TEXT are
  // both 0, 255, 255.
  constexpr bool operator==(const Color &rhs) const { return r == rhs.r && g == rhs.g && b == rhs.b; }
  constexpr bool operator!=(const Color &rhs) const { return !(*this == rhs); }

  std::uint8_t r = 0;
  std::uint8_t g = 0;
  std::uint8_t b = 0;

  // Base colours.
  static const Color BLACK;
  // Only const here, because a constexpr member needs a complete type; the definitions below the
  // class add constexpr.
  static const Color BLUE;
  static const Color CYAN;
  static const Color DARK_SILHOUETTE;
  static const Color DEBUG_TEXT;
  static const Color FONT;
  static const Color GREEN;
  static const Color HIGHLIGHT_OUTLINE;
  static const Color MAGENTA;
  // Means "no colour key"; compared by address, never by value.
  static const Color NO_COLOR_KEY;
  static const Color PLACEHOLDER_FILL;
  static const Color RED;
  static const Color RELEASE_NOTES_TEXT;
  static const Color SAY;
  static const Color TOOLTIP_BORDER;
  static const Color TOOLTIP_TEXT;
  static const Color WHISPER;
  static const Color WHITE;
  static const Color YELLOW;

  // Derived colours.
  static const Color BACKGROUND;
  static const Color BAR_BACKGROUND;
  static const Color BEVEL_DARK;
  static const Color BEVEL_LIGHT;
  static const Color BUFF;
  static const Color CHAT_BACKGROUND;
  static const Color CRIT_TEXT;
  static const Color DAMAGE_TEXT;
  static const Color DEBUFF;
  static const Color DEBUG_LOCATION;
  static const Color ENERGY_BAR;
  static const Color FAILURE;
  static const Color FLOATING_TEXT_FILL;
  static const Color FOOTPRINT;
  static const Color HEADING;
  static const Color HEALTH_BAR;
  static const Color HEAL_TEXT;
  static const Color INSTRUCTIONS;
  static const Color ITEM_BROKEN;
  static const Color ITEM_DAMAGED;
  static const Color LEVEL_HIGHER;
  static const Color LEVEL_LOWER;
  static const Color LEVEL_MUCH_HIGHER;
  static const Color LEVEL_MUCH_LOWER;
  static const Color LEVEL_REQUIREMENT_UNMET;
  static const Color LEVEL_SAME;
  static const Color MARKER_WHITE;
  static const Color MISS_TEXT;
  static const Color NAME_CITY;
  static const Color NAME_DEFAULT;
  static const Color NAME_HOSTILE;
  static const Color NAME_NEUTRAL;
  static const Color NAME_OWN;
  static const Color OUTLINE;
  static const Color PLACEMENT_OK;
  static const Color PLACEMENT_TOO_FAR;
  static const Color QUALITY_COMMON;
  static const Color QUALITY_EPIC;
  static const Color QUALITY_LEGENDARY;
  static const Color QUALITY_RARE;
  static const Color QUALITY_UNCOMMON;
  static const Color QUEST_TRACKER_DONE;
  static const Color QUEST_TRACKER_TEXT;
  static const Color QUOTED_TEXT;
  static const Color RELEASE_NOTES_HEADING;
  static const Color RELEASE_NOTES_SUBHEADING;
  static const Color SCHOOL_AIR;
  static const Color SCHOOL_EARTH;
  static const Color SCHOOL_FIRE;
  static const Color SCHOOL_WATER;
  static const Color SYSTEM_MESSAGE;
  static const Color TAG_TEXT;
  static const Color TALENT_DESCRIPTION;
  static const Color TOOLTIP_BACKGROUND;
  static const Color TOOLTIP_HINT;
  static const Color TOOLTIP_TITLE;
  static const Color TOOL_MISSING;
  static const Color TOOL_PRESENT;
  static const Color UNLOCK_HIGH;
  static const Color UNLOCK_MODERATE;
  static const Color UNLOCK_SMALL;
  static const Color WARNING;
  static const Color XP_BAR;
  static const Color XP_BONUS;

 private:
  // The limits are tested before the cast, since converting a double that does not fit the 8-bit
  // type is undefined. Just under 255 the added half still truncates to 255, so the result fits.
  static constexpr std::uint8_t scaleChannel(std::uint8_t channel, double factor) {
    const double scaled = channel * factor;
    if (scaled <= 0.0) return 0;
    if (scaled >= 255.0) return 255;
    // The cast truncates, so adding 0.5 first rounds to nearest: 191.25 becomes 191 and 127.5
    // becomes 128. The tiny extra term lifts a product that lands just below a half.
    return static_cast<std::uint8_t>(scaled + 0.5 + 1e-9);
  }
  static constexpr std::uint8_t addChannel(std::uint8_t a, std::uint8_t b) {
    // The operands are promoted to int, so 200 + 100 is compared as 300 and gives 255 instead of
    // wrapping to 44.
    return static_cast<std::uint8_t>(a + b > 255 ? 255 : a + b);
  }
};

// Colour of a level shown next to the player's own: grey far below, green
// below, yellow near, orange above, red far above.
Color levelDifferenceColor(std::int16_t level, std::int16_t ownLevel);

// Base colours.
inline constexpr Color Color::BLACK{0, 0, 0};
inline constexpr Color Color::BLUE{0, 0, 255};
inline constexpr Color Color::CYAN{0, 255, 255};
inline constexpr Color Color::DARK_SILHOUETTE{23, 10, 51};
inline constexpr Color Color::DEBUG_TEXT{0, 255, 255};
inline constexpr Color Color::FONT{204, 204, 204};
inline constexpr Color Color::GREEN{0, 255, 0};
inline constexpr Color Color::HIGHLIGHT_OUTLINE{229, 229, 229};
inline constexpr Color Color::MAGENTA{255, 0, 255};
// An ordinary colour of 1, 2, 3 is equal to this by value but is not the marker. A copy has
// another address and loses the meaning, so the constant itself must be handed on by reference or
// pointer.
inline constexpr Color Color::NO_COLOR_KEY{1, 2, 3};
inline constexpr Color Color::PLACEHOLDER_FILL{24, 82, 161};
inline constexpr Color Color::RED{255, 0, 0};
inline constexpr Color Color::RELEASE_NOTES_TEXT{204, 204, 204};
inline constexpr Color Color::SAY{204, 204, 204};
inline constexpr Color Color::TOOLTIP_BORDER{167, 167, 167};
inline constexpr Color Color::TOOLTIP_TEXT{167, 167, 167};
inline constexpr Color Color::WHISPER{255, 153, 153};
inline constexpr Color Color::WHITE{255, 255, 255};
inline constexpr Color Color::YELLOW{255, 255, 0};

// Derived colours, in dependency order (XP_BONUS blends two derived ones).
inline constexpr Color Color::BACKGROUND = WHITE * 0.1;
// A new constant must stand below every constant it is built from, because a constexpr initialiser
// can read only values already defined.
inline constexpr Color Color::BAR_BACKGROUND = WHITE * 0.2;
// A factor of 0 gives 0, 0, 0, the same value as BLACK.
inline constexpr Color Color::BEVEL_DARK = WHITE * 0;
inline constexpr Color Color::BEVEL_LIGHT = WHITE * 0.2;
inline constexpr Color Color::BUFF = WHITE;
inline constexpr Color Color::CHAT_BACKGROUND = WHITE * 0;
inline constexpr Color Color::CRIT_TEXT = RED + GREEN * 0.5;
inline constexpr Color Color::DAMAGE_TEXT = YELLOW;
// Red is already full and saturates, so the added white only lifts the other two channels: 255,
// 26, 26.
inline constexpr Color Color::DEBUFF = RED + WHITE * 0.1;
inline constexpr Color Color::DEBUG_LOCATION = PLACEHOLDER_FILL;
inline constexpr Color Color::ENERGY_BAR = RED + GREEN * 0.8;
inline constexpr Color Color::FAILURE = RED;
inline constexpr Color Color::FLOATING_TEXT_FILL = WHITE * 0;
inline constexpr Color Color::FOOTPRINT = RED + GREEN * 0.5;
inline constexpr Color Color::HEADING = BLUE + GREEN * 0.6;
inline constexpr Color Color::HEALTH_BAR = GREEN * 0.8;
inline constexpr Color Color::HEAL_TEXT = GREEN * 0.8;
// 229.5 rounds up, giving 230, 230, 0.
inline constexpr Color Color::INSTRUCTIONS = YELLOW * 0.9;
inline constexpr Color Color::ITEM_BROKEN = RED;
inline constexpr Color Color::ITEM_DAMAGED = YELLOW;
inline constexpr Color Color::LEVEL_HIGHER = RED + GREEN * 0.5;
// 191.25 rounds down, giving 0, 191, 0.
inline constexpr Color Color::LEVEL_LOWER = GREEN * 0.75;
inline constexpr Color Color::LEVEL_MUCH_HIGHER = RED;
inline constexpr Color Color::LEVEL_MUCH_LOWER = WHITE * 0.75;
inline constexpr Color Color::LEVEL_REQUIREMENT_UNMET = RED;
inline constexpr Color Color::LEVEL_SAME = YELLOW;
inline constexpr Color Color::MARKER_WHITE = WHITE;
inline constexpr Color Color::MISS_TEXT = BLUE + GREEN * 0.5;
inline constexpr Color Color::NAME_CITY = GREEN * 0.8;
// Comes out as 230 in each channel, one more than the fixed 229 of HIGHLIGHT_OUTLINE.
inline constexpr Color Color::NAME_DEFAULT = WHITE * 0.9;
inline constexpr Color Color::NAME_HOSTILE = RED + WHITE * 0.2;
inline constexpr Color Color::NAME_NEUTRAL = YELLOW * 0.9;
inline constexpr Color Color::NAME_OWN = BLUE + GREEN * 0.8;
inline constexpr Color Color::OUTLINE = WHITE * 0;
inline constexpr Color Color::PLACEMENT_OK = WHITE;
inline constexpr Color Color::PLACEMENT_TOO_FAR = RED;
inline constexpr Color Color::QUALITY_COMMON = WHITE;
// The terms are 51, 51, 51 and 0, 0, 77 and 102, 0, 102, which sum to 153, 51, 230. Blue stays
// below the limit, so no channel saturates.
inline constexpr Color Color::QUALITY_EPIC = WHITE * 0.2 + BLUE * 0.3 + MAGENTA * 0.4;
inline constexpr Color Color::QUALITY_LEGENDARY = RED + GREEN * 0.5;
inline constexpr Color Color::QUALITY_RARE = GREEN * 0.4 + BLUE * 0.8;
inline constexpr Color Color::QUALITY_UNCOMMON = GREEN + RED * 0.1;
inline constexpr Color Color::QUEST_TRACKER_DONE = WHITE * 0.6;
inline constexpr Color Color::QUEST_TRACKER_TEXT = WHITE;
// Each half of red rounds to 128, so the two add up to 256 and saturate at 255; the result is 255,
// 128, 51.
inline constexpr Color Color::QUOTED_TEXT = BLUE * 0.2 + YELLOW * 0.5 + RED * 0.5;
inline constexpr Color Color::RELEASE_NOTES_HEADING = GREEN + WHITE * 0.3;
inline constexpr Color Color::RELEASE_NOTES_SUBHEADING = RED + GREEN * 0.8;
// Each base colour feeds one channel here, so the factors read directly as the channels: 204, 153,
// 255.
inline constexpr Color Color::SCHOOL_AIR = BLUE + RED * 0.8 + GREEN * 0.6;
inline constexpr Color Color::SCHOOL_EARTH = GREEN * 0.6 + RED * 0.1;
inline constexpr Color Color::SCHOOL_FIRE = RED + GREEN * 0.3;
inline constexpr Color Color::SCHOOL_WATER = BLUE + GREEN * 0.5;
inline constexpr Color Color::SYSTEM_MESSAGE = YELLOW * 0.9;
inline constexpr Color Color::TAG_TEXT = GREEN + WHITE * 0.3;
inline constexpr Color Color::TALENT_DESCRIPTION = WHITE * 0.5;
inline constexpr Color Color::TOOLTIP_BACKGROUND = WHITE * 0.1;
inline constexpr Color Color::TOOLTIP_HINT = RED + GREEN * 0.8;
inline constexpr Color Color::TOOLTIP_TITLE = WHITE;
inline constexpr Color Color::TOOL_MISSING = RED;
inline constexpr Color Color::TOOL_PRESENT = GREEN + WHITE * 0.3;
inline constexpr Color Color::UNLOCK_HIGH = BLUE + RED * 0.4 + GREEN * 0.8;
// White lifts all three channels to 102 and green adds 128 to its own: 102, 230, 102.
inline constexpr Color Color::UNLOCK_MODERATE = WHITE * 0.4 + GREEN * 0.5;
// Both products end in a half and round up, 178.5 to 179 and 76.5 to 77, giving 179, 179, 77.
inline constexpr Color Color::UNLOCK_SMALL = YELLOW * 0.7 + BLUE * 0.3;
inline constexpr Color Color::WARNING = YELLOW;
// Gives 128, 26, 154. Changing it changes XP_BONUS too.
inline constexpr Color Color::XP_BAR = MAGENTA * 0.5 + CYAN * 0.1;
// Averages two colours that are already rounded: 64, 13, 77 plus 13, 13, 13 gives 77, 26, 90. The
// factors sum to 1, so the blend stays between its two sources.
inline constexpr Color Color::XP_BONUS = XP_BAR * 0.5 + BACKGROUND * 0.5;
