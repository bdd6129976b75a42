#pragma once

#include <string>

class Client;
class MessageFrame;

// The server's refusals: each error code shows its fixed text (or one built
// from its argument) on the error line and in the chat log, and cancels the
// current action. A frame that fails its end check shows nothing and cancels
// nothing.
class ErrorMessages {
 public:
  static void registerHandlers(Client &client);

  // "You need a(n) <tool> tool to do that."
  static std::string needToolText(const std::string &toolName);
  static std::string uniqueObjectText(const std::string &objectName);
  // "Attacking with that weapon requires a(n) <ammunition>."
  static std::string needAmmoText(const std::string &itemName);

 private:
  static void onPlainError(Client &client, MessageFrame &frame);
  static void onUniqueObjectOwned(Client &client, MessageFrame &frame);
  static void onNeedTool(Client &client, MessageFrame &frame);
  static void onNeedAmmo(Client &client, MessageFrame &frame);
  // No action runs any more, and the cast bar goes.
  static void cancelAction(Client &client);
};
