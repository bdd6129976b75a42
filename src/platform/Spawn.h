#pragma once

#include <string>
#include <vector>

namespace platform {
// Starts `argv[0]`, looked up on PATH, with exactly these arguments (no shell
// sees them) and returns at once; a detached thread reaps the child so no
// zombie stays. False when argv is empty or the program cannot be started.
bool spawnDetached(const std::vector<std::string> &argv);
}  // namespace platform
