/*
 * Shares one TCP handle among copied Socket objects by counting references in a process-wide map
 * under a mutex. Construction and copying raise a handle's count; close, which the destructor and
 * assignment also use, lowers it and gives the handle up at zero. Once the map is empty the
 * started flag is reset, so the next construction starts the socket library again.
 */
#include "Socket.h"

#include <atomic>
#include <chrono>
#include <map>
#include <mutex>
#include <thread>

#include "platform/ThreadName.h"

namespace {

// Sockets are made and dropped on the main thread in the client, but the
// registry costs nothing to lock and tests use more threads.
struct Registry {
  std::mutex lock;
  std::map<platform::SocketHandle, int> socketReferences;
};

// A function-local static is built on first use, so even a Socket made during static
// initialisation finds a working registry.
Registry &registry() {
  static Registry instance;
  return instance;
}

std::atomic<bool> winsockStartedFlag{false};

}  // namespace

Socket::Socket(uint32_t closeDelayMs) : _closeDelay(closeDelayMs) {
  Registry &r = registry();
  std::lock_guard<std::mutex> guard(r.lock);
  // Tested and set under the lock, so two threads cannot both start the library; after a failed
  // start the next constructor tries again.
  if (!winsockStartedFlag && platform::startSocketLibrary()) winsockStartedFlag = true;
  _socket = platform::createTcpSocket();
  // A failed creation is not counted: close ignores it, so its entry would
  // keep the library started for good.
  if (_socket != platform::INVALID_SOCKET_HANDLE) ++r.socketReferences[_socket];
}

Socket::Socket(const Socket &other) : _socket(other._socket), _closeDelay(other._closeDelay) {
  addReference();
}

Socket &Socket::operator=(const Socket &other) {
  // Without this test, self-assignment would close the handle and then copy the value that close
  // has just made invalid.
  if (this == &other) return *this;
  close();
  _socket = other._socket;
  _closeDelay = other._closeDelay;
  addReference();
  return *this;
}

Socket::~Socket() { close(); }

void Socket::addReference() {
  if (_socket == platform::INVALID_SOCKET_HANDLE) return;
  Registry &r = registry();
  std::lock_guard<std::mutex> guard(r.lock);
  ++r.socketReferences[_socket];
}

void Socket::close() {
  if (_socket == platform::INVALID_SOCKET_HANDLE) return;
  platform::SocketHandle handle = _socket;
  _socket = platform::INVALID_SOCKET_HANDLE;  // a second close must not count again

  Registry &r = registry();
  std::lock_guard<std::mutex> guard(r.lock);
  auto entry = r.socketReferences.find(handle);
  if (entry == r.socketReferences.end()) return;
  // With two copies, the first close takes the count from 2 to 1 and stops here; the second
  // reaches 0 and goes on.
  if (--entry->second > 0) return;

  if (_closeDelay == 0) {
    platform::closeTcpSocket(handle);
  } else {
    uint32_t delay = _closeDelay;
    std::thread([handle, delay] {
      platform::setCurrentThreadName("Closing socket");
      std::this_thread::sleep_for(std::chrono::milliseconds(delay));
      platform::closeTcpSocket(handle);
    }).detach();
  }
  r.socketReferences.erase(entry);
  if (r.socketReferences.empty()) {
    platform::cleanUpSocketLibrary();
    winsockStartedFlag = false;
  }
}

int Socket::connect(const std::string &address, uint16_t port) const {
  return platform::connectTcpSocket(_socket, address, port);
}

int Socket::waitReadable(int timeoutMs) const { return platform::waitReadable(_socket, timeoutMs); }

long Socket::receive(char *buffer, size_t size) const {
  return platform::receiveAvailable(_socket, buffer, size);
}

bool Socket::winsockStarted() { return winsockStartedFlag; }

int Socket::referenceCount(platform::SocketHandle handle) {
  Registry &r = registry();
  std::lock_guard<std::mutex> guard(r.lock);
  auto entry = r.socketReferences.find(handle);
  return entry == r.socketReferences.end() ? 0 : entry->second;
}
