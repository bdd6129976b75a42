// mirvon-standin: a loopback stand-in for the game server, for trying and
// testing the client.
//
//   mirvon-standin [--port N] [--log FILE] [--script FILE] [--after-login FILE]
//                  [--account NAME:PASSWORD]... [--data DIR] [--once] [N]

#include <cstdlib>
#include <fstream>
#include <iostream>
#include <set>
#include <string>
#include <vector>

#include "Script.h"
#include "StandinServer.h"
#include "XmlFiles.h"
#include "XmlReader.h"

namespace {
// Returns 2 so that callers can write `return usage()`. Bad arguments then end the program with a
// different code than the 1 used for files that cannot be read or written and for a port that
// cannot be bound.
int usage() {
  std::cerr << "usage: mirvon-standin [--port N] [--log FILE] [--script FILE] [--after-login FILE]\n"
               "                      [--account NAME:PASSWORD]... [--data DIR] [--once] [N]\n"
               "  --port N                 port on 127.0.0.1 (default 8889; 0 picks a free one)\n"
               "  --log FILE               write the log there instead of to standard output\n"
               "  --script FILE            frames to send to each client as it connects\n"
               "  --after-login FILE       frames to send to a client once its login is accepted\n"
               "  --account NAME:PASSWORD  an account to log in with (more may be made by clients)\n"
               "  --data DIR               the game data: its classes, composite stats, items and object types\n"
               "  --once                   exit after the first client has gone\n";
  return 2;
}

// The script of a file; false (with the reason on standard error) when a line is bad.
bool readScript(const std::string &path, std::vector<ScriptLine> &script) {
  std::ifstream file(path);
  if (!file) {
    std::cerr << "mirvon-standin: cannot read " << path << "\n";
    return false;
  }
  std::string line;
  // Counts blank and comment lines too, so the number in an error is the line's place in the file.
  for (int number = 1; std::getline(file, line); ++number) {
    ScriptLine parsed = parseScriptLine(line);
    if (parsed.kind == ScriptLineKind::BAD) {
      std::cerr << path << ":" << number << ": " << parsed.error << "\n";
      return false;
    }
    if (parsed.kind != ScriptLineKind::SKIP) script.push_back(parsed);
  }
  return true;
}

// The class ids (sorted, as the client lists them) and the number of
// composite stats of a data folder.
void readData(const std::string &folder, std::vector<std::string> &classes, std::size_t &composites) {
  // Sets sort the ids and fold duplicates, so a class or stat that occurs in several files counts
  // once.
  std::set<std::string> classIds, compositeIds;
  for (const std::string &file : findXmlFiles(folder, "")) {
    const XmlReader xml(file);
    for (const TiXmlElement *elem : xml.elements("class")) {
      std::string name;
      if (readAttribute(elem, "name", name)) classIds.insert(name);
    }
    for (const TiXmlElement *elem : xml.elements("compositeStat")) {
      std::string id;
      readAttribute(elem, "id", id);
      compositeIds.insert(id);
    }
  }
  classes.assign(classIds.begin(), classIds.end());
  composites = compositeIds.size();
}

// Writes `port` only on success, so a refused text leaves the earlier value alone. strtol stops at
// the first character that is not part of a number: for "88x" `end` points at the x and the text
// is refused. Empty text needs its own test, because there `end` already points at the terminator.
// A number too big for a long comes back as the largest long and fails the range check.
bool parsePort(const std::string &text, uint16_t &port) {
  char *end = nullptr;
  long value = std::strtol(text.c_str(), &end, 10);
  if (text.empty() || *end != '\0' || value < 0 || value > 65535) return false;
  port = static_cast<uint16_t>(value);
  return true;
}
}  // namespace

int main(int argc, char **argv) {
  uint16_t port = 8889;
  std::string logPath, scriptPath, afterLoginPath, dataPath;
  std::vector<std::string> accounts;
  bool once = false;
  for (int i = 1; i < argc; ++i) {
    std::string arg = argv[i];
    // An option that lacks its value matches none of the branches that need one and ends in the
    // usage text.
    bool hasValue = i + 1 < argc;
    if (arg == "--port" && hasValue) {
      if (!parsePort(argv[++i], port)) return usage();
    } else if (arg == "--log" && hasValue) {
      logPath = argv[++i];
    } else if (arg == "--script" && hasValue) {
      scriptPath = argv[++i];
    } else if (arg == "--after-login" && hasValue) {
      afterLoginPath = argv[++i];
    } else if (arg == "--account" && hasValue) {
      accounts.push_back(argv[++i]);
    } else if (arg == "--data" && hasValue) {
      dataPath = argv[++i];
    } else if (arg == "--once") {
      once = true;
    } else if (arg[0] != '-' && parsePort(arg, port)) {
    } else {
      // A bare port number does not get here: the condition of the empty branch above has already
      // stored it.
      return usage();
    }
  }

  std::vector<ScriptLine> script, afterLogin;
  // Both scripts are read in full before anything listens, so a bad line ends the program before a
  // client can connect.
  if (!scriptPath.empty() && !readScript(scriptPath, script)) return 1;
  if (!afterLoginPath.empty() && !readScript(afterLoginPath, afterLogin)) return 1;
  std::vector<std::string> classes;
  std::size_t composites = 0;
  if (!dataPath.empty()) readData(dataPath, classes, composites);

  // Declared before the server, which keeps a reference to its log stream; locals are destroyed in
  // reverse order, so the stream outlives it.
  std::ofstream logFile;
  if (!logPath.empty()) {
    logFile.open(logPath, std::ios::trunc);
    if (!logFile) {
      std::cerr << "mirvon-standin: cannot write " << logPath << "\n";
      return 1;
    }
  }
  StandinServer server(logPath.empty() ? std::cout : logFile, script);
  // This replaces the whole account store, so it has to come before the seeding below, or the
  // seeded accounts would be lost.
  server.accounts() = Accounts(classes);
  server.compositeStatCount(composites);
  if (!dataPath.empty()) server.items() = ItemModel(readItemData(dataPath));
  server.afterLogin(afterLogin);
  for (const std::string &account : accounts) {
    // Splits at the first colon, so a password may contain more of them: "ann:a:b" gives the name
    // "ann" and the password "a:b".
    const std::size_t colon = account.find(':');
    if (colon == std::string::npos || !server.accounts().seed(account.substr(0, colon), account.substr(colon + 1))) {
      std::cerr << "mirvon-standin: an account is NAME:PASSWORD, the name of 3 to 20 letters\n";
      return usage();
    }
  }
  if (!server.listen(port)) {
    std::cerr << "mirvon-standin: cannot listen on 127.0.0.1:" << port << "\n";
    return 1;
  }
  // Blocks here. Nothing in this function calls stop(), so without --once the server runs until
  // the process is ended.
  server.run(once);
  return 0;
}
