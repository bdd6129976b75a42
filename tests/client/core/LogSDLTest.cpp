/*
 * Checks a log that writes its lines to a file and tracks the colour of the line being built. Text
 * is streamed in pieces, and the end marker finishes the line and puts the colour back to the
 * log's default.
 */
#include "client/core/LogSDL.h"

#include "ClientTestAccess.h"

namespace {
class LogSDLTest : public ClientFixture {};
}  // namespace

TEST_F(LogSDLTest, LinesGoToTheFileOneEach) {
  Client client;
  LogSDL log("test.log", client);
  log << Color::FAILURE << "Failed " << 3 << " times" << Log::END_LINE;
  log << "no colour" << Log::DEFAULT_COLOR << ", still one line" << Log::END_LINE;
  // A line feed inside the text reaches the file as a question mark, so one entry cannot pass for
  // two.
  log << "a\nforged line" << Log::END_LINE;
  EXPECT_EQ(readFile("test.log"), "Failed 3 times\nno colour, still one line\na?forged line\n");
}

TEST_F(LogSDLTest, MakingTheLogEmptiesItsFile) {
  // The old content must exist first, or an empty file would prove nothing.
  _folder.file("test.log", "old\n");
  Client client;
  LogSDL log("test.log", client);
  EXPECT_EQ(readFile("test.log"), "");
}

TEST_F(LogSDLTest, ALineKeepsItsColourUntilItEndsAndTheNextStartsInTheDefault) {
  Client client;
  LogSDL log("test.log", client);
  EXPECT_EQ(log.color(), Color::SYSTEM_MESSAGE);
  log << Color::FAILURE << "failed";
  EXPECT_EQ(log.color(), Color::FAILURE);
  log << Log::END_LINE;
  EXPECT_EQ(log.color(), Color::SYSTEM_MESSAGE);  // never carried into the next line

  log << Color::WARNING << "half" << Log::DEFAULT_COLOR;
  EXPECT_EQ(log.color(), Color::SYSTEM_MESSAGE);
  log << Color::FAILURE << " and the rest" << Log::END_LINE;
  EXPECT_EQ(readFile("test.log"), "failed\nhalf and the rest\n");  // the file keeps no colour

  LogSDL other("other.log", client, Color::WARNING);
  other << Color::FAILURE << "x" << Log::END_LINE;
  EXPECT_EQ(other.color(), Color::WARNING);  // back to its own default
}
