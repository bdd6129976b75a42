/*
 * Checks which addresses may be opened and how an accepted one reaches the browser. A shell script
 * named xdg-open takes the browser's place and appends its process id, its argument count and each
 * argument to a log. The test calls openWebAddress, waits for the closing line of that record and
 * then reads it. The waiting is needed because the script runs in a process of its own.
 */
#include "platform/WebAddress.h"

#include "ScopedEnvironment.h"
#include "TempFolder.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>

#include <cerrno>
#include <chrono>
#include <fstream>
#include <sstream>
#include <thread>
#include <vector>

namespace {

// A file that does not exist yet gives no lines, so the log can be polled before the script has
// written it.
std::vector<std::string> linesOf(const std::string &path) {
  std::ifstream in(path);
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// Long enough for a loaded machine; the wait ends as soon as it is met.
const auto PATIENCE = std::chrono::seconds(20);

// Tries the condition first and then every 10 ms, so one already met costs no wait. The steady
// clock keeps the limit right when the system time is changed.
template <typename Condition>
bool waitFor(Condition condition) {
  const auto until = std::chrono::steady_clock::now() + PATIENCE;
  while (!condition()) {
    if (std::chrono::steady_clock::now() > until) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return true;
}

// A stand-in xdg-open first (and alone) on PATH that writes down how it was called.
class FakeBrowserTest : public ::testing::Test {
 protected:
  void SetUp() override {
    _log = _dir.path() + "/calls.log";
    const std::string script = _dir.path() + "/xdg-open";
    // The whole group shares one append to the log and writes end last, so a record with that line
    // is complete. It uses only what the shell has built in, because PATH will hold nothing but
    // this folder. The stream is a temporary that closes with this statement, before anything runs
    // the script.
    std::ofstream(script) << "#!/bin/sh\n"
                             "{ printf 'pid %s\\n' \"$$\"; printf 'argc %s\\n' \"$#\";\n"
                             "  for a in \"$@\"; do printf 'arg %s\\n' \"$a\"; done; echo end; } >> '"
                          << _log << "'\n";
    ASSERT_EQ(::chmod(script.c_str(), 0700), 0);
    ::setenv("PATH", _dir.path().c_str(), 1);
  }
  // Counts finished records only; a script still writing is not counted yet.
  size_t calls() const {
    size_t ends = 0;
    for (const std::string &line : linesOf(_log)) ends += line == "end";
    return ends;
  }

  ScopedEnvironment _env{"PATH"};
  TempFolder _dir;
  std::string _log;
};

}  // namespace

TEST(WebAddressTest, OnlyPlainHttpAndHttpsAddresses) {
  // The part up to the last slash has 20 characters, so this address is exactly at the limit and
  // one more letter passes it.
  const std::string longest = "https://example.com/" + std::string(platform::MAX_WEB_ADDRESS_LENGTH - 20, 'a');
  const struct {
    std::string url;
    bool accepted;
  } cases[] = {
      {"https://discord.gg/mirvon", true},
      {"http://example.com", true},
      {"HTTPS://Example.COM/Path?q=1#top", true},
      {"HtTp://a", true},
      {"https://example.com/a;b$(id)'\"%20c", true},
      {longest, true},
      {longest + "a", false},
      {"", false},
      {"http://", false},
      {"https://", false},
      {"file:///etc/passwd", false},
      {"javascript:alert(1)", false},
      {"mailto:someone@example.com", false},
      {"ftp://example.com", false},
      {"http:/example.com", false},
      {"httpx://example.com", false},
      {"-x", false},
      {"--help", false},
      {" https://example.com", false},
      {"https://example.com/a b", false},
      {"https://example.com/\tb", false},
      {"https://example.com/\n", false},
      {"https://example.com/\r", false},
      {"https://example.com/\x7f", false},
      {std::string("https://example.com/\0x", 21), false},
  };
  for (const auto &c : cases) EXPECT_EQ(platform::isOpenableWebAddress(c.url), c.accepted) << c.url;
}

TEST_F(FakeBrowserTest, AddressArrivesAsOneUnchangedArgument) {
  // Blanks are refused in an address, so ${IFS} stands where a shell would put one. If any shell
  // read this text as a command, a file named pwned would appear; the quotes would also be lost.
  const std::string url = "https://example.com/p;id?q=$(touch${IFS}pwned)&r=`touch${IFS}pwned`&s='a'\"b\"%20c#f";
  for (const char *refused : {"file:///etc/passwd", "javascript:alert(1)", "-x"})
    EXPECT_FALSE(platform::openWebAddress(refused)) << refused;
  ASSERT_TRUE(platform::openWebAddress(url));
  ASSERT_TRUE(waitFor([&] { return calls() == 1; }));

  const std::vector<std::string> lines = linesOf(_log);
  // One argument makes four lines: pid, argc, arg and end.
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_EQ(lines[1], "argc 1");
  EXPECT_EQ(lines[2], "arg " + url);
  EXPECT_FALSE(std::ifstream("pwned").good());

  // The child is reaped without anyone waiting on it: it leaves no zombie.
  ASSERT_EQ(lines[0].rfind("pid ", 0), 0u);
  const pid_t child = static_cast<pid_t>(std::stol(lines[0].substr(4)));
  // Signal 0 sends nothing and only asks whether the process exists. A zombie still exists, so
  // ESRCH comes only once the child has been reaped.
  EXPECT_TRUE(waitFor([&] { return ::kill(child, 0) == -1 && errno == ESRCH; }));
}

// The folder on PATH does not exist, so no xdg-open is found, and the caller must learn of it from
// the return value.
TEST_F(FakeBrowserTest, NoBrowserToStartIsAFailure) {
  ::setenv("PATH", (_dir.path() + "/nowhere").c_str(), 1);
  EXPECT_FALSE(platform::openWebAddress("https://example.com"));
  EXPECT_EQ(calls(), 0u);
}
