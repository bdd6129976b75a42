/*
 * Drives the socket helpers over real loopback connections, with most listeners on a port the
 * system picks and the test then asks for. A usual round creates a listener, connects a socket to
 * it, accepts the other end where data has to flow, and closes every handle itself. Time limits
 * and sleeps bring about the states that matter: a full accept queue, full socket buffers and a
 * peer that has gone.
 */
#include "platform/TcpSocket.h"

#include <gtest/gtest.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

using namespace platform;

TEST(TcpSocket, AddressMustBeDottedIpv4) {
  uint32_t address = 0;
  EXPECT_TRUE(parseIpv4Address("127.0.0.1", address));
  EXPECT_TRUE(parseIpv4Address("  10.1.2.3\r\n", address));
  for (const char *bad : {"", "   ", "0.0.0.0", "localhost", "1.2.3", "1.2.3.4.5", "256.1.1.1", "::1",
                          "1.2.3.4:80", "1.2.3.4 x"})
    EXPECT_FALSE(parseIpv4Address(bad, address)) << bad;
}

TEST(TcpSocket, ConnectFailuresReportErrno) {
  SocketHandle listener = listenLoopback(0);
  ASSERT_NE(listener, INVALID_SOCKET_HANDLE);
  // The listener took a free port, so once it is closed a connect to that number is refused rather
  // than reaching some service.
  uint16_t closedPort = localPort(listener);
  closeTcpSocket(listener);  // nobody listens there now

  struct Case {
    std::string address;
    uint16_t port;
    int error;
  } cases[] = {
      {"127.0.0.1", closedPort, ECONNREFUSED},
      {"", closedPort, EDESTADDRREQ},
      {" \n", closedPort, EDESTADDRREQ},
      {"not.an.address", closedPort, EINVAL},
      {"0.0.0.0", closedPort, EINVAL},
  };
  // Every case gets a new socket, so a failed attempt cannot affect the next. A blank address is
  // told apart from a malformed one by its error code.
  for (const Case &c : cases) {
    SocketHandle handle = createTcpSocket();
    ASSERT_NE(handle, INVALID_SOCKET_HANDLE);
    EXPECT_EQ(connectTcpSocket(handle, c.address, c.port, 2000), c.error) << "[" << c.address << "]";
    closeTcpSocket(handle);
  }
}

TEST(TcpSocket, ConnectTwiceIsAlreadyConnected) {
  SocketHandle listener = listenLoopback(0);
  ASSERT_NE(listener, INVALID_SOCKET_HANDLE);
  SocketHandle handle = createTcpSocket();
  EXPECT_EQ(connectTcpSocket(handle, " 127.0.0.1 ", localPort(listener)), 0);
  EXPECT_EQ(connectTcpSocket(handle, "127.0.0.1", localPort(listener)), SOCKET_ERROR_ALREADY_CONNECTED);
  EXPECT_EQ(SOCKET_ERROR_ALREADY_CONNECTED, EISCONN);
  closeTcpSocket(handle);
  closeTcpSocket(listener);
}

// A listener whose accept queue is full drops further handshakes, so a
// connect to it stays under way until its time limit.
TEST(TcpSocket, ConnectUnderWayIsBoundedAndSendsDoNotWait) {
  SocketHandle listener = listenLoopback(0, 0);
  ASSERT_NE(listener, INVALID_SOCKET_HANDLE);
  uint16_t port = localPort(listener);
  // Nobody accepts on this listener, so the connections made here stay in its queue; their sockets
  // are kept open until the end to hold the places.
  std::vector<SocketHandle> fillers;
  SocketHandle pending = INVALID_SOCKET_HANDLE;
  // Connects until one runs out of its 300 ms, which shows that the queue is full. Eight attempts
  // bound the search if that never happens.
  for (int i = 0; i < 8 && pending == INVALID_SOCKET_HANDLE; ++i) {
    SocketHandle handle = createTcpSocket();
    if (connectTcpSocket(handle, "127.0.0.1", port, 300) == ETIMEDOUT) {
      closeTcpSocket(handle);
      // The socket that timed out is given up, and the measured attempt below starts on a new one.
      pending = createTcpSocket();
    } else {
      fillers.push_back(handle);
    }
  }
  ASSERT_NE(pending, INVALID_SOCKET_HANDLE) << "accept queue never filled";

  // The start value -1 is neither success nor ETIMEDOUT, so a result that was never stored would
  // show.
  std::atomic<int> result{-1};
  auto started = std::chrono::steady_clock::now();
  std::thread connecting([&] { result = connectTcpSocket(pending, "127.0.0.1", port, 1500); });
  // Gives the thread time to be inside its connect, with about 1300 of its 1500 ms left.
  std::this_thread::sleep_for(std::chrono::milliseconds(200));
  auto sendStart = std::chrono::steady_clock::now();
  // The literal is split because a hex escape takes in every hex digit after it: \x02 followed
  // directly by 4 would be read as one number. The frame has 5 bytes without the closing zero.
  const char frame[] = "\x02" "4\x1f" "1\x03";
  EXPECT_EQ(sendAll(pending, frame, sizeof frame - 1), -1);
  EXPECT_EQ(errno, ENOTCONN);
  // A send that waited for the connect would take more than a second, so 100 ms tells the two
  // apart.
  EXPECT_LT(std::chrono::steady_clock::now() - sendStart, std::chrono::milliseconds(100));
  // The join comes before the result is judged and before the socket under the connect is closed.
  connecting.join();
  EXPECT_EQ(result, ETIMEDOUT);
  auto took = std::chrono::steady_clock::now() - started;
  // The lower bound leaves 100 ms below the limit of 1500, and the upper one leaves room for a
  // busy machine.
  EXPECT_GE(took, std::chrono::milliseconds(1400));
  EXPECT_LT(took, std::chrono::milliseconds(3000));

  closeTcpSocket(pending);
  for (SocketHandle handle : fillers) closeTcpSocket(handle);
  closeTcpSocket(listener);
}

