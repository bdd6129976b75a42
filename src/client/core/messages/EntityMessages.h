#pragma once

#include <string>

class Avatar;
class Client;
class MessageFrame;

// The server's messages about who and what is near the player: users,
// objects, NPCs and vehicles appearing, moving, changing and leaving (users
// leaving are the login messages'), and the player's terrain and respawn
// point.
//
// Unknown serials and user names are looked up without inserting, and such
// a frame changes nothing and logs nothing.
class EntityMessages {
 public:
  static void registerHandlers(Client &client);

 private:
  // The own avatar or a known other one; null for anybody else.
  static Avatar *findAvatar(Client &client, const std::string &name);

  static void onUserLocation(Client &client, MessageFrame &frame, bool instant);
  static void onObjectLocation(Client &client, MessageFrame &frame, bool instant);
  static void onObject(Client &client, MessageFrame &frame);
  static void onObjectGone(Client &client, MessageFrame &frame);
  static void onDroppedItem(Client &client, MessageFrame &frame);
  static void onObjectName(Client &client, MessageFrame &frame, bool reset);
  static void onObjectOwner(Client &client, MessageFrame &frame);
  static void onObjectLevel(Client &client, MessageFrame &frame);
  static void onObjectHealth(Client &client, MessageFrame &frame);
  static void onTransformTime(Client &client, MessageFrame &frame);
  static void onGathering(Client &client, MessageFrame &frame, bool started);
  static void onMounted(Client &client, MessageFrame &frame);
  static void onDismounted(Client &client, MessageFrame &frame);
  static void onTerrainList(Client &client, MessageFrame &frame);
  static void onRespawnPoint(Client &client, MessageFrame &frame, bool isNew);
  static void onUserClass(Client &client, MessageFrame &frame);
};
