#pragma once

// Always-on invariant check: reports the expression and the source file,
// then stops the program. Unlike <cassert> it stays in release builds.
#define MIRVON_ASSERT(expr) \
  ((expr) ? static_cast<void>(0) : ::platform::assertionFailed(#expr, __FILE__, __LINE__))

namespace platform {
[[noreturn]] void assertionFailed(const char *expression, const char *file, int line);
}
