/*
 * Takes one received frame, reads its code and passes the frame to that code's handler, or reads
 * the arguments by the code's signature when no handler is set. Both paths meet in the same end
 * check, which decides between silence, a report and dropping the chunk. The result of handleFrame
 * tells the caller whether to go on with the rest of the chunk.
 */
#include "client/core/MessageDispatcher.h"

#include <array>

#include "AliasOfShort.h"
#include "Serial.h"
#include "platform/Assert.h"

namespace {

constexpr int CODE_COUNT = HIGHEST_MESSAGE_CODE + 1;

bool inRanges(int code, std::initializer_list<std::pair<int, int>> ranges) {
  for (const auto &range : ranges)
    if (code >= range.first && code <= range.second) return true;
  return false;
}

// The argument signature of every server code; client codes and numbers
// without a message read none.
const std::vector<ArgSignature> &serverSignatures() {
  static const std::vector<ArgSignature> signatures = [] {
    std::vector<ArgSignature> result(CODE_COUNT);
    for (int code = 0; code < CODE_COUNT; ++code) {
      // A skipped code keeps an empty signature, so an argument in its frame stays unread and
      // fails the end check.
      if (!isServerCode(code)) continue;
      const std::vector<ArgSignature> forms = messageSignatures(code);
      MIRVON_ASSERT(forms.size() == 1);
      result[code] = forms.front();
    }
    return result;
  }();
  return signatures;
}

// The values are thrown away; what counts is how the reads move the cursor, set the delimiter and
// can fail the frame.
void readValue(MessageFrame &frame, ArgType type, bool last) {
  switch (type) {
    case ArgType::TEXT: {
      std::string text;
      if (last)
        frame >> lastText(text);
      else
        frame >> text;
      break;
    }
    case ArgType::REST: {
      // Separators included; nothing to read when the frame already ended.
      if (frame.delimiter() == Message::END) break;
      frame.readUntil(Message::END);
      frame.readDelimiter();
      break;
    }
    case ArgType::INT: {
      int value = 0;
      frame >> value;
      break;
    }
    case ArgType::UNSIGNED: {
      unsigned value = 0;
      frame >> value;
      break;
    }
    case ArgType::SERIAL: {
      Serial value;
      frame >> value;
      break;
    }
    case ArgType::SHORT: {
      short value = 0;
      frame >> value;
      break;
    }
    case ArgType::ARMOUR_CLASS:
    case ArgType::BASIS_POINTS:
    case ArgType::HUNDREDTHS:
    case ArgType::REGEN: {
      // Each reads its 16-bit number the same way.
      ArmourClass value;
      frame >> value;
      break;
    }
    case ArgType::DOUBLE: {
      double value = 0;
      frame >> value;
      break;
    }
  }
}

}  // namespace

MessageDispatcher::MessageDispatcher(Report report)
    : _handlers(CODE_COUNT), _signatures(serverSignatures()), _report(std::move(report)) {}

// An empty Handler puts the code back to the plain read by signature.
void MessageDispatcher::setHandler(int code, Handler handler) {
  MIRVON_ASSERT(code >= 0 && code < CODE_COUNT);
  _handlers[code] = std::move(handler);
}

bool MessageDispatcher::dropsChunkWhenMalformed(int code) {
  return inRanges(code, {{88, 90},
                         {101, 101},
                         {108, 108},
                         {111, 111},
                         {130, 131},
                         {142, 158},
                         {160, 165},
                         {167, 167},
                         {171, 171},
                         {178, 178},
                         {188, 216},
                         {220, 222}});
}

bool MessageDispatcher::refusesEmptyTexts(int code) {
  // Asked for every frame: a table.
  static const std::array<bool, CODE_COUNT> refusing = [] {
    std::array<bool, CODE_COUNT> table{};
    for (int c = 0; c < CODE_COUNT; ++c) table[c] = refusesEmptyTextsByRange(c);
    return table;
  }();
  return code >= 0 && code < CODE_COUNT && refusing[code];
}

// Each code listed here is also in dropsChunkWhenMalformed, so an empty text that fails its read
// ends the chunk without a report.
bool MessageDispatcher::refusesEmptyTextsByRange(int code) {
  return inRanges(code, {{131, 131},
                         {142, 142},
                         {149, 158},
                         {160, 165},
                         {167, 167},
                         {188, 216},
                         {220, 220},
                         {222, 222}});
}

void MessageDispatcher::readArguments(MessageFrame &frame, const ArgSignature &signature) {
  for (std::size_t i = 0; i < signature.size(); ++i) {
    const ArgSpec &spec = signature[i];
    const bool lastSpec = i + 1 == signature.size();
    switch (spec.kind) {
      case ArgSpec::SINGLE:
        readValue(frame, spec.types.front(), lastSpec);
        break;
      case ArgSpec::LIST: {
        int count = 0;
        frame >> count;
        // A failed count stays 0 and reads no items. With count 3 and two types in the final spec,
        // only n = 2, t = 1 is last, so a text there must run up to the 0x03.
        for (int n = 0; n < count && !frame.failed(); ++n)
          for (std::size_t t = 0; t < spec.types.size(); ++t)
            readValue(frame, spec.types[t], lastSpec && n + 1 == count && t + 1 == spec.types.size());
        break;
      }
      case ArgSpec::TAIL:
        // No count is sent: the 0x1F after one value announces the next, so the numbers 5, 6 and 7
        // with a 0x03 at the end take three rounds.
        while (!frame.failed() && frame.delimiter() == Message::DELIMITER)
          readValue(frame, spec.types.front(), false);
        break;
    }
  }
}

std::string MessageDispatcher::badEnding(int code, char delimiter, std::string_view frameText) {
  std::string line = "Bad message ending. code=" + std::to_string(code) + "; remaining message = ";
  line += delimiter;
  line.append(frameText.data(), frameText.size());
  return line;
}

bool MessageDispatcher::handleFrame(std::string_view frame) {
  _frame.startInPlace(frame);
  // An unreadable code stays 0 and passes as known, yet the failed frame still fails the end
  // check.
  const int code = _frame.code();
  const bool known = code >= 0 && code < CODE_COUNT;
  // Cleared before the handler runs, since the handler may set it through dropRestOfChunk.
  _dropRestOfChunk = false;

  if (known) {
    // Must follow startInPlace, which allows empty texts again for each frame.
    _frame.allowEmptyTexts(!refusesEmptyTexts(code));
    if (_handlers[code])
      _handlers[code](_frame);
    else
      readArguments(_frame, _signatures[code]);
  }

  // An unknown code without arguments passes unnoticed; with arguments, the delimiter is still
  // 0x1F and the frame is reported.
  if (!_frame.ended()) {
    if (known && dropsChunkWhenMalformed(code)) return false;
    _report(badEnding(code, _frame.delimiter(), _frame.text()));
  }
  return !_dropRestOfChunk;
}

void MessageDispatcher::frameTooLong(std::string_view start) {
  // Only the code of such a frame is read; its 0x03 is not in the bytes.
  _frame.start(start);
  // The frame's own copy has a 0x03 added so that it can be read; the report quotes the bytes as
  // given.
  _report(badEnding(_frame.code(), _frame.delimiter(), start));
}
