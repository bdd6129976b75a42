/*
 * Applies item frames to the client's state. The usual path is to read the fields, pass the end
 * check, find the target and the item by id, bound the slot, write, and then mark the affected
 * windows for redrawing. onKnownList and onConstructionMaterials differ: they loop over a counted
 * list and apply what they managed to read. The action handlers share _actionTimer, _actionLength
 * and the cast bar with ErrorMessages::cancelAction, which resets the same three.
 */
#include "client/core/messages/ItemMessages.h"

#include <SDL.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "ItemSet.h"
#include "MessageCode.h"
#include "Serial.h"
#include "client/core/Client.h"
#include "client/ui/ChoiceList.h"
#include "client/core/MessageFrame.h"
#include "client/data/ClientObjectType.h"
#include "client/data/ClientRecipe.h"
#include "client/media/Tooltip.h"
#include "client/ui/Window.h"
#include "client/world/Avatar.h"
#include "client/world/ClientObject.h"

namespace {
// These two serials stand for the player's own slots in onInventorySlot and are tested before the
// object lookup, so an object with serial 0 or 1 could not be reached there.
const Serial INVENTORY_SERIAL(0);
const Serial GEAR_SERIAL(1);

}  // namespace

void ItemMessages::registerHandlers(Client &c) {
  MessageDispatcher &d = c._messageDispatcher;
  Client *client = &c;
  // Takes a plain function pointer, so handlers with an extra argument are wrapped in lambdas that
  // capture nothing. The stored closure copies the client pointer and the handler, because it
  // outlives this call.
  auto on = [&d, client](int code, void (*handler)(Client &, MessageFrame &)) {
    d.setHandler(code, [client, handler](MessageFrame &frame) { handler(*client, frame); });
  };
  on(SV_INVENTORY_SLOT, onInventorySlot);
  on(SV_ITEM_RECEIVED, onItemReceived);
  on(SV_MERCHANT_SLOT, onMerchantSlot);
  on(SV_USER_GEAR, onUserGear);
  on(SV_ACTION_STARTED, onActionStarted);
  on(SV_ACTION_FINISHED, onActionFinished);
  on(SV_USER_CRAFTING, [](Client &cl, MessageFrame &f) { onUserCrafting(cl, f, true); });
  on(SV_USER_STOPPED_CRAFTING, [](Client &cl, MessageFrame &f) { onUserCrafting(cl, f, false); });
  on(SV_KNOWN_RECIPES, [](Client &cl, MessageFrame &f) { onKnownList(cl, f, SV_KNOWN_RECIPES); });
  on(SV_NEW_RECIPES, [](Client &cl, MessageFrame &f) { onKnownList(cl, f, SV_NEW_RECIPES); });
  on(SV_KNOWN_CONSTRUCTIONS,
     [](Client &cl, MessageFrame &f) { onKnownList(cl, f, SV_KNOWN_CONSTRUCTIONS); });
  on(SV_NEW_CONSTRUCTIONS, [](Client &cl, MessageFrame &f) { onKnownList(cl, f, SV_NEW_CONSTRUCTIONS); });
  on(SV_CONSTRUCTION_MATERIALS, onConstructionMaterials);
}

