/*
 * Feeds server frames to a client as text and checks what each leaves behind: chat rows, windows,
 * lines in client.log, user lists and connection state. Most tests set the client's state by hand
 * and need no server, while the link tests read the client's replies from a listening socket.
 * Tests that send several frames to one client build on what the earlier frames left. Malformed
 * frames are tried too, since some handlers act before they notice a bad ending and others change
 * nothing.
 */
#include <SDL.h>

#include <string>
#include <vector>

#include "ClientTestAccess.h"
#include "MessageCases.h"
#include "Process.h"
#include "client/core/messages/LoginMessages.h"
#include "client/hud/HudTestAccess.h"
#include "client/ui/Button.h"
#include "client/ui/Label.h"
#include "client/ui/List.h"
#include "client/ui/Window.h"
#include "client/world/WorldTestAccess.h"

namespace {
using A = ClientTestAccess;
using W = WorldTestAccess;

class LoginMessagesTest : public OneClientFixture {
 protected:
  void SetUp() override {
    OneClientFixture::SetUp();
    A::connection(*_client).lastAttempt(SDL_GetTicks());
    // The handlers compare names in frames with this one: a roll by Tester reads "You rolled", and
    // a chat line by Tester is not shown.
    A::username(*_client) = "Tester";
  }

  const std::vector<Element *> &chatRows() { return HudTestAccess::chatLog(*_client)->content()->children(); }
  // Needs at least one chat row, and the last one must be a Label, since neither the list nor the
  // cast is checked here.
  const Label &lastChatRow() { return *dynamic_cast<const Label *>(chatRows().back()); }

  // Every label text of the front window, in order.
  std::vector<std::string> frontWindowTexts() {
    std::vector<std::string> texts;
    // Without this check, front() on an empty list of windows would be undefined.
    if (W::windows(*_client).empty()) return texts;
    collect(W::windows(*_client).front(), texts);
    return texts;
  }
  // Walks the element tree depth first, a parent before its children, so the texts come out in the
  // order the elements were added to each parent.
  static void collect(const Element *element, std::vector<std::string> &texts) {
    if (auto *label = dynamic_cast<const Label *>(element)) texts.push_back(label->text());
    for (const Element *child : element->children()) collect(child, texts);
  }
  // True when one label of the front window matches the whole text and that window is visible. A
  // hidden window or a partial match gives false.
  bool frontWindowShows(const std::string &text) {
    for (const std::string &shown : frontWindowTexts())
      if (shown == text) return W::windows(*_client).front()->visible();
    return false;
  }

  // Another user near the player, by the entity messages.
  Avatar *addVisitor(const std::string &name = "Visitor") {
    // The frame gives the name and a position, here 1000, 700. The pointer returned is the one the
    // client's own map holds, so it must not be used once the client has removed that user. Null
    // means the frame made no such user.
    _client->handleMessages(wire("<94|" + name + "|1000|700>"));
    auto it = W::otherUsers(*_client).find(name);
    return it == W::otherUsers(*_client).end() ? nullptr : it->second;
  }
};

// The frames to send, with the text and colour then expected of the newest chat row.
struct ChatCase {
  const char *name;
  std::string frames;
  std::string text;
  Color color;
};

// The frames to send and a label text then expected in the front window.
struct WindowCase {
  const char *name;
  std::string frames;
  std::string text;
};
}  // namespace

TEST_F(LoginMessagesTest, ChatLinesShowTheirTextsInTheirColours) {
  const ChatCase cases[] = {
      {"say", wire("<230|Visitor|hello there>"), "[Visitor] hello there", Color::SAY},
      {"whisper", wire("<231|Visitor|psst>"), "[From Visitor] psst", Color::WHISPER},
      {"server text", wire("<79|The server restarts soon.>"), "The server restarts soon.", Color::SYSTEM_MESSAGE},
      {"nothing recovered", wire("<116>"), "Failed to recover anything useful.", Color::SYSTEM_MESSAGE},
      {"own roll", wire("<226|Tester|7>"), "You rolled 7", Color::SYSTEM_MESSAGE},
      {"other's roll", wire("<226|Visitor|12>"), "Visitor rolled 12", Color::SYSTEM_MESSAGE},
  };
  // One client takes all the cases in turn, so each check looks at the last row only, which has to
  // be the one just added.
  for (const ChatCase &c : cases) {
    SCOPED_TRACE(c.name);
    _client->handleMessages(c.frames);
    ASSERT_FALSE(chatRows().empty());
    EXPECT_EQ(lastChatRow().text(), c.text);
    EXPECT_EQ(lastChatRow().color(), c.color);
  }
  // Set by the whisper case above. The server text and the rolls that followed must not have
  // changed it.
  EXPECT_EQ(A::lastWhisperer(*_client), "Visitor");
  _client->handleMessages(wire("<227|Visitor>"));
  EXPECT_EQ(lastChatRow().text(), "Visitor tosses two heads. A win!");  // laid out word by word
  EXPECT_EQ(lastChatRow().color(), Color::SYSTEM_MESSAGE);
  // Chat lines are not the client log's.
  EXPECT_EQ(readFile("client.log").find("hello there"), std::string::npos);
}

