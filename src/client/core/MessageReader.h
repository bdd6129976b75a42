#pragma once

#include <string>
#include <string_view>

// Cuts the bytes received from the server into frames (0x02 ... 0x03) and
// hands each to a receiver. A frame that a chunk leaves incomplete waits in
// `_partialMessage` for the next chunk; bytes before a 0x02 are dropped.
//
// A frame longer than MessageFrame::FRAME_LIMIT is never handled: it is
// reported once and skipped up to its 0x03, over as many chunks as it takes,
// so the waiting bytes never grow past the limit.
class MessageReader {
 public:
  class Receiver {
   public:
    virtual ~Receiver() = default;
    // One complete frame, from its 0x02 up to, not including, its 0x03.
    // False drops the rest of the chunk.
    virtual bool handleFrame(std::string_view frame) = 0;
    // A frame over the limit: its first FRAME_LIMIT bytes.
    virtual void frameTooLong(std::string_view start) = 0;
  };

  // Handles every complete frame of the waiting bytes followed by `chunk`.
  void handle(const std::string &chunk, Receiver &receiver);

  // Forgets the waiting bytes (a new link starts clean).
  void clear();

  const std::string &partialMessage() const { return _partialMessage; }
  bool skippingLongFrame() const { return _skippingLongFrame; }

 private:
  std::string _partialMessage;
  std::string _bytes;  // reused by every call
  // Inside a frame over the limit, already reported.
  bool _skippingLongFrame = false;
};
