// Typed commands reach the server as their messages; the server's refusals
// show their texts and cancel the action.
#include <string>
#include <vector>

#include "MessageCode.h"
#include "client/core/InputTestAccess.h"
#include "client/core/MessageTables.h"
#include "client/core/messages/ErrorMessages.h"
#include "client/hud/HudTestAccess.h"
#include "client/ui/Label.h"
#include "client/ui/OutlinedLabel.h"
#include "client/world/EntityWorld.h"

namespace {
using H = HudTestAccess;

// A client in a connected world, whose outgoing frames are read with sent(). In the expected
// frames '<' and '>' stand for the start and end bytes of a message and '|' for the separator
// between its arguments.
class ChatCommandTest : public ConnectedWorldFixture {
 protected:
  void SetUp() override {
    ConnectedWorldFixture::SetUp();
    // Drops what the set-up itself sent, so that the first comparison of a test sees the frame of
    // its own command.
    sent();
  }
  const Label &errorLine() { return *H::errorLabel(*_client)->centre(); }
};

// One line as the player types it, with the single frame it must produce.
struct TypedLine {
  std::string line;
  std::string frame;  // as the server gets it; empty: nothing sent
};

// Each line is performed and compared before the next one, so a command that sends nothing, or two
// frames, fails at its own line. Most words are split at blanks, and runs of blanks count as one:
// "/location  10   20" gives the arguments 10 and 20. The chat commands keep their text as typed,
// with the blank before it, so "/say hello" sends " hello"; a whisper splits off the name first.
// Command words are case-sensitive, so "/Say x" sends nothing.
TEST_F(ChatCommandTest, EveryWordSendsItsCodeWithTheTypedWords) {
  const std::vector<TypedLine> lines = {
      {"/played", "<6>"},
      {"/location  10   20", "<8|10|20>"},
      {"/cancel", "<9>"},
      {"/craft sword 2", "<10|sword|2>"},
      {"/constructItem 3 100 200", "<11|3|100|200>"},
      {"/construct wall 100 200", "<13|wall|100|200>"},
      {"/gather 10", "<15|10>"},
      {"/deconstruct 10", "<16|10>"},
      {"/tame 20", "<63|20>"},
      {"/drop 0 5", "<21|0|5>"},
      {"/swap 0 1 40 2", "<23|0|1|40|2>"},
      {"/trade 40 1", "<20|40|1>"},
      {"/setMerchantSlot 40 0 wood 2 gold 1", "<26|40|0|wood|2|gold|1>"},
      {"/clearMerchantSlot 40 0", "<27|40|0>"},
      {"/targetNPC 20", "<33|20>"},
      {"/targetPlayer ann", "<34|ann>"},
      {"/take 40 0", "<25|40|0>"},
      {"/mount 30", "<28|30>"},
      {"/dismount", "<29>"},
      {"/war ann", "<38|ann>"},
      {"/cityWar Athens", "<39|Athens>"},
      {"/cede 40", "<30|40>"},
      {"/cquit", "<32>"},
      {"/leave", "<73>"},
      {"/recruit ann", "<37|ann>"},
      {"/cast fireball", "<58|fireball>"},
      {"/roll", "<75>"},
      {"/invite ann", "<71|ann>"},
      {"/say hello", "<76| hello>"},
      {"/s hi", "<76| hi>"},
      {"/whisper ann hi", "<77|ann| hi>"},
      {"/w Bob hi there", "<77|Bob| hi there>"},
      {"/give wood 5", "<318|wood|5>"},
      {"/giveObject tree", "<319|tree>"},
      {"/spawn wolf", "<320|wolf>"},
      {"/unlock recipe", "<321|recipe>"},
      {"/level", "<322>"},
      {"/skip", "<7>"},
      {"/spells", "<324>"},
      {"/die", "<325>"},
      {"/simulateYields tree", "<326|tree>"},
      // The edge cases.
      {"/say", "<76>"},
      {"/w", "<77>"},
      {"/w   Bob", "<77|Bob|>"},
      {"/location 10 20   ", "<8|10|20>"},
      {"  /roll", "<75>"},
      {"/say one\nsecond", "<76| one>"},
      // Typed framing bytes go; the separators stay.
      {"/location 1\x1f" "2 3", "<8|12|3>"},
      {"/say a\x02" "b\x03", "<76| ab>"},
      {"/w B\x1fob hi\x1f", "<77|Bob| hi>"},
      {"/Say x", ""},
      {"hello", ""},
  };
  // The lines before the edge cases use 41 different words, with the short forms /s and /w counted
  // separately. A command added to the client's table stops the test here until this number, and
  // with it the list above, is brought up to date.
  ASSERT_EQ(commandCodes.size(), 41u);
  for (const TypedLine &typed : lines) {
    _client->performCommand(typed.line);
    EXPECT_EQ(sent(), typed.frame) << typed.line;
  }
}

// The client writes the echo of its own chat lines itself, without an answer from the server. A
// bare "/say" is echoed as the name and an empty text, while a bare "/w" adds no line: in the
// expected log the unknown command follows directly on the whisper to Bob.
TEST_F(ChatCommandTest, SaidAndWhisperedLinesAreEchoedAndBadLinesWarned) {
  _client->performCommand("/say");
  _client->performCommand("/w Bob hi there");
  _client->performCommand("/w");
  _client->performCommand("/Say x");
  EXPECT_EQ(errorLine().text(), "Unknown command: Say");
  EXPECT_EQ(errorLine().color(), Color::WARNING);
  _client->performCommand("hello");
  EXPECT_EQ(errorLine().text(), "Commands must begin with '/'.");
  EXPECT_EQ(errorLine().color(), Color::WARNING);
  sent();
  const std::string log = readFile("client.log");
  EXPECT_NE(log.find("[hero] \n[To Bob]  hi there\nUnknown command: Say\nCommands must begin with '/'.\n"),
            std::string::npos)
      << log;
}

// Walks the client's own table of error texts, so a code added there is covered without a change
// here. The colour follows the entry's failure flag.
TEST_F(ChatCommandTest, EveryErrorCodeShowsItsTextInItsColourAndCancelsTheAction) {
  std::string expectedLog;
  for (const auto &entry : errorMessages) {
    // These two codes are left out of the loop, and so of the expected log too.
    if (entry.first == SV_NO_SUCH_ACCOUNT || entry.first == SV_NAME_TAKEN) continue;
    SCOPED_TRACE(entry.first);
    // An action is made to look under way, with values other than zero and a visible cast bar, so
    // that the zeros and the hidden bar below can only come from the message.
    H::actionLength(*_client) = 3000;
    H::actionTimer(*_client) = 1200;
    H::castBar(*_client)->show();
    _client->handleMessages(wire("<" + std::to_string(entry.first) + ">"));
    EXPECT_EQ(errorLine().text(), entry.second.text);
    EXPECT_EQ(errorLine().color(), entry.second.failure ? Color::FAILURE : Color::WARNING);
    EXPECT_EQ(H::actionLength(*_client), 0u);
    EXPECT_EQ(H::actionTimer(*_client), 0u);
    EXPECT_FALSE(H::castBar(*_client)->visible());
    expectedLog += entry.second.text + "\n";
  }
  // The texts are searched for as one block, so a missing, doubled or misplaced line fails, as
  // does a foreign line between them.
  EXPECT_NE(readFile("client.log").find(expectedLog), std::string::npos);
  // A damaged object is a warning.
  _client->handleMessages(wire("<280>"));
  EXPECT_EQ(errorLine().text(), "You can't do that while the object is damaged.");
  EXPECT_EQ(errorLine().color(), Color::WARNING);
}

// These texts are put together from the message's argument. The article follows the first letter
// in either case: "axe" and "Ice pick" take "an", "saw" takes "a". A tag without a display name is
// shown as it came.
TEST_F(ChatCommandTest, TheBuiltTexts) {
  struct Case {
    std::string frame, text;
  };
  const std::vector<Case> cases = {
      {"<271|Forge>", "You may own only one Forge object"},
      {"<306|axe>", "You need an axe tool to do that."},
      {"<306|saw>", "You need a saw tool to do that."},
      {"<306|Ice pick>", "You need an Ice pick tool to do that."},
  };
  for (const Case &c : cases) {
    H::actionLength(*_client) = 3000;
    _client->handleMessages(wire(c.frame));
    EXPECT_EQ(errorLine().text(), c.text) << c.frame;
    EXPECT_EQ(errorLine().color(), Color::WARNING);
    EXPECT_EQ(H::actionLength(*_client), 0u);
  }
  // A known tag is named by its display name.
  W::gameData(*_client).tagNames["oven"] = "Oven";
  _client->handleMessages(wire("<306|oven>"));
  EXPECT_EQ(errorLine().text(), "You need an Oven tool to do that.");
}

// Code 283 takes no argument, 271 and 306 take one, and each frame here carries one more. The end
// of the message has to be checked before anything takes effect: the action keeps its length, the
// bar stays up and the normal text is not shown.
TEST_F(ChatCommandTest, AnErrorFrameWithAnArgumentTooManyIsReportedAndChangesNothing) {
  _client->showErrorMessage("before", Color::SAY);
  for (const std::string frame : {"<283|x>", "<271|Forge|x>", "<306|axe|x>"}) {
    H::actionLength(*_client) = 3000;
    H::castBar(*_client)->show();
    _client->handleMessages(wire(frame));
    EXPECT_EQ(H::actionLength(*_client), 3000u) << frame;
    EXPECT_TRUE(H::castBar(*_client)->visible());
    // Finding the text at position 0 with rfind tests for a prefix; what follows in the report
    // differs from frame to frame.
    EXPECT_EQ(errorLine().text().rfind("Bad message ending.", 0), 0u) << errorLine().text();
  }
  const std::string log = readFile("client.log");
  EXPECT_EQ(log.find("Your inventory is full."), std::string::npos);
  EXPECT_EQ(log.find("You may own only one"), std::string::npos);
  EXPECT_EQ(log.find("You need an axe"), std::string::npos);
}
}  // namespace
