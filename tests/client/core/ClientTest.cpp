/*
 * Drives the client frame by frame and checks its keep-alives, its handling of silence and lost
 * links, its log, its timers and the ways its loop ends. Long waits are not sat out: the tests
 * write the client's clock and its ping times directly, then call gameFrame() or loginFrame().
 * Connection attempts are timed by SDL_GetTicks() instead, so a test that wants none sets the last
 * attempt to the present. The limits are tested on both sides, at the last value that does nothing
 * and the first that acts.
 */
#include "client/core/Client.h"

#include <SDL.h>

#include <csignal>
#include <cstdlib>
#include <sstream>

#include "ClientTestAccess.h"
#include "client/core/TerminationSignal.h"
#include "client/media/MediaResource.h"
#include "client/ui/Window.h"

namespace {
using A = ClientTestAccess;

// For tests that create their own client, often because the command line or the log file has to be
// prepared before its constructor runs.
class ClientTest : public ClientFixture {};

// A Client connected to a listener of the test, with the first keep-alive
// already read from the wire.
class ConnectedClientTest : public ClientFixture {
 protected:
  // If this assertion fails, the test body is not run, so the tests may use the client without
  // checking it.
  void SetUp() override {
    ClientFixture::SetUp();
    ASSERT_TRUE(connectNewClient(_client, _server));
  }
  void TearDown() override {
    // The client goes first, while the listener and the base fixture it was set up on still exist.
    _client.reset();
    ClientFixture::TearDown();
  }

  Listener _server;
  std::unique_ptr<Client> _client;
};
}  // namespace

TEST_F(ClientTest, ConstructionStartsAFreshLogAndDestructionIsClean) {
  _folder.file("client.log", "a line of the previous run\n");
  // Taken before the constructor, to show that the silence is counted from the creation of the
  // client and not from zero.
  const std::uint32_t before = SDL_GetTicks();
  {
    Client client;
    EXPECT_EQ(readFile("client.log"), "");
    EXPECT_EQ(A::connection(client).state(), CONNECTION_INITIAL);
    EXPECT_EQ(A::connection(client).serverIp(), "127.0.0.1");
    EXPECT_TRUE(A::loop(client));
    EXPECT_FALSE(A::loggedIn(client));
    EXPECT_GE(A::lastPingReply(client), before);
    EXPECT_EQ(A::lastPingSent(client), A::lastPingReply(client));

    // The shared images are loaded once per process; a missing file shows
    // the placeholder rather than nothing.
    EXPECT_TRUE(Client::_imagesLoaded);
    EXPECT_TRUE(Client::_cursorNormal);
    EXPECT_TRUE(Client::_loginBack);
  }
  const std::size_t held = MediaResource::heldCount();
  { Client second; }
  EXPECT_EQ(MediaResource::heldCount(), held);  // reused, not loaded again
}

TEST_F(ClientTest, ErrorMessagesAlwaysReachTheClientLog) {
  Client client;
  client.showErrorMessage("Connection error: 111", Color::FAILURE);
  client.showErrorMessage("second", Color::WARNING);
  EXPECT_EQ(readFile("client.log"), "Connection error: 111\nsecond\n");
}

TEST_F(ClientTest, AStartShowsTheNineLoadingStepsInOrderUnlessHidden) {
  cmdLineArgs["data"] = std::string(std::getenv("MIRVON_DEPLOY_DIR")) + "/Data";
  {
    Client client;
    // Events left over from earlier are thrown away and a quit event is queued in advance. The
    // loading steps still run in full, and then the loop ends instead of waiting for a player.
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    SDL_Event quit = {};
    quit.type = SDL_QUIT;
    ASSERT_EQ(SDL_PushEvent(&quit), 1);
    client.run();
    const std::vector<std::string> expected = {
        "Reading configuration file", "Initializing chat log", "Initializing UI",
        "Initializing audio", "Loading data", "Loading data", "Loading map",
        "Initializing login screen", ""};
    EXPECT_EQ(A::loadingSteps(client), expected);
    // The ninth step has an empty text; it is the one that brings the bar to its full width.
    EXPECT_EQ(A::loadingProgress(client), Client::LOADING_STEPS);
    EXPECT_EQ(Client::loadingBarWidth(A::loadingProgress(client)), Client::LOADING_BAR_WIDTH);
  }
  // The second client is created after the option is set. A step shown on it neither counts nor is
  // recorded.
  cmdLineArgs["hideLoadingScreen"] = "";
  Client hidden;
  hidden.showLoadingStep("Loading map");
  EXPECT_EQ(A::loadingProgress(hidden), 0);
  EXPECT_TRUE(A::loadingSteps(hidden).empty());
}