// Calls the line builder directly, without a client or the chat's word layout, which leaves one
// space where the line has two. The second argument is the player's own name: when it equals the
// tosser's, the line says "You toss" instead of the name.
TEST(LoginMessagesTossTest, TossLinesKeepTwoSpacesAfterTheFullStop) {
  const struct {
    const char *name;
    int code;
    const char *line;
  } cases[] = {
      {"Visitor", SV_TOSS_HEADS, "Visitor tosses two heads.  A win!"},
      {"Visitor", SV_TOSS_TAILS, "Visitor tosses two tails.  A loss."},
      {"Visitor", SV_TOSS_ODDS, "Visitor tosses odds.  Try again."},
      {"Tester", SV_TOSS_HEADS, "You toss two heads.  A win!"},
  };
  for (const auto &c : cases) EXPECT_EQ(LoginMessages::tossLine(c.name, "Tester", c.code), c.line);
}

TEST_F(LoginMessagesTest, TheOwnSaidLineShowsNothing) {
  _client->handleMessages(wire("<230|Visitor|first>"));
  // The row count is compared because the last row alone would not show whether a row was added
  // before it.
  const std::size_t before = chatRows().size();
  _client->handleMessages(wire("<230|Tester|echoed already>"));
  EXPECT_EQ(chatRows().size(), before);
}

TEST_F(LoginMessagesTest, LogLines) {
  const struct {
    std::string frames;
    std::string line;
  } cases[] = {
      {wire("<82|3661>"), "Time played: 1h 1m 1s"},
      {wire("<83|Visitor>"), "Visitor has joined the world."},
      {wire("<85|Visitor>"), "Visitor has left the world."},
  };
  for (const auto &c : cases) {
    _client->handleMessages(c.frames);
    // The line feed is part of the search, so the log line has to end right after the expected
    // text.
    EXPECT_NE(readFile("client.log").find(c.line + "\n"), std::string::npos) << c.line;
  }
}

TEST_F(LoginMessagesTest, RefusalsAndTheVersionOpenInformationWindows) {
  const WindowCase cases[] = {
      {"version", wire("<0|9>"), "Version mismatch. Server: v9; client: v" + versionString()},
      {"already connected", wire("<232>"), "The user Tester is already connected to the server."},
      {"invalid name", wire("<233>"), "The username Tester is invalid."},
      {"server full", wire("<234>"), "The server is full; attempting reconnection."},
      {"no account", wire("<235>"), "That account does not exist."},
      {"name taken", wire("<236>"), "That name is taken."},
      {"wrong password", wire("<237>"), "Password does not match that username."},
  };
  // The windows pile up in the one client. Each new one must come to the front, or the check would
  // read the texts of the one before it.
  for (const WindowCase &c : cases) {
    SCOPED_TRACE(c.name);
    _client->handleMessages(c.frames);
    EXPECT_TRUE(frontWindowShows(c.text));
  }
  // A refusal with an argument is malformed and opens nothing.
  const std::size_t before = W::windows(*_client).size();
  _client->handleMessages(wire("<237|x>"));
  EXPECT_EQ(W::windows(*_client).size(), before);
}

TEST_F(LoginMessagesTest, ServerFullLeavesTheGame) {
  // Set by hand, so that the refusal has a game to leave.
  A::loggedIn(*_client) = true;
  _client->handleMessages(wire("<234>"));
  EXPECT_FALSE(A::loggedIn(*_client));
}

TEST_F(LoginMessagesTest, PingReplyLatency) {
  A::time(*_client) = 1301;
  _client->handleMessages(wire("<78|1000>"));
  // Half the round trip: (1301 - 1000) / 2 is 150.5, cut to 150.
  EXPECT_EQ(A::latency(*_client), 150u);
  EXPECT_EQ(A::lastPingReply(*_client), 1301u);
}

