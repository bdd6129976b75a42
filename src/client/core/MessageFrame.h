#pragma once

#include <charconv>
#include <cstddef>
#include <string>
#include <string_view>
#include <type_traits>

#include "Message.h"

class AliasOfShort;
class Serial;

// The text argument that ends its frame: read up to the frame's 0x03.
struct LastText {
  std::string &text;
};
inline LastText lastText(std::string &text) { return {text}; }

// Reads the code and the arguments of one received frame, the way the
// server writes them: each value as a text stream's formatted extraction
// would read it (or, for texts, up to a separator), then one character into
// the delimiter: 0x1F while arguments follow, 0x03 after the last.
//
// Numbers: leading blanks are skipped, a '+' or '-' sign taken (an unsigned
// type wraps a negative number, as the stream does), decimal digits only; a
// numeric prefix suffices, the byte after it being read as the delimiter.
// Doubles take digits with one '.', then an exponent; "inf", "nan" and hex
// fail. Out of range fails, except a double too small, which reads as zero.
//
// The first failed read fails the frame: later reads do nothing, the values
// they were meant for keep what they held and the delimiter its last value.
// The end check passes only for a frame read without a failure whose last
// delimiter is 0x03, so a frame that ends early never acts on defaults.
//
// The bytes are read where they lie, behind a cursor; one object serves
// every frame.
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
  // start at 0 for every frame. The bytes are copied.
  void start(std::string_view frame);
  // The same over the caller's bytes, without a copy: the byte just after
  // `frame` must be its 0x03, and the bytes must stay while the frame is read.
  void startInPlace(std::string_view frame);

  int code() const { return _code; }
  char delimiter() const { return _delimiter; }
  bool failed() const { return _failed; }
  // The end check.
  bool ended() const { return !_failed && _delimiter == Message::END; }
  // The whole frame, read or not: its 0x02, the bytes, its 0x03.
  std::string_view text() const { return {_begin, static_cast<std::size_t>(_end - _begin)}; }

  // Whether an empty text is a value (the usual rule) or fails the read.
  void allowEmptyTexts(bool allowed) { _emptyTextAllowed = allowed; }

  // A text up to (not including) `separator`, at most TEXT_LIMIT bytes; the
  // separator stays unread. When the next byte is the separator, the text is
  // empty and nothing is read (unless empty texts are refused).
  std::string readUntil(char separator) { return std::string(textUntil(separator)); }
  std::string readArgument() { return readUntil(Message::DELIMITER); }
  // Blanks skipped, then one character into the delimiter.
  void readDelimiter() {
    if (skipBlanks()) _delimiter = *_at++;
  }

  // One argument and the delimiter after it; a failed read leaves `value`
  // as it was. A char reads one character, as the stream did.
  template <typename T>
  std::enable_if_t<std::is_arithmetic_v<T>, MessageFrame &> operator>>(T &value) {
    static_assert(!std::is_same_v<T, bool> && !std::is_same_v<T, signed char> &&
                      !std::is_same_v<T, unsigned char> && !std::is_same_v<T, long double>,
                  "no argument travels as this type");
    T read{};
    if (readValue(read)) value = read;
    ++_argumentsRead;
    readDelimiter();
    return *this;
  }
  MessageFrame &operator>>(Serial &serial);
  // The 16-bit value types; their display is rebuilt either way.
  MessageFrame &operator>>(AliasOfShort &alias);
  // A text that another argument follows.
  MessageFrame &operator>>(std::string &text);
  // A text that ends the frame: read up to the 0x03. A separator inside it
  // means an argument too many and fails the read. A frame without any
  // argument part (0x02, code, 0x03) holds one empty text: that is how the
  // sender frames it.
  MessageFrame &operator>>(LastText text);

 private:
  // What the stream's sentry did: fails on a failed or exhausted frame and,
  // for formatted reads, skips blanks (failing when nothing follows them).
  bool ready() { return !(_failed || _exhausted) || fail(); }
  bool skipBlanks() {
    // Arguments rarely start with a blank: one test for the usual case.
    if (!_failed && !_exhausted && _at != _end && !isBlank(*_at)) return true;
    return skipBlanksSlowly();
  }
  bool skipBlanksSlowly();
  static bool isDigit(char c) { return c >= '0' && c <= '9'; }
  static bool isBlank(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }
  // Next byte, or -1 at the end (which then fails the next read).
  int peek();
  // A text's bytes, in the frame.
  std::string_view textUntil(char separator);
  std::string_view readText(char separator);

  bool readValue(char &value);
  bool readValue(short &value) { return readInteger(value); }
  bool readValue(unsigned short &value) { return readInteger(value); }
  bool readValue(int &value) { return readInteger(value); }
  bool readValue(unsigned &value) { return readInteger(value); }
  bool readValue(long &value) { return readInteger(value); }
  bool readValue(unsigned long &value) { return readInteger(value); }
  bool readValue(long long &value) { return readInteger(value); }
  bool readValue(unsigned long long &value) { return readInteger(value); }
  bool readValue(float &value);
  bool readValue(double &value);
  template <typename T>
  bool readInteger(T &value);
  template <typename T>
  bool readFloating(T &value);
  template <typename T>
  bool readFloatingSlowly(T &value);
  bool fail() {
    _failed = true;
    return false;
  }

  std::string _copy;  // the frame when it is not read in place
  const char *_begin = nullptr;
  const char *_at = nullptr;
  const char *_end = nullptr;  // just past the 0x03
  int _code = 0;
  char _delimiter = 0;
  int _argumentsRead = 0;
  bool _failed = false;
  // Read to the last byte by a text or a peek: not yet failed, but the next
  // read fails, as a stream at its end did.
  bool _exhausted = false;
  bool _emptyTextAllowed = true;
};

template <typename T>
inline bool MessageFrame::readInteger(T &value) {
  if (!skipBlanks()) return false;
  const char *p = _at;
  bool negative = false;
  if (*p == '+' || *p == '-') {
    negative = *p == '-';
    ++p;
  }
  // from_chars takes neither a '+' nor a second sign; a digit must follow.
  if (p == _end || !isDigit(*p)) return fail();
  T magnitude = 0;
  std::from_chars_result result;
  if constexpr (std::is_signed_v<T>) {
    // Parsed with its sign, so the most negative number fits.
    result = std::from_chars(negative ? p - 1 : p, _end, magnitude);
  } else {
    result = std::from_chars(p, _end, magnitude);
    if (negative) magnitude = static_cast<T>(T(0) - magnitude);  // wraps, as the stream does
  }
  _at = result.ptr;
  if (result.ec != std::errc()) return fail();
  value = magnitude;
  return true;
}
