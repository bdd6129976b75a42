#pragma once

#include <cstdint>
#include <string>

#include "platform/TcpSocket.h"

// A TCP stream socket whose handle may be shared by several copies. A
// process-wide registry counts the copies of each handle: the last copy to go
// closes it, and the last handle to close cleans the socket library up.
class Socket {
 public:
  // `closeDelayMs` above 0 closes the handle on a worker thread after that
  // delay once the last copy goes; the client always uses 0.
  explicit Socket(uint32_t closeDelayMs = 0);
  Socket(const Socket &other);
  Socket &operator=(const Socket &other);
  ~Socket();

  // Drops this object's reference; afterwards it holds no handle.
  void close();

  platform::SocketHandle handle() const { return _socket; }
  bool isValid() const { return _socket != platform::INVALID_SOCKET_HANDLE; }

  // The connection's calls on the handle. Error numbers are errno values.
  int connect(const std::string &address, uint16_t port) const;  // 0 or error
  int waitReadable(int timeoutMs) const;                           // 1, 0, -1
  // Never waits: nothing there is -1 with EAGAIN.
  long receive(char *buffer, size_t size) const;                   // bytes, 0, -1

  // Program-wide state, for `sendMessage` and tests.
  static bool winsockStarted();
  static int referenceCount(platform::SocketHandle handle);  // 0 when unknown

 private:
  void addReference();

  platform::SocketHandle _socket = platform::INVALID_SOCKET_HANDLE;
  uint32_t _closeDelay = 0;
};
