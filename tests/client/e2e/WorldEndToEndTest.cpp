// A headless client in the game against the real stand-in server playing
// its sample world: the entities arrive over the socket, and a target set
// and lost reaches the server.
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <thread>

#include "Message.h"
#include "MessageCode.h"
#include "client/data/CDataLoader.h"
#include "client/data/ClientNPCType.h"
#include "client/world/ClientObject.h"
#include "client/world/SampleWorld.h"
#include "client/core/ClientTestAccess.h"
#include "client/e2e/StandinLog.h"
#include "client/data/ClientNPCType.h"
#include "client/world/WorldTestAccess.h"
#include "platform/ChildProcess.h"

namespace {
using A = ClientTestAccess;
using W = WorldTestAccess;

// Tests the game without the login screen: the test itself sends the login and sets the client's
// state. The server then plays a script written by startServer, so what arrives, and when, is
// decided before the client connects.
class WorldEndToEndTest : public ClientFixture {
 protected:
  void TearDown() override {
    // The client goes while its server still runs, and both go before the base class clears up the
    // folder they use.
    _client.reset();
    platform::stopProcess(_server);
    ClientFixture::TearDown();
  }

  // The stand-in with the sample world's opening after the login, then `ending`.
  void startServer(const std::vector<std::string> &ending) {
    const std::string folder = _folder.path();
    std::ofstream script(folder + "/world.txt");
    for (const std::string &line : sampleWorldOpening()) script << line << "\n";
    for (const std::string &line : ending) script << line << "\n";
    // Closing writes out the buffered lines. The server is started further down and must find the
    // whole script.
    script.close();
    _serverLog = folder + "/standin.log";
    const char *binaries = std::getenv("MIRVON_BINARY_DIR");
    ASSERT_NE(binaries, nullptr);
    const char *deploy = std::getenv("MIRVON_DEPLOY_DIR");
    ASSERT_NE(deploy, nullptr);
    _server = platform::startProcess({std::string(binaries) + "/tools/standin/mirvon-standin", "--port", "0",
                                      "--log", _serverLog, "--account", "hero:pw", "--data",
                                      std::string(deploy) + "/Data", "--after-login", folder + "/world.txt"});
    ASSERT_NE(_server, platform::NO_PROCESS);
    std::string port = waitForStandinPort(_serverLog);
    ASSERT_FALSE(port.empty()) << readText(_serverLog);
    cmdLineArgs["server-port"] = port;
  }

  // Takes the line with its "<- " mark and matches it whole. A game frame runs before each look at
  // the log, because the client neither reads nor answers messages on its own. _client must exist.
  bool serverLogHas(const std::string &line) {
    return waitFor([&] {
      frames(1);
      return readText(_serverLog).find("\n" + line + "\n") != std::string::npos;
    });
  }

  // Game frames as the main loop runs them.
  void frames(int count) {
    for (int i = 0; i < count; ++i) {
      A::time(*_client) = SDL_GetTicks();
      // A fixed step of 10 ms, independent of the time that really passed.
      A::timeElapsed(*_client) = 10;
      _client->gameFrame();
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
  }

  platform::ProcessId _server = platform::NO_PROCESS;
  std::string _serverLog;
  // Created by the test after startServer, which sets the port. The frame helpers use it without a
  // check.
  std::unique_ptr<Client> _client;
};
}  // namespace

TEST_F(WorldEndToEndTest, SampleWorldArrivesAndTheTargetReachesTheServer) {
  // After the opening, the first wait leaves time to target the wolf, object 510, before it is
  // removed. The last wait keeps the script going while the test checks the result.
  startServer({"wait 3000", "SV_OBJECT_REMOVED 510", "wait 60000"});
  const char *deploy = std::getenv("MIRVON_DEPLOY_DIR");
  ASSERT_NE(deploy, nullptr);
  // "Data" below is a relative path, so the working folder has to be the deployment's.
  ASSERT_EQ(::chdir(deploy), 0);
  _client = std::make_unique<Client>();
  CDataLoader(*_client, "Data").load();

  _client->startConnectionAttempt();
  // That the client is no longer connecting says just that the attempt is over, not that it
  // worked. takeConnectionOutcome then applies the result, and the state is checked after it.
  ASSERT_TRUE(waitFor([&] { return !A::connection(*_client).connecting(); }));
  _client->takeConnectionOutcome();
  ASSERT_EQ(A::connection(*_client).state(), CONNECTED);
  // In the game as "hero", the way the login will bring it there.
  sendMessage(Message(CL_LOGIN, makeArgs(std::string("hero"), Client::passwordHash("pw"), std::string("test"))),
              A::connection(*_client).socket());
  // Set by hand what the login screen would otherwise bring about, so that gameFrame can run and
  // treat the incoming messages as those of a loaded game.
  W::username(*_client) = "hero";
  W::character(*_client).setName("hero");
  W::loggedIn(*_client) = true;
  W::loaded(*_client) = true;

  // Objects and users arrive over several frames, so both conditions have to hold together before
  // anything is checked one by one.
  ASSERT_TRUE(waitFor([&] {
    frames(1);
    // The player's workbench site is the last of the things around.
    return W::objects(*_client).count(Serial(605)) == 1 && W::otherUsers(*_client).size() == 2;
  })) << readText(_serverLog);
  for (unsigned serial : {501, 502, 503, 504, 505, 510, 511, 512, 513, 601, 602, 603, 604})
    EXPECT_EQ(W::objects(*_client).count(Serial(serial)), 1u) << serial;
  EXPECT_EQ(W::character(*_client).location(), Point<double>(960, 640));
  EXPECT_EQ(W::allowedTerrain(*_client), "land");
  // Owned by the client and gone once the server removes the object: after the wait for
  // "CL_TARGET_NPC 0" the wolf is looked up by its serial instead.
  ClientObject *wolf = W::objects(*_client).at(Serial(510));
  EXPECT_EQ(wolf->classTag(), 'n');
  EXPECT_EQ(wolf->health(), 35u);
  EXPECT_EQ(W::objects(*_client).at(Serial(502))->customName(), "Travel chest");
  EXPECT_TRUE(W::objects(*_client).at(Serial(502))->isOwnedByUser());
  EXPECT_EQ(W::objects(*_client).at(Serial(505))->classTag(), 'v');
  // The bandit beside the villager, in the gear of its type.
  const auto *bandit = dynamic_cast<const ClientNPCType *>(W::objects(*_client).at(Serial(513))->objectType());
  // Null if the object's type is not an NPC type, so this also checks what kind of thing 513 is.
  ASSERT_NE(bandit, nullptr);
  ASSERT_EQ(bandit->_gear.size(), ClientNPCType::GEAR_SLOTS);
  EXPECT_EQ(bandit->_gear[Item::WEAPON].first.item, _client->findItem("sword"));
  ASSERT_NE(W::otherUsers(*_client).at("Aldric")->classInfo(), nullptr);
  EXPECT_EQ(W::otherUsers(*_client).at("Aldric")->level(), 12);

  wolf->onRightClick();
  EXPECT_TRUE(serverLogHas("<- CL_TARGET_NPC 510")) << readText(_serverLog);
  // Nobody clears the target here. The removal of the wolf has to make the client drop it and tell
  // the server with serial 0.
  EXPECT_TRUE(serverLogHas("<- CL_TARGET_NPC 0")) << readText(_serverLog);
  EXPECT_EQ(W::objects(*_client).count(Serial(510)), 0u);
  EXPECT_EQ(W::target(*_client).sprite(), nullptr);
}
