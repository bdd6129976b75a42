// Headless SDL for every benchmark. The program-wide renderer starts SDL
// during static initialisation, before main runs, so the drivers must be
// chosen earlier still. This runs at the renderer's own priority, the
// earliest a program may ask for; among equal priorities the linker keeps
// the order of its inputs, and the program's objects come before the
// client library. (An executable's .preinit_array would run earlier still,
// but before the C library has set up the environment it writes to.)
#include "platform/Environment.h"

namespace {
__attribute__((constructor(101))) void chooseHeadlessDrivers() {
  platform::setEnvironmentDefault("SDL_VIDEODRIVER", "offscreen");
  platform::setEnvironmentDefault("SDL_AUDIODRIVER", "dummy");
}
}  // namespace