// One message fills three kinds of slot, chosen by the serial: the inventory, the worn gear, or
// the container of an object in the world.
void ItemMessages::onInventorySlot(Client &c, MessageFrame &frame) {
  Serial serial;
  std::uint32_t slot = 0, quantity = 0, health = 0;
  std::int32_t soulbound = 0;
  std::string itemId, suffix;
  frame >> serial >> slot >> itemId >> quantity >> health >> soulbound >> lastText(suffix);
  if (!frame.ended()) return;

  const ClientItem *item = nullptr;
  // A quantity of 0 empties the slot, so its item id is not looked up and may be anything. With a
  // quantity, an unknown id leaves the slot as it was.
  if (quantity != 0) {
    item = c.findItem(itemId);
    if (item == nullptr) {
      c.showErrorMessage("Unknown inventory item \"" + itemId + "\"announced; ignored.",
                         Color::FAILURE);
      return;
    }
  }

  // An emptied slot is written in one uniform shape: null item, health 0, no suffix, quantity 0,
  // whatever else the frame carried.
  ItemSlot value;
  value.first.item = item;
  value.first.health = item ? health : 0;
  value.first.suffix = item ? suffix : std::string();
  value.second = item ? quantity : 0;
  // What is craftable follows the inventory.
  if (c._recipeList) c._recipeList->markChanged();

  if (serial == INVENTORY_SERIAL || serial == GEAR_SERIAL) {
    value.first.soulbound = item && soulbound != 0;
    if (serial == INVENTORY_SERIAL) {
      // The slot comes from the frame, so it is checked before indexing. Here and for gear a slot
      // out of range is dropped silently, while an object's container reports it.
      if (slot >= c._inventory.size()) return;
      c._inventory[slot] = std::move(value);
      if (c._inventoryWindow) c._inventoryWindow->forceRedraw();
    } else {
      if (slot >= Avatar::GEAR_SLOTS) return;
      c._character.setGearSlot(slot, std::move(value));
      if (c._gearWindow) c._gearWindow->forceRedraw();
    }
    return;
  }

  auto it = c._objects.find(serial);
  if (it == c._objects.end()) return;
  ClientObject &object = *it->second;
  std::vector<ItemSlot> &container = object.containerToWrite();
  if (slot >= container.size()) {
    // Only a container of a bounded size is ever allocated.
    const std::size_t limit =
        std::max<std::size_t>(ClientObject::MAX_CONTAINER_SLOTS, object.objectType()->_containerSlots);
    // This test must come before the resize. With 3 slots held and slot 5 announced, a limit above
    // 5 grows the container to 6, leaving slots 3 and 4 empty; a slot at or above the limit
    // allocates nothing.
    if (slot >= limit) {
      c.showErrorMessage("Received invalid container slot.", Color::FAILURE);
      return;
    }
    container.resize(static_cast<std::size_t>(slot) + 1);
  }

  // Tells whether the container holds something after this update. The slot being written is
  // skipped in the scan, since its old content is about to go: clearing the only filled slot gives
  // false, and the corpse branch below is then not taken.
  bool holdsAnything = quantity != 0;
  for (std::size_t i = 0; i < container.size() && !holdsAnything; ++i)
    holdsAnything = i != slot && container[i].second != 0;
  // What a corpse drops binds nobody yet.
  const bool corpse = holdsAnything && object.health() == 0;
  // For the inventory and gear the flag is taken as sent; here it is also dropped when the object
  // has health 0 and still holds something.
  value.first.soulbound = !corpse && item && soulbound != 0;
  container[slot] = std::move(value);
  if (corpse) {
    object.setLootable(true);
    object.refreshWindow(c);
  }
  // Called after the slot is stored, so whatever reacts to the change finds the new content.
  object.onContainerChanged();
}

// Only announces the gain, with floating text, a log line and a sound. It stores nothing; the
// contents of slots arrive through onInventorySlot.
void ItemMessages::onItemReceived(Client &c, MessageFrame &frame) {
  std::string itemId, suffix;
  std::int32_t quantity = 0;
  frame >> itemId >> suffix >> quantity;
  if (!frame.ended()) return;
  const ClientItem *item = c.findItem(itemId);
  if (item == nullptr) return;
  const std::string name = item->nameWithSuffix(suffix);
  c.addFloatingText("+" + std::to_string(quantity) + " " + name, c._character.location(),
                    Color::QUALITY_COMMON);
  // The log names a count only above 1: 3 gives "Received 3x " and the name, 1 gives "Received "
  // and the name. The floating text has the count either way, as in "+1 ".
  c._debug << Color::SYSTEM_MESSAGE << "Received "
           << (quantity > 1 ? std::to_string(quantity) + "x " : std::string()) << name
           << Log::END_LINE;
  item->playSound([&c](const std::string &text, const Color &color) { c.showErrorMessage(text, color); },
                  "drop");
}

