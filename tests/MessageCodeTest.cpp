/*
 * Checks the message code table and the functions that rest on it: look-ups by number and name,
 * the parsed form of signatures, and the test of a frame's arguments against its code. The first
 * test walks the rows and then the whole number range, so rows and gaps must add up exactly.
 * Argument texts are joined with the byte 0x1f, as in the frames themselves.
 */
#include "MessageCode.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

TEST(MessageCode, EveryNumberOnceInItsDirection) {
  // Numbers that must have no row. From 0 to 327 there are 328 numbers, so these six gaps leave
  // 322 rows.
  const std::set<int> unused = {110, 255, 268, 279, 292, 315};
  std::set<int> seen;
  std::set<std::string> names;
  for (const MessageCodeInfo &row : messageCodeTable()) {
    SCOPED_TRACE(row.name);
    EXPECT_TRUE(seen.insert(row.code).second) << "number used twice";
    EXPECT_TRUE(names.insert(row.name).second) << "name used twice";
    // Client codes fill two ranges, 1 to 77 and 318 to 326. Any other row counts as a server code,
    // which puts 0 and 327 on the server side.
    bool client = (row.code >= 1 && row.code <= 77) || (row.code >= 318 && row.code <= 326);
    EXPECT_EQ(std::string(row.name).substr(0, 3), client ? "CL_" : "SV_");
    EXPECT_EQ(isClientCode(row.code), client);
    EXPECT_EQ(isServerCode(row.code), !client);
    EXPECT_FALSE(unused.count(row.code));
    EXPECT_FALSE(messageSignatures(row.code).empty()) << "signature does not parse: " << row.signature;
  }
  // Compares two truths, so a number that is both in the table and unused fails, as does one that
  // is neither.
  for (int code = 0; code <= HIGHEST_MESSAGE_CODE; ++code)
    EXPECT_EQ(seen.count(code) == 1, unused.count(code) == 0) << code;
  EXPECT_EQ(*seen.rbegin(), 327);
  EXPECT_EQ(seen.size(), 328u - unused.size());
}

TEST(MessageCode, LookUps) {
  EXPECT_STREQ(messageCodeName(CL_PING), "CL_PING");
  EXPECT_STREQ(messageCodeName(327), "SV_ECHO");
  EXPECT_EQ(messageCodeName(110), nullptr);
  EXPECT_EQ(messageCodeName(999), nullptr);
  EXPECT_EQ(messageCodeName(-1), nullptr);
  EXPECT_EQ(messageCodeFromName("SV_NEED_TOOL"), SV_NEED_TOOL);
  EXPECT_EQ(SV_NEED_TOOL, 306);
  EXPECT_FALSE(messageCodeFromName("sv_need_tool").has_value());
  for (const MessageCodeInfo &row : messageCodeTable()) EXPECT_EQ(messageCodeFromName(row.name), row.code);
}

TEST(MessageCode, SignatureShapes) {
  // The outer vector holds the alternative forms of a message and the inner one the arguments of a
  // form. CL_LOCATION below has two forms.
  auto forms = messageSignatures(SV_CONSTRUCTION_MATERIALS);
  ASSERT_EQ(forms.size(), 1u);
  ASSERT_EQ(forms[0].size(), 2u);
  EXPECT_EQ(forms[0][0].kind, ArgSpec::SINGLE);
  EXPECT_EQ(forms[0][0].types[0], ArgType::SERIAL);
  EXPECT_EQ(forms[0][1].kind, ArgSpec::LIST);
  EXPECT_EQ(forms[0][1].types, (std::vector<ArgType>{ArgType::TEXT, ArgType::UNSIGNED}));

  EXPECT_EQ(messageSignatures(SV_EXPLORED_ROW)[0].size(), 11u);  // no count: ten numbers
  EXPECT_EQ(messageSignatures(SV_YOUR_STATS)[0].size(), 22u);    // 21 fields, then composites
  EXPECT_EQ(messageSignatures(SV_YOUR_STATS)[0].back().kind, ArgSpec::TAIL);
  EXPECT_EQ(messageSignatures(CL_LOCATION).size(), 2u);

  std::vector<ArgSignature> out;
  // In turn: an unknown type name, an unclosed list, an empty list, an argument after open-ended
  // text, one after rest, rest inside a list, and dots on a type that cannot take them.
  for (const char *bad : {"txt", "[text", "[]", "text... int", "rest int", "[rest]", "int ..."})
    EXPECT_FALSE(parseSignature(bad, out)) << bad;
}

TEST(MessageCode, FramesCheckedAgainstTheTable) {
  const std::string S(1, '\x1f');
  // The numeric cases sit on the edges of their types: 4294967296 is one more than 32 unsigned
  // bits hold, and 32768 one more than a signed 16-bit number. In SV_ONLINE_USERS the leading
  // count must equal the names that follow, so 2 with one name does not fit.
  struct Case {
    int code;
    std::string args;
    bool fits;
  } cases[] = {
      {SV_WELCOME, "", true},
      {SV_WELCOME, "x", false},
      {CL_PING, "12345", true},
      {CL_PING, "-1", false},
      {CL_PING, "4294967296", false},
      {CL_LOCATION, "100.5" + S + "20", true},
      {CL_LOCATION, "1e+06" + S + "-3", true},
      {CL_LOCATION, "10" + S + "20" + S + "30", true},  // chat words
      {CL_DEBUG_TELEPORT, "10" + S + "x", false},
      {SV_MESSAGE, "", true},  // one empty text leaves no argument part
      {SV_ONLINE_USERS, "0", true},
      {SV_ONLINE_USERS, "2" + S + "ann" + S + "bob", true},
      {SV_ONLINE_USERS, "2" + S + "ann", false},
      {SV_ONLINE_USERS, "-1", false},
      {SV_HOTBAR, "1" + S + "2" + S + "craftAxe", true},
      {SV_HOTBAR, "1" + S + "x" + S + "craftAxe", false},
      {SV_OBJECT_LEVEL, "7" + S + "32767", true},
      {SV_OBJECT_LEVEL, "7" + S + "32768", false},
      {SV_ECHO, "8" + S + "5" + S + "6", true},
      {SV_ECHO, "8", true},
      {SV_NEED_TOOL, "axe", true},
      {SV_NEED_TOOL, "axe" + S + "saw", false},
      {110, "", true},  // unknown: only without arguments
      {110, "1", false},
  };
  for (const Case &c : cases)
    EXPECT_EQ(frameArgumentsMatch(c.code, c.args), c.fits) << c.code << " [" << c.args << "]";
}
