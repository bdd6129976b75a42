/*
 * Runs httpGet against a small HTTP server on the same machine and checks bodies, request headers,
 * failures and limits. Each server has its own thread, which takes a connection, reads the request
 * up to the blank line, stores it, lets the test's reply function answer and then closes. The
 * failures tested here all come back as an empty string.
 */
#include <gtest/gtest.h>
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <fstream>
#include <functional>
#include <mutex>
#include <string>
#include <thread>

#include "HttpGet.h"
#include "TempFolder.h"

namespace {
// A one-connection-at-a-time HTTP server on a free loopback port. The reply
// is whatever `respond` sends on the connection.
class LoopbackServer {
 public:
  using Respond = std::function<void(int connection, const std::string &request)>;

  explicit LoopbackServer(Respond respond) : _respond(std::move(respond)) {
    _listener = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 lets the system pick a free port; getsockname then tells which one it was, for use in
    // url().
    address.sin_port = 0;
    EXPECT_EQ(::bind(_listener, reinterpret_cast<sockaddr *>(&address), sizeof address), 0);
    EXPECT_EQ(::listen(_listener, 8), 0);
    socklen_t length = sizeof address;
    ::getsockname(_listener, reinterpret_cast<sockaddr *>(&address), &length);
    _port = ntohs(address.sin_port);
    // Started last, because serve() uses the listening socket at once.
    _thread = std::thread([this] { serve(); });
  }
  ~LoopbackServer() {
    // The server's own waits last at most 20 ms each, so the thread soon sees the flag. A reply
    // function that loops has to watch stopping() itself, or the join would hang. The socket is
    // closed after the join because the thread uses it until then.
    _stop = true;
    _thread.join();
    ::close(_listener);
  }

  std::string url(const std::string &path = "/") const {
    return "http://127.0.0.1:" + std::to_string(_port) + path;
  }
  // The request is stored before the reply is sent, so once httpGet has returned a body, this is
  // the request that asked for it.
  std::string lastRequest() {
    std::lock_guard<std::mutex> lock(_mutex);
    return _lastRequest;
  }
  bool stopping() const { return _stop; }

