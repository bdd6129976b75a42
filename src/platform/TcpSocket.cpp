/*
 * Runs IPv4 stream sockets for both ends of a connection. A client creates a handle, connects it
 * under a time limit, then sends and receives; a server listens on loopback and accepts clients.
 * Connecting, stalled sends and accepting wait in poll, and calls cut short by a signal are
 * retried. Handles are plain descriptors that the caller owns and closes. The one piece of shared
 * state is the atomic count of library users.
 */
#include "platform/TcpSocket.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>

namespace platform {

namespace {
std::atomic<int> libraryUsers{0};

// Gives a positive result for a hang-up or error as well as for the events asked for, so callers
// must make the real call to learn which it was.
int pollOne(SocketHandle handle, short events, int timeoutMs) {
  pollfd entry{handle, events, 0};
  while (true) {
    int result = ::poll(&entry, 1, timeoutMs);
    if (result < 0 && errno == EINTR) continue;
    return result;
  }
}

// getpeername fails while a connect is still under way, which is how sendAll tells that state from
// a full buffer.
bool isConnected(SocketHandle handle) {
  sockaddr_in peer{};
  socklen_t size = sizeof peer;
  return ::getpeername(handle, reinterpret_cast<sockaddr *>(&peer), &size) == 0;
}
}  // namespace

bool startSocketLibrary() {
  ++libraryUsers;
  return true;
}

void cleanUpSocketLibrary() {
  if (libraryUsers > 0) --libraryUsers;
}

int socketLibraryUsers() { return libraryUsers; }

SocketHandle createTcpSocket() {
  // Setting close-on-exec at creation leaves no gap in which a program started by another thread
  // could inherit the socket.
  SocketHandle handle = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  return handle < 0 ? INVALID_SOCKET_HANDLE : handle;
}

void closeTcpSocket(SocketHandle handle) {
  if (handle != INVALID_SOCKET_HANDLE) ::close(handle);
}

bool parseIpv4Address(const std::string &text, uint32_t &networkOrder) {
  const char *blanks = " \t\r\n\v\f";
  size_t first = text.find_first_not_of(blanks);
  if (first == std::string::npos) return false;
  size_t last = text.find_last_not_of(blanks);
  std::string trimmed = text.substr(first, last - first + 1);
  in_addr address{};
  // inet_pton takes only the full four-part form, so "127.1" is refused.
  if (::inet_pton(AF_INET, trimmed.c_str(), &address) != 1) return false;
  if (address.s_addr == htonl(INADDR_ANY)) return false;
  networkOrder = address.s_addr;
  return true;
}

int connectTcpSocket(SocketHandle handle, const std::string &address, uint16_t port, int timeoutMs) {
  // This test must come before the parse, which also refuses a blank address but would turn it
  // into EINVAL.
  if (address.find_first_not_of(" \t\r\n\v\f") == std::string::npos) return EDESTADDRREQ;
  sockaddr_in target{};
  target.sin_family = AF_INET;
  target.sin_port = htons(port);
  if (!parseIpv4Address(address, target.sin_addr.s_addr)) return EINVAL;
  if (handle == INVALID_SOCKET_HANDLE) return EBADF;

  // Non-blocking for the attempt only, so it can be bounded; senders on other
  // threads see a socket that is not connected yet and give up at once.
  int flags = ::fcntl(handle, F_GETFL);
  if (flags < 0) return errno;
  if (::fcntl(handle, F_SETFL, flags | O_NONBLOCK) < 0) return errno;
  int error = 0;
  if (::connect(handle, reinterpret_cast<sockaddr *>(&target), sizeof target) < 0) {
    error = errno;
    // After either error the attempt goes on in the kernel, and the socket becomes writable when
    // it ends.
    if (error == EINPROGRESS || error == EINTR) {
      int ready = pollOne(handle, POLLOUT, timeoutMs);
      if (ready < 0) {
        error = errno;
      } else if (ready == 0) {
        error = ETIMEDOUT;
      } else {
        // Writable means finished, not successful: SO_ERROR holds the outcome, 0 or a number such
        // as ECONNREFUSED.
        socklen_t size = sizeof error;
        if (::getsockopt(handle, SOL_SOCKET, SO_ERROR, &error, &size) < 0) error = errno;
        // A second call completes the socket's own connected state, so a
        // later connect reports EISCONN.
        if (error == 0 && ::connect(handle, reinterpret_cast<sockaddr *>(&target), sizeof target) < 0 &&
            errno != EISCONN)
          error = errno;
      }
    }
  }
  ::fcntl(handle, F_SETFL, flags);
  // The result was kept in `error`, so restoring the flags cannot disturb it. The handle stays
  // open after a failure, for the caller to close.
  return error;
}

long sendAll(SocketHandle handle, const char *data, size_t length, int stallLimitMs) {
  using Clock = std::chrono::steady_clock;
  size_t sent = 0;
  auto lastProgress = Clock::now();
  while (sent < length) {
    // MSG_DONTWAIT applies to this call alone, so a full buffer shows up as EAGAIN even on a
    // blocking socket and the stall limit can take effect.
    ssize_t result = ::send(handle, data + sent, length - sent, MSG_NOSIGNAL | MSG_DONTWAIT);
    if (result > 0) {
      sent += static_cast<size_t>(result);
      // Any progress restarts the limit, so it bounds a stall and not the whole transfer.
      lastProgress = Clock::now();
      continue;
    }
    if (result < 0 && errno == EINTR) continue;
    // Bytes already sent are not reported on failure, so the caller cannot tell how much went out.
    if (result < 0 && errno != EAGAIN && errno != EWOULDBLOCK) return -1;
    // Full send buffer, or a connect still under way: only the first is worth
    // waiting for.
    if (!isConnected(handle)) {
      errno = ENOTCONN;
      return -1;
    }
    auto waited = std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - lastProgress);
    // With a limit of 10000 and 4000 ms waited, poll gets 6000. Zero or less must not reach it, as
    // a negative time-out waits without end.
    int left = stallLimitMs - static_cast<int>(waited.count());
    if (left <= 0 || pollOne(handle, POLLOUT, left) == 0) {
      errno = ETIMEDOUT;
      return -1;
    }
  }
  return static_cast<long>(sent);
}

