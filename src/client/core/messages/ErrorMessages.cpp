/*
 * Turns refusal codes into text for the player. Registration walks the errorMessages table and
 * points its codes at onPlainError, then binds the three codes whose text needs an argument from
 * the frame. Those handlers read the argument, pass the end check, build the sentence with one of
 * the public text functions and call cancelAction last.
 */
#include "client/core/messages/ErrorMessages.h"

#include "Color.h"
#include "MessageCode.h"
#include "client/core/Client.h"
#include "client/core/MessageFrame.h"
#include "client/core/MessageTables.h"
#include "client/ui/Element.h"

namespace {
// Goes by the first letter alone. The empty test comes first because front() on an empty string is
// undefined.
bool beginsWithVowel(const std::string &word) {
  return !word.empty() && std::string("AaEeIiOoUu").find(word.front()) != std::string::npos;
}
}  // namespace

void ErrorMessages::registerHandlers(Client &c) {
  MessageDispatcher &d = c._messageDispatcher;
  Client *client = &c;
  for (const auto &entry : errorMessages) {
    // Wrong account names and taken names open a window of their own.
    if (entry.first == SV_NO_SUCH_ACCOUNT || entry.first == SV_NAME_TAKEN) continue;
    // The closure does not keep the code: onPlainError gets it back from frame.code() and looks
    // the text up again.
    d.setHandler(entry.first, [client](MessageFrame &frame) { onPlainError(*client, frame); });
  }
  d.setHandler(SV_UNIQUE_OBJECT_OWNED, [client](MessageFrame &frame) { onUniqueObjectOwned(*client, frame); });
  d.setHandler(SV_NEED_TOOL, [client](MessageFrame &frame) { onNeedTool(*client, frame); });
  d.setHandler(SV_NEED_AMMO, [client](MessageFrame &frame) { onNeedAmmo(*client, frame); });
}

void ErrorMessages::cancelAction(Client &c) {
  c._actionTimer = 0;
  c._actionLength = 0;
  if (c._castBar) c._castBar->hide();
}

void ErrorMessages::onPlainError(Client &c, MessageFrame &frame) {
  if (!frame.ended()) return;
  const auto text = errorMessages.find(frame.code());
  if (text == errorMessages.end()) return;
  c.showErrorMessage(text->second.text, text->second.failure ? Color::FAILURE : Color::WARNING);
  cancelAction(c);
}

std::string ErrorMessages::uniqueObjectText(const std::string &objectName) {
  return "You may own only one " + objectName + " object";
}

std::string ErrorMessages::needToolText(const std::string &toolName) {
  // The article follows the name: "axe" gives "You need an axe tool to do that.", "saw" gives "You
  // need a saw tool to do that."
  return std::string("You need a") + (beginsWithVowel(toolName) ? "n" : "") + " " + toolName + " tool to do that.";
}

std::string ErrorMessages::needAmmoText(const std::string &itemName) {
  return std::string("Attacking with that weapon requires a") + (beginsWithVowel(itemName) ? "n" : "") + " " +
         itemName + ".";
}

void ErrorMessages::onNeedAmmo(Client &c, MessageFrame &frame) {
  std::string id;
  frame >> lastText(id);
  if (!frame.ended()) return;
  const ClientItem *item = c.findItem(id);
  // An id without a defined item is shown raw, and the return skips cancelAction, so the current
  // action goes on.
  if (!item || !item->isDefined()) {
    c.showErrorMessage("Received warning about invalid item: " + id, Color::FAILURE);
    return;
  }
  c.showErrorMessage(needAmmoText(item->name()), Color::WARNING);
  cancelAction(c);
}

void ErrorMessages::onUniqueObjectOwned(Client &c, MessageFrame &frame) {
  std::string name;
  frame >> lastText(name);
  if (!frame.ended()) return;
  c.showErrorMessage(uniqueObjectText(name), Color::WARNING);
  cancelAction(c);
}

void ErrorMessages::onNeedTool(Client &c, MessageFrame &frame) {
  std::string tag;
  frame >> lastText(tag);
  if (!frame.ended()) return;
  // The tag is turned into its display name first, so the article fits the word the player sees.
  c.showErrorMessage(needToolText(c.gameData.tagName(tag)), Color::WARNING);
  cancelAction(c);
}
