#include "client/core/MessageDispatcher.h"

#include <gtest/gtest.h>

#include "MessageCases.h"
#include "Serial.h"

namespace {

// Every server code gets a handler that reads its arguments as the table
// gives them and notes the frames that pass the end check.
class RecordingDispatcher {
 public:
  RecordingDispatcher() : _dispatcher([this](const std::string &line) { _events.push_back(line); }) {
    for (int code = 0; code <= HIGHEST_MESSAGE_CODE; ++code) {
      if (!isServerCode(code)) continue;
      const ArgSignature signature = messageSignatures(code).front();
      _dispatcher.setHandler(code, [this, signature](MessageFrame &frame) {
        MessageDispatcher::readArguments(frame, signature);
        if (frame.ended()) _events.push_back(handled(frame.code()));
      });
    }
  }

  std::vector<std::string> handle(const std::string &chunk) {
    _events.clear();
    _reader.handle(chunk, _dispatcher);
    return _events;
  }

  MessageReader _reader;
  MessageDispatcher _dispatcher;
  std::vector<std::string> _events;
};

}  // namespace

TEST(MessageDispatcherTest, ChunkSequences) {
  for (const ChunkCase &c : chunkCases()) {
    SCOPED_TRACE(c.name);
    ASSERT_EQ(c.chunks.size(), c.events.size());
    RecordingDispatcher dispatcher;
    for (std::size_t i = 0; i < c.chunks.size(); ++i) {
      SCOPED_TRACE("chunk " + std::to_string(i));
      EXPECT_EQ(dispatcher.handle(c.chunks[i]), c.events[i]);
      EXPECT_LE(dispatcher._reader.partialMessage().size(), MessageFrame::FRAME_LIMIT);
    }
  }
}

TEST(MessageDispatcherTest, CodesWithoutHandlersAreReadByTheTableAndEndChecked) {
  std::vector<std::string> reports;
  MessageDispatcher dispatcher([&](const std::string &line) { reports.push_back(line); });
  MessageReader reader;
  reader.handle(wire("<95|7|1.5|2><84|2|a|b><80><95|7><80|x><283|1><88|1|2>"), dispatcher);
  EXPECT_EQ(reports, (std::vector<std::string>{badEnding("95", "><95|7>"), badEnding("80", "|<80|x>"),
                                              badEnding("283", "|<283|1>")}));
}

TEST(MessageDispatcherTest, HandlersActBeforeTheEndCheckOrEndTheChunk) {
  std::vector<std::string> events;
  MessageDispatcher dispatcher([&](const std::string &line) { events.push_back(line); });
  // Takes what it could read before the check, like the list messages do.
  dispatcher.setHandler(SV_ONLINE_USERS, [&](MessageFrame &frame) {
    int count = 0;
    frame >> count;
    for (int i = 0; i < count && !frame.failed(); ++i) {
      std::string name;
      if (i + 1 == count)
        frame >> lastText(name);
      else
        frame >> name;
      if (!frame.failed()) events.push_back("added " + name);
    }
    if (frame.ended()) events.push_back("refreshed");
  });
  // Ends the chunk although well formed, like an evade for an unknown object.
  dispatcher.setHandler(SV_EVADE, [&](MessageFrame &frame) {
    Serial serial;
    frame >> serial;
    if (!frame.ended()) return;
    if (serial.value() != 1) dispatcher.dropRestOfChunk();
  });
  // A handler that reads nothing leaves the arguments unread: malformed.
  dispatcher.setHandler(SV_OBJECT_LOCATION, [](MessageFrame &) {});

  MessageReader reader;
  reader.handle(wire("<84|3|ann|bob><84|1|eve><95|7|1|2>"), dispatcher);
  // "bob" would have to be followed by a separator: its read fails.
  EXPECT_EQ(events, (std::vector<std::string>{"added ann", badEnding("84", "|<84|3|ann|bob>"),
                                              "added eve", "refreshed", badEnding("95", "|<95|7|1|2>")}));

  events.clear();
  reader.handle(wire("<171|1><84|0><171|9><84|0>"), dispatcher);
  EXPECT_EQ(events, (std::vector<std::string>{"refreshed"}));
}

