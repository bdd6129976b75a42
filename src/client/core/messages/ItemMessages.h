#pragma once

#include <string>

class Client;
class MessageFrame;

// The server's messages about items: the player's inventory and gear, the
// containers, merchant slots and construction materials of objects, the
// gear of other users, the player's actions (the cast bar), who crafts
// what, and the recipes and constructions the player knows.
//
// Slots are bounded before anything is written: the inventory and the gear
// have fixed sizes, and an object's container grows only up to its limit.
class ItemMessages {
 public:
  static void registerHandlers(Client &client);

  static void onInventorySlot(Client &client, MessageFrame &frame);
  static void onItemReceived(Client &client, MessageFrame &frame);
  static void onMerchantSlot(Client &client, MessageFrame &frame);
  static void onUserGear(Client &client, MessageFrame &frame);
  static void onActionStarted(Client &client, MessageFrame &frame);
  static void onActionFinished(Client &client, MessageFrame &frame);
  static void onUserCrafting(Client &client, MessageFrame &frame, bool started);
  // 119 to 122: the ids add to what is known; 121 replaces the constructions.
  static void onKnownList(Client &client, MessageFrame &frame, int code);
  static void onConstructionMaterials(Client &client, MessageFrame &frame);
};
