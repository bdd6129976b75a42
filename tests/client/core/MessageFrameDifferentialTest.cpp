// MessageFrame against the stream reading it replaced: the unit tests'
// frames and a few thousand generated ones, read by their code's signature
// and by random sequences of reads, must give the same values, failures,
// delimiters and end checks.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "FrameTranscript.h"
#include "MessageCases.h"
#include "StreamMessageFrame.h"
#include "client/core/MessageDispatcher.h"
#include "client/core/MessageFrame.h"
#include "client/core/MessageReader.h"

namespace {

using namespace frame_transcript;

// Compares both readers on one frame; the new one read from a copy and in
// place. Returns whether they agreed.
bool agree(const std::string &frameBytes, const Plan &plan) {
  // The stream reader sets the expected transcript; the frames below follow the same plan and are
  // measured against it.
  StreamMessageFrame old;
  old.start(frameBytes);
  const std::vector<std::string> expected = readFrame(old, plan);

  MessageFrame copied;
  copied.start(frameBytes);
  EXPECT_EQ(readFrame(copied, plan), expected) << show(frameBytes);

  // The in-place reader gets a view that leaves out the 0x03 but needs that byte right behind it,
  // as in a received chunk. The string has to outlive the reads, because the view only points into
  // it.
  const std::string bytes = frameBytes + Message::END;
  MessageFrame inPlace;
  inPlace.startInPlace(std::string_view(bytes.data(), frameBytes.size()));
  EXPECT_EQ(readFrame(inPlace, plan), expected) << show(frameBytes);

  // Only a server code has a signature to take, and only a plan without reads of its own follows
  // that signature, so other plans could not be compared with the dispatcher's walk.
  if (plan.bySignature && plan.reads.empty() && isServerCode(copied.code())) {
    // The dispatcher's own walk ends the same way.
    MessageFrame dispatched;
    dispatched.start(frameBytes);
    dispatched.allowEmptyTexts(plan.emptyTextsAllowed);
    MessageDispatcher::readArguments(dispatched, messageSignatures(dispatched.code()).front());
    EXPECT_EQ(dispatched.ended(), old.ended()) << show(frameBytes);
    EXPECT_EQ(dispatched.delimiter(), old.delimiter()) << show(frameBytes);
  }
  // Looks at the whole running test, not just this frame: after one difference, each later call in
  // the same test returns false too.
  return !::testing::Test::HasFailure();
}

// Every frame (and over-long frame start) the reader cuts from the unit
// tests' chunk sequences.
class FrameCollector : public MessageReader::Receiver {
 public:
  bool handleFrame(std::string_view frame) override {
    // Copied, because the view points at bytes that need not last beyond this call.
    frames.emplace_back(frame);
    return true;
  }
  // The start of an over-long frame joins the same list, so the readers are also compared on texts
  // cut off at the limit.
  void frameTooLong(std::string_view start) override { frames.emplace_back(start); }
  std::vector<std::string> frames;
};

std::vector<std::string> unitTestFrames() {
  FrameCollector collector;
  for (const ChunkCase &c : chunkCases()) {
    // A fresh reader per case, or bytes left waiting by one case would be glued to the first chunk
    // of the next.
    MessageReader reader;
    for (const std::string &chunk : c.chunks) reader.handle(chunk, collector);
  }
  return collector.frames;
}

// Pieces of numbers and texts around every rule the stream had.
const std::vector<std::string> &atoms() {
  // Many pieces come in pairs on both sides of a limit, such as 32767 and 32768 or 2147483647 and
  // 2147483648; others break off inside a number, such as "1e+". The random frames pick by
  // position, so adding or moving a piece changes what the fixed seeds generate.
  static const std::vector<std::string> pieces = {
      "0",
      "5",
      "-5",
      "+5",
      "+-5",
      "-+5",
      "- 5",
      " 5",
      "\t7",
      "\n8",
      "\v9",
      "\f1",
      "\r2",
      "007",
      "-0",
      "2147483647",
      "2147483648",
      "-2147483648",
      "-2147483649",
      "4294967295",
      "4294967296",
      "-4294967295",
      "-4294967296",
      "32767",
      "32768",
      "-32768",
      "-32769",
      "65535",
      "65536",
      "-65536",
      "-1",
      "9223372036854775807",
      "9223372036854775808",
      "-9223372036854775809",
      "18446744073709551615",
      "18446744073709551616",
      "-18446744073709551616",
      "99999999999999999999999",
      "0x1F",
      "010",
      "1.5",
      "-1.5",
      ".5",
      "5.",
      "-.5",
      "+.5",
      ".",
      "-.",
      "+",
      "-",
      "1e5",
      "1E5",
      "1e+5",
      "1e-5",
      "1e",
      "1e+",
      "1e-",
      "e5",
      ".e5",
      "1e5.5",
      "1.5.3",
      "1e5e3",
      "inf",
      "-inf",
      "nan",
      "INF",
      "infinity",
      "1e308",
      "1.8e308",
      "1e309",
      "-1e309",
      "1e-400",
      "-1e-400",
      "4.9e-324",
      "2e-324",
      "2.5e-324",
      "1e-320",
      "3.4e38",
      "3.5e38",
      "1e-46",
      "1e99999999999",
      "1e-99999999999",
      "0e5",
      "0.0e0",
      "00.5",
      "1_000",
      "1,5",
      "0.0000000000000000000000000000000000001e-300",
      "123456789012345678901234567890.5",
      "0.1000000000000000055511151231257827",
      "100.5",
      "200.25",
      "",
      "ann",
      "a b",
      " ",
      "x",
      "\x02",
      std::string(1100, 'y'),
      std::string(1023, 'z'),
      std::string(300, '9'),
      "1" + std::string(400, '0'),
      "0." + std::string(400, '0') + "1",
  };
  return pieces;
}

std::string generatedFrame(std::mt19937 &random) {
  // Known codes mixed with unknown, negative, signed, padded, unparsable, empty and overflowing
  // ones, so that reading the code is compared as well.
  static const std::vector<std::string> codes = {
      "78",  "79",  "80",  "84",  "93", "95",  "96",  "107", "131", "160", "174",        "175", "225",
      "283", "306", "327", "999", "-4", "abc", " 80", "+80", "80x", "",    "2147483648", "110"};
  // The plain separator is listed four times among nine entries, so it is drawn in 4 of 9 cases
  // and many frames stay partly readable. The doubled one puts an empty argument in between.
  static const std::vector<std::string> separators = {"\x1f", "\x1f", "\x1f", "\x1f",    " \x1f",
                                                      "\t",   "x",    "",     "\x1f\x1f"};
  auto pick = [&](const std::vector<std::string> &from) {
    // Both bounds are inclusive, hence the - 1; an empty list would make the upper bound wrap
    // around.
    return from[std::uniform_int_distribution<std::size_t>(0, from.size() - 1)(random)];
  };
  // Without a closing 0x03, just as the reader hands frames over.
  std::string frame = "\x02" + pick(codes);
  const int arguments = std::uniform_int_distribution<int>(0, 6)(random);
  for (int i = 0; i < arguments; ++i) {
    frame += pick(separators) + pick(atoms());
    // One time in four a second piece is glued on without a separator: "5" and "ann" become
    // "5ann", where a number ends in the middle of an argument.
    if (random() % 4 == 0) frame += pick(atoms());
  }
  if (random() % 5 == 0) frame += pick(separators);
  return frame;
}

Plan randomPlan(std::mt19937 &random) {
  Plan plan;
  plan.emptyTextsAllowed = random() % 4 != 0;
  // Up to 8 reads meet frames with 0 to 6 arguments, so some plans run past the end of the frame
  // and others stop before it.
  const int reads = std::uniform_int_distribution<int>(1, 8)(random);
  for (int i = 0; i < reads; ++i)
    plan.reads.push_back(static_cast<Read>(random() % static_cast<unsigned>(Read::COUNT)));
  return plan;
}

void compareOn(const std::string &frame, std::mt19937 &random, int randomPlans) {
  Plan bySignature;
  bySignature.bySignature = true;
  bySignature.emptyTextsAllowed = true;
  // Started only to learn the code, which decides whether empty texts are refused, so that the
  // signature plan follows the dispatcher's own rule.
  StreamMessageFrame probe;
  probe.start(frame);
  bySignature.emptyTextsAllowed = !MessageDispatcher::refusesEmptyTexts(probe.code());
  agree(frame, bySignature);
  // The result can be ignored: differences are recorded as test failures, and the callers ask for
  // those after each frame.
  for (int i = 0; i < randomPlans; ++i) agree(frame, randomPlan(random));
}

}  // namespace

