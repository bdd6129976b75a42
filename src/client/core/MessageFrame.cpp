#include "client/core/MessageFrame.h"

#include <locale>

MessageFrame::MessageFrame() : _stream(&_buffer) {
  _stream.imbue(std::locale::classic());
  _text.reserve(FRAME_LIMIT + 2);
}

void MessageFrame::start(std::string_view frame) {
  _text.assign(frame.data(), frame.size());
  _text += Message::END;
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

void MessageFrame::readDelimiter() {
  char read = 0;
  if (_stream >> read) _delimiter = read;
}

std::string MessageFrame::readUntil(char separator) {
  if (_emptyTextAllowed && _stream.peek() == std::char_traits<char>::to_int_type(separator))
    return std::string();
  return readText(separator);
}

std::string MessageFrame::readText(char separator) {
  // An empty result fails the read, as does a frame already read to its end.
  char text[TEXT_LIMIT + 1];
  _stream.get(text, sizeof text, separator);
  return std::string(text, static_cast<std::size_t>(_stream.gcount()));
}

MessageFrame &MessageFrame::operator>>(std::string &text) {
  const std::string read = readArgument();
  if (!failed()) text = read;
  ++_argumentsRead;
  readDelimiter();
  return *this;
}

MessageFrame &MessageFrame::operator>>(LastText text) {
  // One empty text leaves no argument part on the wire (0x02, code, 0x03):
  // that frame is whole, its text empty.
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
  // Texts never hold a separator: one here means more arguments than the
  // code takes.
  if (read.find(Message::DELIMITER) != std::string::npos) _stream.setstate(std::ios::failbit);
  if (!failed()) text.text = read;
  readDelimiter();
  return *this;
}