TEST(TcpSocket, ShortSendsAreContinuedToASlowReader) {
  SocketHandle listener = listenLoopback(0);
  SocketHandle sender = createTcpSocket();
  ASSERT_EQ(connectTcpSocket(sender, "127.0.0.1", localPort(listener)), 0);
  SocketHandle receiver = acceptClient(listener, 2000);
  ASSERT_NE(receiver, INVALID_SOCKET_HANDLE);
  // Far more than the two socket buffers hold while the reader sleeps.
  std::string big(16 * 1024 * 1024, '\0');
  // The first term alone repeats every 256 bytes; adding i / 251 shifts the pattern as it goes on,
  // so a lost or moved piece is noticed.
  for (size_t i = 0; i < big.size(); ++i) big[i] = static_cast<char>(i * 7 + i / 251);
  std::string got;
  // Only this thread touches got until the join. It stops at the full size, or earlier if the
  // connection ends or fails.
  std::thread reader([&] {
    char buffer[65536];
    std::this_thread::sleep_for(std::chrono::milliseconds(200));  // the sender fills up first
    while (got.size() < big.size()) {
      long n = receiveSome(receiver, buffer, sizeof buffer);
      if (n <= 0) break;
      got.append(buffer, static_cast<size_t>(n));
    }
  });
  // The buffers fill while the reader sleeps, so the system takes the data in parts, and sendAll
  // has to go on until the full size is sent.
  EXPECT_EQ(sendAll(sender, big.data(), big.size()), static_cast<long>(big.size()));
  reader.join();
  EXPECT_TRUE(got == big);
  closeTcpSocket(sender);
  closeTcpSocket(receiver);
  closeTcpSocket(listener);
}

TEST(TcpSocket, SendToAClosedPeerFailsWithoutSignal) {
  SocketHandle listener = listenLoopback(0);
  SocketHandle sender = createTcpSocket();
  ASSERT_EQ(connectTcpSocket(sender, "127.0.0.1", localPort(listener)), 0);
  // The peer is accepted and closed at once, which leaves the sender with nobody to read.
  closeTcpSocket(acceptClient(listener, 2000));
  std::string chunk(65536, 'x');
  long result = 0;
  // The first sends can still succeed, since the system may take the bytes before it learns that
  // the peer is gone. The loop therefore repeats until one fails, at most 100 times.
  for (int i = 0; i < 100 && result >= 0; ++i) result = sendAll(sender, chunk.data(), chunk.size(), 500);
  EXPECT_EQ(result, -1);  // EPIPE or ECONNRESET, and still alive: no SIGPIPE
  closeTcpSocket(sender);
  closeTcpSocket(listener);
}

TEST(TcpSocket, WaitAndReceive) {
  int pair[2];
  ASSERT_EQ(socketpair(AF_UNIX, SOCK_STREAM, 0, pair), 0);
  EXPECT_EQ(waitReadable(pair[0], 10), 0);
  ASSERT_EQ(write(pair[1], "ab", 2), 2);
  EXPECT_EQ(waitReadable(pair[0], 10), 1);
  char buffer[8];
  EXPECT_EQ(receiveSome(pair[0], buffer, sizeof buffer), 2);
  close(pair[1]);
  // The end of the stream counts as readable; the receive that follows then gives 0 instead of
  // waiting.
  EXPECT_EQ(waitReadable(pair[0], 10), 1);
  EXPECT_EQ(receiveSome(pair[0], buffer, sizeof buffer), 0);
  close(pair[0]);
  EXPECT_EQ(waitReadable(-1, 10), 0);  // an invalid handle never becomes readable
}

TEST(TcpSocket, LibraryStartsAndCleanUpsAreCounted) {
  // Counted from the value found here, so users from elsewhere in the process do not matter.
  int before = socketLibraryUsers();
  EXPECT_TRUE(startSocketLibrary());
  EXPECT_TRUE(startSocketLibrary());
  EXPECT_EQ(socketLibraryUsers(), before + 2);
  cleanUpSocketLibrary();
  cleanUpSocketLibrary();
  EXPECT_EQ(socketLibraryUsers(), before);
}
