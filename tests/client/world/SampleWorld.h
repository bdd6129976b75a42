#pragma once

#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "Script.h"

// The stand-in's sample-world script (tools/standin/sample-world.txt): its
// lines up to "repeat", the world as it first stands.
inline std::vector<std::string> sampleWorldOpening() {
  const char *source = std::getenv("MIRVON_SOURCE_DIR");
  std::ifstream file(std::string(source ? source : ".") + "/tools/standin/sample-world.txt");
  std::vector<std::string> lines;
  for (std::string line; std::getline(file, line);) {
    if (line == "repeat") break;
    lines.push_back(line);
  }
  return lines;
}

// The opening's frames as the stand-in sends them to a client logged in as
// `user`, pauses left out, after the place and terrain of its login reply.
inline std::string sampleWorldBytes(const std::string &user) {
  std::string bytes = parseScriptLine("SV_YOUR_TERRAIN_LIST land").bytes +
                      parseScriptLine("SV_USER_LOCATION_INSTANT " + user + " 960 640").bytes;
  for (const std::string &line : sampleWorldOpening()) {
    const ScriptLine parsed = parseScriptLine(line);
    if (parsed.kind == ScriptLineKind::FRAME || parsed.kind == ScriptLineKind::RAW)
      bytes += withUser(parsed.bytes, user);
  }
  return bytes;
}