// The sleep is 16 less the time taken, but at least 1, so 14 gives 2 and both 15 and 16 give 1.
// The large values guard against unsigned wrap-around: 16 - 0xFFFFFFFF would come out as 17, and
// 16 - 100 as more than four billion milliseconds.
TEST(ClientPassPacing, APassSleepsTheRestOfSixteenMillisecondsAndAtLeastOne) {
  const struct {
    std::uint32_t taken, sleep;
  } cases[] = {{0, 16}, {1, 15}, {10, 6}, {14, 2}, {15, 1}, {16, 1}, {100, 1}, {0xFFFFFFFFu, 1}};
  for (const auto &c : cases) EXPECT_EQ(Client::restOfFrame(c.taken), c.sleep) << c.taken;
}

// The width is 80 * steps / 9, rounded to the nearest pixel: four steps give 35.6 and so 36, five
// give 44.4 and so 44. Cutting off the fraction would give 35 for four steps. Ten steps stay at
// 80.
TEST(ClientLoadingBar, FillsToItsFullWidthAtTheNinthStep) {
  const struct {
    int steps;
    int width;
  } cases[] = {{0, 0}, {1, 9}, {4, 36}, {5, 44}, {8, 71}, {9, 80}, {10, 80}};
  for (const auto &c : cases) EXPECT_EQ(Client::loadingBarWidth(c.steps), c.width) << c.steps;
}

// At exactly 5000 ms nothing is sent, at 5001 the keep-alive goes out with the client's current
// time as its argument.
TEST_F(ConnectedClientTest, KeepAliveGoesOutAfterMoreThanFiveSeconds) {
  Client &client = *_client;
  A::loggedIn(client) = true;
  // The last reply moves along with the clock, so the silence stays at zero and cannot end the
  // game here.
  A::lastPingReply(client) = A::time(client) = A::lastPingSent(client) + 5000;
  client.gameFrame();
  EXPECT_EQ(_server.read(100), "");

  A::lastPingReply(client) = A::time(client) = A::lastPingSent(client) + 5001;
  const std::uint32_t now = A::time(client);
  client.gameFrame();
  EXPECT_EQ(_server.read(), "\x02" "4\x1f" + std::to_string(now) + "\x03");
  EXPECT_EQ(A::lastPingSent(client), now);

  // The login frame keeps the link alive the same way.
  A::loggedIn(client) = false;
  A::lastPingReply(client) = A::time(client) = now + 5001;
  client.loginFrame();
  EXPECT_EQ(_server.read(), "\x02" "4\x1f" + std::to_string(now + 5001) + "\x03");
}

// More than 10000 ms without a reply ends the game, but only when the initial data has arrived:
// 60000 ms before that change nothing.
TEST_F(ConnectedClientTest, SilenceEndsTheGameOnlyOnceTheInitialDataArrived) {
  const struct {
    bool loaded;
    std::uint32_t silence;
    bool stillLoggedIn;
  } cases[] = {{true, 10000, true}, {true, 10001, false}, {false, 60000, true}};
  for (const auto &c : cases) {
    Client &client = *_client;
    // Set again for each case, because the second one leaves the connection lost and the game
    // ended.
    A::connection(client).state(LOADED);
    A::loggedIn(client) = true;
    A::loaded(client) = c.loaded;
    // The last ping counts as just sent, so the frame has no keep-alive to send and only the
    // silence matters.
    A::lastPingSent(client) = A::time(client) = A::lastPingReply(client) + c.silence;
    client.gameFrame();
    EXPECT_EQ(A::loggedIn(client), c.stillLoggedIn) << c.silence;
    EXPECT_EQ(A::connection(client).state(), c.stillLoggedIn ? LOADED : CONNECTION_LOST) << c.silence;
  }
}

// The frame times add up while the avatar counts as moved. 100 + 100 + 50 makes 250, which is not
// yet enough; one more millisecond sends the position, here 0 and 0, and clears the moved flag.
TEST_F(ConnectedClientTest, PositionGoesOutAfterMoreThan250MsOfMovement) {
  Client &client = *_client;
  A::loggedIn(client) = true;
  const auto frame = [&](std::uint32_t elapsed) {
    A::lastPingReply(client) = A::lastPingSent(client) = A::time(client);  // no keep-alive
    A::timeElapsed(client) = elapsed;
    client.gameFrame();
  };
  // The avatar counts as moved at the start.
  frame(100);
  frame(100);
  frame(50);
  EXPECT_EQ(_server.read(100), "");
  EXPECT_EQ(A::timeSinceLocationSent(client), 250u);
  frame(1);
  EXPECT_EQ(_server.read(), "\x02" "8\x1f" "0\x1f" "0\x03");
  EXPECT_FALSE(A::moved(client));

  // Standing still accumulates nothing and reports nothing.
  frame(100);
  frame(100);
  frame(100);
  // These three frames come to 300 ms, which would pass the limit if idle time were counted.
  EXPECT_EQ(A::timeSinceLocationSent(client), 0u);
  EXPECT_EQ(_server.read(100), "");
}

