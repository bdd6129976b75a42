#pragma once

#include <cstdint>
#include <string>

// "1d 2h 3m 4s", parts that are 0 left out; "0s" when nothing is left
// (also for negative input).
std::string formatDuration(std::int32_t seconds);
// Milliseconds rounded up to whole seconds.
std::string formatDurationMs(std::uint32_t milliseconds);

// One unit: "60s" up to a minute, "1h" above an hour, else whole minutes.
std::string formatShortDuration(std::int32_t seconds);
// Milliseconds truncated to whole seconds.
std::string formatShortDurationMs(std::uint32_t milliseconds);

// 0.125 -> "13%": rounded half away from zero.
std::string toPercent(double fraction);
// 1.1 -> "10%", 0.75 -> "-25%".
std::string multiplierToPercent(double multiplier);

// Pixels per second as podes per second, 3 significant digits ("11.4");
// the caller adds the unit.
std::string speedText(double pixelsPerSecond);

// 3 to 20 ASCII letters.
bool isValidUsername(const std::string &name);

std::string toLower(const std::string &text);
// First character upper case, the rest lower case.
std::string capitalise(const std::string &text);
