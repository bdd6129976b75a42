// Preloaded into the client by the end-to-end tests: every recv waits 20 ms
// first, which widens the gap between a poll and the read after it, and
// every connect waits 5 ms, so the main thread's first poll of a fresh
// attempt comes before the connect. A read that could block on a socket the
// connect thread has just connected is then caught blocking.
#include <dlfcn.h>
#include <sys/socket.h>
#include <sys/types.h>
#include <time.h>

namespace {
constexpr long RECV_DELAY_NS = 20L * 1000 * 1000;  // long enough for a loopback connect to finish
constexpr long CONNECT_DELAY_NS = 5L * 1000 * 1000;
using Recv = ssize_t (*)(int, void *, size_t, int);
using Connect = int (*)(int, const sockaddr *, socklen_t);

void pause(long nanoseconds) {
  timespec delay = {0, nanoseconds};
  nanosleep(&delay, nullptr);
}
}  // namespace

extern "C" ssize_t recv(int fd, void *buffer, size_t size, int flags) {
  static const Recv real = reinterpret_cast<Recv>(dlsym(RTLD_NEXT, "recv"));
  pause(RECV_DELAY_NS);
  return real(fd, buffer, size, flags);
}

extern "C" int connect(int fd, const sockaddr *address, socklen_t size) {
  static const Connect real = reinterpret_cast<Connect>(dlsym(RTLD_NEXT, "connect"));
  pause(CONNECT_DELAY_NS);
  return real(fd, address, size);
}
