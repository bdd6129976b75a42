/*
 * Checks samples from the two tables that initMessageTables fills, command words to client codes
 * and server codes to error texts, and pins their sizes so that an added or lost entry is noticed.
 */
#include <gtest/gtest.h>

#include "MessageCode.h"
#include "client/core/MessageTables.h"

namespace {
struct CommandCase {
  const char *word;
  int code;
};
struct ErrorCase {
  int code;
  const char *text;
  bool failure;
};
}  // namespace

TEST(MessageTablesTest, CommandWordsMapToTheirCodesCaseSensitively) {
  // Called by both tests, so that each can run alone; a repeated call must not add entries, or the
  // size checks would fail.
  initMessageTables();
  const CommandCase cases[] = {
      {"played", CL_REQUEST_TIME_PLAYED}, {"location", CL_LOCATION}, {"s", CL_SAY},
      {"say", CL_SAY},  {"w", CL_WHISPER}, {"whisper", CL_WHISPER},
      {"skip", CL_SKIP_TUTORIAL}, {"simulateYields", CL_DEBUG_SIMULATE_YIELDS},
  };
  for (const auto &c : cases) {
    auto it = commandCodes.find(c.word);
    ASSERT_NE(it, commandCodes.end()) << c.word;
    EXPECT_EQ(it->second, c.code) << c.word;
  }
  EXPECT_EQ(commandCodes.count("Say"), 0u);
  // Counts words, not codes: "s" and "say" are two entries with one code.
  EXPECT_EQ(commandCodes.size(), 41u);
}

TEST(MessageTablesTest, ErrorTextsAndColours) {
  initMessageTables();
  const ErrorCase cases[] = {
      {SV_TAME_FAILED, "Attempt to tame failed.", false},
      {SV_NO_SUCH_ACCOUNT, "That account does not exist.", false},
      {SV_NAME_TAKEN, "That name is taken.", false},
      {SV_NOT_A_MERCHANT, "That is not a merchant object.", true},
      {SV_MATERIALS_MISSING, "You do not have the materials neded to create that item.", false},
      {SV_YOU_ARE_IN_CITY, "You are already in a city", false},
      {SV_ALREADY_IN_GROUP, "That player is already in a group.", false},
  };
  for (const auto &c : cases) {
    auto it = errorMessages.find(c.code);
    // Stops the test here, since the end iterator must not be dereferenced below.
    ASSERT_NE(it, errorMessages.end()) << c.code;
    // Compared letter for letter, so a changed full stop fails as well.
    EXPECT_EQ(it->second.text, c.text) << c.code;
    EXPECT_EQ(it->second.failure, c.failure) << c.code;
  }
  // Their texts are built from the argument.
  for (int code : {SV_UNIQUE_OBJECT_OWNED, SV_NEED_AMMO, SV_NEED_TOOL}) EXPECT_EQ(errorMessages.count(code), 0u) << code;
  EXPECT_EQ(errorMessages.size(), 75u);
}
