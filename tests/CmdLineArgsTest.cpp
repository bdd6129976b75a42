/*
 * Feeds word lists to parseCmdLineArgs and compares the cmdLineArgs map with the expected keys and
 * values. That map is shared by the tests, so each clears it before parsing and again at the end.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "CmdLineArgs.h"

TEST(CmdLineArgs, Parse) {
  using Map = std::map<std::string, std::string>;
  struct Case {
    std::vector<const char *> words;
    Map expected;
  };
  // A word after a key becomes its value unless it starts with a dash and so opens the next key:
  // in "-a -b x", a stays empty and b gets x.
  const Case cases[] = {
      {{"mirvon"}, {}},
      {{"mirvon", "-debug"}, {{"debug", ""}}},
      {{"mirvon", "-data", "testing/data", "-debug"}, {{"data", "testing/data"}, {"debug", ""}}},
      {{"mirvon", "-a", "-b", "x"}, {{"a", ""}, {"b", "x"}}},
      {{"mirvon", "--x", "1"}, {{"-x", "1"}}},                       // only one dash is taken off
      {{"mirvon", "-", "v"}, {{"", "v"}}},                           // a lone dash is the empty key
      {{"mirvon", "-username", "", "-debug"}, {{"username", ""}, {"debug", ""}}},  // empty word is a value
      {{"mirvon", "-key", "old", "-key", "new"}, {{"key", "new"}}},  // a repeated key replaces
      {{"mirvon", "stray", "-k", "v", "stray2"}, {{"k", "v"}}},      // unconsumed values are ignored
      {{"mirvon", "-k", "v", "w"}, {{"k", "v"}}},
  };
  for (const Case &c : cases) {
    cmdLineArgs.clear();
    parseCmdLineArgs(static_cast<int>(c.words.size()), c.words.data());
    EXPECT_EQ(cmdLineArgs, c.expected) << c.words.size() << " words, second: " << (c.words.size() > 1 ? c.words[1] : "");
  }
  cmdLineArgs.clear();
}

TEST(CmdLineArgs, GetGivesEmptyForAbsentKey) {
  cmdLineArgs.clear();
  const char *words[] = {"mirvon", "-server-ip", "127.0.0.1", "-debug"};
  parseCmdLineArgs(4, words);
  EXPECT_EQ(getCmdLineArg("server-ip"), "127.0.0.1");
  EXPECT_EQ(getCmdLineArg("debug"), "");
  EXPECT_EQ(getCmdLineArg("absent"), "");
  // Looking up an absent key must not insert it, as the map's own operator[] would.
  EXPECT_EQ(cmdLineArgs.count("absent"), 0u);
  cmdLineArgs.clear();
}
