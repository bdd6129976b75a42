#pragma once

#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <string>

// The BSD socket calls behind `Socket` and the stand-in server. Errors are
// the platform's own numbers (errno).
namespace platform {

using SocketHandle = int;
constexpr SocketHandle INVALID_SOCKET_HANDLE = -1;

// What a connect reports when the socket is connected already.
constexpr int SOCKET_ERROR_ALREADY_CONNECTED = EISCONN;
// A connect attempt gives up after this long (ETIMEDOUT).
constexpr int CONNECT_TIMEOUT_MS = 5000;
// A send that makes no progress for this long gives up: the peer stopped
// reading, and the keep-alive will notice the dead link anyway.
constexpr int SEND_STALL_LIMIT_MS = 10000;

// The socket library needs no start-up here, but callers keep the start /
// clean-up pairing, so it is counted: `socketLibraryUsers` is the number of
// starts not yet cleaned up.
bool startSocketLibrary();
void cleanUpSocketLibrary();
int socketLibraryUsers();

// An IPv4 stream socket, or INVALID_SOCKET_HANDLE.
SocketHandle createTcpSocket();
void closeTcpSocket(SocketHandle handle);

// `text` trimmed of white space must be a dotted IPv4 address (a.b.c.d),
// other than 0.0.0.0; on success the address in network byte order.
bool parseIpv4Address(const std::string &text, uint32_t &networkOrder);

// Connects, waiting at most `timeoutMs`. Returns 0 or the error number:
// EDESTADDRREQ for an empty address, EINVAL for one that is not a dotted
// IPv4 address, ETIMEDOUT when the time is up, EISCONN when already connected.
int connectTcpSocket(SocketHandle handle, const std::string &address, uint16_t port,
                     int timeoutMs = CONNECT_TIMEOUT_MS);

// Sends all `length` bytes, continuing short sends; never raises SIGPIPE and
// never waits on a connect that is still under way (fails with ENOTCONN).
// Returns the bytes sent (== length) or -1 with errno set.
long sendAll(SocketHandle handle, const char *data, size_t length,
             int stallLimitMs = SEND_STALL_LIMIT_MS);

// Waits up to `timeoutMs` for data (or end of stream). 1 readable, 0 time-out,
// -1 error with errno set. A hang-up or error counts as readable only on a
// connected socket: a socket never connected reports a hang-up at once,
// which is no news from a peer.
int waitReadable(SocketHandle handle, int timeoutMs);

// One read of at most `size` bytes: the count, 0 at end of stream, -1 on error.
long receiveSome(SocketHandle handle, char *buffer, size_t size);
// The same without ever waiting: -1 with EAGAIN when nothing is there, also
// on a socket that another thread has put back into blocking mode.
long receiveAvailable(SocketHandle handle, char *buffer, size_t size);

// Loopback listener for tests and the stand-in server: bound to 127.0.0.1 at
// `port` (0 picks a free one). INVALID_SOCKET_HANDLE on failure.
SocketHandle listenLoopback(uint16_t port, int backlog = 8);
uint16_t localPort(SocketHandle handle);
// Waits up to `timeoutMs` (negative: no limit) for a client; the connected
// handle or INVALID_SOCKET_HANDLE (errno set, ETIMEDOUT on a time-out).
SocketHandle acceptClient(SocketHandle listener, int timeoutMs);

}  // namespace platform
