#pragma once

#include <cstdint>

// The client's picture of its link to the server. The numbers are fixed:
// the state is stored as a signed 32-bit value.
enum ConnectionState : std::int32_t {
  CONNECTION_INITIAL = 0,  // a fresh connection object; no attempt made
  CONNECTING = 1,          // the main loop has started, or an attempt is running
  CONNECTED = 2,           // the TCP link stands; the player may log in
  LOGGED_IN = 3,           // the server welcomed the player
  LOADED = 4,              // the server has sent the initial data
  CONNECTION_LOST = 5,     // an attempt failed, or the server fell silent
  CONNECTION_CLOSED = 6,   // the main loop has ended
};
