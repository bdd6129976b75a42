/*
 * Tests Connection against real loopback sockets, with a Listener as the game server or as the
 * HTTP host directory that supplies its address. startConnectionAttempt() runs the attempt on a
 * worker thread; once connecting() turns false, state() holds the result and
 * takeConnectionOutcome() passes any error to the Client's queue. After that, receive() moves
 * arriving bytes into the message queue or notices that the link is lost. The tests set the
 * command line before starting an attempt, and several bound the time taken to show which thread
 * does the waiting.
 */
#include "client/core/Connection.h"

#include <SDL.h>

#include <atomic>
#include <filesystem>
#include <fstream>

#include "ClientTestAccess.h"

namespace {
using A = ClientTestAccess;

class ConnectionTest : public ClientFixture {
 protected:
  // Starts one attempt at the listener and waits for its end.
  void attempt(Client &client) {
    // The attempt works in the background, so state() and the outcome are worth checking only
    // after this wait.
    client.startConnectionAttempt();
    ASSERT_TRUE(waitFor([&] { return !A::connection(client).connecting(); }));
  }
  // A member rather than a local, so it outlives the Clients that the test bodies create.
  Listener _server;
};

// Relies on Linux's /proc, where each thread has a folder holding its name in "comm". A thread
// that ends during the walk has no readable name and is passed over.
bool threadNamed(const std::string &name) {
  for (const auto &task : std::filesystem::directory_iterator("/proc/self/task")) {
    std::ifstream comm(task.path() / "comm");
    std::string line;
    if (std::getline(comm, line) && line == name) return true;
  }
  return false;
}
}  // namespace

TEST_F(ConnectionTest, PortComesFromTheCommandLine) {
  // 65535 is the largest 16-bit port. One more, or text that is no number, gives 0, while a
  // missing key gives the default 8889.
  const struct {
    const char *value;  // nullptr: key absent
    std::uint16_t port;
  } cases[] = {{nullptr, 8889}, {"7000", 7000}, {"65535", 65535}, {"65536", 0}, {"abc", 0}};
  for (const auto &c : cases) {
    // Erased first, or the case without a value would find the port left by an earlier one.
    cmdLineArgs.erase("server-port");
    if (c.value) cmdLineArgs["server-port"] = c.value;
    EXPECT_EQ(Connection::getPort(), c.port) << (c.value ? c.value : "(absent)");
  }
}

TEST_F(ConnectionTest, AttemptConnectsAndSendsTheFirstKeepAlive) {
  cmdLineArgs["server-port"] = _server.port();
  Client client;
  Connection &connection = A::connection(client);
  EXPECT_EQ(connection.state(), CONNECTION_INITIAL);

  // Taken before the start, so the time recorded for the attempt can't be smaller.
  const std::uint32_t before = SDL_GetTicks();
  // A loopback connect can be over before the next check runs, which is why a pending outcome is
  // accepted there in place of connecting().
  client.startConnectionAttempt();
  // Set before the worker runs, so the next frame cannot start a second one.
  EXPECT_TRUE(connection.connecting() || A::outcomePending(client));
  EXPECT_GE(connection.lastAttempt(), before);
  ASSERT_TRUE(waitFor([&] { return !connection.connecting(); }));

  EXPECT_EQ(connection.state(), CONNECTED);
  // Accepting only now is fine: the kernel has completed the connection and kept it in the
  // listener's queue, along with the bytes sent.
  ASSERT_TRUE(_server.accept());
  EXPECT_TRUE(isPingFrame(_server.read()));

  EXPECT_TRUE(A::outcomePending(client));
  client.takeConnectionOutcome();
  EXPECT_FALSE(A::outcomePending(client));
  EXPECT_TRUE(A::errorQueue(client).empty());
}