void ItemMessages::onMerchantSlot(Client &c, MessageFrame &frame) {
  Serial serial;
  std::uint32_t slot = 0, wareQuantity = 0, priceQuantity = 0;
  std::string wareId, priceId;
  frame >> serial >> slot >> wareId >> wareQuantity >> priceId >> priceQuantity;
  if (!frame.ended()) return;
  auto it = c._objects.find(serial);
  if (it == c._objects.end()) return;
  ClientObject &object = *it->second;
  // A retyped object keeps the list it was made with, which may be shorter.
  const std::size_t slots =
      std::min<std::size_t>(object.objectType()->_merchantSlots, object.merchantSlots().size());
  // With 5 slots in the object's type but 3 in its own list, the bound is 3 and slot 3 is refused.
  if (slot >= slots) {
    c.showErrorMessage("Received invalid merchant slot.", Color::FAILURE);
    return;
  }
  // A missing ware or a missing price clears the slot; half an offer is not kept.
  if (wareId.empty() || priceId.empty()) {
    object.setMerchantSlot(slot, MerchantSlot());
    return;
  }
  const ClientItem *ware = c.findItem(wareId);
  const ClientItem *price = c.findItem(priceId);
  // Both items must resolve before the slot is replaced, so a bad id leaves the former offer
  // standing.
  if (ware == nullptr || price == nullptr) {
    c.showErrorMessage("Received merchant slot describing invalid item", Color::FAILURE);
    return;
  }
  object.setMerchantSlot(slot, MerchantSlot(ware, wareQuantity, price, priceQuantity));
}

void ItemMessages::onUserGear(Client &c, MessageFrame &frame) {
  std::string name, itemId;
  std::uint32_t slot = 0, health = 0;
  frame >> name >> slot >> itemId >> health;
  if (!frame.ended()) return;
  // The player's own gear comes as inventory slots of the gear.
  if (name == c._username) return;
  auto it = c._otherUsers.find(name);
  if (it == c._otherUsers.end()) return;
  if (slot >= Avatar::GEAR_SLOTS) return;
  Avatar &avatar = *it->second;
  // An empty id means the user took the piece off, so this is tested before the lookup, which
  // would report it as unknown.
  if (itemId.empty()) {
    avatar.setGearSlot(slot, ItemSlot());
    return;
  }
  const ClientItem *item = c.findItem(itemId);
  if (item == nullptr) {
    c.showErrorMessage("Unknown gear received (" + itemId + ").  Ignoring.", Color::FAILURE);
    return;
  }
  if (item->_gearSlot == Item::NOT_GEAR) {
    c.showErrorMessage("Gear info received for a non-gear item.  Ignoring.", Color::FAILURE);
    return;
  }
  ClientItem::Instance worn;
  worn.item = item;
  worn.health = health;
  // Gear counts as one piece. The frame carries no suffix or soulbound state, so those members
  // keep their defaults.
  avatar.setGearSlot(slot, ItemSlot(std::move(worn), 1));
}

void ItemMessages::onActionStarted(Client &c, MessageFrame &frame) {
  std::uint32_t ms = 0;
  frame >> ms;
  if (!frame.ended()) return;
  c._actionTimer = 0;
  c._actionLength = ms;
  // A length of 0 means there is nothing to time, so a bar left from an earlier action is taken
  // down.
  if (ms == 0 && c._castBar) c._castBar->hide();
  // A placement ends once its action starts, unless the construction
  // window keeps building the same kind.
  if (c._selectedConstruction) {
    if (!c._buildMultiple) c.endPlacement();
  } else if (!c._selectedItem.isNone()) {
    // Unlike a construction, a selected item is dropped whatever _buildMultiple says, and its
    // footprint picture goes with it.
    c._selectedItem.clear();
    c._constructionFootprint = Texture();
  }
}

void ItemMessages::onActionFinished(Client &c, MessageFrame &frame) {
  if (!frame.ended()) return;
  c._actionTimer = 0;
  c._actionLength = 0;
  if (c._castBar) c._castBar->hide();
}

// A start carries the user and the recipe, a stop only the user. The final field is the one read
// with lastText, so the two cases need different reads.
void ItemMessages::onUserCrafting(Client &c, MessageFrame &frame, bool started) {
  std::string name, recipeId;
  if (started)
    frame >> name >> lastText(recipeId);
  else
    frame >> lastText(name);
  if (!frame.ended()) return;
  Avatar *avatar = &c._character;
  if (name != c._username) {
    auto it = c._otherUsers.find(name);
    if (it == c._otherUsers.end()) return;
    avatar = it->second;
  }
  if (!started) {
    // A null recipe marks the avatar as not crafting.
    avatar->setCraftingRecipe(nullptr);
    return;
  }
  auto recipe = c.gameData.recipes.find(recipeId);
  // The avatar gets the address of the entry inside the game data, not of a copy. An unknown
  // recipe id leaves the avatar unchanged.
  if (recipe != c.gameData.recipes.end()) avatar->setCraftingRecipe(&*recipe);
}

