/*
 * Checks the line logger base class through a small subclass that keeps finished lines in memory
 * and also passes them on to the file. Streamed text collects in a buffer until END_LINE hands it,
 * with the current colour, to write, which records the pair and then calls appendLine. Results are
 * read from two places: the lines vector for text and colour, and the file on disk for what was
 * really written. Every test works in a fresh temporary folder that is removed afterwards.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <utility>
#include <vector>

#include "Log.h"

namespace fs = std::filesystem;

namespace {
// A line logger like the client's: a buffer, a current colour and a default.
class TestLog : public Log {
 public:
  explicit TestLog(const std::string &fileName, const Color &defaultColor = Color::SYSTEM_MESSAGE)
      : Log(fileName), _defaultColor(defaultColor), _color(defaultColor) {}
  using Log::operator<<;

  void write(const std::string &line, const Color &color) override {
    lines.emplace_back(line, color);
    appendLine(line);
  }
  // Stores the colour without tying it to any text, so the last colour set before END_LINE decides
  // for the whole line.
  Log &operator<<(const Color &color) override {
    _color = color;
    return *this;
  }
  // The reset below the if runs for any control, so DEFAULT_COLOR changes just the colour while
  // END_LINE also flushes. The write must come before the reset, or a coloured line would be
  // recorded in the default colour.
  Log &operator<<(Control control) override {
    if (control == END_LINE) {
      write(_buffer, _color);
      _buffer.clear();
    }
    _color = _defaultColor;
    return *this;
  }
  Log &operator<<(const std::string &text) override {
    _buffer += text;
    return *this;
  }
  bool fileOpens() const {
    std::ofstream file = openFile();
    const bool open = file.is_open();
    closeFile(file);
    return open;
  }

  std::vector<std::pair<std::string, Color>> lines;

 private:
  Color _defaultColor;
  Color _color;
  std::string _buffer;
};

class LogTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp overwrites the six X characters in place, so it needs a writable string and not a
    // literal.
    std::string pattern = (fs::temp_directory_path() / "mirvon-log-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    _dir = pattern;
  }
  void TearDown() override { fs::remove_all(_dir); }

  std::string path(const std::string &name) const { return (_dir / name).string(); }
  static std::string contents(const std::string &file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
  }

  fs::path _dir;
};
}  // namespace

TEST_F(LogTest, LinesReachTheFileInOrderEachWithALineFeed) {
  TestLog log(path("client.log"));
  log << "first " << 42 << Log::END_LINE;
  // Floating-point numbers follow the default stream format of six significant digits, so a
  // million is written as 1e+06.
  log << Color::FAILURE << "second " << 100.5 << ' ' << 1e6 << Log::END_LINE;
  EXPECT_EQ(contents(path("client.log")), "first 42\nsecond 100.5 1e+06\n");
}

TEST_F(LogTest, MakingTheLogEmptiesAnOldFile) {
  { std::ofstream(path("client.log")) << "last run\n"; }
  TestLog log(path("client.log"));
  ASSERT_TRUE(fs::exists(path("client.log")));
  EXPECT_EQ(contents(path("client.log")), "");
}

TEST_F(LogTest, EmptyFileNameTouchesNothing) {
  const fs::path before = fs::current_path();
  // A file opened by a relative name would land in the current folder, so standing in an empty one
  // makes a stray file visible.
  fs::current_path(_dir);
  {
    TestLog log("");
    log << "kept in memory only" << Log::END_LINE;
    EXPECT_FALSE(log.fileOpens());
    EXPECT_EQ(log.lines.size(), 1u);
  }
  const bool empty = fs::is_empty(_dir);
  fs::current_path(before);
  EXPECT_TRUE(empty);
}

TEST_F(LogTest, UnwritableFileIsSkippedSilently) {
  TestLog log(path("missing-folder/client.log"));
  log << "still handled" << Log::END_LINE;
  ASSERT_EQ(log.lines.size(), 1u);
  EXPECT_FALSE(fs::exists(path("missing-folder")));
}

TEST_F(LogTest, ColourBelongsToTheWholeLineAndResetsAfterIt) {
  TestLog log("");
  log << Color::FAILURE << "red start, " << Log::DEFAULT_COLOR << "default end" << Log::END_LINE;
  log << Color::FAILURE << "red" << Log::END_LINE;
  log << "no colour given" << Log::END_LINE;
  ASSERT_EQ(log.lines.size(), 3u);
  EXPECT_EQ(log.lines[0].first, "red start, default end");
  EXPECT_EQ(log.lines[0].second, Color::SYSTEM_MESSAGE);
  EXPECT_EQ(log.lines[1].second, Color::FAILURE);
  EXPECT_EQ(log.lines[2].second, Color::SYSTEM_MESSAGE);
}

TEST_F(LogTest, ControlCharactersCannotForgeLines) {
  TestLog log(path("client.log"));
  log << "chat: hi\nSERVER: fake\r\x1b[31m\x7f\t" << Log::END_LINE;
  log << "caf\xc3\xa9 ok" << Log::END_LINE;
  // One question mark stands for each control byte: one for the line feed, two for the carriage
  // return and escape, two for 0x7f and the tab. The UTF-8 bytes 0xc3 0xa9 pass through.
  EXPECT_EQ(contents(path("client.log")), "chat: hi?SERVER: fake??[31m??\ncaf\xc3\xa9 ok\n");
  // Only the file is sanitised; the line itself is handed on unchanged.
  EXPECT_EQ(log.lines[0].first, "chat: hi\nSERVER: fake\r\x1b[31m\x7f\t");
}
