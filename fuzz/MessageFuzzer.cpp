// Arbitrary chunk sequences through Client::handleMessages in a headless
// client. Run from a folder whose client.log leads to /dev/null (fuzz.sh
// makes one): the reports still go through the log, without filling a disk.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

#include "HeadlessClient.h"
#include "MessageCases.h"
#include "client/core/Client.h"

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
  forEachChunk(std::string(reinterpret_cast<const char *>(data), size),
               [&](const std::string &chunk) { c.handleMessages(chunk); });
  return 0;
}
