#pragma once

#include <string>
#include <string_view>

// Cuts the bytes received from the server into frames (0x02 ... 0x03) and
// hands each to a receiver. A frame that a chunk leaves incomplete waits in
// `_partialMessage` for the next chunk; bytes before a 0x02 are dropped.
// Frames are handed over where they lie in the chunk; only a frame that
// spans chunks is put together first.
//
// A frame longer than MessageFrame::FRAME_LIMIT is never handled: it is
// reported once and skipped up to its 0x03, over as many chunks as it takes,
// so the waiting bytes never grow past the limit.
class MessageReader {
 public:
  class Receiver {
   public:
    virtual ~Receiver() = default;
    // One complete frame, from its 0x02 up to, not including, its 0x03;
    // the byte after the view is that 0x03, and the bytes stay for the
    // call. False drops the rest of the chunk.
    virtual bool handleFrame(std::string_view frame) = 0;
    // A frame over the limit: its first FRAME_LIMIT bytes.
    virtual void frameTooLong(std::string_view start) = 0;
  };

  // Handles every complete frame of the waiting bytes followed by `chunk`.
  void handle(std::string_view chunk, Receiver &receiver);

  // Forgets the waiting bytes (a new link starts clean).
  void clear();

  const std::string &partialMessage() const { return _partialMessage; }
  bool skippingLongFrame() const { return _skippingLongFrame; }

 private:
  // Handles the frames of `bytes` from `next`.
  void handleFrames(std::string_view bytes, std::size_t next, Receiver &receiver);
  // The waiting frame completed by the chunk's first bytes; returns where
  // the chunk goes on, or npos when nothing of it is left to handle.
  std::size_t completePartial(std::string_view chunk, Receiver &receiver);

  std::string _partialMessage;
  std::string _joined;  // a frame put together from two chunks, reused
  // Inside a frame over the limit, already reported.
  bool _skippingLongFrame = false;
};
