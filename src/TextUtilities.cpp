/*
 * Turns durations, fractions and speeds into display text, changes letter case and checks user
 * names. The millisecond functions convert to seconds and hand over to the versions for seconds,
 * the long form rounding up and the short form down.
 */
#include "TextUtilities.h"

#include <cctype>
#include <cmath>
#include <sstream>

static const int PIXELS_PER_PODE = 7;
static const size_t MIN_USERNAME_LENGTH = 3;
static const size_t MAX_USERNAME_LENGTH = 20;

std::string formatDuration(std::int32_t seconds) {
  const std::int32_t days = seconds / 86400;
  // Each unit subtracts what the larger ones cover: 90061 seconds are 1 day, 25 - 24 = 1 hour,
  // 1501 - 1500 = 1 minute and 1 second.
  const std::int32_t hours = seconds / 3600 - 24 * days;
  const std::int32_t minutes = seconds / 60 - 60 * (seconds / 3600);
  const std::int32_t secs = seconds % 60;

  std::ostringstream text;
  bool first = true;
  // Skips empty units and puts a space only between written ones, so 3605 gives "1h 5s".
  auto part = [&](std::int32_t value, char unit) {
    if (value <= 0) return;
    if (!first) text << ' ';
    text << value << unit;
    first = false;
  };
  part(days, 'd');
  part(hours, 'h');
  part(minutes, 'm');
  part(secs, 's');
  // Nothing was written for zero or a negative duration.
  return first ? "0s" : text.str();
}

std::string formatDurationMs(std::uint32_t milliseconds) {
  // 64-bit: ms + 999 must not wrap near the top of the 32-bit range.
  const std::uint64_t seconds = (std::uint64_t{milliseconds} + 999) / 1000;
  return formatDuration(static_cast<std::int32_t>(seconds));
}

// Shows one unit and drops the remainder. The limits are inclusive: 60 gives "60s", 61 gives "1m",
// 3600 gives "60m" and 3601 gives "1h".
std::string formatShortDuration(std::int32_t seconds) {
  if (seconds <= 60) return std::to_string(seconds) + "s";
  if (seconds > 3600) return std::to_string(seconds / 3600) + "h";
  return std::to_string(seconds / 60) + "m";
}

std::string formatShortDurationMs(std::uint32_t milliseconds) {
  return formatShortDuration(static_cast<std::int32_t>(milliseconds / 1000));
}

// Halves round away from zero: 0.125 gives "13%".
std::string toPercent(double fraction) { return std::to_string(std::llround(fraction * 100)) + "%"; }

std::string multiplierToPercent(double multiplier) { return toPercent(multiplier - 1); }

std::string speedText(double pixelsPerSecond) {
  std::ostringstream text;
  // Three significant digits, not three decimals: 80 pixels per second gives "11.4" and 70 gives
  // "10".
  text.precision(3);
  text << pixelsPerSecond / PIXELS_PER_PODE;
  return text.str();
}

bool isValidUsername(const std::string &name) {
  if (name.size() < MIN_USERNAME_LENGTH || name.size() > MAX_USERNAME_LENGTH) return false;
  for (char c : name) {
    // Explicit ASCII ranges keep the result independent of the locale, unlike isalpha.
    const bool letter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
    if (!letter) return false;
  }
  return true;
}

std::string toLower(const std::string &text) {
  std::string lower = text;
  // The cast to unsigned char is required: a negative char other than EOF is undefined input for
  // tolower.
  for (char &c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return lower;
}

// Lowers the whole text first, so "hELLO" becomes "Hello"; empty text stays empty.
std::string capitalise(const std::string &text) {
  std::string result = toLower(text);
  if (!result.empty()) result[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(result[0])));
  return result;
}
