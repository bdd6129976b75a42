/*
 * Lets tests drive a Client from the inside and play its server over real loopback sockets.
 * ClientTestAccess hands out private members, most of them by reference so a test can set them as
 * well as read them. ClientFixture changes state shared by the whole process, the working folder
 * and cmdLineArgs, so a Client belongs between its SetUp and TearDown. Listener holds the server
 * end of a link, and connectNewClient joins the two: it starts an attempt, waits for its end,
 * accepts the link and consumes the first keep-alive.
 */
#pragma once

#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <fstream>
#include <map>
#include <set>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "CmdLineArgs.h"
#include "TempFolder.h"
#include "client/core/Client.h"
#include "client/media/Renderer.h"
#include "platform/TcpSocket.h"

// Reaches the Client's private state, so frames can be driven with chosen
// tick counts.
struct ClientTestAccess {
  static Connection &connection(Client &c) { return c._connection; }
  static ClientConfig &config(Client &c) { return c._config; }
  static LogSDL &debug(Client &c) { return c._debug; }
  static std::uint32_t &time(Client &c) { return c._time; }
  static std::uint32_t &timeElapsed(Client &c) { return c._timeElapsed; }
  static std::uint32_t &lastPingSent(Client &c) { return c._lastPingSent; }
  static std::uint32_t &lastPingReply(Client &c) { return c._lastPingReply; }
  static bool &loggedIn(Client &c) { return c._loggedIn; }
  static bool &loaded(Client &c) { return c._loaded; }
  static bool &moved(Client &c) { return c._moved; }
  static std::uint32_t &timeSinceLocationSent(Client &c) { return c._timeSinceLocationSent; }
  static bool &loop(Client &c) { return c._loop; }
  // Returned by value, so a test can watch the progress but not set it.
  static std::int32_t loadingProgress(Client &c) { return c._loadingProgress; }
  static const std::vector<std::string> &loadingSteps(Client &c) { return c._loadingSteps; }
  static std::deque<std::string> &messages(Client &c) { return c._messages; }
  static MessageReader &messageReader(Client &c) { return c._messageReader; }
  static std::uint32_t &latency(Client &c) { return c._latency; }
  // Returns a copy made under _queueMutex. A reference would let the caller walk the list after
  // the lock is released, while another thread may be changing it.
  static std::list<std::string> errorQueue(Client &c) {
    std::lock_guard<std::mutex> lock(c._queueMutex);
    return c._errorQueue;
  }
  // Only looks at the flag: the outcome stays pending until takeConnectionOutcome() is called.
  static bool outcomePending(Client &c) {
    std::lock_guard<std::mutex> lock(c._queueMutex);
    return c._connectionOutcome.present;
  }
  static std::map<std::string, std::uint32_t> &spellCooldowns(Client &c) { return c._spellCooldowns; }
  static std::map<std::string, std::uint32_t> &buffTimes(Client &c) { return c._buffTimes; }
  static std::map<std::string, std::uint32_t> &debuffTimes(Client &c) { return c._debuffTimes; }
  static void countDownTimers(Client &c) { c.countDownTimers(); }
  static void showQueuedErrors(Client &c) { c.showQueuedErrors(); }
  static std::string &username(Client &c) { return c._username; }
  static std::string &savedPwHash(Client &c) { return c._savedPwHash; }
  static bool &autoLogin(Client &c) { return c._autoLogin; }
  // A reference to the pointer itself, so a test can put another box in the Client's member, not
  // just change the box it points at. The accessors below with *& work the same way.
  static TextBox *&nameBox(Client &c) { return c._nameBox; }
  static TextBox *&passwordBox(Client &c) { return c._passwordBox; }
  static TextBox *&newNameBox(Client &c) { return c._newNameBox; }
  static TextBox *&newPasswordBox(Client &c) { return c._newPasswordBox; }
  static ChoiceList *&classList(Client &c) { return c._classList; }
  static std::set<std::string> &onlineUsers(Client &c) { return c._onlineUsers; }
  static std::string &lastWhisperer(Client &c) { return c._lastWhisperer; }
  static std::string &runSpeedText(Client &c) { return c._runSpeedText; }
  static Button *skipTutorialButton(Client &c) { return c._skipTutorialButton; }

