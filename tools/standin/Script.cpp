/*
 * Turns the one-line text form of a frame into wire bytes and a received frame back into such a
 * line for the log. A script line is first checked for the raw, repeat and wait forms; anything
 * else is split into tokens, the first becoming the code and the rest the argument text. Going the
 * other way, values are written with the few escapes that the reading side understands. Nothing is
 * kept between calls, and bad input is reported through the returned result.
 */
#include "Script.h"

#include <cctype>
#include <cstdlib>
#include <vector>

#include "Message.h"
#include "MessageCode.h"

namespace {

int hexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Reads one escape after a backslash at `i`; false on a bad one.
bool readEscape(const std::string &line, size_t &i, std::string &out) {
  // On entry `i` is on the backslash; on success it is left just past the whole escape, so callers
  // must not advance it again.
  if (++i >= line.size()) return false;
  switch (line[i]) {
    case '\\': out += '\\'; break;
    case '"': out += '"'; break;
    case 'n': out += '\n'; break;
    case 'r': out += '\r'; break;
    case 't': out += '\t'; break;
    case 'x': {
      // Both digits must exist: in \x41 at the end of a line, `i` is on the x and i + 2 is the
      // last index. The digits 4 and 1 then give 65, the letter A.
      if (i + 2 >= line.size()) return false;
      int high = hexDigit(line[i + 1]), low = hexDigit(line[i + 2]);
      if (high < 0 || low < 0) return false;
      out += static_cast<char>(high * 16 + low);
      i += 2;
      break;
    }
    default: return false;
  }
  ++i;
  return true;
}

// A quote only switches the mode and does not end a token, so a"b c"d is the single token ab cd,
// and "" still pushes an empty one.
bool tokenize(const std::string &line, std::vector<std::string> &tokens, std::string &error) {
  size_t i = 0;
  while (true) {
    while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
    if (i == line.size()) return true;
    std::string token;
    bool quoted = false;
    while (i < line.size() && (quoted || (line[i] != ' ' && line[i] != '\t'))) {
      if (line[i] == '"') {
        quoted = !quoted;
        ++i;
      } else if (line[i] == '\\') {
        if (!readEscape(line, i, token)) {
          error = "bad escape at column " + std::to_string(i + 1);
          return false;
        }
      } else {
        token += line[i++];
      }
    }
    if (quoted) {
      error = "unclosed quote";
      return false;
    }
    tokens.push_back(token);
  }
}

// Names are tried first, then a decimal number that must use up the whole text.
bool parseCode(const std::string &text, int &code) {
  if (auto named = messageCodeFromName(text)) {
    code = *named;
    return true;
  }
  if (text.empty()) return false;
  char *end = nullptr;
  long value = std::strtol(text.c_str(), &end, 10);
  // The lower bound is a subtraction because 2147483648 would not fit a 32-bit long.
  if (*end != '\0' || value < -2147483647L - 1 || value > 2147483647L) return false;
  code = static_cast<int>(value);
  return true;
}

// Bytes from 0x80 up pass unchanged; the unsigned loop variable keeps them from counting as
// control characters. Byte 0x1f becomes \x1f from its two halves, 1 and 15.
std::string escaped(const std::string &value) {
  static const char *hex = "0123456789abcdef";
  std::string out;
  for (unsigned char c : value) {
    if (c == '\\' || c == '"') {
      out += '\\';
      out += static_cast<char>(c);
    } else if (c < 0x20 || c == 0x7f) {
      out += "\\x";
      out += hex[c >> 4];
      out += hex[c & 15];
    } else {
      out += static_cast<char>(c);
    }
  }
  return out;
}

}  // namespace

std::string scriptToken(const std::string &value) {
  // An empty value has to be quoted, or it would vanish between the separators when read back.
  bool bare = !value.empty();
  for (unsigned char c : value)
    if (c <= 0x20 || c == 0x7f || c == '"' || c == '\\') bare = false;
  return bare ? value : '"' + escaped(value) + '"';
}