void ItemMessages::onKnownList(Client &c, MessageFrame &frame, int code) {
  const bool recipes = code == SV_KNOWN_RECIPES || code == SV_NEW_RECIPES;
  std::int32_t count = 0;
  frame >> count;
  // Cleared before the ids are read, so a list cut short leaves only the constructions read up to
  // that point.
  if (code == SV_KNOWN_CONSTRUCTIONS) c._knownConstructions.clear();
  // What is read is known before the end check.
  for (std::int32_t i = 0; i < count && !frame.failed(); ++i) {
    std::string id;
    // With a count of 3, the first two ids are read as ordinary fields and the third with
    // lastText. A count of 0 or less reads no id.
    if (i + 1 < count)
      frame >> id;
    else
      frame >> lastText(id);
    if (frame.failed()) break;
    if (recipes) {
      // The id is learned even if the game data has no such recipe; the toast and the log line
      // need its name, so they are left out then. Constructions work the same way.
      c.learnRecipe(id);
      auto recipe = c.gameData.recipes.find(id);
      if (code == SV_NEW_RECIPES && recipe != c.gameData.recipes.end()) {
        const std::string text = "You have learned how to craft a new recipe: " + recipe->_name;
        c.addToastFromImage("leather", text);
        c._debug << Color::SYSTEM_MESSAGE << text << Log::END_LINE;
      }
    } else {
      c._knownConstructions.insert(id);
      const ClientObjectType *type = c.findObjectType(id);
      if (code == SV_NEW_CONSTRUCTIONS && type != nullptr) {
        const std::string text = "You have learned how to construct a new object: " + type->_name;
        c.addToastFromImage("hammer", text);
        c._debug << Color::SYSTEM_MESSAGE << text << Log::END_LINE;
      }
    }
  }
  // Unlock chances depend on everything known.
  if (c._loaded) c.rebuildUnlockFilter();
  // Tooltips tell what the player can craft and build.
  for (const auto &entry : c.gameData.items) entry.second.forgetTooltip();
  for (const ClientObjectType *type : c.gameData.objectTypes) type->forgetTooltip();
  // Objects keep tooltips of their own, so clearing those of items and types alone would leave old
  // text on them.
  for (const auto &entry : c._objects) entry.second->dropTooltips();
  tooltipResetTicks = SDL_GetTicks();
  c.refreshBuildList();
  c.refreshRecipeDetails();
  if (c._recipeList) c._recipeList->markChanged();
}

void ItemMessages::onConstructionMaterials(Client &c, MessageFrame &frame) {
  Serial serial;
  std::int32_t count = 0;
  frame >> serial >> count;
  auto it = c._objects.find(serial);
  // The lookup comes before the loop, but a missing object does not end the read: the pairs are
  // still consumed, so the frame is not left half read.
  ClientObject *object = it == c._objects.end() ? nullptr : it->second;

  ItemSet materials;
  for (std::int32_t i = 0; i < count && !frame.failed(); ++i) {
    std::string itemId;
    std::uint32_t quantity = 0;
    frame >> itemId >> quantity;
    if (frame.failed() || object == nullptr) continue;  // an unknown object's list is read only
    const ClientItem *item = c.findItem(itemId);
    if (item == nullptr) {
      // The rest stays unread: the end check then reports the frame.
      c.showErrorMessage("Received invalid construction-material info.", Color::FAILURE);
      break;
    }
    materials.add(item, quantity);
  }
  // What was read is applied before the end check.
  if (object == nullptr) return;
  // The set is built aside and handed over whole, replacing the former needs. If the second of
  // three items is unknown, only the first is in it; a count of 0 gives an empty set.
  object->setMaterialsNeeded(materials);
  object->refreshWindow(c);
  object->dropTooltips();
}