  // The program-wide images, by the name of their member.
  static void loadImages() { Client::loadImages(); }
  // Pairs each label with the address of a static member, so the pointers stay good for the whole
  // run and show whatever loadImages() last put there. The labels drop the underscore and, in
  // several cases, the "Image" ending: "mapBase" stands for _mapBaseImage. A new static image has
  // to be added by hand.
  static std::vector<std::pair<std::string, const Texture *>> staticImages() {
    return {
        {"shadow", &Client::_shadowImage}, {"cursorNormal", &Client::_cursorNormal},
        {"cursorGather", &Client::_cursorGather}, {"cursorContainer", &Client::_cursorContainer},
        {"cursorAttack", &Client::_cursorAttack}, {"cursorStartsQuest", &Client::_cursorStartsQuest},
        {"cursorEndsQuest", &Client::_cursorEndsQuest}, {"cursorRepair", &Client::_cursorRepair},
        {"cursorVehicle", &Client::_cursorVehicle}, {"cursorText", &Client::_cursorText},
        {"questStartIcon", &Client::_questStartIcon}, {"questEndIcon", &Client::_questEndIcon},
        {"questStartMark", &Client::_questStartMark}, {"questEndMark", &Client::_questEndMark},
        {"eliteWreath", &Client::_eliteWreath}, {"bossWreath", &Client::_bossWreath},
        {"highlight", &Client::_highlightImage}, {"highlightGood", &Client::_highlightGoodImage},
        {"highlightBad", &Client::_highlightBadImage}, {"itemQualityMask", &Client::_itemQualityMask},
        {"cityIcon", &Client::_cityIcon}, {"playerIcon", &Client::_playerIcon},
        {"loginBack", &Client::_loginBack}, {"loginFront", &Client::_loginFront},
        {"targetPassive", &Client::_targetPassiveImage},
        {"targetAggressive", &Client::_targetAggressiveImage}, {"arrowUp", &Client::_arrowUp},
        {"arrowDown", &Client::_arrowDown}, {"arrowUpGrey", &Client::_arrowUpGrey},
        {"arrowDownGrey", &Client::_arrowDownGrey}, {"constructionPeg", &Client::_constructionPeg},
        {"mapBase", &Client::_mapBaseImage}, {"mapCityFriendly", &Client::_mapCityFriendly},
        {"mapCityNeutral", &Client::_mapCityNeutral}, {"mapCityEnemy", &Client::_mapCityEnemy},
        {"mapRespawn", &Client::_mapRespawn}, {"communityLogo", &Client::_communityLogo},
        {"donationLogo", &Client::_donationLogo}, {"donationQrCode", &Client::_donationQrCode},
    };
  }
};

// A working folder of its own (client.log, client-config.xml) and a command
// line that names a loopback server; both are put back afterwards.
class ClientFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    // The renderer outlives a single test, so only the first fixture to run in the process
    // initialises it.
    if (!renderer.isInitialised()) renderer.init();
    ASSERT_TRUE(renderer.isInitialised());
    ASSERT_FALSE(_folder.path().empty());
    // The old folder must be read before chdir(), as TearDown has no other way to find its way
    // back.
    char previous[4096];
    ASSERT_NE(::getcwd(previous, sizeof previous), nullptr);
    _previousFolder = previous;
    ASSERT_EQ(::chdir(_folder.path().c_str()), 0);
    // The whole map is copied before the first change, so keys that a test adds, alters or erases,
    // such as "server-port", are undone together.
    _savedArgs = cmdLineArgs;
    cmdLineArgs["server-ip"] = "127.0.0.1";
  }

  // Runs before the fixture's members are destroyed, so the process has already left _folder when
  // that member's destructor runs.
  void TearDown() override {
    cmdLineArgs = _savedArgs;
    ASSERT_EQ(::chdir(_previousFolder.c_str()), 0);
  }

  // A file that can't be opened gives an empty string, the same as an empty file. A check for ""
  // therefore also passes when the file was never made.
  std::string readFile(const std::string &name) const {
    std::ifstream file(_folder.path() + "/" + name);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
  }

  // Polls `done` for up to `limitMs`.
  template <typename Done>
  static bool waitFor(Done done, int limitMs = 7000) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(limitMs);
    // The condition is tested before the clock, so one that already holds succeeds even with a
    // limit of 0. The limit is looked at only between calls: a slow `done` can overrun it, and the
    // last sleep adds about 5 ms.
    while (!done()) {
      if (std::chrono::steady_clock::now() > end) return false;
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return true;
  }

  TempFolder _folder;
  std::string _previousFolder;
  std::map<std::string, std::string> _savedArgs;
};

// A ClientFixture with one Client, made in its working folder and gone
// before the folder is left.
class OneClientFixture : public ClientFixture {
 protected:
  void SetUp() override {
    // The base comes first because the Client must find the working folder and "server-ip" already
    // in place.
    ClientFixture::SetUp();
    _client = std::make_unique<Client>();
  }
  void TearDown() override {
    // Destroys the Client while the folder and the command line are still the test's own; the base
    // call after it puts both back.
    _client.reset();
    ClientFixture::TearDown();
  }
  std::unique_ptr<Client> _client;
};

