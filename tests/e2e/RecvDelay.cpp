// Preloaded into the client by the end-to-end tests: every recv waits 20 ms
// first, which widens the gap between a poll and the read after it, so a
// read that could block is caught blocking.
#include <dlfcn.h>
#include <sys/socket.h>
#include <sys/types.h>
#include <time.h>

namespace {
constexpr long DELAY_NS = 20L * 1000 * 1000;  // long enough for a loopback connect to finish
using Recv = ssize_t (*)(int, void *, size_t, int);
}  // namespace

extern "C" ssize_t recv(int fd, void *buffer, size_t size, int flags) {
  static const Recv real = reinterpret_cast<Recv>(dlsym(RTLD_NEXT, "recv"));
  timespec delay = {0, DELAY_NS};
  nanosleep(&delay, nullptr);
  return real(fd, buffer, size, flags);
}
