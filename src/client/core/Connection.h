#pragma once

#include <atomic>
#include <cstdint>
#include <mutex>
#include <string>
#include <thread>

#include "Socket.h"
#include "client/core/ConnectionState.h"

class Client;

// The one link to the game server: a TCP connection to an IPv4 address.
//
// Attempts run on a worker thread so the screen keeps drawing; the object
// keeps that thread and joins it, so no attempt outlives the object it
// writes to. The attempt also looks the address up (an HTTP fetch without
// -server-ip), so the main thread never waits on the network. Everything
// else is main-thread only. The owning Client replaces the whole object
// (socket included) before each attempt.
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
  // directory of the configuration. Blocking: the connect thread fetches.
  void initServerIp();
  // Whether -server-ip gives the address, so no fetch is needed.
  static bool addressGiven();
  // -server-port as a decimal number, else DEFAULT_PORT.
  static std::uint16_t getPort();

  // Runs `connect` on the kept worker thread, named "Connecting to server",
  // after the address look-up (`initServerIp`).
  // The caller has set the connecting flag (so a second frame cannot start
  // another attempt meanwhile).
  void startConnectThread();
  // One attempt; runs on the connect thread.
  void connect();
  // Blocks until the worker thread of a running attempt has ended.
  void waitForAttempt();
  // The same at shut-down: an address fetch under way gives up at once
  // rather than hold the exit for its whole time-out.
  void abandonAttempt();

  // Polls for up to POLL_TIMEOUT_MS and queues what arrives; main thread.
  // Never blocks and reads nothing while an attempt runs. A link that the
  // server closed or reset is marked lost at once.
  void receive();

  ConnectionState state() const { return _state; }
  void state(ConnectionState state) { _state = state; }
  std::uint32_t lastAttempt() const { return _lastAttempt; }
  void lastAttempt(std::uint32_t ticks) { _lastAttempt = ticks; }
  bool connecting() const { return _connecting; }
  void connecting(bool connecting) { _connecting = connecting; }
  std::string serverIp() const;
  const Socket &socket() const { return _socket; }

 private:
  // Written by the connect thread when it fetches the address.
  mutable std::mutex _serverIpMutex;
  std::string _serverIp;
  Socket _socket;
  std::atomic<ConnectionState> _state{CONNECTION_INITIAL};
  Client *_client;
  std::atomic<std::uint32_t> _lastAttempt{0};
  std::atomic<bool> _connecting{false};

  std::thread _connectThread;
  std::atomic<bool> _abandoned{false};  // see abandonAttempt
  char _buffer[MAX_CHUNK + 1] = {};
};
