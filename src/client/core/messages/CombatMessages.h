#pragma once

class Client;
class MessageFrame;

// The server's messages about fighting and the player's powers: for now the
// player's resulting stats.
class CombatMessages {
 public:
  static void registerHandlers(Client &client);

 private:
  static void onYourStats(Client &client, MessageFrame &frame);
};
