#pragma once

#include <string>
#include <vector>

namespace platform {
// A program started by this one (tools and tests start helpers this way).
using ProcessId = int;
constexpr ProcessId NO_PROCESS = -1;

// Runs the program argv[0] with the arguments, sharing this process's
// standard streams; NO_PROCESS when it cannot be started.
ProcessId startProcess(const std::vector<std::string> &argv);
// Asks it to end (SIGTERM) and waits until it has.
void stopProcess(ProcessId process);
}  // namespace platform
