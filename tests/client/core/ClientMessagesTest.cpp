#include <SDL.h>

#include <dirent.h>

#include <fstream>
#include <map>
#include <sstream>

#include "ClientTestAccess.h"
#include "MessageCases.h"

namespace {
using A = ClientTestAccess;

class ClientMessagesTest : public OneClientFixture {
 protected:
  void SetUp() override {
    OneClientFixture::SetUp();
    // No connection attempt on the frames of these tests.
    A::connection(*_client).lastAttempt(SDL_GetTicks());
  }

  // What client.log holds for these lines: control characters as '?'.
  static std::string logged(const std::vector<std::string> &lines) {
    std::string text;
    for (std::string line : lines) {
      for (char &c : line)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) c = '?';
      text += line + '\n';
    }
    return text;
  }
};

}  // namespace

// Every chunk sequence of the table gives its reports, between the lines of
// the codes that log their effects (the welcome's and the refusals' fixed
// lines); a joining user's line and the stats' end check hang on the
// frame's name or the game data, and have tests of their own.
TEST_F(ClientMessagesTest, ChunkSequencesReportInClientLog) {
  const std::map<std::string, std::string> effects = {
      {handled(283), "Your inventory is full."},
      {handled(306), "You need an axe tool to do that."},
      {handled(SV_WELCOME), "Welcome to Mirvon!"},
  };
  for (const ChunkCase &c : chunkCases()) {
    SCOPED_TRACE(c.name);
    bool ownTests = false;
    for (const std::string &chunk : c.chunks)
      ownTests = ownTests || chunk.find(wire("<83|")) != std::string::npos ||
                 chunk.find(wire("<175|")) != std::string::npos;
    if (ownTests) continue;
    _client.reset();
    _client = std::make_unique<Client>();
    std::vector<std::string> reports;
    for (std::size_t i = 0; i < c.chunks.size(); ++i) {
      _client->handleMessages(c.chunks[i]);
      for (const std::string &event : c.events[i])
        if (effects.count(event))
          reports.push_back(effects.at(event));
        else if (event.compare(0, 8, "handled ") != 0)
          reports.push_back(event);
      EXPECT_EQ(readFile("client.log"), logged(reports)) << "after chunk " << i;
      EXPECT_LE(A::messageReader(*_client).partialMessage().size(), MessageFrame::FRAME_LIMIT);
    }
  }
}

TEST_F(ClientMessagesTest, WelcomeWithAnArgumentIsReportedWordForWord) {
  _client->handleMessages(wire("<80|x>"));
  EXPECT_EQ(readFile("client.log"), "Bad message ending. code=80; remaining message = ??80?x?\n");
}

TEST_F(ClientMessagesTest, PingReplyGivesHalfTheRoundTripNeverBelowZero) {
  const struct {
    std::uint32_t now;
    std::string ticks;
    std::uint32_t latency;
  } cases[] = {
      {1301, "1000", 150},
      {1300, "1300", 0},
      {1301, "2000", 0},          // an echo from the future
      {5, "4294967291", 5},       // the tick counter wrapped in between
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.ticks);
    A::latency(*_client) = 77;
    A::lastPingReply(*_client) = 0;
    A::time(*_client) = c.now;
    _client->handleMessages(wire("<78|" + c.ticks + ">"));
    EXPECT_EQ(A::latency(*_client), c.latency);
    EXPECT_EQ(A::lastPingReply(*_client), c.now);
  }

  // Malformed: reported, and no sign of life.
  A::lastPingReply(*_client) = 0;
  A::latency(*_client) = 77;
  _client->handleMessages(wire("<78|1000|5><78><78|x>"));
  EXPECT_EQ(A::lastPingReply(*_client), 0u);
  EXPECT_EQ(A::latency(*_client), 77u);
  EXPECT_EQ(readFile("client.log"),
            "Bad message ending. code=78; remaining message = ??78?1000?5?\n"
            "Bad message ending. code=78; remaining message = ??78?\n"
            "Bad message ending. code=78; remaining message = ??78?x?\n");
}

TEST_F(ClientMessagesTest, EachFrameHandsOnTheOldestChunk) {
  Client &client = *_client;
  A::time(client) = A::lastPingReply(client) = A::lastPingSent(client) = SDL_GetTicks();
  const std::uint32_t now = A::time(client);
  A::messages(client) = {wire("<78|") + std::to_string(now - 100), wire(">"), wire("<80|a>")};
  client.loginFrame();  // the first chunk only: the frame waits
  EXPECT_EQ(A::messages(client).size(), 2u);
  EXPECT_EQ(A::latency(client), 0u);
  client.loginFrame();
  EXPECT_EQ(A::latency(client), 50u);
  EXPECT_EQ(A::messages(client).size(), 1u);

  A::loggedIn(client) = true;
  client.gameFrame();
  EXPECT_TRUE(A::messages(client).empty());
  EXPECT_EQ(readFile("client.log"), "Bad message ending. code=80; remaining message = ??80?a?\n");
}

TEST_F(ClientMessagesTest, ANewAttemptForgetsTheOldLinksBytes) {
  Client &client = *_client;
  cmdLineArgs["server-port"] = "1";  // nobody there; the attempt just fails
  client.handleMessages(wire("<80|x"));
  A::messages(client) = {wire("<80|y>")};
  client.startConnectionAttempt();
  EXPECT_TRUE(A::messages(client).empty());
  EXPECT_EQ(A::messageReader(client).partialMessage(), "");
  client.handleMessages(wire("z>"));
  EXPECT_EQ(readFile("client.log"), "");
  ASSERT_TRUE(waitFor([&] { return !A::connection(client).connecting(); }));
}

// Every input the fuzzer ever found, replayed; the sanitizer build checks
// them for what the fuzzer caught.
TEST_F(ClientMessagesTest, FuzzFindingsStayFixed) {
  const std::string folder = std::string(std::getenv("MIRVON_SOURCE_DIR")) + "/fuzz/regressions";
  DIR *dir = ::opendir(folder.c_str());
  ASSERT_NE(dir, nullptr) << folder;
  std::vector<std::string> names;
  while (const dirent *entry = ::readdir(dir))
    if (entry->d_name[0] != '.') names.push_back(entry->d_name);
  ::closedir(dir);
  ASSERT_FALSE(names.empty()) << "nothing to replay in " << folder;
  for (const std::string &name : names) {
    SCOPED_TRACE(name);
    std::ifstream file(folder + "/" + name, std::ios::binary);
    std::stringstream bytes;
    bytes << file.rdbuf();
    Client client;
    forEachChunk(bytes.str(), [&](const std::string &chunk) {
      client.handleMessages(chunk);
      EXPECT_LE(A::messageReader(client).partialMessage().size(), MessageFrame::FRAME_LIMIT);
    });
  }
}