int waitReadable(SocketHandle handle, int timeoutMs) {
  pollfd entry{handle, POLLIN, 0};
  int result;
  do {
    result = ::poll(&entry, 1, timeoutMs);
  } while (result < 0 && errno == EINTR);
  if (result <= 0) return result;
  // Data is tested first, so bytes that arrived before a hang-up are still read.
  if (entry.revents & POLLIN) return 1;
  if (entry.revents & POLLNVAL) {
    // poll itself succeeded here, so errno has to be set by hand.
    errno = EBADF;
    return -1;
  }
  // Only a hang-up or error is left. On a connected socket, 1 sends the caller to a receive that
  // reports it; otherwise 0 can come back before the time is up.
  return isConnected(handle) ? 1 : 0;
}

namespace {
long receiveWith(SocketHandle handle, char *buffer, size_t size, int flags) {
  while (true) {
    ssize_t result = ::recv(handle, buffer, size, flags);
    if (result < 0 && errno == EINTR) continue;
    return static_cast<long>(result);
  }
}
}  // namespace

long receiveSome(SocketHandle handle, char *buffer, size_t size) { return receiveWith(handle, buffer, size, 0); }

long receiveAvailable(SocketHandle handle, char *buffer, size_t size) {
  return receiveWith(handle, buffer, size, MSG_DONTWAIT);
}

SocketHandle listenLoopback(uint16_t port, int backlog) {
  SocketHandle handle = createTcpSocket();
  if (handle == INVALID_SOCKET_HANDLE) return handle;
  // Lets a fixed port be bound again while old connections on it linger in TIME_WAIT.
  int yes = 1;
  ::setsockopt(handle, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_port = htons(port);
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  if (::bind(handle, reinterpret_cast<sockaddr *>(&address), sizeof address) < 0 ||
      ::listen(handle, backlog) < 0) {
    // Saved because close may overwrite the errno the caller needs.
    int error = errno;
    ::close(handle);
    errno = error;
    return INVALID_SOCKET_HANDLE;
  }
  return handle;
}

uint16_t localPort(SocketHandle handle) {
  sockaddr_in address{};
  socklen_t size = sizeof address;
  // Port 0 stands for failure. After a listen on port 0, this gives the port that was picked.
  if (::getsockname(handle, reinterpret_cast<sockaddr *>(&address), &size) < 0) return 0;
  return ntohs(address.sin_port);
}

SocketHandle acceptClient(SocketHandle listener, int timeoutMs) {
  int ready = pollOne(listener, POLLIN, timeoutMs);
  if (ready <= 0) {
    // A poll that times out does not set errno.
    if (ready == 0) errno = ETIMEDOUT;
    return INVALID_SOCKET_HANDLE;
  }
  while (true) {
    // The client does not inherit close-on-exec from the listener, so it is asked for again.
    SocketHandle client = ::accept4(listener, nullptr, nullptr, SOCK_CLOEXEC);
    if (client < 0 && errno == EINTR) continue;
    return client < 0 ? INVALID_SOCKET_HANDLE : client;
  }
}

}  // namespace platform
