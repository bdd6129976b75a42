#pragma once

#include <istream>
#include <streambuf>
#include <string>
#include <string_view>
#include <type_traits>

#include "Message.h"

// The text argument that ends its frame: read up to the frame's 0x03.
struct LastText {
  std::string &text;
};
inline LastText lastText(std::string &text) { return {text}; }

// Reads the code and the arguments of one received frame, the way the
// server writes them: each value by the text stream's formatted extraction
// (or, for texts, up to a separator), then one character into the
// delimiter: 0x1F while arguments follow, 0x03 after the last.
//
// The first failed read fails the frame: later reads do nothing, the values
// they were meant for keep what they held and the delimiter its last value.
// The end check passes only for a frame read without a failure whose last
// delimiter is 0x03, so a frame that ends early never acts on defaults.
//
// One object serves every frame; its buffers are reused.
class MessageFrame {
 public:
  // A frame holds at most this many bytes from its 0x02 up to its 0x03.
  static constexpr std::size_t FRAME_LIMIT = 1022;
  // A text argument longer than this is cut; the byte after the cut is then
  // read as the delimiter.
  static constexpr std::size_t TEXT_LIMIT = 1023;

  MessageFrame();
  MessageFrame(const MessageFrame &) = delete;
  MessageFrame &operator=(const MessageFrame &) = delete;

  // Starts on a frame (from its 0x02 up to, not including, its 0x03): reads
  // the 0x02, the code and the first delimiter. The code and the delimiter
  // start at 0 for every frame.
  void start(std::string_view frame);

  int code() const { return _code; }
  char delimiter() const { return _delimiter; }
  bool failed() const { return _stream.fail(); }
  // The end check.
  bool ended() const { return !failed() && _delimiter == Message::END; }
  // The frame as the reader holds it: its 0x02, the bytes, one 0x03.
  const std::string &text() const { return _text; }

  // Whether an empty text is a value (the usual rule) or fails the read.
  void allowEmptyTexts(bool allowed) { _emptyTextAllowed = allowed; }

  // A text up to (not including) `separator`, at most TEXT_LIMIT bytes; the
  // separator stays in the stream. When the next byte is the separator, the
  // text is empty and nothing is read (unless empty texts are refused).
  std::string readUntil(char separator);
  std::string readArgument() { return readUntil(Message::DELIMITER); }
  // One character, by formatted extraction, into the delimiter.
  void readDelimiter();

  // One argument and the delimiter after it. Numbers and the value types
  // use their stream extraction; a failed read leaves `value` as it was.
  template <typename T>
  MessageFrame &operator>>(T &value) {
    if constexpr (std::is_arithmetic_v<T>) {
      // The stream would store 0 or a limit on failure.
      T read{};
      if (_stream >> read) value = read;
    } else {
      _stream >> value;
    }
    ++_argumentsRead;
    readDelimiter();
    return *this;
  }
  // A text that another argument follows.
  MessageFrame &operator>>(std::string &text);
  // A text that ends the frame: read up to the 0x03. A separator inside it
  // means an argument too many and fails the read. A frame without any
  // argument part (0x02, code, 0x03) holds one empty text: that is how the
  // sender frames it.
  MessageFrame &operator>>(LastText text);

 private:
  // Reads straight from the frame's bytes.
  class Buffer : public std::streambuf {
   public:
    void set(char *begin, char *end) { setg(begin, begin, end); }
  };

  std::string readText(char separator);

  std::string _text;
  Buffer _buffer;
  std::istream _stream;
  int _code = 0;
  char _delimiter = 0;
  int _argumentsRead = 0;
  bool _emptyTextAllowed = true;
};
