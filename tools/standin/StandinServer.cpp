/*
 * Plays a script to one loopback client at a time and answers what that client sends, logging the
 * traffic in both directions. After a successful listen, run accepts a client and serve plays the
 * script, then polls for input until the client leaves or a stop is asked for. Received bytes pass
 * through the splitter, and each frame goes to the login decision, the keep-alive echo or the
 * request models. The login state, the user name and the open-frame flag are shared by these steps
 * and reset for each connection. A false result means the connection is finished, while a refused
 * request still returns true.
 */
#include "StandinServer.h"

#include <algorithm>
#include <chrono>
#include <thread>

#include "Message.h"
#include "MessageCode.h"
#include "Script.h"
#include "platform/Random.h"

namespace {
constexpr int POLL_MS = 100;  // how soon a stop is noticed
}

// Collects received bytes and cuts out complete frames, start byte included and end byte left off.
// The result counts bytes that belong to no frame: for ab, a frame and then c, it is 3. A second
// start byte inside a frame does not begin a new one.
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
      // An unfinished frame waits in _pending for the next call, but once it exceeds the limit it
      // is discarded whole, so the buffer cannot grow without end.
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

// Each string becomes a RAW line, so it goes through play like a parsed one, with "$user" replaced
// as well.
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
  // Asks the socket for its port instead of repeating the argument, so the log shows the one
  // actually bound.
  logLine("listening on 127.0.0.1:" + std::to_string(this->port()));
  return true;
}

uint16_t StandinServer::port() const { return platform::localPort(_listener); }

// std::endl flushes, so someone following the log sees each line at once.
void StandinServer::logLine(const std::string &line) { _log << line << std::endl; }

bool StandinServer::sendBytes(platform::SocketHandle client, const std::string &bytes) {
  return platform::sendAll(client, bytes.data(), bytes.size()) >= 0;
}