TEST_F(ConnectionTest, FailedAttemptsQueueAConnectionError) {
  // The listener is destroyed as the lambda returns, leaving a port number that was valid a moment
  // ago and on which nobody listens.
  const std::string closedPort = [] {
    Listener gone;
    return gone.port();
  }();
  const struct {
    const char *address;
    const char *port;
  } cases[] = {
      {"127.0.0.1", nullptr},  // nobody listening: the port of a closed listener
      {"", "8889"},
      {"   ", "8889"},
      {"localhost", "8889"},
      {"127.0.0.1; rm -rf /", "8889"},
      {"300.1.1.1", "8889"},
  };
  for (const auto &c : cases) {
    cmdLineArgs["server-ip"] = c.address;
    cmdLineArgs["server-port"] = c.port ? c.port : closedPort;
    // A new Client for each case, so its state and error queue start afresh.
    Client client;
    attempt(client);
    EXPECT_EQ(A::connection(client).state(), CONNECTION_LOST) << '"' << c.address << '"';
    client.takeConnectionOutcome();
    const auto errors = A::errorQueue(client);
    ASSERT_EQ(errors.size(), 1u) << '"' << c.address << '"';
    // rfind() with position 0 can match only at the start, which makes this a prefix test.
    EXPECT_EQ(errors.front().rfind("Connection error: ", 0), 0u) << errors.front();

    // The frame shows it in the client log.
    A::showQueuedErrors(client);
    EXPECT_TRUE(A::errorQueue(client).empty());
    // The added "\n" requires the error to end its line in the log. The Client is still alive
    // here, so the text must already have reached the file.
    EXPECT_NE(readFile("client.log").find(errors.front() + "\n"), std::string::npos);
  }
}

TEST_F(ConnectionTest, AddressIsTrimmedBeforeConnecting) {
  // The address fetched from a host directory may end in a newline and is stored that way, so
  // connecting depends on this trimming.
  cmdLineArgs["server-ip"] = " 127.0.0.1\r\n";
  cmdLineArgs["server-port"] = _server.port();
  Client client;
  attempt(client);
  EXPECT_EQ(A::connection(client).state(), CONNECTED);
}

TEST_F(ConnectionTest, AlreadyConnectedCountsAsSuccessButShowsTheError) {
  cmdLineArgs["server-port"] = _server.port();
  Client client;
  attempt(client);
  // Takes the first attempt's outcome, so the queue checked below holds only what the second
  // connect leaves.
  client.takeConnectionOutcome();
  ASSERT_EQ(A::connection(client).state(), CONNECTED);

  // Called directly, so it runs on the test's own thread and is over on return; there is nothing
  // to wait for.
  A::connection(client).connect();  // the same socket again
  EXPECT_EQ(A::connection(client).state(), CONNECTED);
  client.takeConnectionOutcome();
  const auto errors = A::errorQueue(client);
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_EQ(errors.front(), "Connection error: " + std::to_string(platform::SOCKET_ERROR_ALREADY_CONNECTED));
}

TEST_F(ConnectionTest, ReceiveQueuesOneChunkCutAtAZeroByte) {
  cmdLineArgs["server-port"] = _server.port();
  Client client;
  attempt(client);
  ASSERT_TRUE(_server.accept());
  // Takes the first keep-alive off the server's side.
  _server.read();

  A::connection(client).receive();
  EXPECT_TRUE(A::messages(client).empty());  // nothing sent yet

  // The explicit length is needed: built from the literal alone, the string would stop at the zero
  // byte and hold just "ab". All 5 bytes are sent, and "cd" must not appear in the queue.
  _server.send(std::string("ab\0cd", 5));
  ASSERT_TRUE(waitFor([&] {
    A::connection(client).receive();
    return !A::messages(client).empty();
  }));
  ASSERT_EQ(A::messages(client).size(), 1u);
  EXPECT_EQ(A::messages(client).front(), "ab");

}

TEST_F(ConnectionTest, ALinkClosedOrResetByTheServerIsLostAtOnce) {
  cmdLineArgs["server-port"] = _server.port();
  for (bool reset : {false, true}) {
    SCOPED_TRACE(reset ? "reset" : "closed");
    Client client;
    attempt(client);
    ASSERT_TRUE(_server.accept());
    _server.read();
    // A quiet but open link must be told apart from a closed one, so this call has to leave the
    // state alone.
    A::connection(client).receive();
    EXPECT_EQ(A::connection(client).state(), CONNECTED);  // nothing yet, and no loss

    // Must come before the close, which is when the option takes effect.
    if (reset) _server.resetPeer();
    _server.closePeer();
    // A limit of 1 s instead of the usual 7, because the loss has to be noticed from the socket
    // itself and not by some longer time-out.
    ASSERT_TRUE(waitFor([&] {
      A::connection(client).receive();
      return A::connection(client).state() == CONNECTION_LOST;
    }, 1000));
    EXPECT_TRUE(A::messages(client).empty());
    EXPECT_TRUE(A::errorQueue(client).empty());
  }
}

