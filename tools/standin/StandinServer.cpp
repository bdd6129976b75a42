#include "StandinServer.h"

#include <algorithm>
#include <chrono>
#include <thread>

#include "Message.h"
#include "MessageCode.h"
#include "Script.h"

namespace {
constexpr int POLL_MS = 100;  // how soon a stop is noticed
}

size_t FrameSplitter::feed(const std::string &bytes, std::vector<std::string> &frames) {
  _pending += bytes;
  size_t dropped = 0;
  size_t at = 0;
  while (at < _pending.size()) {
    size_t start = _pending.find(Message::START, at);
    if (start == std::string::npos) {
      dropped += _pending.size() - at;
      at = _pending.size();
      break;
    }
    dropped += start - at;
    size_t end = _pending.find(Message::END, start);
    if (end == std::string::npos) {
      if (_pending.size() - start > FRAME_LIMIT) {
        dropped += _pending.size() - start;
        at = _pending.size();
      } else {
        at = start;
      }
      break;
    }
    frames.push_back(_pending.substr(start, end - start));
    at = end + 1;
  }
  _pending.erase(0, at);
  return dropped;
}

StandinServer::StandinServer(std::ostream &log, const std::vector<std::string> &scriptBytes) : _log(log) {
  for (const std::string &bytes : scriptBytes) {
    ScriptLine line;
    line.kind = ScriptLineKind::RAW;
    line.bytes = bytes;
    _script.push_back(line);
  }
}

StandinServer::~StandinServer() { platform::closeTcpSocket(_listener); }

bool StandinServer::listen(uint16_t port) {
  _listener = platform::listenLoopback(port);
  if (_listener == platform::INVALID_SOCKET_HANDLE) return false;
  logLine("listening on 127.0.0.1:" + std::to_string(this->port()));
  return true;
}

uint16_t StandinServer::port() const { return platform::localPort(_listener); }

void StandinServer::logLine(const std::string &line) { _log << line << std::endl; }

bool StandinServer::sendBytes(platform::SocketHandle client, const std::string &bytes) {
  return platform::sendAll(client, bytes.data(), bytes.size()) >= 0;
}

void StandinServer::run(bool once) {
  while (!_stopping) {
    platform::SocketHandle client = platform::acceptClient(_listener, POLL_MS);
    if (client == platform::INVALID_SOCKET_HANDLE) continue;
    logLine("client connected");
    serve(client);
    platform::closeTcpSocket(client);
    logLine("client disconnected");
    if (once) return;
  }
}

void StandinServer::serve(platform::SocketHandle client) {
  FrameSplitter splitter;
  _user.clear();
  // Keep-alives are answered during the script's pauses, unless its bytes so
  // far leave a frame open: no reply may go into the middle of it.
  bool inFrame = false;
  size_t loopStart = _script.size();
  bool loopPauses = false;
  for (size_t i = 0; i < _script.size(); ++i) {
    if (_script[i].kind == ScriptLineKind::REPEAT && loopStart == _script.size()) loopStart = i + 1;
    else if (_script[i].kind == ScriptLineKind::WAIT && loopStart < _script.size()) loopPauses = true;
  }

  for (size_t i = 0; i < _script.size() && !_stopping; ++i)
    if (!play(client, splitter, _script[i], inFrame)) return;
  // A loop without a pause would flood the client.
  while (loopPauses && !_stopping)
    for (size_t i = loopStart; i < _script.size() && !_stopping; ++i)
      if (!play(client, splitter, _script[i], inFrame)) return;

  while (!_stopping)
    if (!answer(client, splitter, POLL_MS)) return;
}

bool StandinServer::play(platform::SocketHandle client, FrameSplitter &splitter,
                         const ScriptLine &line, bool &inFrame) {
  if (line.kind == ScriptLineKind::REPEAT) {
    logLine("repeat");
    return true;
  }
  if (line.kind == ScriptLineKind::WAIT) {
    logLine("wait " + std::to_string(line.waitMs));
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(line.waitMs);
    while (!_stopping) {
      const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                            end - std::chrono::steady_clock::now()).count();
      if (left <= 0) break;
      if (inFrame)
        std::this_thread::sleep_for(std::chrono::milliseconds(std::min<long long>(left, POLL_MS)));
      else if (!answer(client, splitter, static_cast<int>(std::min<long long>(left, POLL_MS))))
        return false;
    }
    return true;
  }
  const std::string bytes = withUser(line.bytes, _user);
  bool oneFrame = bytes.size() >= 2 && bytes.front() == Message::START &&
                  bytes.find(Message::END) == bytes.size() - 1;
  logLine("-> " + (oneFrame ? describeFrame(bytes.substr(0, bytes.size() - 1)) : "raw " + scriptToken(bytes)));
  if (!sendBytes(client, bytes)) return false;
  const size_t mark = bytes.find_last_of(std::string{Message::START, Message::END});
  if (mark != std::string::npos) inFrame = bytes[mark] == Message::START;
  return true;
}

bool StandinServer::answer(platform::SocketHandle client, FrameSplitter &splitter, int waitMs) {
  int ready = platform::waitReadable(client, waitMs);
  if (ready < 0) return false;
  if (ready == 0) return true;
  char buffer[4096];
  long count = platform::receiveSome(client, buffer, sizeof buffer);
  if (count <= 0) return false;
  std::vector<std::string> frames;
  size_t dropped = splitter.feed(std::string(buffer, static_cast<size_t>(count)), frames);
  if (dropped > 0) logLine("dropped " + std::to_string(dropped) + " bytes outside frames");
  for (const std::string &frame : frames) {
    logLine("<- " + describeFrame(frame));
    const std::string login = std::string(1, Message::START) + std::to_string(CL_LOGIN) + Message::DELIMITER;
    if (frame.compare(0, login.size(), login) == 0) {
      const size_t nameEnd = frame.find(Message::DELIMITER, login.size());
      _user = frame.substr(login.size(), nameEnd == std::string::npos ? std::string::npos : nameEnd - login.size());
    }
    // The keep-alive: echo the client's ticks text as it came.
    const std::string ping = std::string(1, Message::START) + std::to_string(CL_PING);
    if (frame == ping || frame.compare(0, ping.size() + 1, ping + Message::DELIMITER) == 0) {
      Message reply(SV_PING_REPLY, frame.size() > ping.size() ? frame.substr(ping.size() + 1) : "");
      logLine("-> " + describeFrame(reply.toWire().substr(0, reply.toWire().size() - 1)));
      if (!sendBytes(client, reply.toWire())) return false;
    }
  }
  return true;
}
