#include "client/core/MessageFrame.h"

#include <algorithm>
#include <charconv>
#include <cstring>

#include "AliasOfShort.h"
#include "Serial.h"
#include "platform/Assert.h"

namespace {

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// Whether a nonzero decimal number that does not fit a double is too large
// (rather than too small): the power of ten of its first significant digit.
// `exponent` is the number after the 'e', if any.
bool overflows(const char *digits, const char *end, long exponent) {
  long integerDigits = 0;
  bool significant = false, inFraction = false;
  for (const char *p = digits; p != end && (isDigit(*p) || *p == '.'); ++p) {
    if (*p == '.') {
      inFraction = true;
      continue;
    }
    if (!inFraction) {
      if (significant || *p != '0') {
        significant = true;
        ++integerDigits;
      }
    } else if (!significant) {
      if (*p != '0') break;
      --integerDigits;  // a zero after the point before the first digit
    }
  }
  return integerDigits + exponent > 0;
}

}  // namespace

MessageFrame::MessageFrame() { _copy.reserve(FRAME_LIMIT + 2); }

void MessageFrame::start(std::string_view frame) {
  _copy.assign(frame.data(), frame.size());
  _copy += Message::END;
  startInPlace(std::string_view(_copy.data(), frame.size()));
}

void MessageFrame::startInPlace(std::string_view frame) {
  MIRVON_ASSERT(frame.data()[frame.size()] == Message::END);
  _begin = _at = frame.data();
  _end = _begin + frame.size() + 1;
  _code = 0;
  _delimiter = 0;
  _argumentsRead = 0;
  _failed = false;
  _exhausted = false;
  _emptyTextAllowed = true;

  ++_at;  // the 0x02; a frame is never empty, its 0x03 follows
  int code = 0;
  if (readValue(code)) _code = code;
  readDelimiter();
}

bool MessageFrame::skipBlanksSlowly() {
  if (!ready()) return false;
  while (_at != _end && isBlank(*_at)) ++_at;
  if (_at == _end) return fail();
  return true;
}

int MessageFrame::peek() {
  if (!ready()) return -1;
  if (_at == _end) {
    _exhausted = true;
    return -1;
  }
  return static_cast<unsigned char>(*_at);
}

bool MessageFrame::readValue(char &value) {
  if (!skipBlanks()) return false;
  value = *_at++;
  return true;
}

std::string_view MessageFrame::textUntil(char separator) {
  if (_emptyTextAllowed && peek() == static_cast<unsigned char>(separator)) return {};
  return readText(separator);
}

std::string_view MessageFrame::readText(char separator) {
  if (!ready()) return {};
  const std::size_t room = std::min(static_cast<std::size_t>(_end - _at), TEXT_LIMIT);
  const void *found = std::memchr(_at, separator, room);
  const char *stop = found ? static_cast<const char *>(found) : _at + room;
  const std::string_view text(_at, static_cast<std::size_t>(stop - _at));
  _at = stop;
  if (_at == _end) _exhausted = true;  // ran into the end: the 0x03 is part of the text
  if (text.empty()) fail();
  return text;
}

template <typename T>
bool MessageFrame::readFloating(T &value) {
  if (!skipBlanks()) return false;
  // from_chars reads what the stream reads, but for a '+', "inf" and "nan",
  // an exponent without digits (which the stream takes and fails) and the
  // ranges: those go the long way.
  const bool plus = *_at == '+';
  const char *number = plus ? _at + 1 : _at;
  const char first = plus ? *number : number[*number == '-'];  // within the frame: its 0x03 follows
  if (!isDigit(first) && first != '.') return readFloatingSlowly(value);
  T read = 0;
  const std::from_chars_result result = std::from_chars(number, _end, read);
  if (result.ec != std::errc() || result.ptr == _end || *result.ptr == 'e' || *result.ptr == 'E')
    return readFloatingSlowly(value);
  _at = result.ptr;
  value = read;
  return true;
}

template <typename T>
bool MessageFrame::readFloatingSlowly(T &value) {
  // The characters the stream takes: a sign, digits with at most one '.',
  // then, after at least one digit, 'e' or 'E', a sign and digits.
  const char *p = _at;
  const bool plus = *p == '+';
  const char *number = plus ? p + 1 : p;  // from_chars takes no '+'
  const bool negative = *p == '-';
  if (plus || negative) ++p;
  const char *digits = p;
  bool mantissa = false, point = false;
  for (; p != _end; ++p) {
    if (isDigit(*p))
      mantissa = true;
    else if (*p == '.' && !point)
      point = true;
    else
      break;
  }
  long exponent = 0;
  bool exponentDigits = true;
  if (mantissa && p != _end && (*p == 'e' || *p == 'E')) {
    ++p;
    bool exponentNegative = false;
    if (p != _end && (*p == '+' || *p == '-')) exponentNegative = *p++ == '-';
    exponentDigits = p != _end && isDigit(*p);
    // Only its sign and size matter here; kept far from overflowing.
    constexpr long EXPONENT_CAP = 100000;
    for (; p != _end && isDigit(*p); ++p)
      if (exponent < EXPONENT_CAP) exponent = exponent * 10 + (*p - '0');
    if (exponentNegative) exponent = -exponent;
  }
  _at = p;
  if (_at == _end) _exhausted = true;
  if (!mantissa || !exponentDigits) return fail();

  T read = 0;
  const std::from_chars_result result = std::from_chars(number, p, read);
  if (result.ec == std::errc::result_out_of_range) {
    // Too large fails; too small reads as a zero of its sign.
    if (overflows(digits, p, exponent)) return fail();
    read = negative ? -T(0) : T(0);
  } else if (result.ec != std::errc() || result.ptr != p) {
    return fail();
  }
  value = read;
  return true;
}

bool MessageFrame::readValue(float &value) { return readFloating(value); }
bool MessageFrame::readValue(double &value) { return readFloating(value); }

MessageFrame &MessageFrame::operator>>(Serial &serial) {
  std::uint32_t read = 0;
  if (readValue(read)) serial = Serial(read);
  ++_argumentsRead;
  readDelimiter();
  return *this;
}

MessageFrame &MessageFrame::operator>>(AliasOfShort &alias) {
  std::int16_t read = 0;
  if (readValue(read))
    alias.setValue(read);
  else
    alias.updateDisplay();
  ++_argumentsRead;
  readDelimiter();
  return *this;
}

MessageFrame &MessageFrame::operator>>(std::string &text) {
  const std::string_view read = textUntil(Message::DELIMITER);
  if (!_failed) text.assign(read.data(), read.size());
  ++_argumentsRead;
  readDelimiter();
  return *this;
}

MessageFrame &MessageFrame::operator>>(LastText text) {
  // One empty text leaves no argument part on the wire (0x02, code, 0x03):
  // that frame is whole, its text empty.
  const bool noArgumentPart = _argumentsRead == 0 && !_failed && _delimiter == Message::END && _at == _end;
  ++_argumentsRead;
  if (noArgumentPart) {
    if (_emptyTextAllowed)
      text.text.clear();
    else
      fail();
    return *this;
  }
  const std::string_view read = textUntil(Message::END);
  // Texts never hold a separator: one here means more arguments than the
  // code takes.
  if (read.find(Message::DELIMITER) != std::string_view::npos) fail();
  if (!_failed) text.text.assign(read.data(), read.size());
  readDelimiter();
  return *this;
}
