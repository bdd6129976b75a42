#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "MessageCode.h"
#include "client/core/MessageFrame.h"
#include "client/core/MessageReader.h"

// Reads each frame's code and arguments and runs the code's handler.
//
// A handler reads its arguments from the frame and asks `frame.ended()` (the
// end check) before it acts; what it does before asking stands also when the
// check then fails. A code without a handler has its arguments read as the
// message-code table gives them, and only the end check applies.
//
// After the handler, a frame that fails the end check is malformed: most
// codes report it (Bad message ending...) and handling goes on; a few end
// the chunk silently instead.
class MessageDispatcher : public MessageReader::Receiver {
 public:
  using Handler = std::function<void(MessageFrame &frame)>;
  // Where the malformed-frame lines go.
  using Report = std::function<void(const std::string &line)>;

  explicit MessageDispatcher(Report report);

  // Replaces the handler of a server code (0 .. HIGHEST_MESSAGE_CODE).
  void setHandler(int code, Handler handler);
  // A handler may also end the chunk although its frame was well formed.
  void dropRestOfChunk() { _dropRestOfChunk = true; }

  bool handleFrame(std::string_view frame) override;
  void frameTooLong(std::string_view start) override;

  // Codes whose malformed frames end the chunk silently.
  static bool dropsChunkWhenMalformed(int code);
  // Codes for which an empty text fails the read.
  static bool refusesEmptyTexts(int code);
  // Reads arguments by a signature of the message-code table; a list's
  // count never reads past the first failed read.
  static void readArguments(MessageFrame &frame, const ArgSignature &signature);
  // The report of a malformed frame.
  static std::string badEnding(int code, char delimiter, std::string_view frameText);

 private:
  static bool refusesEmptyTextsByRange(int code);

  std::vector<Handler> _handlers;  // by code
  const std::vector<ArgSignature> &_signatures;  // by code, program-wide
  Report _report;
  MessageFrame _frame;
  bool _dropRestOfChunk = false;
};
