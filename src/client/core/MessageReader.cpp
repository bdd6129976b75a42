#include "client/core/MessageReader.h"

#include "Message.h"
#include "client/core/MessageFrame.h"

void MessageReader::handle(const std::string &chunk, Receiver &receiver) {
  _bytes.assign(_partialMessage);
  _bytes += chunk;
  _partialMessage.clear();

  const std::string_view bytes(_bytes);
  std::size_t next = 0;
  if (_skippingLongFrame) {
    const std::size_t end = bytes.find(Message::END);
    if (end == std::string_view::npos) return;
    _skippingLongFrame = false;
    next = end + 1;
  }

  while (next < bytes.size()) {
    const std::size_t start = bytes.find(Message::START, next);
    if (start == std::string_view::npos) return;  // no frame starts: dropped
    const std::size_t end = bytes.find(Message::END, start);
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
  _partialMessage.clear();
  _skippingLongFrame = false;
}