TEST_F(ConnectedClientTest, SilenceHidesEveryWindowInBothFrames) {
  Client &client = *_client;
  for (bool inGame : {true, false}) {
    Window *window = Window::create({10, 10, 0, 0}, "Test");
    client.showWindow(window);
    ASSERT_TRUE(window->visible());
    A::loggedIn(client) = inGame;
    // In game, silence has an effect only after the initial data, so the flag is set for both
    // rounds.
    A::loaded(client) = true;
    A::connection(client).lastAttempt(SDL_GetTicks());  // no attempt on this frame
    A::lastPingSent(client) = A::time(client) = A::lastPingReply(client) + 10001;
    inGame ? client.gameFrame() : client.loginFrame();
    EXPECT_FALSE(window->visible()) << inGame;
    EXPECT_FALSE(A::loggedIn(client));
  }
}

// The two frames work in opposite order. The login frame fetches new bytes and handles them at
// once; the game frame handles what is waiting and then fetches, so a chunk stays queued until the
// next frame.
TEST_F(ConnectedClientTest, AChunkPolledInTheLoginFrameIsHandledThereInGameOnTheNext) {
  Client &client = *_client;
  const auto frame = [&] {
    A::lastPingReply(client) = A::lastPingSent(client) = A::time(client);  // no keep-alive
    A::loggedIn(client) ? client.gameFrame() : client.loginFrame();
  };
  const std::string report = "Bad message ending. code=80; remaining message = ??80?x?\n";
  for (bool inGame : {false, true}) {
    SCOPED_TRACE(inGame ? "in game" : "login");
    _folder.file("client.log", "");
    A::loggedIn(client) = inGame;
    _server.send("\x02" "80\x1fx\x03");
    // The bytes may take several frames to arrive. The wait stops at the first sign of them,
    // either in the queue or already in the log.
    ASSERT_TRUE(waitFor([&] {
      frame();
      return !A::messages(client).empty() || !readFile("client.log").empty();
    }, 1000));
    EXPECT_EQ(readFile("client.log"), inGame ? "" : report);
    EXPECT_EQ(A::messages(client).size(), inGame ? 1u : 0u);
    // In game this second frame handles the queued chunk; at login it must not report the same one
    // again.
    frame();
    EXPECT_EQ(readFile("client.log"), report);
    EXPECT_TRUE(A::messages(client).empty());
  }
}

TEST_F(ConnectedClientTest, ALinkTheServerClosedEndsTheGameAtOnce) {
  Client &client = *_client;
  A::connection(client).state(LOGGED_IN);
  A::loggedIn(client) = true;  // before the initial data: silence alone would not end it
  _server.closePeer();
  ASSERT_TRUE(waitFor([&] {
    // With every time kept equal there is no silence, so only the closed link can end the game.
    A::lastPingReply(client) = A::lastPingSent(client) = A::time(client);
    client.gameFrame();
    return !A::loggedIn(client);
  }, 1000));
  EXPECT_EQ(A::connection(client).state(), CONNECTION_LOST);
}

TEST_F(ClientTest, AFirstLinkAfterLongSilenceIsKeptAndNotPingedAgain) {
  Listener server;
  cmdLineArgs["server-port"] = server.port();
  Client client;
  // Twelve seconds without a server: every frame declares the link lost.
  A::connection(client).lastAttempt(SDL_GetTicks());
  // The last reply is now 12000 ms old, over the limit of 10000, as after a long wait for a
  // server.
  A::time(client) = A::lastPingSent(client) = A::lastPingReply(client) + 12000;
  client.loginFrame();
  ASSERT_EQ(A::connection(client).state(), CONNECTION_LOST);

  client.startConnectionAttempt();
  ASSERT_TRUE(waitFor([&] { return !A::connection(client).connecting(); }));
  ASSERT_TRUE(server.accept());
  EXPECT_TRUE(isPingFrame(server.read()));
  A::time(client) += 100;
  const std::uint32_t now = A::time(client);
  // Taking the outcome has to restart both ping times. Otherwise the last reply would be 12100 ms
  // old here, and the new link would be declared lost in its first frame.
  client.loginFrame();  // takes the outcome
  EXPECT_EQ(A::lastPingReply(client), now);
  EXPECT_EQ(A::lastPingSent(client), now);
  for (int i = 0; i < 3; ++i) {
    A::time(client) += 100;
    client.loginFrame();
  }
  EXPECT_EQ(A::connection(client).state(), CONNECTED);
  EXPECT_EQ(server.read(200), "");  // the connect thread's keep-alive counts
}

