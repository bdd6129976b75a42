#pragma once

#include <string>

namespace platform {
// Names the calling thread for debuggers; Linux keeps 15 bytes, so a longer
// name is cut there.
void setCurrentThreadName(const std::string &name);
std::string currentThreadName();
}  // namespace platform