// The keep-alive frame: 0x02, "4", 0x1F, the ticks in decimal, 0x03.
inline bool isPingFrame(const std::string &bytes) {
  // Two literals, because in "\x024" the 4 would be taken as a further hex digit of the escape.
  // The head is 3 bytes long.
  const std::string head = "\x02" "4\x1f";
  // At least 5 bytes: the head, one digit and the end byte. Without the + 2 a frame with no ticks
  // would pass, since an empty string holds no non-digit.
  if (bytes.size() < head.size() + 2 || bytes.compare(0, head.size(), head) != 0 || bytes.back() != '\x03')
    return false;
  // For 02 "4" 1F "1234" 03 the size is 8, so 8 - 3 - 1 = 4 characters are taken from position 3:
  // "1234". Two frames read in one go fail the test, because the first one's 03 is then among the
  // ticks.
  const std::string ticks = bytes.substr(head.size(), bytes.size() - head.size() - 1);
  return ticks.find_first_not_of("0123456789") == std::string::npos;
}

// A loopback listener the client's attempts can reach.
class Listener {
 public:
  // Port 0 has the system choose a free port, so tests don't collide over a fixed number; port()
  // reports the one chosen.
  Listener() : _handle(platform::listenLoopback(0)) {}
  ~Listener() {
    closePeer();
    platform::closeTcpSocket(_handle);
  }
  std::string port() const { return std::to_string(platform::localPort(_handle)); }
  // Holds one peer at a time: the earlier one is closed even if no new one arrives. A client can
  // finish connecting before this is called, as the kernel completes the handshake and queues the
  // link. False when the time runs out.
  bool accept(int timeoutMs = 7000) {
    closePeer();
    _peer = platform::acceptClient(_handle, timeoutMs);
    return _peer != platform::INVALID_SOCKET_HANDLE;
  }
  // What arrived within `timeoutMs`; empty when nothing did. Waiting for
  // bytes that were sent: on a loaded machine loopback delivery is deferred
  // to the kernel's soft-interrupt thread and can lag by more than a second.
  // Checks that nothing arrives pass a short time of their own.
  static constexpr int ARRIVAL_TIMEOUT_MS = 5000;
  // Makes one receive of at most 256 bytes, so a longer message comes back in part and several
  // short ones may come back joined. A link closed by the client gives "" too, just like silence.
  std::string read(int timeoutMs = ARRIVAL_TIMEOUT_MS) {
    if (platform::waitReadable(_peer, timeoutMs) != 1) return "";
    char buffer[256];
    const long got = platform::receiveSome(_peer, buffer, sizeof buffer);
    return got > 0 ? std::string(buffer, static_cast<std::size_t>(got)) : "";
  }
  void send(const std::string &bytes) { platform::sendAll(_peer, bytes.data(), bytes.size()); }
  // The next close sends a reset instead of an orderly end.
  void resetPeer() {
    // Linger switched on with a time of zero seconds is what turns the close into a reset. It is
    // set on the current peer's socket, so it must come before closePeer() and doesn't carry over
    // to the next peer accepted.
    const linger abort = {1, 0};
    ::setsockopt(_peer, SOL_SOCKET, SO_LINGER, &abort, sizeof abort);
  }
  void closePeer() {
    platform::closeTcpSocket(_peer);
    // Forgets the handle, so a second call, such as the destructor's after a test closed the peer
    // itself, can't close a descriptor number that has since been given to another socket.
    _peer = platform::INVALID_SOCKET_HANDLE;
  }

 private:
  platform::SocketHandle _handle;
  platform::SocketHandle _peer = platform::INVALID_SOCKET_HANDLE;
};

// A new Client in `client`, connected to `server`, which has accepted it
// and read its first keep-alive; the attempt's outcome taken. Needs the
// fixture's "server-ip" and sets "server-port".
inline ::testing::AssertionResult connectNewClient(std::unique_ptr<Client> &client, Listener &server) {
  // Set before the attempt starts, since the attempt needs to find this listener's port. It stays
  // set until the fixture restores the arguments.
  cmdLineArgs["server-port"] = server.port();
  client = std::make_unique<Client>();
  client->startConnectionAttempt();
  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(7);
  // The same polling as ClientFixture::waitFor, which is a protected member and can't be called
  // from a free function.
  while (ClientTestAccess::connection(*client).connecting()) {
    if (std::chrono::steady_clock::now() > end) return ::testing::AssertionFailure() << "no connection";
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  // The end of connecting() says only that the attempt is over; state() tells whether it
  // succeeded.
  if (ClientTestAccess::connection(*client).state() != CONNECTED)
    return ::testing::AssertionFailure() << "not connected";
  if (!server.accept()) return ::testing::AssertionFailure() << "not accepted";
  // Reading the keep-alive here also takes it out of the stream, so it won't turn up in the test's
  // own first read.
  if (!isPingFrame(server.read())) return ::testing::AssertionFailure() << "no first keep-alive";
  // Left pending, the outcome would be met by the test's own frames. On the failure returns above
  // it isn't taken, and `client` still holds the new Client.
  client->takeConnectionOutcome();
  return ::testing::AssertionSuccess();
}