TEST_F(ClientTest, SilenceLeavesTheStateOfARunningAttemptAlone) {
  Client client;
  // As while an attempt runs: its thread sets the state when it ends.
  A::connection(client).connecting(true);
  A::connection(client).state(CONNECTING);
  A::time(client) = A::lastPingSent(client) = A::lastPingReply(client) + 10001;
  client.loginFrame();
  EXPECT_EQ(A::connection(client).state(), CONNECTING);
  EXPECT_FALSE(A::loggedIn(client));

  A::connection(client).connecting(false);
  A::connection(client).lastAttempt(SDL_GetTicks());  // no attempt on this frame
  // The silence is the same as before, but with no attempt running the frame may now set the
  // state.
  client.loginFrame();
  EXPECT_EQ(A::connection(client).state(), CONNECTION_LOST);
}

// Of the 30 bad messages in one chunk, 20 are written and 10 only counted. With the unrelated
// line, which the limit does not touch, the log has 21 lines.
TEST_F(ClientTest, MalformedReportsAreLimitedToTwentyASecond) {
  Client client;
  A::connection(client).lastAttempt(SDL_GetTicks());  // no attempt on these frames
  A::time(client) = A::lastPingSent(client) = A::lastPingReply(client) = SDL_GetTicks();
  const std::string bad = "\x02" "999\x1fx\x03";
  std::string chunk;
  for (int i = 0; i < 30; ++i) chunk += bad;
  const auto lines = [&] {
    std::vector<std::string> result;
    std::istringstream text(readFile("client.log"));
    for (std::string line; std::getline(text, line);) result.push_back(line);
    return result;
  };
  const std::string report = "Bad message ending. code=999; remaining message = ??999?x?";

  client.handleMessages(chunk);
  client.showErrorMessage("other lines are not counted", Color::WARNING);
  ASSERT_EQ(lines().size(), 21u);
  EXPECT_EQ(lines()[19], report);

  // The count comes once the second is over, also when the flood stopped.
  A::time(client) += 999;
  client.loginFrame();
  EXPECT_EQ(lines().size(), 21u);
  // This completes the 1000 ms since the first report. The frame writes the count although no
  // further bad message came in.
  A::time(client) += 1;
  A::lastPingSent(client) = A::lastPingReply(client) = A::time(client);
  client.loginFrame();
  ASSERT_EQ(lines().size(), 22u);
  EXPECT_EQ(lines()[21], "10 malformed messages not shown.");

  // A new second shows twenty again; a second without surplus adds no count.
  client.handleMessages(chunk.substr(0, 5 * bad.size()));
  A::time(client) += 1000;
  client.loginFrame();
  EXPECT_EQ(lines().size(), 27u);
  EXPECT_EQ(lines().back(), report);
}

TEST_F(ClientTest, GameFrameEndsTheLoopOnAQuitEvent) {
  Client client;
  A::loggedIn(client) = true;
  SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
  SDL_Event quit = {};
  quit.type = SDL_QUIT;
  ASSERT_EQ(SDL_PushEvent(&quit), 1);
  client.gameFrame();
  EXPECT_FALSE(A::loop(client));
}

// Unlike the game frame, the login frame needs no initial data for this: 10001 ms of silence turn
// even the initial state into a lost connection.
TEST_F(ClientTest, LoginFrameDeclaresSilenceLostEvenBeforeAnyConnection) {
  Client client;
  A::connection(client).lastAttempt(SDL_GetTicks());  // no attempt on these frames
  A::lastPingSent(client) = A::time(client) = A::lastPingReply(client) + 10000;
  client.loginFrame();
  EXPECT_EQ(A::connection(client).state(), CONNECTION_INITIAL);

  A::lastPingSent(client) = A::time(client) = A::lastPingReply(client) + 10001;
  client.loginFrame();
  EXPECT_EQ(A::connection(client).state(), CONNECTION_LOST);
}

