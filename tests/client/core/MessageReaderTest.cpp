#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "Message.h"
#include "MessageCases.h"
#include "client/core/MessageFrame.h"
#include "client/core/MessageReader.h"

namespace {

// Notes every frame and over-long start; checks that each frame is handed
// over with its 0x03 right behind it, as the frame reader needs.
class Recorder : public MessageReader::Receiver {
 public:
  bool handleFrame(std::string_view frame) override {
    EXPECT_EQ(frame.data()[frame.size()], Message::END);
    events.push_back("frame " + std::string(frame));
    return true;
  }
  void frameTooLong(std::string_view start) override { events.push_back("too long " + std::string(start)); }
  std::vector<std::string> events;
};

std::string traffic(std::mt19937 &random) {
  const std::vector<std::string> pieces = {
      wire("<80>"),           wire("<95|7|1.5|2>"),
      wire("<84|2|ann|bob>"), wire("garbage"),
      messageOfLength(1022),  messageOfLength(1023),
      messageOfLength(1500),  wire("<79|") + std::string(900, 'a') + wire("<86>")};
  std::string bytes;
  for (int i = 0; i < 60; ++i) bytes += pieces[random() % pieces.size()];
  return bytes;
}

}  // namespace

TEST(MessageReaderTest, ChunkBoundariesDoNotChangeTheFrames) {
  std::mt19937 random(4131);
  for (int round = 0; round < 30; ++round) {
    const std::string bytes = traffic(random);
    Recorder whole;
    MessageReader wholeReader;
    wholeReader.handle(bytes, whole);

    Recorder cut;
    MessageReader cutReader;
    for (std::size_t at = 0; at < bytes.size();) {
      const std::size_t size = 1 + random() % 1023;  // one socket read
      cutReader.handle(std::string_view(bytes).substr(at, size), cut);
      EXPECT_LE(cutReader.partialMessage().size(), MessageFrame::FRAME_LIMIT);
      at += size;
    }
    ASSERT_EQ(cut.events, whole.events) << "round " << round;
    EXPECT_EQ(cutReader.partialMessage(), wholeReader.partialMessage());
  }
}

TEST(MessageReaderTest, AFrameCompletedByTheNextChunkIsReadLikeAWholeOne) {
  // The waiting part, the completing part, and frames after it in the
  // same chunk, one of them again left waiting.
  Recorder recorder;
  MessageReader reader;
  reader.handle(wire("<95|7|1."), recorder);
  EXPECT_TRUE(recorder.events.empty());
  reader.handle(wire("5|2><80><84|1|a"), recorder);
  EXPECT_EQ(recorder.events,
            (std::vector<std::string>{"frame " + wire("<95|7|1.5|2"), "frame " + wire("<80")}));
  EXPECT_EQ(reader.partialMessage(), wire("<84|1|a"));
  reader.handle(wire("nn>"), recorder);
  EXPECT_EQ(recorder.events.back(), "frame " + wire("<84|1|ann"));
  EXPECT_TRUE(reader.partialMessage().empty());
}
