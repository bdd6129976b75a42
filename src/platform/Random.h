#pragma once

// The runtime's random numbers, 0..RUNTIME_RAND_MAX inclusive on every
// platform, so that `runtimeRand() / 32767.0` is a fraction in [0, 1].
// Main thread only.
namespace platform {
constexpr int RUNTIME_RAND_MAX = 32767;
int runtimeRand();
void seedRuntimeRand(unsigned seed);
}  // namespace platform
