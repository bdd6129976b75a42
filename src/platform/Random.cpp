#include "platform/Random.h"

namespace platform {
namespace {
// The classic 15-bit linear congruential generator: the same range on every
// platform, where glibc's rand() would reach 2^31 - 1.
unsigned long long state = 1;
}  // namespace

int runtimeRand() {
  state = state * 214013ULL + 2531011ULL;
  return static_cast<int>((state >> 16) & 0x7FFF);
}

void seedRuntimeRand(unsigned seed) { state = seed; }
}  // namespace platform