TEST_F(LoginMessagesTest, WelcomeLogsInAndAMalformedOneChangesNothing) {
  // An easily recognised time: the ping stamps equal it only if the welcome set them.
  A::time(*_client) = 50000;
  // The welcome takes no argument, so this frame must be refused before any of its effects, unlike
  // the initial data frame further down.
  _client->handleMessages(wire("<80|x>"));
  EXPECT_FALSE(A::loggedIn(*_client));
  EXPECT_NE(A::connection(*_client).state(), LOGGED_IN);
  EXPECT_TRUE(A::onlineUsers(*_client).empty());
  EXPECT_NE(A::lastPingReply(*_client), 50000u);
  EXPECT_EQ(readFile("client.log").find("Welcome"), std::string::npos);

  _client->handleMessages(wire("<80>"));
  EXPECT_TRUE(A::loggedIn(*_client));
  EXPECT_EQ(A::connection(*_client).state(), LOGGED_IN);
  EXPECT_EQ(W::character(*_client).name(), "Tester");
  // The client adds its own name at the welcome, before any list of users has come.
  EXPECT_EQ(A::onlineUsers(*_client), std::set<std::string>{"Tester"});
  EXPECT_EQ(A::lastPingReply(*_client), 50000u);
  EXPECT_EQ(A::lastPingSent(*_client), 50000u);
  EXPECT_NE(readFile("client.log").find("Welcome to Mirvon!\n"), std::string::npos);
}

TEST_F(LoginMessagesTest, OnlineUsersAreAddedAndNeverRemovedByTheList) {
  A::onlineUsers(*_client) = {"Tester"};
  _client->handleMessages(wire("<84|2|Aldric|Brenna>"));
  // The names are merged into the set, so Tester stays although the frame does not list it.
  EXPECT_EQ(A::onlineUsers(*_client), (std::set<std::string>{"Aldric", "Brenna", "Tester"}));
  // Fewer names than counted: those read stay, the frame is malformed.
  _client->handleMessages(wire("<84|3|Cara|Dan>"));
  EXPECT_EQ(A::onlineUsers(*_client).count("Cara"), 1u);
  // Aldric, Brenna, Tester and Cara make 4. Dan is not taken: the frame ends after that name
  // although the count promises a third.
  EXPECT_EQ(A::onlineUsers(*_client).size(), 4u);
  EXPECT_NE(readFile("client.log").find("Bad message ending. code=84"), std::string::npos);
  // A count far beyond what a frame holds ends with the frame.
  _client->handleMessages(wire("<84|2000000000|Dana|Eve>"));
  EXPECT_EQ(A::onlineUsers(*_client).count("Dana"), 1u);
  // Dana makes 5, and Eve is dropped just as Dan was. The count must bound neither a loop nor an
  // allocation by itself, or two thousand million names would be attempted.
  EXPECT_EQ(A::onlineUsers(*_client).size(), 5u);
}

TEST_F(LoginMessagesTest, AUserLeavingWhoIsNotNearStillLeavesTheList) {
  // Visitor is online but has no avatar here, so the handler must cope with finding none to
  // remove.
  A::onlineUsers(*_client) = {"Tester", "Visitor"};
  _client->handleMessages(wire("<85|Visitor>"));
  EXPECT_EQ(A::onlineUsers(*_client), std::set<std::string>{"Tester"});
  EXPECT_NE(readFile("client.log").find("Visitor has left the world.\n"), std::string::npos);
}

TEST_F(LoginMessagesTest, TheTargetedVisitorLeaving) {
  for (int code : {SV_USER_LEFT, SV_USER_OUT_OF_RANGE}) {
    SCOPED_TRACE(code);
    // Filled anew on each pass, since the first code takes Visitor off the list.
    A::onlineUsers(*_client) = {"Tester", "Visitor"};
    Avatar *visitor = addVisitor();
    ASSERT_NE(visitor, nullptr);
    // The target and the hovered entity both point at the avatar. Each has to be cleared when it
    // goes, or it would be left pointing at a removed object.
    _client->setTarget(visitor, false);
    W::mouseOverEntity(*_client) = visitor;
    ASSERT_EQ(W::target(*_client).sprite(), visitor);
    _client->handleMessages(wire("<" + std::to_string(code) + "|Visitor>"));
    EXPECT_EQ(W::target(*_client).sprite(), nullptr);
    EXPECT_EQ(W::mouseOverEntity(*_client), nullptr);
    EXPECT_EQ(W::otherUsers(*_client).count("Visitor"), 0u);
    EXPECT_EQ(W::entities(*_client).size(), 1u);  // the own avatar
    // Left the surroundings only: still online.
    EXPECT_EQ(A::onlineUsers(*_client).count("Visitor"), code == SV_USER_LEFT ? 0u : 1u);
    // A frame after the removal draws and updates without the gone avatar.
    _client->updateEntities(0.01);
  }
}

TEST_F(LoginMessagesTest, SkipTutorialButtonFollowsTheServer) {
  Button *button = A::skipTutorialButton(*_client);
  ASSERT_NE(button, nullptr);
  _client->handleMessages(wire("<86>"));
  EXPECT_TRUE(button->visible());
  // Sent after the button was seen visible, so being hidden is the work of this frame and not its
  // starting state.
  _client->handleMessages(wire("<87>"));
  EXPECT_FALSE(button->visible());
}

