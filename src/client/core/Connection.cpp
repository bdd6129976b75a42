#include "client/core/Connection.h"

#include <SDL.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "CmdLineArgs.h"
#include "HttpGet.h"
#include "Message.h"
#include "MessageCode.h"
#include "Process.h"
#include "client/core/Client.h"
#include "platform/TcpSocket.h"

Connection::Connection(Client &client) : _client(&client) {}

Connection &Connection::operator=(const Connection &other) {
  if (this == &other) return *this;
  // Replacing the object under a running attempt would pull the socket and
  // the thread's own fields from under it.
  waitForAttempt();
  {
    std::scoped_lock lock(_serverIpMutex, other._serverIpMutex);
    _serverIp = other._serverIp;
  }
  _socket = other._socket;
  _state = other._state.load();
  _client = other._client;
  _lastAttempt = other._lastAttempt.load();
  _connecting = other._connecting.load();
  return *this;
}

Connection::~Connection() { abandonAttempt(); }

void Connection::abandonAttempt() {
  _abandoned = true;
  waitForAttempt();
}

bool Connection::addressGiven() { return cmdLineArgs.count("server-ip") != 0; }

void Connection::initServerIp() {
  std::string address;
  const auto given = cmdLineArgs.find("server-ip");
  if (given != cmdLineArgs.end()) {
    address = given->second;
  } else {
    // No host directory, no request: the attempt then fails on the empty
    // address. The body is the address as the host directory publishes it;
    // the socket layer trims it and rejects anything but a dotted IPv4 one.
    const std::string &hostDirectory = _client->_config.hostDirectory;
    if (!hostDirectory.empty()) {
      HttpLimits limits;
      limits.cancel = &_abandoned;
      address = httpGet(hostDirectory, "", limits);
    }
  }
  std::lock_guard<std::mutex> lock(_serverIpMutex);
  _serverIp = address;
}

std::string Connection::serverIp() const {
  std::lock_guard<std::mutex> lock(_serverIpMutex);
  return _serverIp;
}

std::uint16_t Connection::getPort() {
  const auto it = cmdLineArgs.find("server-port");
  if (it == cmdLineArgs.end()) return DEFAULT_PORT;
  const unsigned long port = std::strtoul(it->second.c_str(), nullptr, 10);
  // A number that is no port must not wrap onto some other port: port 0
  // makes every attempt fail with a connection error instead.
  return port > 65535 ? 0 : static_cast<std::uint16_t>(port);
}

void Connection::startConnectThread() {
  waitForAttempt();  // the previous attempt's thread, long finished
  // The look-up belongs to each attempt, so a changed host directory entry
  // is picked up at each reconnection; only a fetch goes to the thread.
  const bool fetch = !addressGiven();
  if (!fetch) initServerIp();
  _connectThread = std::thread([this, fetch] {
    setThreadName("Connecting to server");
    if (fetch) initServerIp();
    connect();
  });
}

void Connection::waitForAttempt() {
  if (_connectThread.joinable() && _connectThread.get_id() != std::this_thread::get_id())
    _connectThread.join();
}

void Connection::connect() {
  Client::ConnectionOutcome outcome;
  outcome.present = true;

  const int error = _socket.connect(serverIp(), getPort());
  if (error != 0) {
    outcome.errorText = "Connection error: " + std::to_string(error);
    if (error == platform::SOCKET_ERROR_ALREADY_CONNECTED) {
      _state = CONNECTED;
      outcome.status = Client::ConnectionOutcome::SUCCEEDED;
    } else {
      _state = CONNECTION_LOST;
      outcome.status = Client::ConnectionOutcome::FAILED;
    }
  } else {
    sendMessage(Message(CL_PING, makeArgs(SDL_GetTicks())), _socket);
    _state = CONNECTED;
    outcome.status = Client::ConnectionOutcome::SUCCEEDED;
  }

  {
    std::lock_guard<std::mutex> lock(_client->_queueMutex);
    _client->_connectionOutcome = outcome;
  }
  _connecting = false;
}

void Connection::receive() {
  // The socket is the attempt's until it ends: a fresh one reports a
  // hang-up at once, and the connect thread changes its blocking mode.
  if (_connecting) return;

  const int ready = _socket.waitReadable(POLL_TIMEOUT_MS);
  if (ready < 0) {
    const std::string text = "Error polling sockets: " + std::to_string(errno);
    std::lock_guard<std::mutex> lock(_client->_queueMutex);
    _client->_errorQueue.push_back(text);
    // The toast of this text comes with the toasts.
    return;
  }
  if (ready == 0) return;

  const long received = _socket.receive(_buffer, MAX_CHUNK);
  if (received > 0) {
    _client->_messages.emplace_back(_buffer, strnlen(_buffer, static_cast<std::size_t>(received)));
    return;
  }
  if (received < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) return;
  // Closed by the server (0 bytes after readiness) or reset: no need to wait
  // for the silence time-out; the next attempt follows the usual interval.
  _state = CONNECTION_LOST;
}