void StandinServer::run(bool once) {
  while (!_stopping) {
    platform::SocketHandle client = platform::acceptClient(_listener, POLL_MS);
    // Also reached when nobody connected within the poll time; looping back is what lets a stop be
    // noticed.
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
  // Login state belongs to one connection, so a client that reconnects has to log in again. The
  // splitter is local for the same reason: half a frame from the last client must not join the
  // next one's bytes.
  _user.clear();
  _loggedIn = _afterLoginDue = false;
  // Keep-alives are answered during the script's pauses, unless its bytes so
  // far leave a frame open: no reply may go into the middle of it.
  _inFrame = false;
  if (!playScript(client, splitter, _script, _inFrame)) return;
  while (!_stopping) {
    // decide only sets this flag, and the script is played from here, not from inside a wait.
    // After a login during a pause of the main script, it therefore starts once that script has
    // ended. Clearing the flag first makes it play once per login.
    if (_afterLoginDue) {
      _afterLoginDue = false;
      if (!playScript(client, splitter, _afterLogin, _inFrame)) return;
      continue;
    }
    if (!answer(client, splitter, POLL_MS)) return;
  }
}

bool StandinServer::playScript(platform::SocketHandle client, FrameSplitter &splitter,
                               const std::vector<ScriptLine> &script, bool &inFrame) {
  // The script's size stands for "no loop". The first REPEAT sets the start and only pauses behind
  // it count. For A, repeat, B, wait the start is 2: all four lines play once, then B and wait go
  // round.
  size_t loopStart = script.size();
  bool loopPauses = false;
  for (size_t i = 0; i < script.size(); ++i) {
    if (script[i].kind == ScriptLineKind::REPEAT && loopStart == script.size()) loopStart = i + 1;
    else if (script[i].kind == ScriptLineKind::WAIT && loopStart < script.size()) loopPauses = true;
  }
  for (size_t i = 0; i < script.size() && !_stopping; ++i)
    if (!play(client, splitter, script[i], inFrame)) return false;
  // A loop without a pause would flood the client.
  while (loopPauses && !_stopping)
    for (size_t i = loopStart; i < script.size() && !_stopping; ++i)
      if (!play(client, splitter, script[i], inFrame)) return false;
  return true;
}

bool StandinServer::sendFrame(platform::SocketHandle client, int code, const std::string &args) {
  const std::string wire = Message(code, args).toWire();
  // The wire form ends with the end byte, which describeFrame expects to be cut off. Unlike the
  // script's frames, these are not shown to _answers or _items.
  logLine("-> " + describeFrame(wire.substr(0, wire.size() - 1)));
  return sendBytes(client, wire);
}

bool StandinServer::decide(platform::SocketHandle client, int code, const std::vector<std::string> &args) {
  // Nothing may go into the middle of a frame the script left open.
  if (_inFrame) return true;
  // A second login or account request is refused, but the connection and the current player stay
  // as they are.
  if (_loggedIn) return sendFrame(client, SV_USER_ALREADY_CONNECTED);
  const std::string name = args.empty() ? std::string() : args[0];
  const std::string hash = args.size() > 1 ? args[1] : std::string();
  const Accounts::Decision decision = code == CL_LOGIN
                                          ? _accounts.login(name, hash)
                                          : _accounts.create(name, hash, args.size() > 2 ? args[2] : "");
  if (!decision.accepted()) return sendFrame(client, decision.refusal);

  _loggedIn = true;
  _user = name;
  // Both models are told of the login before the first welcome frame goes out, so they are ready
  // for the player's next request.
  _answers.loggedIn(name, CommandAnswers::Clock::now());
  _items.loggedIn(name, START_X, START_Y);
  const Accounts::Account *account = _accounts.find(name);
  // Armour, health, energy, the regenerations, the percentages, the
  // resistances, the nineteenth value, the follower limit and the speed.
  std::string stats = makeArgs(0, 100, 100, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, START_SPEED);
  // Adds one zero per composite stat, each with its own delimiter in front; a count of 2 lengthens
  // the list by two values.
  for (std::size_t i = 0; i < _compositeStats; ++i) stats += Message::DELIMITER + std::string("0");
  // The chain stops at the first failed send. The assignment at its end runs only when all frames
  // went out, and its value, true, becomes the result.
  return sendFrame(client, SV_WELCOME) && sendFrame(client, SV_YOUR_TERRAIN_LIST, START_TERRAIN) &&
         sendFrame(client, SV_YOUR_STATS, stats) &&
         sendFrame(client, SV_USER_CLASS, makeArgs(name, account ? account->classId : "", 1)) &&
         sendFrame(client, SV_USER_LOCATION_INSTANT, makeArgs(name, START_X, START_Y)) &&
         sendFrame(client, SV_ONLINE_USERS, makeArgs(1, name)) && sendFrame(client, SV_INITIAL_DATA_SENT) &&
         (_afterLoginDue = true);
}

bool StandinServer::play(platform::SocketHandle client, FrameSplitter &splitter,
                         const ScriptLine &line, bool &inFrame) {
  if (line.kind == ScriptLineKind::REPEAT) {
    logLine("repeat");
    return true;
  }
  if (line.kind == ScriptLineKind::WAIT) {
    logLine("wait " + std::to_string(line.waitMs));
    // A fixed end on the steady clock: time spent answering counts towards the pause, and changes
    // of the system time do not affect it.
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(line.waitMs);
    while (!_stopping) {
      const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                            end - std::chrono::steady_clock::now()).count();
      if (left <= 0) break;
      // With a frame open the client is not read at all, since an answer would land inside that
      // frame; its bytes wait in the socket. Either way the slices are at most POLL_MS, so a pause
      // of 250 takes at least three.
      if (inFrame)
        std::this_thread::sleep_for(std::chrono::milliseconds(std::min<long long>(left, POLL_MS)));
      else if (!answer(client, splitter, static_cast<int>(std::min<long long>(left, POLL_MS))))
        return false;
    }
    return true;
  }
  const std::string bytes = withUser(line.bytes, _user);
  // True only when the sole end byte is the last byte. Several frames in one line, or a part of
  // one, are logged as raw and do not reach the models.
  bool oneFrame = bytes.size() >= 2 && bytes.front() == Message::START &&
                  bytes.find(Message::END) == bytes.size() - 1;
  logLine("-> " + (oneFrame ? describeFrame(bytes.substr(0, bytes.size() - 1)) : "raw " + scriptToken(bytes)));
  if (oneFrame) {
    _answers.sent(bytes.substr(0, bytes.size() - 1));
    _items.sent(bytes.substr(0, bytes.size() - 1));
  }
  if (!sendBytes(client, bytes)) return false;
  // The last framing byte decides: a start byte leaves a frame open, an end byte closes it, and
  // bytes with neither keep the earlier state. Both calls in serve pass _inFrame itself, so decide
  // and answerRequest see the change.
  const size_t mark = bytes.find_last_of(std::string{Message::START, Message::END});
  if (mark != std::string::npos) inFrame = bytes[mark] == Message::START;
  return true;
}

// Sends the end of a running action once its time has come. True also means that nothing was due;
// an open frame puts the end off to a later call.
bool StandinServer::finishAction(platform::SocketHandle client) {
  if (!_items.actionPending() || _inFrame || std::chrono::steady_clock::now() < _actionEnd) return true;
  for (const ItemModel::Reply &reply : _items.finishAction())
    if (!sendFrame(client, reply.code, reply.args)) return false;
  return true;
}

