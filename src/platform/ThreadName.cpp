#include "platform/ThreadName.h"

#include <pthread.h>

namespace platform {
// The kernel keeps 16 bytes with the terminator.
static constexpr size_t MAX_THREAD_NAME = 15;

void setCurrentThreadName(const std::string &name) {
  pthread_setname_np(pthread_self(), name.substr(0, MAX_THREAD_NAME).c_str());
}

std::string currentThreadName() {
  char buffer[MAX_THREAD_NAME + 1] = {};
  if (pthread_getname_np(pthread_self(), buffer, sizeof buffer) != 0) return {};
  return buffer;
}
}  // namespace platform
