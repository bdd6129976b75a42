#pragma once

#include <cstdint>

// Lets at most LIMIT reports a second through and counts the rest, so that a
// server sending nothing but malformed frames cannot fill the disk with the
// log; the count is given once a second in a single line.
class ReportLimiter {
 public:
  static constexpr std::uint32_t LIMIT = 20;        // reports shown per window
  static constexpr std::uint32_t WINDOW_MS = 1000;  // one window, in ticks

  // Whether a report at `now` may be shown; counts it when not. Call
  // `takeSuppressed` first, so a finished window's count is not lost.
  bool admit(std::uint32_t now);
  // The reports held back in a window that has ended by `now` (0 while it
  // runs or when none were); the window then closes.
  std::uint32_t takeSuppressed(std::uint32_t now);

 private:
  bool ended(std::uint32_t now) const { return now - _windowStart >= WINDOW_MS; }

  bool _open = false;  // a window has started and not been closed
  std::uint32_t _windowStart = 0;
  std::uint32_t _shown = 0;
  std::uint32_t _suppressed = 0;
};
