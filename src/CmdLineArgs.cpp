/*
 * Sorts the program's words into a shared map of keys and values, which getCmdLineArg() looks up
 * without adding absent keys.
 */
#include "CmdLineArgs.h"

std::map<std::string, std::string> cmdLineArgs;

static bool isKeyWord(const char *word) { return word[0] == '-'; }

void parseCmdLineArgs(int argc, const char *const *argv) {
  for (int i = 1; i < argc; ++i) {
    if (!isKeyWord(argv[i])) continue;  // a stray value
    const std::string key = argv[i] + 1;
    std::string value;
    // "-x -5" makes two keys, since a word starting with '-' is not taken as a value.
    if (i + 1 < argc && !isKeyWord(argv[i + 1])) value = argv[++i];
    cmdLineArgs[key] = value;
  }
}

std::string getCmdLineArg(const std::string &key) {
  const auto it = cmdLineArgs.find(key);
  return it == cmdLineArgs.end() ? std::string{} : it->second;
}
