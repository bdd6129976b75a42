/*
 * Each call first settles what the previous chunk left open, either a long frame still being
 * skipped or a partial frame that waits, and then cuts the rest of the chunk in a loop. The two
 * states exclude each other: the skipping flag is set only after the waiting bytes have been used
 * up. completePartial returns npos to end the call, which leaves the rest of the chunk unread.
 */
#include "client/core/MessageReader.h"

#include "Message.h"
#include "client/core/MessageFrame.h"

void MessageReader::handle(std::string_view chunk, Receiver &receiver) {
  std::size_t next = 0;
  if (_skippingLongFrame) {
    next = chunk.find(Message::END);
    if (next == std::string_view::npos) return;
    _skippingLongFrame = false;
    ++next;
  } else if (!_partialMessage.empty()) {
    next = completePartial(chunk, receiver);
    if (next == std::string_view::npos) return;
  }
  handleFrames(chunk, next, receiver);
}

std::size_t MessageReader::completePartial(std::string_view chunk, Receiver &receiver) {
  // The waiting bytes start with a 0x02 and hold no 0x03; the frame they
  // begin ends at the chunk's first 0x03.
  const std::size_t end = chunk.find(Message::END);
  // The 0x03 itself is not taken. With 3 waiting bytes and the first 0x03 at index 2, two bytes
  // are joined, the frame is 5 bytes long and handling goes on at index 3.
  const std::size_t taken = end == std::string_view::npos ? chunk.size() : end;
  _joined.assign(_partialMessage);
  _joined.append(chunk.data(), taken);
  // Emptied before the receiver is called, so a frame it refuses is not joined again with the next
  // chunk.
  _partialMessage.clear();

  if (_joined.size() > MessageFrame::FRAME_LIMIT) {
    receiver.frameTooLong(std::string_view(_joined).substr(0, MessageFrame::FRAME_LIMIT));
    if (end == std::string_view::npos) {
      _skippingLongFrame = true;
      return std::string_view::npos;
    }
    return end + 1;
  }
  if (end == std::string_view::npos) {
    _partialMessage.swap(_joined);  // still incomplete
    return std::string_view::npos;
  }
  _joined += Message::END;  // read in place, like a frame of one chunk
  const std::string_view frame(_joined.data(), _joined.size() - 1);
  if (!receiver.handleFrame(frame)) return std::string_view::npos;
  return end + 1;
}

void MessageReader::handleFrames(std::string_view bytes, std::size_t next, Receiver &receiver) {
  while (next < bytes.size()) {
    const std::size_t start = bytes.find(Message::START, next);
    if (start == std::string_view::npos) return;  // no frame starts: dropped
    const std::size_t end = bytes.find(Message::END, start);
    // Counted without the 0x03, so a frame of exactly FRAME_LIMIT bytes is still handled. A second
    // 0x02 before the end is part of the frame.
    const std::size_t length = (end == std::string_view::npos ? bytes.size() : end) - start;

    if (length > MessageFrame::FRAME_LIMIT) {
      receiver.frameTooLong(bytes.substr(start, MessageFrame::FRAME_LIMIT));
      if (end == std::string_view::npos) {
        _skippingLongFrame = true;
        return;
      }
    } else if (end == std::string_view::npos) {
      _partialMessage.assign(bytes.substr(start));  // completed by a later chunk
      return;
    } else if (!receiver.handleFrame(bytes.substr(start, length))) {
      return;
    }
    next = end + 1;
  }
}

void MessageReader::clear() {
  // Both states must go, or the first bytes of a new link would be joined to an old frame or
  // skipped.
  _partialMessage.clear();
  _skippingLongFrame = false;
}
