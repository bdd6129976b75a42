/*
 * A window opens with the first report after the last one ended, and unsigned subtraction keeps
 * its age right when the ticks wrap.
 */
#include "client/core/ReportLimiter.h"

bool ReportLimiter::admit(std::uint32_t now) {
  if (!_open || ended(now)) {
    _open = true;
    _windowStart = now;
    _shown = 0;
  }
  if (_shown < LIMIT) {
    ++_shown;
    return true;
  }
  ++_suppressed;
  return false;
}

std::uint32_t ReportLimiter::takeSuppressed(std::uint32_t now) {
  if (!_open || !ended(now)) return 0;
  _open = false;
  const std::uint32_t count = _suppressed;
  _suppressed = 0;
  return count;
}
