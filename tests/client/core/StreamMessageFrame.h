#pragma once

#include <istream>
#include <streambuf>
#include <string>
#include <string_view>
#include <type_traits>

#include "Message.h"
#include "client/core/MessageFrame.h"

// The frame reader as it was before it read from the bytes directly: every
// value through a text stream's formatted extraction. Kept as the reference
// that the differential test holds MessageFrame to; the reading rules are
// this class's behaviour, quirks included.
class StreamMessageFrame {
 public:
  StreamMessageFrame();
  StreamMessageFrame(const StreamMessageFrame &) = delete;
  StreamMessageFrame &operator=(const StreamMessageFrame &) = delete;

  void start(std::string_view frame);

  int code() const { return _code; }
  char delimiter() const { return _delimiter; }
  bool failed() const { return _stream.fail(); }
  bool ended() const { return !failed() && _delimiter == Message::END; }
  const std::string &text() const { return _text; }

  void allowEmptyTexts(bool allowed) { _emptyTextAllowed = allowed; }

  std::string readUntil(char separator);
  std::string readArgument() { return readUntil(Message::DELIMITER); }
  void readDelimiter();

  template <typename T>
  StreamMessageFrame &operator>>(T &value) {
    if constexpr (std::is_arithmetic_v<T>) {
      T read{};
      if (_stream >> read) value = read;
    } else {
      _stream >> value;
    }
    ++_argumentsRead;
    readDelimiter();
    return *this;
  }
  StreamMessageFrame &operator>>(std::string &text);
  StreamMessageFrame &operator>>(LastText text);

 private:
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