TEST_F(ConnectionTest, NothingIsReadWhileAnAttemptRunsOrFromANeverConnectedSocket) {
  cmdLineArgs["server-port"] = _server.port();
  Client client;
  // A fresh socket reports a hang-up at once: no news, no loss, no wait.
  const auto start = std::chrono::steady_clock::now();
  A::connection(client).receive();
  // Five poll time-outs leave room for a busy machine.
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(Connection::POLL_TIMEOUT_MS * 5));
  EXPECT_EQ(A::connection(client).state(), CONNECTION_INITIAL);

  attempt(client);
  ASSERT_TRUE(_server.accept());
  _server.send("ab");
  // Sets the flag by hand, with no worker running. The bytes sent above wait in the kernel
  // meanwhile, and the check after the flag is cleared shows that none were lost.
  A::connection(client).connecting(true);  // as while an attempt runs
  for (int i = 0; i < 3; ++i) A::connection(client).receive();
  EXPECT_TRUE(A::messages(client).empty());
  A::connection(client).connecting(false);
  ASSERT_TRUE(waitFor([&] {
    A::connection(client).receive();
    return !A::messages(client).empty();
  }, 1000));
  EXPECT_EQ(A::messages(client).front(), "ab");
}

TEST_F(ConnectionTest, ServerIpOnTheCommandLineMakesNoRequest) {
  Listener hostDirectory;
  cmdLineArgs["server-ip"] = "127.0.0.1";
  Client client;
  // Points at a live listener, so a request made in spite of "server-ip" would be seen there.
  A::config(client).hostDirectory = "http://127.0.0.1:" + hostDirectory.port() + "/address";
  A::connection(client).initServerIp();
  EXPECT_EQ(A::connection(client).serverIp(), "127.0.0.1");
  // Passes by running out of time, hence the short limit.
  EXPECT_FALSE(hostDirectory.accept(200));
}

TEST_F(ConnectionTest, WithoutServerIpTheAddressIsFetchedFromTheHostDirectory) {
  cmdLineArgs.erase("server-ip");
  Listener hostDirectory;
  std::string request;
  // The answer needs a thread of its own, because initServerIp() blocks the test's thread until
  // the fetch is over.
  std::thread serve([&] {
    if (!hostDirectory.accept()) return;
    request = hostDirectory.read(5000);
    // The length of 10 is the 9 characters of the address plus the newline.
    hostDirectory.send("HTTP/1.0 200 OK\r\nContent-Length: 10\r\n\r\n127.0.0.1\n");
    hostDirectory.closePeer();
  });
  Client client;  // no configuration file: nothing fetched at construction
  EXPECT_EQ(A::connection(client).serverIp(), "");
  A::config(client).hostDirectory = "http://127.0.0.1:" + hostDirectory.port() + "/address";
  A::connection(client).initServerIp();
  // The join must come before `request` is read, since the other thread writes it.
  serve.join();
  EXPECT_EQ(request.rfind("GET /address ", 0), 0u) << request;
  EXPECT_EQ(A::connection(client).serverIp(), "127.0.0.1\n");  // the body unchanged
}

// The host directory answers after `delayMs` with `body`, or never (-1).
class SlowHostDirectory {
 public:
  // The thread copies the delay and the body, as the constructor's parameters are gone while it
  // still runs.
  SlowHostDirectory(int delayMs, std::string body)
      : _thread([this, delayMs, body] {
          if (!_listener.accept(10000)) return;
          _request = _listener.read(5000);
          // Keeps the link open without a word until the destructor sets _done, so the client's
          // fetch neither succeeds nor fails.
          if (delayMs < 0) {
            while (!_done) std::this_thread::sleep_for(std::chrono::milliseconds(10));
            return;
          }
          std::this_thread::sleep_for(std::chrono::milliseconds(delayMs));
          _listener.send("HTTP/1.0 200 OK\r\nContent-Length: " + std::to_string(body.size()) + "\r\n\r\n" + body);
        }) {}
  ~SlowHostDirectory() {
    // Set before the join, or a directory that never answers would keep its thread looping and the
    // join would not return.
    _done = true;
    _thread.join();
  }
  std::string url() const { return "http://127.0.0.1:" + _listener.port() + "/address"; }
  // Only once the fetch is over.
  const std::string &request() const { return _request; }

