#pragma once

#include <map>
#include <string>

// One typed chat line read as a command: a '/', a word that names a client
// message code, then its arguments. The server judges the arguments; they
// are neither counted nor checked here.
struct ChatCommand {
  enum Outcome { SENT, NOT_A_COMMAND, UNKNOWN_WORD };
  // A command word is cut after this many characters.
  static constexpr std::size_t MAX_WORD_LENGTH = 1023;

  Outcome outcome = NOT_A_COMMAND;
  std::string word;
  int code = 0;
  // The argument text, every typed part cleaned of the framing bytes, the
  // parts joined by 0x1F.
  std::string args;
  // The chat-log line of a said or whispered line; empty for the others.
  std::string echo;

  // `speaker`: the player's name, for the echo of a said line.
  static ChatCommand parse(const std::string &line, const std::map<std::string, int> &codes,
                           const std::string &speaker);
};