// One round of input: finishes a due action, waits at most waitMs, then handles whatever a single
// read brings. A wait that runs out is no failure and returns true.
bool StandinServer::answer(platform::SocketHandle client, FrameSplitter &splitter, int waitMs) {
  if (!finishAction(client)) return false;
  if (_items.actionPending())
    waitMs = static_cast<int>(std::max<long long>(
        0, std::min<long long>(waitMs, std::chrono::duration_cast<std::chrono::milliseconds>(
                                           _actionEnd - std::chrono::steady_clock::now()).count())));
  int ready = platform::waitReadable(client, waitMs);
  if (ready < 0) return false;
  if (ready == 0) return true;
  char buffer[4096];
  long count = platform::receiveSome(client, buffer, sizeof buffer);
  // Zero means that the client closed the connection, a negative count that reading failed.
  if (count <= 0) return false;
  std::vector<std::string> frames;
  size_t dropped = splitter.feed(std::string(buffer, static_cast<size_t>(count)), frames);
  if (dropped > 0) logLine("dropped " + std::to_string(dropped) + " bytes outside frames");
  for (const std::string &frame : frames) {
    logLine("<- " + describeFrame(frame));
    const size_t codeEnd = frame.find(Message::DELIMITER);
    const std::string codeText = frame.substr(1, codeEnd == std::string::npos ? std::string::npos : codeEnd - 1);
    const std::string args = codeEnd == std::string::npos ? std::string() : frame.substr(codeEnd + 1);
    if (codeText == std::to_string(CL_LOGIN) || codeText == std::to_string(CL_CREATE_ACCOUNT)) {
      const int code = codeText == std::to_string(CL_LOGIN) ? CL_LOGIN : CL_CREATE_ACCOUNT;
      // Only a frame of the request's form is one.
      if (!frameArgumentsMatch(code, args)) continue;
      // The name is taken before the decision, so "$user" also stands for a login that is then
      // refused. Once logged in, the player's name is left alone.
      if (code == CL_LOGIN && !_loggedIn) {
        const size_t nameEnd = args.find(Message::DELIMITER);
        _user = args.substr(0, nameEnd);
      }
      if (!decide(client, code, splitArguments(args))) return false;
      continue;
    }
    // The keep-alive: echo the client's ticks text as it came.
    const std::string ping = std::string(1, Message::START) + std::to_string(CL_PING);
    // Comparing with the delimiter included keeps out longer codes that merely begin with the same
    // digits. The echo needs no login.
    if (frame == ping || frame.compare(0, ping.size() + 1, ping + Message::DELIMITER) == 0) {
      Message reply(SV_PING_REPLY, frame.size() > ping.size() ? frame.substr(ping.size() + 1) : "");
      logLine("-> " + describeFrame(reply.toWire().substr(0, reply.toWire().size() - 1)));
      if (!sendBytes(client, reply.toWire())) return false;
      continue;
    }
    if (!answerRequest(client, frame)) return false;
  }
  return true;
}

bool StandinServer::answerRequest(platform::SocketHandle client, const std::string &frame) {
  // Nothing may go into the middle of a frame the script left open.
  if (!_loggedIn || _inFrame) return true;
  const size_t codeEnd = frame.find(Message::DELIMITER);
  const std::string codeText = frame.substr(1, codeEnd == std::string::npos ? std::string::npos : codeEnd - 1);
  // Three digits at most keep the number within 999, so stoi cannot throw. Other codes are ignored
  // and the connection goes on.
  if (codeText.empty() || codeText.size() > 3 || codeText.find_first_not_of("0123456789") != std::string::npos)
    return true;
  const std::string args = codeEnd == std::string::npos ? std::string() : frame.substr(codeEnd + 1);
  const int code = std::stoi(codeText);
  // The item model is asked first; _answers gets only the requests it does not handle.
  const ItemModel::Answer items = _items.answer(code, args);
  if (items.handled) {
    // The model keeps no clock, so the end time is noted here, and finishAction and the wait in
    // answer go by it.
    if (code == CL_DECONSTRUCT && _items.actionPending())
      _actionEnd = std::chrono::steady_clock::now() + std::chrono::milliseconds(ItemModel::DECONSTRUCT_MS);
    for (const ItemModel::Reply &reply : items.replies)
      if (!sendFrame(client, reply.code, reply.args)) return false;
    return true;
  }
  // Shifts the remainder from 0..99 to 1..100: a random 250 gives 51, and 99 gives 100.
  const int roll = platform::runtimeRand() % 100 + 1;
  for (const CommandAnswers::Reply &reply :
       _answers.answer(code, args, CommandAnswers::Clock::now(), roll))
    if (!sendFrame(client, reply.code, reply.args)) return false;
  return true;
}
