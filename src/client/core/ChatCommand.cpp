/*
 * Splits a typed line into a command word and its arguments, moving one index from left to right
 * through the helpers. The word is looked up in the caller's table, and the code found there picks
 * how the rest is read: as one text, as a target and a text, or as separate words.
 */
#include "client/core/ChatCommand.h"

#include <algorithm>

#include "Message.h"
#include "MessageCode.h"

namespace {
bool isWhiteSpace(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

// The characters from `at` up to the next space (or the end); `at` moves
// past them.
std::string nextWord(const std::string &line, std::size_t &at) {
  // Without a further space find gives npos, which min turns into the line's end.
  const std::size_t end = std::min(line.find(' ', at), line.size());
  std::string word = line.substr(at, end - at);
  at = end;
  return word;
}

void skipSpaces(const std::string &line, std::size_t &at) {
  while (at < line.size() && line[at] == ' ') ++at;
}
}  // namespace

ChatCommand ChatCommand::parse(const std::string &line, const std::map<std::string, int> &codes,
                               const std::string &speaker) {
  ChatCommand command;
  std::size_t at = 0;
  while (at < line.size() && isWhiteSpace(line[at])) ++at;
  if (at == line.size() || line[at] != '/') return command;
  ++at;

  command.word = nextWord(line, at);
  // The index is already past the whole word, so the cut characters do not become arguments.
  if (command.word.size() > MAX_WORD_LENGTH) command.word.resize(MAX_WORD_LENGTH);
  const auto known = codes.find(command.word);
  if (known == codes.end()) {
    command.outcome = UNKNOWN_WORD;
    return command;
  }
  command.outcome = SENT;
  command.code = known->second;

  if (command.code == CL_SAY) {
    // Everything after the word, the space after it included.
    const std::string said = line.substr(at, line.find('\n', at) - at);
    command.args = toString(said);
    command.echo = "[" + speaker + "] " + command.args;
  } else if (command.code == CL_WHISPER) {
    skipSpaces(line, at);
    // With no target the outcome stays SENT, with args and echo empty.
    if (at == line.size()) return command;
    const std::string target = toString(nextWord(line, at));
    // Keeps the space after the target: "Bob hi" gives "Bob" and " hi".
    const std::string message = toString(line.substr(at));
    command.args = target + Message::DELIMITER + message;
    command.echo = "[To " + target + "] " + message;
  } else {
    // A flag, since args may still be empty after a first word that cleaning emptied.
    bool first = true;
    for (;;) {
      skipSpaces(line, at);
      if (at == line.size()) break;
      if (!first) command.args += Message::DELIMITER;
      command.args += toString(nextWord(line, at));
      first = false;
    }
  }
  return command;
}