  static void sendAll(int connection, const std::string &bytes) {
    size_t sent = 0;
    while (sent < bytes.size()) {
      // send may take only part of the bytes, hence the loop. MSG_NOSIGNAL makes a closed
      // connection an error return instead of a SIGPIPE, which would end the test program.
      const ssize_t n = ::send(connection, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
      if (n <= 0) return;  // the client gave up
      sent += static_cast<size_t>(n);
    }
  }
  static bool waitReadable(int fd, int ms) {
    pollfd p{fd, POLLIN, 0};
    return ::poll(&p, 1, ms) > 0;
  }

 private:
  void serve() {
    while (!_stop) {
      if (!waitReadable(_listener, 20)) continue;
      const int connection = ::accept(_listener, nullptr, nullptr);
      if (connection < 0) continue;
      std::string request;
      char buffer[4096];
      // The headers may arrive in several pieces, so reading goes on until the blank line that
      // ends them.
      while (!_stop && request.find("\r\n\r\n") == std::string::npos) {
        if (!waitReadable(connection, 20)) continue;
        const ssize_t n = ::recv(connection, buffer, sizeof buffer, 0);
        if (n <= 0) break;
        request.append(buffer, static_cast<size_t>(n));
      }
      {
        std::lock_guard<std::mutex> lock(_mutex);
        _lastRequest = request;
      }
      _respond(connection, request);
      ::close(connection);
    }
  }

  Respond _respond;
  int _listener = -1;
  int _port = 0;
  std::atomic<bool> _stop{false};
  std::mutex _mutex;
  std::string _lastRequest;
  std::thread _thread;
};

// The letters repeat every 26 bytes and shift every 1000, so a lost or repeated piece changes the
// text: byte 1000 is 'a' + 12 + 1, an 'n'.
std::string patternBody(size_t size) {
  std::string body(size, '\0');
  for (size_t i = 0; i < size; ++i) body[i] = static_cast<char>('a' + i % 26 + (i / 1000) % 3);
  return body;
}

// The returned function copies status and body, as it runs later on the server's thread. Without a
// length, only the closing of the connection marks the end of the body.
LoopbackServer::Respond reply(const std::string &status, const std::string &body, bool withLength = true) {
  return [=](int connection, const std::string &) {
    std::string head = "HTTP/1.1 " + status + "\r\nContent-Type: text/plain\r\nConnection: close\r\n";
    if (withLength) head += "Content-Length: " + std::to_string(body.size()) + "\r\n";
    LoopbackServer::sendAll(connection, head + "\r\n" + body);
  };
}
}  // namespace

TEST(HttpGet, ReturnsABodyLargerThanOneRead) {
  const std::string body = patternBody(200 * 1024);
  LoopbackServer server(reply("200 OK", body));
  EXPECT_EQ(httpGet(server.url("/notes.txt"), "mirvon-test/1"), body);
  EXPECT_NE(server.lastRequest().find("User-Agent: mirvon-test/1\r\n"), std::string::npos);
  EXPECT_EQ(server.lastRequest().rfind("GET /notes.txt ", 0), 0u);
}

TEST(HttpGet, NoUserAgentWhenNoneIsGiven) {
  LoopbackServer server(reply("200 OK", "x"));
  EXPECT_EQ(httpGet(server.url(), ""), "x");
  EXPECT_EQ(server.lastRequest().find("User-Agent"), std::string::npos);
}

TEST(HttpGet, StatusOtherThan2xxGivesNothing) {
  for (const char *status : {"404 Not Found", "500 Internal Server Error", "301 Moved Permanently"}) {
    LoopbackServer server(reply(status, "error page"));
    EXPECT_EQ(httpGet(server.url(), "t"), "") << status;
  }
  LoopbackServer accepted(reply("204 No Content", ""));
  EXPECT_EQ(httpGet(accepted.url(), "t"), "");
}

TEST(HttpGet, SilentServerTimesOut) {
  // Filled in after construction; the reply function reads it only once a request has come in, and
  // the first one is sent further down.
  LoopbackServer *self = nullptr;
  LoopbackServer server([&](int connection, const std::string &) {
    // Say nothing until the client hangs up or the test ends.
    char byte;
    while (!self->stopping()) {
      if (LoopbackServer::waitReadable(connection, 20) && ::recv(connection, &byte, 1, 0) <= 0) return;
    }
  });
  self = &server;

  HttpLimits limits;
  limits.transferTimeoutMs = 500;
  const auto start = std::chrono::steady_clock::now();
  EXPECT_EQ(httpGet(server.url(), "t", limits), "");
  const auto elapsed = std::chrono::steady_clock::now() - start;
  // The lower bound shows that the call really waited instead of failing at once, with some slack
  // below the 500 ms limit.
  EXPECT_GE(elapsed, std::chrono::milliseconds(400));
  EXPECT_LT(elapsed, std::chrono::seconds(5));
}

TEST(HttpGet, RefusedConnectionGivesNothing) {
  std::string url;
  { url = LoopbackServer(reply("200 OK", "gone")).url(); }
  // The temporary server was destroyed at the end of its statement, so nothing listens on that
  // port any more.
  EXPECT_EQ(httpGet(url, "t"), "");
}

TEST(HttpGet, BodyOverOneMebibyteIsAbandoned) {
  const size_t limit = 1024 * 1024;
  // With a length the excess can be seen in the header; without one it shows only as bytes arrive.
  // A body of exactly the limit must still be returned.
  for (bool withLength : {true, false}) {
    LoopbackServer server(reply("200 OK", patternBody(limit + 1), withLength));
    EXPECT_EQ(httpGet(server.url(), "t"), "") << "with length: " << withLength;
  }
  const std::string exactly = patternBody(limit);
  LoopbackServer server(reply("200 OK", exactly, false));
  EXPECT_EQ(httpGet(server.url(), "t"), exactly);
}

TEST(HttpGet, TwoThreadsFetchAtOnce) {
  const std::string body = patternBody(64 * 1024);
  LoopbackServer server(reply("200 OK", body));
  std::string first, second;
  // The server takes one connection at a time, so one call may have to wait for the other. The
  // join comes before first is read.
  std::thread other([&] { first = httpGet(server.url(), "t"); });
  second = httpGet(server.url(), "t");
  other.join();
  EXPECT_EQ(first, body);
  EXPECT_EQ(second, body);
}

TEST(HttpGet, OnlyWebAddressesAreFetched) {
  TempFolder folder;
  const std::string path = folder.path() + "/notes.txt";
  // The temporary stream closes at the end of this statement, so the file exists with its text and
  // an empty result cannot come from a missing file.
  std::ofstream(path) << "local text";
  EXPECT_EQ(httpGet("file://" + path, ""), "");
}