ScriptLine parseScriptLine(const std::string &line) {
  ScriptLine result;
  size_t first = line.find_first_not_of(" \t\r");
  if (first == std::string::npos || line[first] == '#') return result;
  std::string body = line.substr(first);
  // Drops the carriage return of a CRLF file, which a raw line would otherwise send.
  if (!body.empty() && body.back() == '\r') body.pop_back();

  if (body.compare(0, 4, "raw ") == 0 || body == "raw") {
    result.kind = ScriptLineKind::RAW;
    // Apart from escapes, the text is copied as it stands, spaces and quotes included. A lone
    // "raw" is shorter than the start index and gives no bytes.
    for (size_t i = 4; i < body.size();) {
      if (body[i] == '\\') {
        if (!readEscape(body, i, result.bytes)) {
          result.kind = ScriptLineKind::BAD;
          result.error = "bad escape";
          return result;
        }
      } else {
        result.bytes += body[i++];
      }
    }
    return result;
  }

  if (body == "repeat") {
    result.kind = ScriptLineKind::REPEAT;
    return result;
  }

  if (body.compare(0, 5, "wait ") == 0) {
    const std::string number = body.substr(5);
    char *end = nullptr;
    const long ms = std::strtol(number.c_str(), &end, 10);
    // Accepts 0 up to ten minutes with nothing after the number, which also keeps the cast to int
    // in range.
    if (number.empty() || *end != '\0' || ms < 0 || ms > 600000) {
      result.kind = ScriptLineKind::BAD;
      result.error = "bad wait: " + number;
      return result;
    }
    result.kind = ScriptLineKind::WAIT;
    result.waitMs = static_cast<int>(ms);
    return result;
  }

  std::vector<std::string> tokens;
  int code = 0;
  if (!tokenize(body, tokens, result.error)) {
    result.kind = ScriptLineKind::BAD;
    return result;
  }
  // tokens[0] exists here: the body starts with a non-blank character, so a successful split gives
  // at least one token.
  if (!parseCode(tokens[0], code)) {
    result.kind = ScriptLineKind::BAD;
    result.error = "unknown code " + tokens[0];
    return result;
  }
  // Joined as they stand: a script may put framing bytes inside an argument.
  std::string args;
  for (size_t i = 1; i < tokens.size(); ++i) {
    if (i > 1) args += Message::DELIMITER;
    args += tokens[i];
  }
  result.kind = ScriptLineKind::FRAME;
  result.bytes = Message(code, args).toWire();
  return result;
}

std::string describeFrame(const std::string &frame) {
  size_t codeEnd = frame.find(Message::DELIMITER);
  std::string codeText = frame.substr(1, codeEnd == std::string::npos ? std::string::npos : codeEnd - 1);
  std::string args = codeEnd == std::string::npos ? std::string() : frame.substr(codeEnd + 1);
  int code = 0;
  // Checked apart from parseCode, which would also take a code's name; on the wire only a number
  // counts.
  bool numeric = !codeText.empty() && codeText.find_first_not_of("-0123456789") == std::string::npos;
  if (frame.empty() || frame[0] != Message::START || !numeric || !parseCode(codeText, code))
    return "raw " + escaped(frame) + "  # not a frame";

  const char *name = messageCodeName(code);
  std::string line = name ? name : std::to_string(code);
  for (const std::string &value : splitArguments(args)) line += ' ' + scriptToken(value);
  // Lets the log tell a frame with a separator and nothing behind it from one with no separator.
  if (codeEnd != std::string::npos && args.empty()) line += " \"\"";
  // The argument text is empty in both of those cases, so the separator case is judged again
  // below, where one fitting form is enough.
  bool fits = frameArgumentsMatch(code, args);
  if (codeEnd != std::string::npos && args.empty()) {  // a separator, then one empty value
    fits = false;
    for (const ArgSignature &form : messageSignatures(code)) fits = fits || argumentsMatch(form, {""});
  }
  if (!fits) {
    const MessageCodeInfo *info = messageCodeInfo(code);
    line += "  # does not fit: ";
    line += info ? (*info->signature ? info->signature : "none") : "unknown code";
  }
  return line;
}

std::string withUser(const std::string &bytes, const std::string &user) {
  static const std::string MARK = "$user";
  std::string out;
  std::size_t from = 0;
  // The search goes on behind the mark in the source, so an inserted name is not searched itself.
  // With bob, a$userb becomes abobb.
  for (std::size_t at; (at = bytes.find(MARK, from)) != std::string::npos; from = at + MARK.size())
    out += bytes.substr(from, at - from) + user;
  return out + bytes.substr(from);
}
