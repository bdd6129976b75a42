// Arbitrary chunk sequences through Client::handleMessages in a headless
// client. Run from a folder whose client.log leads to /dev/null (fuzz.sh
// makes one): the reports still go through the log, without filling a disk.
//
// The frames of every fourth input (by its length, so a finding still
// reproduces from the input alone) are also read by the old stream reading
// and by MessageFrame, by the code's signature and by reads the frame's bytes
// pick; any difference aborts, so the fuzzer hunts for those too. Only a
// share of the inputs: the comparison is ten times the handler's cost.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "FrameTranscript.h"
#include "HeadlessClient.h"
#include "MessageCases.h"
#include "StreamMessageFrame.h"
#include "client/core/Client.h"
#include "client/core/MessageDispatcher.h"
#include "client/core/MessageReader.h"

// The unit tests' way in to the Client; here only to start each input on a
// clean link, so that a finding reproduces from its input alone.
struct ClientTestAccess {
  static void forgetWaitingBytes(Client &client) { client._messageReader.clear(); }
  // The entities an input made go with it, target and hover first, so that
  // the world does not grow from one input to the next.
  static void forgetWorld(Client &client) {
    client.clearTarget();
    client.deleteEntities();
  }
};

namespace {

using namespace frame_transcript;

// At most this many reads per frame: enough to run past any frame's end.
constexpr std::size_t READS_PER_FRAME = 12;
// One input in this many is compared.
constexpr std::size_t COMPARED_SHARE = 4;

void compareReaders(std::string_view frame) {
  static StreamMessageFrame old;  // a stream is slow to make
  static MessageFrame now;
  old.start(frame);
  Plan plans[2];
  plans[0].bySignature = true;
  plans[0].emptyTextsAllowed = !MessageDispatcher::refusesEmptyTexts(old.code());
  constexpr unsigned KINDS = static_cast<unsigned>(Read::COUNT);
  for (std::size_t i = 0; i < frame.size() && i < READS_PER_FRAME; ++i)
    plans[1].reads.push_back(static_cast<Read>(static_cast<unsigned char>(frame[i]) % KINDS));
  plans[1].emptyTextsAllowed = frame.size() % 2 == 0;
  for (const Plan &plan : plans) {
    old.start(frame);
    now.start(frame);
    const std::vector<std::string> expected = readFrame(old, plan), got = readFrame(now, plan);
    if (got == expected) continue;
    for (std::size_t i = 0; i < expected.size() || i < got.size(); ++i)
      std::fprintf(stderr, "stream: %s\nframe:  %s\n", i < expected.size() ? expected[i].c_str() : "-",
                   i < got.size() ? got[i].c_str() : "-");
    std::abort();
  }
}

// Hands every frame the reader cuts to the comparison.
class Comparer : public MessageReader::Receiver {
 public:
  bool handleFrame(std::string_view frame) override {
    compareReaders(frame);
    return true;
  }
  void frameTooLong(std::string_view start) override { compareReaders(start); }
};

}  // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***) {
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  headlessClient();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
  Client &c = headlessClient();
  ClientTestAccess::forgetWaitingBytes(c);
  ClientTestAccess::forgetWorld(c);
  MessageReader reader;
  Comparer comparer;
  const bool compare = size % COMPARED_SHARE == 0;
  forEachChunk(std::string(reinterpret_cast<const char *>(data), size), [&](const std::string &chunk) {
    c.handleMessages(chunk);
    if (compare) reader.handle(chunk, comparer);
  });
  return 0;
}
