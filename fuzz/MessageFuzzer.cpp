// Arbitrary chunk sequences through the message handler.
#include <cstddef>
#include <cstdint>
#include <string>

#include "MessageCases.h"
#include "client/core/MessageDispatcher.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
  MessageReader reader;
  MessageDispatcher dispatcher([](const std::string &) {});
  forEachChunk(std::string(reinterpret_cast<const char *>(data), size),
               [&](const std::string &chunk) { reader.handle(chunk, dispatcher); });
  return 0;
}
