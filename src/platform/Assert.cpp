/*
 * Writes the failed check to stderr and aborts, flushing first because abort() need not flush
 * streams.
 */
#include "platform/Assert.h"

#include <cstdio>
#include <cstdlib>

namespace platform {
void assertionFailed(const char *expression, const char *file, int line) {
  std::fprintf(stderr, "Assertion failed: %s, file %s, line %d\n", expression, file, line);
  std::fflush(stderr);
  std::abort();
}
}  // namespace platform
