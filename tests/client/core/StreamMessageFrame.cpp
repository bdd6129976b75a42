/*
 * Reads one message frame at a time through a std::istream over a private copy of its bytes.
 * start() must come first: it resets the state and reads the code and the first delimiter, after
 * which each extraction takes one value and the delimiter behind it.
 */
#include "StreamMessageFrame.h"

#include <locale>

StreamMessageFrame::StreamMessageFrame() : _stream(&_buffer) {
  _stream.imbue(std::locale::classic());
  _text.reserve(MessageFrame::FRAME_LIMIT + 2);
}

void StreamMessageFrame::start(std::string_view frame) {
  _text.assign(frame.data(), frame.size());
  _text += Message::END;
  // The stream reads straight from _text, which must therefore stay unchanged until the next
  // start().
  _buffer.set(_text.data(), _text.data() + _text.size());
  _stream.clear();
  _code = 0;
  _delimiter = 0;
  _argumentsRead = 0;
  _emptyTextAllowed = true;

  _stream.get();  // the 0x02
  int code = 0;
  if (_stream >> code) _code = code;
  readDelimiter();
}

void StreamMessageFrame::readDelimiter() {
  char read = 0;
  if (_stream >> read) _delimiter = read;
}

std::string StreamMessageFrame::readUntil(char separator) {
  // istream::get fails when it extracts nothing, so an allowed empty text returns before reaching
  // it.
  if (_emptyTextAllowed && _stream.peek() == std::char_traits<char>::to_int_type(separator))
    return std::string();
  return readText(separator);
}

std::string StreamMessageFrame::readText(char separator) {
  char text[MessageFrame::TEXT_LIMIT + 1];
  _stream.get(text, sizeof text, separator);
  return std::string(text, static_cast<std::size_t>(_stream.gcount()));
}

StreamMessageFrame &StreamMessageFrame::operator>>(std::string &text) {
  const std::string read = readArgument();
  if (!failed()) text = read;
  ++_argumentsRead;
  readDelimiter();
  return *this;
}

StreamMessageFrame &StreamMessageFrame::operator>>(LastText text) {
  // A bare code: start() has already taken the END as its delimiter, and nothing is left to read.
  const bool noArgumentPart = _argumentsRead == 0 && !failed() && _delimiter == Message::END &&
                              _buffer.sgetc() == std::char_traits<char>::eof();
  ++_argumentsRead;
  if (noArgumentPart) {
    if (_emptyTextAllowed)
      text.text.clear();
    else
      _stream.setstate(std::ios::failbit);
    return *this;
  }
  const std::string read = readUntil(Message::END);
  if (read.find(Message::DELIMITER) != std::string::npos) _stream.setstate(std::ios::failbit);
  if (!failed()) text.text = read;
  readDelimiter();
  return *this;
}
