/*
 * Checks that copies of a socket share one handle with a count, that the last copy to go closes
 * it, and that the socket library runs just as long as a handle is counted. Further tests cover a
 * delayed close and the error numbers that connect returns.
 */
#include "Socket.h"

#include <gtest/gtest.h>
#include <fcntl.h>

#include <chrono>
#include <thread>

namespace {
// Asking for descriptor flags fails on a closed handle. The system may reuse the number, so ask
// before opening another.
bool handleOpen(platform::SocketHandle handle) { return fcntl(handle, F_GETFD) != -1; }
}  // namespace

// Other tests of this program hold no sockets between tests, so each test
// starts with an empty registry.
TEST(Socket, CopiesShareOneCountedHandle) {
  ASSERT_FALSE(Socket::winsockStarted());
  int users = platform::socketLibraryUsers();
  platform::SocketHandle handle;
  {
    Socket first;
    ASSERT_TRUE(first.isValid());
    handle = first.handle();
    EXPECT_TRUE(Socket::winsockStarted());
    EXPECT_EQ(platform::socketLibraryUsers(), users + 1);
    {
      Socket copy(first);
      EXPECT_EQ(copy.handle(), handle);
      EXPECT_EQ(Socket::referenceCount(handle), 2);
      Socket assigned;
      platform::SocketHandle other = assigned.handle();
      assigned = copy;  // its own handle had no other copy: closed first
      EXPECT_FALSE(handleOpen(other));
      EXPECT_EQ(Socket::referenceCount(other), 0);
      EXPECT_EQ(Socket::referenceCount(handle), 3);
      // Three sockets share the handle here, and assigning one to itself must neither drop nor add
      // a count.
      assigned = assigned;
      EXPECT_EQ(Socket::referenceCount(handle), 3);
    }
    EXPECT_EQ(Socket::referenceCount(handle), 1);
    EXPECT_TRUE(handleOpen(handle));
    first.close();
    first.close();  // a second close counts nothing
    EXPECT_FALSE(first.isValid());
    EXPECT_EQ(Socket::referenceCount(handle), 0);
    EXPECT_FALSE(handleOpen(handle));
  }
  EXPECT_FALSE(Socket::winsockStarted());
  EXPECT_EQ(platform::socketLibraryUsers(), users);

  Socket later;  // the library starts again
  EXPECT_TRUE(Socket::winsockStarted());
  EXPECT_EQ(platform::socketLibraryUsers(), users + 1);
}

TEST(Socket, LibraryStaysWhileAnyHandleIsOpen) {
  // Made on the heap so that the test decides when each one goes.
  auto *a = new Socket;
  auto *b = new Socket;
  EXPECT_NE(a->handle(), b->handle());
  delete a;
  EXPECT_TRUE(Socket::winsockStarted());
  delete b;
  EXPECT_FALSE(Socket::winsockStarted());
}

TEST(Socket, DelayedCloseHappensLater) {
  platform::SocketHandle handle;
  {
    Socket delayed(150);
    handle = delayed.handle();
    Socket copy = delayed;
  }
  // The registry forgets the handle and the library counts as stopped at once, while the
  // descriptor itself stays open until the delay has passed.
  EXPECT_EQ(Socket::referenceCount(handle), 0);
  EXPECT_FALSE(Socket::winsockStarted());
  EXPECT_TRUE(handleOpen(handle));
  std::this_thread::sleep_for(std::chrono::milliseconds(600));
  EXPECT_FALSE(handleOpen(handle));
}

TEST(Socket, ConnectErrors) {
  // Opening and closing a listener finds a port that nobody listens on any more, so connecting to
  // it is refused.
  platform::SocketHandle listener = platform::listenLoopback(0);
  uint16_t port = platform::localPort(listener);
  platform::closeTcpSocket(listener);
  Socket socket;
  EXPECT_EQ(socket.connect("127.0.0.1", port), ECONNREFUSED);
  Socket other;
  EXPECT_EQ(other.connect("", port), EDESTADDRREQ);
  EXPECT_EQ(other.connect("999.1.1.1", port), EINVAL);
}