 private:
  Listener _listener;
  std::string _request;
  std::atomic<bool> _done{false};
  // Declared last, so the listener, the request and the flag exist before the thread that uses
  // them starts.
  std::thread _thread;
};

TEST_F(ConnectionTest, TheAttemptFetchesTheAddressOnItsOwnThread) {
  cmdLineArgs.erase("server-ip");
  cmdLineArgs["server-port"] = _server.port();
  SlowHostDirectory hostDirectory(1000, "127.0.0.1\n");
  // Written before the Client is made, as the Client takes the directory's address from this file
  // in its working folder.
  _folder.file("client-config.xml", "<config><server hostDirectory=\"" + hostDirectory.url() + "\"/></config>");
  Client client;  // construction fetches nothing
  EXPECT_EQ(A::connection(client).serverIp(), "");

  const auto start = std::chrono::steady_clock::now();
  client.startConnectionAttempt();
  // The directory waits 1000 ms before answering, so returning within 500 ms shows that the fetch
  // doesn't hold up the caller.
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(500));
  EXPECT_TRUE(A::connection(client).connecting());
  ASSERT_TRUE(waitFor([&] { return !A::connection(client).connecting(); }));
  // The lower bound shows that the attempt did wait for the directory's answer.
  EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(1000));
  EXPECT_EQ(A::connection(client).state(), CONNECTED);  // at the address fetched
  EXPECT_EQ(A::connection(client).serverIp(), "127.0.0.1\n");
  EXPECT_EQ(hostDirectory.request().rfind("GET /address ", 0), 0u) << hostDirectory.request();
}

TEST_F(ConnectionTest, QuittingAbandonsAFetchThatHangs) {
  cmdLineArgs.erase("server-ip");
  // Declared outside the inner block, so it still hangs while the Client is destroyed, and its own
  // clean-up isn't part of the time measured.
  SlowHostDirectory hostDirectory(-1, "");
  _folder.file("client-config.xml", "<config><server hostDirectory=\"" + hostDirectory.url() + "\"/></config>");
  const auto start = std::chrono::steady_clock::now();
  {
    Client client;
    client.startConnectionAttempt();
    // Gives the worker time to get into the fetch, so that the destructor meets one in progress.
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    EXPECT_TRUE(A::connection(client).connecting());
  }
  // The fetch's own time-out is 15 s.
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(3000));
}

TEST_F(ConnectionTest, DestroyingTheClientWaitsForARunningAttempt) {
  // A listener whose queue is full: the next connect hangs until its time-out.
  const platform::SocketHandle full = platform::listenLoopback(0, 0);
  ASSERT_NE(full, platform::INVALID_SOCKET_HANDLE);
  const std::uint16_t port = platform::localPort(full);
  std::vector<platform::SocketHandle> fillers;
  // Each filler tries for up to 200 ms. Their results are ignored, since the later ones are
  // expected to find the queue full, and the handles stay open so that the places remain taken.
  for (int i = 0; i < 4; ++i) {
    const platform::SocketHandle filler = platform::createTcpSocket();
    platform::connectTcpSocket(filler, "127.0.0.1", port, 200);
    fillers.push_back(filler);
  }
  cmdLineArgs["server-port"] = std::to_string(port);

  const auto start = std::chrono::steady_clock::now();
  {
    Client client;
    client.startConnectionAttempt();
    // Long enough for the worker to start and hang; on a free port a loopback connect would
    // normally be over by now.
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    EXPECT_TRUE(A::connection(client).connecting());
    EXPECT_TRUE(threadNamed("Connecting to s"));  // cut to the kernel's 15 bytes
  }
  const auto waited = std::chrono::steady_clock::now() - start;
  // The time includes the 100 ms sleep and the Client's destructor, which may wait out the rest of
  // the connect time-out; the extra 1500 ms is slack.
  EXPECT_LT(waited, std::chrono::milliseconds(platform::CONNECT_TIMEOUT_MS + 1500));

  for (platform::SocketHandle filler : fillers) platform::closeTcpSocket(filler);
  platform::closeTcpSocket(full);
}
