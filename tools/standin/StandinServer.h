#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "Accounts.h"
#include "CommandAnswers.h"
#include "ItemModel.h"
#include "Script.h"
#include "platform/TcpSocket.h"

// Splits a byte stream into frames the way the client does: bytes before a
// 0x02 are dropped, an incomplete frame waits for more bytes.
class FrameSplitter {
 public:
  // A frame longer than this is dropped instead of kept waiting.
  static constexpr size_t FRAME_LIMIT = 64 * 1024;

  // Appends bytes; complete frames (0x02 .. up to, not including, 0x03) are
  // added to `frames`. Returns the number of bytes dropped.
  size_t feed(const std::string &bytes, std::vector<std::string> &frames);

 private:
  std::string _pending;
};

// A small loopback server for trying the client: it accepts one client after
// another, logs every frame it receives, answers every CL_PING with
// SV_PING_REPLY carrying the same ticks (also during the script's pauses),
// and sends the frames of a script to each client as it connects. Logins and
// new accounts are decided against its accounts; a login is answered with
// the welcome and the player's first data, then the after-login script plays.
class StandinServer {
 public:
  // A script of frames only.
  StandinServer(std::ostream &log, const std::vector<std::string> &scriptBytes);
  // Frames, raw bytes and pauses.
  StandinServer(std::ostream &log, std::vector<ScriptLine> script) : _log(log), _script(std::move(script)) {}
  ~StandinServer();

  // Binds 127.0.0.1:port (0 picks one); false when that fails.
  bool listen(uint16_t port);
  uint16_t port() const;

  // Serves clients until `stop` (or, with `once`, after the first client).
  void run(bool once = false);
  void stop() { _stopping = true; }

  Accounts &accounts() { return _accounts; }
  // The player's items and the objects' containers and wares.
  ItemModel &items() { return _items; }
  // One value per composite stat of the game data goes with the stats.
  void compositeStatCount(std::size_t count) { _compositeStats = count; }
  void afterLogin(std::vector<ScriptLine> script) { _afterLogin = std::move(script); }

  // Where a login puts the player, and at what speed.
  static constexpr double START_X = 960, START_Y = 640;
  static constexpr double START_SPEED = 80;
  static constexpr const char *START_TERRAIN = "land";

 private:
  void serve(platform::SocketHandle client);
  // Reads what the client sent within `waitMs` and answers its keep-alives;
  // false once the client has gone.
  bool answer(platform::SocketHandle client, FrameSplitter &splitter, int waitMs);
  // One line of the script; false once the client has gone.
  bool play(platform::SocketHandle client, FrameSplitter &splitter, const ScriptLine &line,
            bool &inFrame);
  // A whole script, its loop included; false once the client has gone.
  bool playScript(platform::SocketHandle client, FrameSplitter &splitter, const std::vector<ScriptLine> &script,
                  bool &inFrame);
  // Answers a CL_LOGIN or CL_CREATE_ACCOUNT frame; false once the client has gone.
  bool decide(platform::SocketHandle client, int code, const std::vector<std::string> &args);
  bool sendFrame(platform::SocketHandle client, int code, const std::string &args = "");
  // The answers to a logged-in player's request; false once the client has
  // gone.
  bool answerRequest(platform::SocketHandle client, const std::string &frame);
  // Sends the end of the item model's running action once it is due; false
  // once the client has gone.
  bool finishAction(platform::SocketHandle client);
  void logLine(const std::string &line);
  bool sendBytes(platform::SocketHandle client, const std::string &bytes);

  std::ostream &_log;
  std::vector<ScriptLine> _script;
  platform::SocketHandle _listener = platform::INVALID_SOCKET_HANDLE;
  std::atomic<bool> _stopping{false};
  std::string _user;  // the name of the connection's last CL_LOGIN
  Accounts _accounts;
  CommandAnswers _answers;  // to the requests of the logged-in player
  ItemModel _items;         // ... and to its item requests
  std::chrono::steady_clock::time_point _actionEnd;  // of the item model's running action
  std::size_t _compositeStats = 0;
  std::vector<ScriptLine> _afterLogin;
  bool _loggedIn = false;         // this connection's login was accepted
  bool _afterLoginDue = false;    // ... and its after-login script has not started
  bool _inFrame = false;          // the bytes sent so far leave a frame open
};
