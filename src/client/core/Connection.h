#pragma once

#include <atomic>
#include <cstdint>
#include <string>
#include <thread>

#include "Socket.h"
#include "client/core/ConnectionState.h"

class Client;

// The one link to the game server: a TCP connection to an IPv4 address.
//
// Attempts run on a worker thread so the screen keeps drawing; the object
// keeps that thread and joins it, so no attempt outlives the object it
// writes to. Everything else is main-thread only. The owning Client replaces
// the whole object (socket included) before each attempt.
class Connection {
 public:
  static constexpr std::uint16_t DEFAULT_PORT = 8889;
  // One read of the socket per frame, at most this many bytes.
  static constexpr std::size_t MAX_CHUNK = 1023;
  static constexpr int POLL_TIMEOUT_MS = 10;

  explicit Connection(Client &client);
  // Waits for its own running attempt first; then takes the other's address,
  // socket handle (shared), state, owner, last attempt and connecting flag.
  Connection &operator=(const Connection &other);
  Connection(const Connection &) = delete;
  // Waits until a running attempt has finished, then drops the socket.
  ~Connection();

  // The address from -server-ip, else the body fetched from the host
  // directory of the configuration. Blocking; main thread.
  void initServerIp();
  // -server-port as a decimal number, else DEFAULT_PORT.
  static std::uint16_t getPort();

  // Runs `connect` on the kept worker thread, named "Connecting to server".
  // The caller has set the connecting flag (so a second frame cannot start
  // another attempt meanwhile).
  void startConnectThread();
  // One attempt; runs on the connect thread.
  void connect();
  // Blocks until the worker thread of a running attempt has ended.
  void waitForAttempt();

  // Polls for up to POLL_TIMEOUT_MS and queues what arrives; main thread.
  void receive();

  ConnectionState state() const { return _state; }
  void state(ConnectionState state) { _state = state; }
  std::uint32_t lastAttempt() const { return _lastAttempt; }
  void lastAttempt(std::uint32_t ticks) { _lastAttempt = ticks; }
  bool connecting() const { return _connecting; }
  void connecting(bool connecting) { _connecting = connecting; }
  const std::string &serverIp() const { return _serverIp; }
  const Socket &socket() const { return _socket; }

 private:
  std::string _serverIp;
  Socket _socket;
  std::atomic<ConnectionState> _state{CONNECTION_INITIAL};
  Client *_client;
  std::atomic<std::uint32_t> _lastAttempt{0};
  std::atomic<bool> _connecting{false};

  std::thread _connectThread;
  char _buffer[MAX_CHUNK + 1] = {};
};
