// What end-to-end tests read of a running stand-in: its log, and the port
// it says it listens on.
#pragma once

#include <chrono>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

inline std::string readText(const std::string &path) {
  std::ifstream file(path);
  std::stringstream text;
  text << file.rdbuf();
  return text.str();
}

// The port of the log's "listening on 127.0.0.1:PORT" line once it is
// written, "" when it does not come in time.
inline std::string waitForStandinPort(const std::string &logPath) {
  const std::string listening = "listening on 127.0.0.1:";
  const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(7);
  do {
    const std::string text = readText(logPath);
    const std::size_t at = text.find(listening);
    const std::size_t end = at == std::string::npos ? at : text.find('\n', at);
    if (end != std::string::npos) return text.substr(at + listening.size(), end - at - listening.size());
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  } while (std::chrono::steady_clock::now() < limit);
  return "";
}