TEST(MessageDispatcherTest, SilentAndEmptyTextCodeLists) {
  for (int code : {88, 89, 90, 101, 108, 111, 130, 131, 142, 150, 158, 160, 165, 167, 171, 178, 188, 200,
                   216, 220, 221, 222})
    EXPECT_TRUE(MessageDispatcher::dropsChunkWhenMalformed(code)) << code;
  for (int code : {0, 78, 80, 87, 91, 100, 102, 109, 112, 129, 159, 166, 168, 170, 172, 177, 179, 187, 217,
                   219, 223, 283, 327, 999, -1})
    EXPECT_FALSE(MessageDispatcher::dropsChunkWhenMalformed(code)) << code;
  for (int code : {131, 142, 149, 158, 160, 165, 167, 188, 216, 220, 222})
    EXPECT_TRUE(MessageDispatcher::refusesEmptyTexts(code)) << code;
  for (int code : {79, 130, 141, 143, 148, 159, 166, 168, 187, 217, 221, 223})
    EXPECT_FALSE(MessageDispatcher::refusesEmptyTexts(code)) << code;
}

TEST(MessageFrameTest, ReadUntilKeepsTheSeparatorAndCutsLongTexts) {
  MessageFrame frame;
  frame.start(wire("<79|ab|"));
  EXPECT_EQ(frame.readArgument(), "ab");
  EXPECT_EQ(frame.readArgument(), "");  // the separator is next: empty, nothing consumed
  EXPECT_FALSE(frame.failed());
  frame.readDelimiter();
  EXPECT_EQ(frame.delimiter(), '\x1f');

  // Longer than the argument limit (possible only past the frame limit).
  frame.start(wire("<79|") + std::string(1100, 'y'));
  std::string text;
  frame >> lastText(text);
  EXPECT_EQ(text.size(), MessageFrame::TEXT_LIMIT);
  EXPECT_EQ(frame.delimiter(), 'y');
  EXPECT_FALSE(frame.ended());
}

TEST(MessageFrameTest, AFailedReadLeavesTheValueAndStopsTheFrame) {
  MessageFrame frame;
  frame.start(wire("<93|bob|x|2"));
  std::string name;
  double x = -1, y = -1;
  frame >> name >> x >> y;
  EXPECT_EQ(name, "bob");
  EXPECT_EQ(x, -1);
  EXPECT_EQ(y, -1);  // not read: the frame failed before
  EXPECT_TRUE(frame.failed());
  EXPECT_EQ(frame.delimiter(), '\x1f');

  // Out of range for 32 bits: the stream would store a limit.
  int value = 5;
  frame.start(wire("<82|99999999999"));
  frame >> value;
  EXPECT_EQ(value, 5);
  EXPECT_FALSE(frame.ended());
}

TEST(MessageReaderTest, ClearForgetsWaitingBytes) {
  std::vector<std::string> events;
  MessageDispatcher dispatcher([&](const std::string &line) { events.push_back(line); });
  MessageReader reader;
  reader.handle(wire("<80|x"), dispatcher);
  EXPECT_EQ(reader.partialMessage(), wire("<80|x"));
  reader.clear();
  reader.handle(wire("y>"), dispatcher);
  EXPECT_TRUE(events.empty());  // nothing of the old link glued on

  reader.handle(messageOfLength(1500).substr(0, 1200), dispatcher);
  EXPECT_TRUE(reader.skippingLongFrame());
  EXPECT_EQ(events.size(), 1u);
  reader.clear();
  reader.handle(wire("<80|z>"), dispatcher);
  EXPECT_EQ(events.back(), badEnding("80", "|<80|z>"));
}