TEST(MessageFrameDifferentialTest, UnitTestFrames) {
  std::mt19937 random(20261222);
  const std::vector<std::string> frames = unitTestFrames();
  // Without this the test would pass with nothing compared if the collector gathered no frames.
  ASSERT_GT(frames.size(), 50u);
  for (const std::string &frame : frames) {
    compareOn(frame, random, 4);
    if (HasFailure()) return;  // one difference is enough to read
  }
}

TEST(MessageFrameDifferentialTest, GeneratedFrames) {
  constexpr int FRAMES = 4000;  // every atom many times over, in under a second
  std::mt19937 random(1201);
  for (int i = 0; i < FRAMES; ++i) {
    // One plan by signature and two random ones, which makes 12000 comparisons over the 4000
    // frames.
    compareOn(generatedFrame(random), random, 2);
    if (HasFailure()) return;
  }
}

TEST(MessageFrameDifferentialTest, EveryAtomAsEveryType) {
  std::mt19937 random(7);
  for (const std::string &atom : atoms())
    for (int read = 0; read < static_cast<int>(Read::COUNT); ++read) {
      Plan plan;
      // The same kind of read twice, so the second one starts from whatever state the first left
      // behind, a failure included.
      plan.reads = {static_cast<Read>(read), static_cast<Read>(read)};
      // The literal is split after \x02 because a hex escape takes in every hex digit that
      // follows: "\x0279" would be a single escape.
      agree(
          "\x02"
          "79\x1f" +
              atom + "\x1f" + atom,
          plan);
      // With one argument only, the second read meets the end of the frame.
      agree(
          "\x02"
          "79\x1f" +
              atom,
          plan);
      if (HasFailure()) return;
    }
}
