#pragma once

#include <mutex>
#include <ostream>
#include <sstream>
#include <string>

class Log;
class Socket;

// One request on the wire: a code and its argument text, whose values are
// already joined by 0x1F (empty when the code takes none).
//
// Frame: 0x02, the code in decimal, then 0x1F and the arguments only when
// there are any, then 0x03. No length, no escaping.
struct Message {
  static constexpr char START = '\x02';
  static constexpr char END = '\x03';
  static constexpr char DELIMITER = '\x1f';

  explicit Message(int code) : code(code) {}
  Message(int code, std::string args) : code(code), args(std::move(args)) {}

  std::string toWire() const;

  int code;
  std::string args;
};

// Log form: code "(" arguments ")", the arguments byte for byte.
std::ostream &operator<<(std::ostream &out, const Message &message);

// One value as argument text, written by a default text stream: integers in
// decimal, doubles in general format with six significant digits (1e+06,
// 0.0001, 1e-05), characters as themselves, `Serial` and `ArmourClass` as
// their numbers.
template <typename T>
std::string toString(const T &value) {
  std::ostringstream text;
  text << value;
  return text.str();
}
// A text loses any 0x02, 0x03 and 0x1F it holds: those bytes would end the
// frame or shift the arguments after it.
std::string toString(const std::string &text);
std::string toString(const char *text);

// The values' texts joined by 0x1F, nothing before the first or after the
// last; an empty value still takes its place.
template <typename T>
std::string makeArgs(const T &value) {
  return toString(value);
}
template <typename T, typename... Rest>
std::string makeArgs(const T &first, const Rest &...rest) {
  return toString(first) + Message::DELIMITER + makeArgs(rest...);
}

// Frames the message and sends all of it on the socket. Nothing is sent while
// the socket library is not started (no `Socket` exists); failures are only
// written to `debugLog`, when one is attached.
void sendMessage(const Message &message, const Socket &socket);

// Serialises every send of the process so frames never interleave.
std::mutex &sendMutex();

// Where send failures are reported; null (nothing reported) by default.
extern Log *debugLog;