// Replies that cross the wire, over a real loopback socket.
class LoginMessagesLinkTest : public ClientFixture {};

TEST_F(LoginMessagesLinkTest, EchoSendsTheCodeAndArgumentsBackUnchanged) {
  Listener server;
  std::unique_ptr<Client> client;
  ASSERT_TRUE(connectNewClient(client, server));
  // The first argument becomes the code of the reply and the rest its arguments. With 9 alone, the
  // reply is a bare code.
  client->handleMessages(wire("<327|8|5|6>"));
  EXPECT_EQ(server.read(5000), wire("<8|5|6>"));
  client->handleMessages(wire("<327|9>"));
  EXPECT_EQ(server.read(5000), wire("<9>"));
  client.reset();
}

TEST_F(LoginMessagesLinkTest, InitialDataArmTheGameAndAreAcknowledged) {
  Listener server;
  std::unique_ptr<Client> client;
  ASSERT_TRUE(connectNewClient(client, server));
  ClientTestAccess::time(*client) = 77777;
  // Acts before the end check, so even a malformed frame counts.
  client->handleMessages(wire("<81|x>"));
  EXPECT_TRUE(ClientTestAccess::loaded(*client));
  EXPECT_EQ(ClientTestAccess::connection(*client).state(), LOADED);
  EXPECT_EQ(ClientTestAccess::lastPingReply(*client), 77777u);
  // Frame 5 is the client's answer to the initial data.
  EXPECT_EQ(server.read(5000), wire("<5>"));
  client.reset();
}

// Back on the login screen, a second account of the run starts without the
// first one's users, whichever way the game was left.
TEST_F(LoginMessagesTest, LeavingTheGameForgetsTheLoggedInPlayersWorld) {
  // Three ways out of a game that must all end in the same clean-up. The lambdas capture nothing,
  // which lets them convert to plain function pointers.
  const struct {
    const char *name;
    void (*leave)(Client &);
  } ways[] = {
      {"reset", [](Client &c) { c.forgetLoggedInPlayer(); }},
      {"server full", [](Client &c) { c.handleMessages(wire("<234>")); }},
      {"silence", [](Client &c) {
         // Both ping stamps are set to the current time, which then moves one past the timeout, so
         // the next game frame finds the server silent for too long.
         A::lastPingReply(c) = A::time(c) = 100000;
         A::lastPingSent(c) = A::time(c);
         A::time(c) += Client::SERVER_TIMEOUT + 1;
         c.gameFrame();
       }},
  };
  for (const auto &way : ways) {
    SCOPED_TRACE(way.name);
    A::username(*_client) = "Tester";
    // Three frames in one string: the welcome, the list of online users and the initial data.
    _client->handleMessages(wire("<80><84|2|Tester|Visitor><81>"));
    ASSERT_TRUE(A::loaded(*_client));
    Avatar *visitor = addVisitor();
    ASSERT_NE(visitor, nullptr);
    // A second avatar that is neither targeted nor hovered, to show that the clean-up removes more
    // than the target.
    ASSERT_NE(addVisitor("Brenna"), nullptr);
    _client->setTarget(visitor, true);
    W::mouseOverEntity(*_client) = visitor;
    _client->handleMessages(wire("<231|Visitor|psst>"));
    W::terrainTooltip(*_client).addLine("Soil");

    way.leave(*_client);
    EXPECT_TRUE(W::terrainTooltip(*_client).lines().empty());
    EXPECT_FALSE(A::loaded(*_client));
    EXPECT_TRUE(W::otherUsers(*_client).empty());
    EXPECT_EQ(W::entities(*_client).size(), 1u);
    EXPECT_EQ(W::target(*_client).sprite(), nullptr);
    EXPECT_EQ(W::mouseOverEntity(*_client), nullptr);
    EXPECT_TRUE(A::onlineUsers(*_client).empty());
    EXPECT_EQ(A::lastWhisperer(*_client), "");

    // The next account's welcome lists only what the server sends anew.
    A::username(*_client) = "Second";
    // The silence case left the time far from the real clock, so it is put back before the next
    // welcome stamps the pings with it.
    A::time(*_client) = SDL_GetTicks();
    _client->handleMessages(wire("<80>"));
    EXPECT_EQ(A::onlineUsers(*_client), std::set<std::string>{"Second"});
    EXPECT_TRUE(W::otherUsers(*_client).empty());
    // Ends this pass's login, so that the next way starts from a client that is logged out.
    A::loggedIn(*_client) = false;
  }
}
