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
  log << "a\nforged line" << Log::END_LINE;
  EXPECT_EQ(readFile("test.log"), "Failed 3 times\nno colour, still one line\na?forged line\n");
}

TEST_F(LogSDLTest, MakingTheLogEmptiesItsFile) {
  _folder.file("test.log", "old\n");
  Client client;
  LogSDL log("test.log", client);
  EXPECT_EQ(readFile("test.log"), "");
}