TEST_F(ConnectedClientTest, LostLinkIsReachedAgainByALaterAttempt) {
  Client &client = *_client;
  // Connected: no attempt, however long since the last one.
  A::connection(client).lastAttempt(SDL_GetTicks() - 60000);
  A::time(client) = A::lastPingReply(client) = A::lastPingSent(client) = SDL_GetTicks();
  client.loginFrame();
  EXPECT_FALSE(A::connection(client).connecting());
  EXPECT_EQ(A::connection(client).state(), CONNECTED);

  // The server closes the link: lost at once, without waiting for silence;
  // the next attempt is due 3000 ms after the start of the previous one, and
  // only one runs at a time.
  _server.closePeer();
  A::connection(client).lastAttempt(SDL_GetTicks() - 2990);
  ASSERT_TRUE(waitFor([&] {
    client.loginFrame();
    return A::connection(client).state() == CONNECTION_LOST;
  }, 1000));
  EXPECT_FALSE(A::connection(client).connecting());

  A::connection(client).lastAttempt(SDL_GetTicks() - 3000);
  A::lastPingReply(client) = A::time(client);  // the server answers again
  client.loginFrame();
  // Had the second frame started another attempt, the start time would have been set anew.
  const std::uint32_t started = A::connection(client).lastAttempt();
  client.loginFrame();
  EXPECT_EQ(A::connection(client).lastAttempt(), started);

  ASSERT_TRUE(_server.accept());
  EXPECT_TRUE(isPingFrame(_server.read()));
  ASSERT_TRUE(waitFor([&] { return !A::connection(client).connecting(); }));
  EXPECT_EQ(A::connection(client).state(), CONNECTED);
}

// Each timer loses the 100 ms of the frame and stops at zero. Without that stop, 99 - 100 would
// wrap round to a huge unsigned value and the cooldown would hardly end. Finished entries stay in
// their maps with the value 0.
TEST_F(ClientTest, TimersCountDownByTheFrameTime) {
  Client client;
  A::timeElapsed(client) = 100;
  A::spellCooldowns(client) = {{"ended", 99}, {"exact", 100}, {"running", 250}, {"idle", 0}};
  A::buffTimes(client) = {{"short", 40}, {"long", 1000}};
  A::debuffTimes(client) = {{"dot", 100}, {"curse", 101}};
  A::countDownTimers(client);
  using Times = std::map<std::string, std::uint32_t>;
  EXPECT_EQ(A::spellCooldowns(client), (Times{{"ended", 0}, {"exact", 0}, {"running", 150}, {"idle", 0}}));
  EXPECT_EQ(A::buffTimes(client), (Times{{"short", 0}, {"long", 900}}));
  EXPECT_EQ(A::debuffTimes(client), (Times{{"dot", 0}, {"curse", 1}}));
}

TEST_F(ClientTest, RunEndsOnAQuitEventOrAnEscapeKey) {
  cmdLineArgs["hideLoadingScreen"] = "";
  SDL_Event quit = {};
  quit.type = SDL_QUIT;
  SDL_Event escape = {};
  escape.type = SDL_KEYDOWN;
  escape.key.keysym.sym = SDLK_ESCAPE;
  // Each event gets a client of its own, because run() leaves the loop ended and the connection
  // closed.
  for (SDL_Event event : {quit, escape}) {
    Client client;
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    ASSERT_EQ(SDL_PushEvent(&event), 1);
    client.run();
    EXPECT_FALSE(A::loop(client));
    EXPECT_EQ(A::connection(client).state(), CONNECTION_CLOSED);
  }
}

// A termination signal has to end the loop in the same orderly way as a quit event, with the
// connection closed.
TEST_F(ClientTest, RunEndsOnATerminationSignal) {
  cmdLineArgs["hideLoadingScreen"] = "";
  struct sigaction previousTerm = {}, previousInt = {};
  // Remembers the handlers in force, since installing the client's own changes them for the whole
  // process; they are put back at the end.
  sigaction(SIGTERM, nullptr, &previousTerm);
  sigaction(SIGINT, nullptr, &previousInt);
  installTerminationHandler();
  {
    Client client;
    // raise() returns only after the handler has run, so the request is already there when run()
    // starts.
    std::raise(SIGTERM);  // handled: the process goes on
    EXPECT_TRUE(terminationRequested());
    client.run();
    EXPECT_FALSE(A::loop(client));
    EXPECT_EQ(A::connection(client).state(), CONNECTION_CLOSED);
  }
  // The request belongs to the process, not to the client. Left standing, it would also end run()
  // in later tests.
  clearTerminationRequest();
  sigaction(SIGTERM, &previousTerm, nullptr);
  sigaction(SIGINT, &previousInt, nullptr);
}
