// mirvon-standin: a loopback stand-in for the game server, for trying and
// testing the client.
//
//   mirvon-standin [--port N] [--log FILE] [--script FILE] [--once] [N]

#include <cstdlib>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include "Script.h"
#include "StandinServer.h"

namespace {
int usage() {
  std::cerr << "usage: mirvon-standin [--port N] [--log FILE] [--script FILE] [--once] [N]\n"
               "  --port N       port on 127.0.0.1 (default 8889; 0 picks a free one)\n"
               "  --log FILE     write the log there instead of to standard output\n"
               "  --script FILE  frames to send to each client as it connects\n"
               "  --once         exit after the first client has gone\n";
  return 2;
}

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
  std::string logPath, scriptPath;
  bool once = false;
  for (int i = 1; i < argc; ++i) {
    std::string arg = argv[i];
    bool hasValue = i + 1 < argc;
    if (arg == "--port" && hasValue) {
      if (!parsePort(argv[++i], port)) return usage();
    } else if (arg == "--log" && hasValue) {
      logPath = argv[++i];
    } else if (arg == "--script" && hasValue) {
      scriptPath = argv[++i];
    } else if (arg == "--once") {
      once = true;
    } else if (arg[0] != '-' && parsePort(arg, port)) {
    } else {
      return usage();
    }
  }

  std::vector<ScriptLine> script;
  if (!scriptPath.empty()) {
    std::ifstream file(scriptPath);
    if (!file) {
      std::cerr << "mirvon-standin: cannot read " << scriptPath << "\n";
      return 1;
    }
    std::string line;
    for (int number = 1; std::getline(file, line); ++number) {
      ScriptLine parsed = parseScriptLine(line);
      if (parsed.kind == ScriptLineKind::BAD) {
        std::cerr << scriptPath << ":" << number << ": " << parsed.error << "\n";
        return 1;
      }
      if (parsed.kind != ScriptLineKind::SKIP) script.push_back(parsed);
    }
  }

  std::ofstream logFile;
  if (!logPath.empty()) {
    logFile.open(logPath, std::ios::trunc);
    if (!logFile) {
      std::cerr << "mirvon-standin: cannot write " << logPath << "\n";
      return 1;
    }
  }
  StandinServer server(logPath.empty() ? std::cout : logFile, script);
  if (!server.listen(port)) {
    std::cerr << "mirvon-standin: cannot listen on 127.0.0.1:" << port << "\n";
    return 1;
  }
  server.run(once);
  return 0;
}
