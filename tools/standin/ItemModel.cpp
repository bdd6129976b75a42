/*
 * Keeps a player's inventory, worn gear, known objects and dropped items, and decides item
 * requests against them. loggedIn() resets this state and gives inventory and gear their size, so
 * it comes first. sent() learns from frames going to the client; answer() splits a request and
 * passes it to a handler, which changes the state and returns the frames that report it. Handlers
 * refuse before they change anything, so a refusal leaves the state as it was. Deconstruction
 * takes two calls: deconstruct() notes the object and finishAction() turns it into an item.
 */
#include "ItemModel.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>

#include "Message.h"
#include "MessageCode.h"

namespace {
// Takes plain decimal digits only, so signs, spaces and an empty text fail, and `out` is left
// alone on failure. Ten digits are enough for 32 bits and can't overflow strtoull.
bool parseUnsigned(const std::string &text, std::uint32_t &out) {
  if (text.empty() || text.size() > 10 || text.find_first_not_of("0123456789") != std::string::npos) return false;
  const unsigned long long value = std::strtoull(text.c_str(), nullptr, 10);
  // Ten digits can still be too large: 4294967295 passes, 4294967296 doesn't.
  if (value > 0xFFFFFFFFull) return false;
  out = static_cast<std::uint32_t>(value);
  return true;
}

bool parseDouble(const std::string &text, double &out) {
  if (text.empty()) return false;
  char *end = nullptr;
  // strtod reports a range error through errno and doesn't clear an older one, so it is reset
  // first.
  errno = 0;
  const double value = std::strtod(text.c_str(), &end);
  // The whole text must be used up: 12.5 passes, 12.5x doesn't.
  if (*end != '\0' || errno != 0) return false;
  out = value;
  return true;
}

// The numbers of a request with exactly `count` numeric arguments.
bool numbers(const std::vector<std::string> &args, std::size_t count, std::vector<std::uint32_t> &out) {
  // A wrong count or a bad number fails the whole request. `out` may then be partly filled, so
  // callers return at once with an empty Answer instead of a refusal.
  if (args.size() != count) return false;
  out.resize(count);
  for (std::size_t i = 0; i < count; ++i)
    if (!parseUnsigned(args[i], out[i])) return false;
  return true;
}

// The leading true sets a refusal apart from the default Answer that malformed requests and
// unlisted codes get.
ItemModel::Answer refuse(int code, const std::string &args = "") { return {true, {{code, args}}}; }

// Grows a list to hold `slot`, up to `limit` entries; false past it.
template <typename T>
bool reach(std::vector<T> &list, std::size_t slot, std::size_t limit) {
  // The limit is exclusive and is tested before the list grows, so a huge slot number can't cause
  // a huge allocation. With a limit of 10, slot 6 grows a list of 4 to 7 entries, while slot 10 is
  // refused.
  if (slot >= limit) return false;
  if (slot >= list.size()) list.resize(slot + 1);
  return true;
}
}  // namespace

void ItemModel::loggedIn(const std::string &user, double x, double y) {
  _user = user;
  _x = x;
  _y = y;
  // assign() sets the size as well as clearing old items; the handlers check slots against these
  // sizes.
  _inventory.assign(INVENTORY_SLOTS, Slot());
  _gear.assign(GEAR_SLOTS, Slot());
  _objects.clear();
  _dropped.clear();
  // The player counts as a known user from the start, without waiting for a frame.
  _users = {user};
  _nextDropSerial = FIRST_DROP_SERIAL;
  _deconstructing = 0;
}

const ItemModel::Object *ItemModel::object(std::uint32_t serial) const {
  const auto it = _objects.find(serial);
  return it == _objects.end() ? nullptr : &it->second;
}

const ItemModel::Dropped *ItemModel::dropped(std::uint32_t serial) const {
  const auto it = _dropped.find(serial);
  return it == _dropped.end() ? nullptr : &it->second;
}

// Serial 0 means the inventory and 1 the worn gear; other serials are looked up among the objects.
// Null means an unknown object, while an object without slots gives an empty list. The pointer
// must not be kept past the removal of its object.
std::vector<ItemModel::Slot> *ItemModel::container(std::uint32_t serial) {
  if (serial == 0) return &_inventory;
  if (serial == 1) return &_gear;
  const auto it = _objects.find(serial);
  return it == _objects.end() ? nullptr : &it->second.container;
}

std::uint32_t ItemModel::maxHealth(const std::string &id) const {
  const ItemData::ItemRule *rule = _data.item(id);
  // An item missing from the data gets 1, the same as a default ItemRule.
  return rule ? rule->maxHealth : 1;
}

// Mirrors what the client is told. A frame that doesn't start properly, has an unreadable code or
// has the wrong number of arguments changes nothing.
void ItemModel::sent(const std::string &frame) {
  if (frame.empty() || frame.front() != Message::START) return;
  const size_t codeEnd = frame.find(Message::DELIMITER);
  std::uint32_t code = 0;
  // A frame without a delimiter is all code, so the rest of it is parsed as the number.
  if (!parseUnsigned(frame.substr(1, codeEnd == std::string::npos ? std::string::npos : codeEnd - 1), code)) return;
  const std::vector<std::string> args =
      codeEnd == std::string::npos ? std::vector<std::string>() : splitArguments(frame.substr(codeEnd + 1));
  std::uint32_t serial = 0, slot = 0;
  // Parsed once for all cases, though some messages start with a user name instead. Cases that
  // need a serial must test hasSerial, as `serial` stays 0 when parsing fails.
  const bool hasSerial = !args.empty() && parseUnsigned(args[0], serial);
  switch (code) {
    case SV_USER_JOINED:
    case SV_USER_LOCATION:
    case SV_USER_LOCATION_INSTANT:
    case SV_USER_CLASS:
      // Names are added but not taken out when a user leaves, so give() still accepts someone who
      // was seen earlier.
      if (!args.empty()) _users.insert(args[0]);
      // Only the player's own instant move sets the position, which drop() uses to place items.
      if (code == SV_USER_LOCATION_INSTANT && args.size() == 3 && args[0] == _user) {
        parseDouble(args[1], _x);
        parseDouble(args[2], _y);
      }
      return;
    case SV_OBJECT:
      if (hasSerial && args.size() == 4) {
        Object &object = _objects[serial];
        object.type = args[3];
        if (const ItemData::ObjectRule *rule = _data.objectType(object.type)) {
          // Lists grow but don't shrink here, so a repeated object frame keeps the slots already
          // filled: 5 slots with a rule of 8 become 8, and with a rule of 3 stay 5.
          if (object.container.size() < rule->containerSlots) object.container.resize(rule->containerSlots);
          if (object.merchant.size() < rule->merchantSlots) object.merchant.resize(rule->merchantSlots);
        }
      }
      return;
    case SV_OBJECT_REMOVED:
      if (hasSerial) {
        // The same message removes objects and dropped items, so the serial is erased from both
        // maps.
        _objects.erase(serial);
        _dropped.erase(serial);
      }
      return;
    case SV_OBJECT_HEALTH:
      // The count() test matters, because operator[] would otherwise create an object for an
      // unknown serial.
      if (hasSerial && args.size() == 2 && _objects.count(serial)) _objects[serial].dead = args[1] == "0";
      return;
    case SV_OBJECT_OWNER:
      if (hasSerial && args.size() == 3 && _objects.count(serial)) {
        _objects[serial].ownerKind = args[1];
        _objects[serial].ownerName = args[2];
      }
      return;
    case SV_INVENTORY_SLOT: {
      Slot item;
      if (!hasSerial || args.size() != 7 || !parseUnsigned(args[1], slot) || !parseUnsigned(args[3], item.quantity) ||
          !parseUnsigned(args[4], item.health))
        return;
      item.id = args[2];
      item.soulbound = args[5] != "0";
      item.suffix = args[6];
      // An empty item is reset in full, so no stale health, suffix or binding stays in the slot.
      if (item.empty()) item = Slot();
      std::vector<Slot> *list = container(serial);
      if (!list) return;
      // Inventory and gear keep their size, so a slot past their end is ignored. An object's list
      // may grow, up to SLOT_LIMIT or its type's own slot count if that is larger.
      std::size_t limit = list->size();
      if (serial > 1) {
        const ItemData::ObjectRule *rule = _data.objectType(_objects[serial].type);
        limit = std::max(SLOT_LIMIT, rule ? rule->containerSlots : 0);
      }
      if (reach(*list, slot, limit)) (*list)[slot] = item;
      return;
    }
    case SV_MERCHANT_SLOT: {
      Ware ware;
      if (!hasSerial || args.size() != 6 || !parseUnsigned(args[1], slot) || !_objects.count(serial) ||
          !parseUnsigned(args[3], ware.wareQuantity) || !parseUnsigned(args[5], ware.priceQuantity))
        return;
      ware.ware = args[2];
      ware.price = args[4];
      // The list may grow here, so an object whose type names no merchant slots becomes a merchant
      // once it is sent one.
      if (reach(_objects[serial].merchant, slot, SLOT_LIMIT)) _objects[serial].merchant[slot] = ware;
      return;
    }
    case SV_CONSTRUCTION_MATERIALS: {
      std::uint32_t count = 0;
      if (!hasSerial || args.size() < 2 || !parseUnsigned(args[1], count) || !_objects.count(serial)) return;
      auto &materials = _objects[serial].materials;
      materials.clear();
      // Names and quantities come in pairs after the serial and the count. Pairs with a zero or
      // unreadable quantity are skipped, so arguments 7, 2, wood, 5, stone, 0 leave just wood with
      // 5. An empty list thus means that nothing more is needed.
      for (std::size_t i = 2; i + 1 < args.size() && materials.size() < count; i += 2) {
        std::uint32_t quantity = 0;
        if (parseUnsigned(args[i + 1], quantity) && quantity > 0) materials.emplace_back(args[i], quantity);
      }
      return;
    }
    case SV_DROPPED_ITEM: {
      Dropped item;
      // The eighth argument must be present but isn't read.
      if (!hasSerial || args.size() != 8 || !parseDouble(args[1], item.x) || !parseDouble(args[2], item.y) ||
          !parseUnsigned(args[4], item.item.quantity) || !parseUnsigned(args[5], item.item.health))
        return;
      item.item.id = args[3];
      item.item.suffix = args[6];
      if (!item.item.empty()) _dropped[serial] = item;
      return;
    }
    default:
      return;
  }
}

// Reports a slot as it is now, so call it after the change. The serial must be known and the slot
// in range, since neither is checked here.
ItemModel::Reply ItemModel::slotFrame(std::uint32_t serial, std::size_t slot) {
  const Slot &item = (*container(serial))[slot];
  return {SV_INVENTORY_SLOT, makeArgs(serial, slot, item.id, item.quantity, item.health, item.soulbound ? 1 : 0,
                                      item.suffix)};
}

// Finds where an item would go: first a stack it can join, then the first empty slot, else
// INVENTORY_SLOTS for a full inventory. The list is a parameter so that trade() can ask about a
// copy that has already paid.
std::size_t ItemModel::slotFor(const std::vector<Slot> &inventory, const Slot &item) const {
  // To join, both must match in id, suffix, binding and health, be at full health and not be gear.
  // A worn item of maximum health 10 and health 7 therefore needs a slot of its own.
  for (std::size_t i = 0; i < inventory.size(); ++i)
    if (!inventory[i].empty() && inventory[i].id == item.id && inventory[i].suffix == item.suffix &&
        inventory[i].soulbound == item.soulbound && inventory[i].health == item.health &&
        item.health == maxHealth(item.id) && _data.item(item.id) && _data.item(item.id)->gearSlot == 8)
      return i;
  for (std::size_t i = 0; i < inventory.size(); ++i)
    if (inventory[i].empty()) return i;
  return INVENTORY_SLOTS;
}

// The checks shared by handlers that reach into a container; 0 means go on. Serials 0 and 1 belong
// to the player and pass. Once this returns 0 for another serial, the object exists, so callers
// may use _objects[serial] without creating one.
int ItemModel::refusalFor(std::uint32_t serial) const {
  if (serial <= 1) return 0;
  const Object *found = object(serial);
  if (!found) return SV_NO_SUCH_OBJECT;
  // A dead object is open to anyone, which is what makes looting possible. Handlers that must not
  // allow it test for death or ownership themselves.
  if (!mayUse(*found) && !found->dead) return SV_NO_PERMISSION;
  if (found->container.empty()) return SV_NO_INVENTORY;
  return 0;
}

// Sends a frame for each slot that differs from the earlier copy, in slot order. `before` must be
// at least as long as the inventory.
void ItemModel::inventoryChanges(const std::vector<Slot> &before, std::vector<Reply> &replies) {
  for (std::size_t i = 0; i < _inventory.size(); ++i) {
    const Slot &a = before[i], &b = _inventory[i];
    if (a.id != b.id || a.quantity != b.quantity || a.health != b.health || a.soulbound != b.soulbound ||
        a.suffix != b.suffix)
      replies.push_back(slotFrame(0, i));
  }
}

ItemModel::Answer ItemModel::answer(int code, const std::string &args) {
  const std::vector<std::string> words = splitArguments(args);
  switch (code) {
    case CL_LOCATION:
      if (words.size() == 2) {
        double x = 0, y = 0;
        // Both numbers are parsed before either is stored, so a half-readable position changes
        // nothing.
        if (parseDouble(words[0], x) && parseDouble(words[1], y)) _x = x, _y = y;
      }
      return {};
    case CL_CANCEL:
      // Without a running deconstruction there is nothing to finish, so no SV_ACTION_FINISHED is
      // sent.
      if (!_deconstructing) return {};
      _deconstructing = 0;
      return {true, {{SV_ACTION_FINISHED, ""}}};
    case CL_SWAP: return swap(words);
    case CL_TAKE: return take(words);
    case CL_TRADE: return trade(words);
    case CL_DROP: return drop(words);
    case CL_PICK_UP_DROPPED_ITEM: return pickUp(words);
    case CL_SET_MERCHANT_SLOT: return setMerchantSlot(words, false);
    case CL_CLEAR_MERCHANT_SLOT: return setMerchantSlot(words, true);
    case CL_SCRAP_ITEM: return scrap(words);
    case CL_REPAIR_ITEM: return repair(words);
    case CL_SET_OBJECT_NAME: return name(words, false);
    case CL_CLEAR_OBJECT_NAME: return name(words, true);
    case CL_GIVE_OBJECT: return give(words);
    case CL_DEMOLISH: return demolish(words);
    case CL_AUTO_CONSTRUCT: return autoConstruct(words);
    case CL_DECONSTRUCT: return deconstruct(words);
    default: return {};
  }
}

// Moves, exchanges or stacks two slots, which may lie in the inventory, the gear or an object.
// Both ends are checked before anything moves, as the exchange can put an item into either of
// them.
ItemModel::Answer ItemModel::swap(const std::vector<std::string> &args) {
  std::vector<std::uint32_t> n;
  if (!numbers(args, 4, n)) return {};
  const std::uint32_t fromSerial = n[0], fromSlot = n[1], toSerial = n[2], toSlot = n[3];
  for (std::uint32_t serial : {fromSerial, toSerial})
    if (int refusal = refusalFor(serial)) return refuse(refusal);
  // Things may be taken from a dead object, but not put into it.
  if (toSerial > 1 && _objects[toSerial].dead) return refuse(SV_NPC_CANT_HOLD_ITEMS);
  std::vector<Slot> &from = *container(fromSerial), &to = *container(toSerial);
  if (fromSlot >= from.size() || toSlot >= to.size()) return refuse(SV_INVALID_SLOT);
  if (from[fromSlot].empty()) return refuse(SV_SLOT_EMPTY);
  // A slot swapped with itself is reported unchanged. Without this, a stackable item would be
  // added to itself and then cleared.
  if (&from == &to && fromSlot == toSlot) return {true, {slotFrame(fromSerial, fromSlot)}};
  Slot &moving = from[fromSlot], &other = to[toSlot];
  // The index in the gear list is the gear slot number. An item missing from the data fits none.
  auto fitsGear = [&](const Slot &item, std::uint32_t gearSlot) {
    const ItemData::ItemRule *rule = _data.item(item.id);
    return rule && rule->gearSlot == static_cast<int>(gearSlot);
  };
  if (toSerial == 1 && !fitsGear(moving, toSlot)) return refuse(SV_WRONG_GEAR_SLOT);
  // Taking gear off onto a filled slot would put the other item on. Moving gear slot 2 onto an
  // inventory item is therefore allowed only if that item has gear slot 2.
  if (fromSerial == 1 && !other.empty() && !fitsGear(other, fromSlot)) return refuse(SV_WRONG_GEAR_SLOT);
  // The player's own lists take anything, and an empty slot coming back is no obstacle. An object
  // with a restriction takes just the named item, while an unknown type has no restriction.
  auto holds = [&](std::uint32_t serial, const Slot &item) {
    if (serial <= 1 || item.empty()) return true;
    const ItemData::ObjectRule *rule = _data.objectType(_objects[serial].type);
    return !rule || rule->restrictedToItem.empty() || rule->restrictedToItem == item.id;
  };
  if (!holds(toSerial, moving) || !holds(fromSerial, other)) return refuse(SV_CONTAINER_CANT_HOLD);

  const bool stacks = !other.empty() && other.id == moving.id && other.suffix == moving.suffix &&
                      other.soulbound == moving.soulbound && other.health == moving.health && fromSerial != 1 &&
                      toSerial != 1 && _data.item(moving.id) && _data.item(moving.id)->gearSlot == 8;
  // The whole source stack joins the target: 3 moved onto 4 gives 7 and an empty source. Items
  // that can't stack change places.
  if (stacks) {
    other.quantity += moving.quantity;
    moving = Slot();
  } else {
    std::swap(moving, other);
  }
  for (std::uint32_t serial : {fromSerial, toSerial}) {
    if (serial != 1) continue;
    // The slots are read after the exchange, so this sees the item that is now worn. Binding comes
    // before the replies are built, so the client is told of it.
    Slot &worn = serial == fromSerial ? from[fromSlot] : to[toSlot];
    const ItemData::ItemRule *rule = _data.item(worn.id);
    if (!worn.empty() && rule && rule->bindsOnEquip) worn.soulbound = true;
  }
  return {true, {slotFrame(fromSerial, fromSlot), slotFrame(toSerial, toSlot)}};
}

// Moves a whole slot from an object to wherever it fits in the inventory. The player's own lists
// are refused, as swap() handles those.
ItemModel::Answer ItemModel::take(const std::vector<std::string> &args) {
  std::vector<std::uint32_t> n;
  if (!numbers(args, 2, n)) return {};
  if (n[0] <= 1) return refuse(SV_TAKE_FROM_SELF);
  if (int refusal = refusalFor(n[0])) return refuse(refusal);
  Object &source = _objects[n[0]];
  if (n[1] >= source.container.size()) return refuse(SV_INVALID_SLOT);
  Slot item = source.container[n[1]];
  if (item.empty()) return refuse(SV_SLOT_EMPTY);
  const ItemData::ItemRule *rule = _data.item(item.id);
  // Loot is bound before slotFor() is called, because a bound item joins only bound stacks. Items
  // from a living object keep the binding they had.
  if (source.dead && rule && rule->bindsOnPickup) item.soulbound = true;
  const std::size_t slot = slotFor(_inventory, item);
  if (slot == INVENTORY_SLOTS) return refuse(SV_INVENTORY_FULL);
  if (_inventory[slot].empty()) _inventory[slot] = item;
  else _inventory[slot].quantity += item.quantity;
  source.container[n[1]] = Slot();
  Answer answer{true, {slotFrame(0, slot), slotFrame(n[0], n[1])}};
  // The notice of a received item goes out for loot, not for things fetched from a container in
  // use.
  if (source.dead) answer.replies.push_back({SV_ITEM_RECEIVED, makeArgs(item.id, item.suffix, item.quantity)});
  return answer;
}

// Works out payment, stock and space on copies and stores them once all three succeed, so a
// refusal at a late step costs nothing.
ItemModel::Answer ItemModel::trade(const std::vector<std::string> &args) {
  std::vector<std::uint32_t> n;
  if (!numbers(args, 2, n)) return {};
  const auto it = _objects.find(n[0]);
  if (it == _objects.end()) return refuse(SV_NO_SUCH_OBJECT);
  Object &merchant = it->second;
  if (merchant.merchant.empty()) return refuse(SV_NOT_A_MERCHANT);
  if (n[1] >= merchant.merchant.size() || merchant.merchant[n[1]].ware.empty() ||
      merchant.merchant[n[1]].price.empty())
    return refuse(SV_INVALID_MERCHANT_SLOT);
  const Ware ware = merchant.merchant[n[1]];

  // Paid with healthy, unbound items of the price's kind.
  std::vector<Slot> inventory = _inventory;
  std::uint32_t owed = ware.priceQuantity;
  for (Slot &slot : inventory) {
    if (owed == 0) break;
    if (slot.empty() || slot.id != ware.price || slot.soulbound || slot.health == 0) continue;
    // Payment may be spread over several slots: with 5 owed and stacks of 3 and 4, the first is
    // emptied and the second keeps 2.
    const std::uint32_t paid = std::min(owed, slot.quantity);
    slot.quantity -= paid;
    owed -= paid;
    if (slot.quantity == 0) slot = Slot();
  }
  if (owed > 0) return refuse(SV_CANT_AFFORD);
  // Stock comes from the object's container; a merchant without one (a
  // trader's stall) never runs out.
  std::vector<Slot> stock = merchant.container;
  if (!stock.empty()) {
    std::uint32_t needed = ware.wareQuantity;
    for (Slot &slot : stock) {
      if (needed == 0) break;
      // Stock is taken across slots in the same way as the payment.
      if (slot.empty() || slot.id != ware.ware) continue;
      const std::uint32_t taken = std::min(needed, slot.quantity);
      slot.quantity -= taken;
      needed -= taken;
      if (slot.quantity == 0) slot = Slot();
    }
    if (needed > 0) return refuse(SV_NOT_ENOUGH_STOCK);
  }
  Slot bought{ware.ware, ware.wareQuantity, maxHealth(ware.ware), false, ""};
  const ItemData::ItemRule *rule = _data.item(ware.ware);
  if (rule && rule->bindsOnPickup) bought.soulbound = true;
  // Looks at the inventory after payment, so a slot emptied by paying can take the goods even if
  // the inventory was full before.
  const std::size_t slot = slotFor(inventory, bought);
  if (slot == INVENTORY_SLOTS) return refuse(SV_INVENTORY_FULL);
  if (inventory[slot].empty()) inventory[slot] = bought;
  else inventory[slot].quantity += bought.quantity;

  Answer answer{true, {}};
  // The old inventory is kept for the comparison, so a slot touched by both payment and purchase
  // is reported once.
  const std::vector<Slot> before = _inventory;
  _inventory = inventory;
  inventoryChanges(before, answer.replies);
  // `stock` was copied from the container, so the indexes match. It is empty for a merchant
  // without a container, and the loop is skipped.
  for (std::size_t i = 0; i < stock.size(); ++i)
    if (stock[i].quantity != merchant.container[i].quantity) {
      merchant.container[i] = stock[i];
      answer.replies.push_back(slotFrame(n[0], i));
    }
  answer.replies.push_back({SV_ITEM_RECEIVED, makeArgs(bought.id, bought.suffix, bought.quantity)});
  return answer;
}

ItemModel::Answer ItemModel::drop(const std::vector<std::string> &args) {
  std::vector<std::uint32_t> n;
  if (!numbers(args, 2, n)) return {};
  if (int refusal = refusalFor(n[0])) return refuse(refusal);
  // refusalFor() lets a dead object through for looting, so dropping straight out of one is
  // refused here.
  if (n[0] > 1 && _objects[n[0]].dead) return refuse(SV_NO_PERMISSION);
  std::vector<Slot> &list = *container(n[0]);
  if (n[1] >= list.size()) return refuse(SV_INVALID_SLOT);
  if (list[n[1]].empty()) return refuse(SV_SLOT_EMPTY);
  // A copy, as the slot is cleared before the item is placed on the ground.
  const Slot item = list[n[1]];
  list[n[1]] = Slot();
  Answer answer{true, {slotFrame(n[0], n[1])}};
  // A soulbound item is destroyed, not dropped.
  if (item.soulbound) return answer;
  const std::uint32_t serial = _nextDropSerial++;
  const double y = _y + DROP_OFFSET_Y;
  // Stored under the serial the client is told, so that pickUp() can find it.
  _dropped[serial] = {item, _x, y};
  answer.replies.push_back(
      {SV_DROPPED_ITEM, makeArgs(serial, _x, y, item.id, item.quantity, item.health, item.suffix, 1)});
  return answer;
}

ItemModel::Answer ItemModel::pickUp(const std::vector<std::string> &args) {
  std::vector<std::uint32_t> n;
  if (!numbers(args, 1, n)) return {};
  const auto it = _dropped.find(n[0]);
  if (it == _dropped.end()) return refuse(SV_NO_SUCH_OBJECT);
  Slot item = it->second.item;
  const ItemData::ItemRule *rule = _data.item(item.id);
  // Binding is settled before the slot is chosen, as it decides which stack the item can join.
  if (rule && rule->bindsOnPickup) item.soulbound = true;
  const std::size_t slot = slotFor(_inventory, item);
  if (slot == INVENTORY_SLOTS) return refuse(SV_INVENTORY_FULL);
  if (_inventory[slot].empty()) _inventory[slot] = item;
  else _inventory[slot].quantity += item.quantity;
  // Erased after the last refusal, so with a full inventory the item stays on the ground.
  _dropped.erase(it);
  return {true,
          {slotFrame(0, slot), {SV_ITEM_RECEIVED, makeArgs(item.id, item.suffix, item.quantity)},
           {SV_OBJECT_REMOVED, makeArgs(n[0])}}};
}

// Sets or clears one offer. When clearing, `ware` stays at its defaults, and storing and reporting
// that empties the slot.
ItemModel::Answer ItemModel::setMerchantSlot(const std::vector<std::string> &args, bool clear) {
  std::vector<std::uint32_t> n;
  Ware ware;
  if (clear) {
    if (!numbers(args, 2, n)) return {};
  } else {
    // The argument count is tested first, since the later tests index into the list.
    if (args.size() != 6 || !numbers({args[0], args[1]}, 2, n) || !parseUnsigned(args[3], ware.wareQuantity) ||
        !parseUnsigned(args[5], ware.priceQuantity))
      return {};
    ware.ware = args[2];
    ware.price = args[4];
  }
  const auto it = _objects.find(n[0]);
  if (it == _objects.end()) return refuse(SV_NO_SUCH_OBJECT);
  if (!owns(it->second)) return refuse(SV_NO_PERMISSION);
  if (it->second.merchant.empty()) return refuse(SV_NOT_A_MERCHANT);
  if (n[1] >= it->second.merchant.size()) return refuse(SV_INVALID_MERCHANT_SLOT);
  // Both items must be in the data and both amounts above zero. Clearing skips this test, as its
  // empty offer would fail it.
  if (!clear && (!_data.item(ware.ware) || !_data.item(ware.price) || ware.wareQuantity == 0 ||
                 ware.priceQuantity == 0))
    return refuse(SV_INVALID_ITEM);
  it->second.merchant[n[1]] = ware;
  return {true, {{SV_MERCHANT_SLOT, makeArgs(n[0], n[1], ware.ware, ware.wareQuantity, ware.price,
                                             ware.priceQuantity)}}};
}

ItemModel::Answer ItemModel::scrap(const std::vector<std::string> &args) {
  std::vector<std::uint32_t> n;
  if (!numbers(args, 2, n)) return {};
  if (int refusal = refusalFor(n[0])) return refuse(refusal);
  // Use of a container, or its being dead, is enough for refusalFor(); destroying an item in it
  // takes ownership.
  if (n[0] > 1 && !owns(_objects[n[0]])) return refuse(SV_NO_PERMISSION);
  std::vector<Slot> &list = *container(n[0]);
  if (n[1] >= list.size()) return refuse(SV_INVALID_SLOT);
  if (list[n[1]].empty()) return refuse(SV_SLOT_EMPTY);
  const ItemData::ItemRule *rule = _data.item(list[n[1]].id);
  if (!rule || !rule->scrappable) return refuse(SV_INVALID_ITEM);
  list[n[1]] = Slot();
  return {true, {slotFrame(n[0], n[1])}};
}

// Restores an item to full health. The tool and the cost are both checked before the first change,
// so a failed repair uses nothing up.
ItemModel::Answer ItemModel::repair(const std::vector<std::string> &args) {
  std::vector<std::uint32_t> n;
  if (!numbers(args, 2, n)) return {};
  if (int refusal = refusalFor(n[0])) return refuse(refusal);
  if (n[0] > 1 && !owns(_objects[n[0]])) return refuse(SV_NO_PERMISSION);
  std::vector<Slot> &list = *container(n[0]);
  if (n[1] >= list.size()) return refuse(SV_INVALID_SLOT);
  if (list[n[1]].empty()) return refuse(SV_SLOT_EMPTY);
  const ItemData::ItemRule *rule = _data.item(list[n[1]].id);
  // An item already at full health is refused, so no cost is paid for nothing.
  if (!rule || !rule->repairable || list[n[1]].health >= rule->maxHealth) return refuse(SV_CANT_REPAIR);
  if (!rule->repairTool.empty()) {
    // The tool must be in the inventory and have health left; worn gear isn't searched. Any item
    // with the wanted tag will do.
    const bool hasTool = std::any_of(_inventory.begin(), _inventory.end(), [&](const Slot &slot) {
      const ItemData::ItemRule *tool = _data.item(slot.id);
      return !slot.empty() && slot.health > 0 && tool &&
             std::find(tool->tags.begin(), tool->tags.end(), rule->repairTool) != tool->tags.end();
    });
    if (!hasTool) return refuse(SV_NEED_TOOL, rule->repairTool);
  }
  Answer answer{true, {}};
  if (!rule->repairCost.empty()) {
    std::size_t paidFrom = INVENTORY_SLOTS;
    // The item being repaired can't pay for its own repair, so its slot is left out when it lies
    // in the inventory. The search stops at the first match.
    for (std::size_t i = 0; i < _inventory.size() && paidFrom == INVENTORY_SLOTS; ++i)
      if (!_inventory[i].empty() && _inventory[i].id == rule->repairCost && !(n[0] == 0 && i == n[1]))
        paidFrom = i;
    if (paidFrom == INVENTORY_SLOTS) return refuse(SV_ITEM_MISSING);
    // A repair costs one unit: a stack of 3 becomes 2, and a single item leaves an empty slot.
    if (--_inventory[paidFrom].quantity == 0) _inventory[paidFrom] = Slot();
    answer.replies.push_back(slotFrame(0, paidFrom));
  }
  list[n[1]].health = rule->maxHealth;
  answer.replies.push_back(slotFrame(n[0], n[1]));
  return answer;
}

// The name is passed back but not stored in the object. Setting takes a serial and a name,
// clearing just the serial, and an empty name also resets.
ItemModel::Answer ItemModel::name(const std::vector<std::string> &args, bool clear) {
  std::uint32_t serial = 0;
  if (args.size() != (clear ? 1u : 2u) || !parseUnsigned(args[0], serial)) return {};
  const auto it = _objects.find(serial);
  if (it == _objects.end()) return refuse(SV_NO_SUCH_OBJECT);
  const ItemData::ObjectRule *rule = _data.objectType(it->second.type);
  if (!owns(it->second) || !rule || !rule->allowsCustomName) return refuse(SV_NO_PERMISSION);
  if (clear || args[1].empty()) return {true, {{SV_OBJECT_NAME_RESET, makeArgs(serial)}}};
  return {true, {{SV_OBJECT_NAME, makeArgs(serial, args[1])}}};
}

ItemModel::Answer ItemModel::give(const std::vector<std::string> &args) {
  std::uint32_t serial = 0;
  if (args.size() != 2 || !parseUnsigned(args[0], serial)) return {};
  const auto it = _objects.find(serial);
  if (it == _objects.end()) return refuse(SV_NO_SUCH_OBJECT);
  if (!owns(it->second)) return refuse(SV_NO_PERMISSION);
  // The new owner must be a name that loggedIn() or sent() has noted.
  if (!_users.count(args[1])) return refuse(SV_NO_SUCH_USER);
  Object &object = it->second;
  // The owner changes here at once, so later requests are judged by the new owner without waiting
  // for the frame to pass through sent().
  object.ownerKind = "player";
  object.ownerName = args[1];
  Answer answer{true, {{SV_OBJECT_OWNER, makeArgs(serial, std::string("player"), args[1])}}};
  // The merchant slots again, as a player who no longer owns it sees them.
  for (std::size_t i = 0; i < object.merchant.size(); ++i) {
    const Ware &ware = object.merchant[i];
    answer.replies.push_back({SV_MERCHANT_SLOT, makeArgs(serial, i, ware.ware, ware.wareQuantity, ware.price,
                                                         ware.priceQuantity)});
  }
  return answer;
}

ItemModel::Answer ItemModel::demolish(const std::vector<std::string> &args) {
  std::vector<std::uint32_t> n;
  if (!numbers(args, 1, n)) return {};
  const auto it = _objects.find(n[0]);
  if (it == _objects.end()) return refuse(SV_NO_SUCH_OBJECT);
  if (!owns(it->second)) return refuse(SV_NO_PERMISSION);
  _objects.erase(it);
  // A deconstruction under way on this object ends with it; one on another object goes on.
  if (_deconstructing == n[0]) _deconstructing = 0;
  return {true, {{SV_OBJECT_REMOVED, makeArgs(n[0])}}};
}

// Puts in as much of the needed materials as the inventory holds; part of them is enough. With 5
// wood needed and stacks of 3 and 1, both are used up and 2 remain to be brought.
ItemModel::Answer ItemModel::autoConstruct(const std::vector<std::string> &args) {
  std::vector<std::uint32_t> n;
  if (!numbers(args, 1, n)) return {};
  const auto it = _objects.find(n[0]);
  if (it == _objects.end()) return refuse(SV_NO_SUCH_OBJECT);
  if (!mayUse(it->second)) return refuse(SV_NO_PERMISSION);
  auto &materials = it->second.materials;
  if (materials.empty()) return refuse(SV_MATERIAL_NOT_NEEDED);
  const std::vector<Slot> before = _inventory;
  // `needed` refers to the entry in the object's list, so subtracting from it updates the
  // construction itself.
  for (auto &[id, needed] : materials)
    for (Slot &slot : _inventory) {
      if (needed == 0) break;
      if (slot.empty() || slot.id != id || slot.soulbound) continue;
      const std::uint32_t used = std::min(needed, slot.quantity);
      slot.quantity -= used;
      needed -= used;
      if (slot.quantity == 0) slot = Slot();
    }
  Answer answer{true, {}};
  inventoryChanges(before, answer.replies);
  // No changed slot means that no material was found. Nothing was subtracted either, so refusing
  // at this point is still free of side effects.
  if (answer.replies.empty()) return refuse(SV_ITEM_MISSING);
  // Finished materials must go before the list is written, as its count is sent first. It also
  // lets deconstruct() take an empty list for a completed object.
  materials.erase(std::remove_if(materials.begin(), materials.end(), [](const auto &m) { return m.second == 0; }),
                  materials.end());
  // Builds the count followed by pairs, the form that sent() reads: one remaining material gives
  // 1, wood, 2 after the serial.
  std::string list = makeArgs(materials.size());
  for (const auto &[id, quantity] : materials) list += Message::DELIMITER + makeArgs(id, quantity);
  answer.replies.push_back({SV_CONSTRUCTION_MATERIALS, makeArgs(n[0]) + Message::DELIMITER + list});
  return answer;
}

// Checks and starts the action; the object stays until finishAction() is called. It must belong to
// the player, be complete, hold nothing and have an item to turn into.
ItemModel::Answer ItemModel::deconstruct(const std::vector<std::string> &args) {
  std::vector<std::uint32_t> n;
  if (!numbers(args, 1, n)) return {};
  const auto it = _objects.find(n[0]);
  if (it == _objects.end()) return refuse(SV_NO_SUCH_OBJECT);
  if (!owns(it->second)) return refuse(SV_NO_PERMISSION);
  const ItemData::ObjectRule *rule = _data.objectType(it->second.type);
  if (!rule || rule->deconstructs.empty()) return refuse(SV_NO_ACTION);
  if (!it->second.materials.empty()) return refuse(SV_UNDER_CONSTRUCTION);
  if (std::any_of(it->second.container.begin(), it->second.container.end(),
                  [](const Slot &slot) { return !slot.empty(); }))
    return refuse(SV_OBJECT_NOT_EMPTY);
  const Slot kit{rule->deconstructs, 1, maxHealth(rule->deconstructs), false, ""};
  // Space is tested now to refuse early, but no slot is reserved, so finishAction() looks again.
  if (slotFor(_inventory, kit) == INVENTORY_SLOTS) return refuse(SV_INVENTORY_FULL);
  _deconstructing = n[0];
  return {true, {{SV_ACTION_STARTED, makeArgs(DECONSTRUCT_MS)}}};
}

std::vector<ItemModel::Reply> ItemModel::finishAction() {
  const std::uint32_t serial = _deconstructing;
  // Cleared before the checks, so the action is over whichever way this returns.
  _deconstructing = 0;
  const auto it = _objects.find(serial);
  // The object may have been removed in the meantime; the client is still told that the action
  // ended.
  if (it == _objects.end()) return {{SV_ACTION_FINISHED, ""}};
  const ItemData::ObjectRule *rule = _data.objectType(it->second.type);
  std::vector<Reply> replies{{SV_ACTION_FINISHED, ""}};
  if (!rule) return replies;
  const Slot kit{rule->deconstructs, 1, maxHealth(rule->deconstructs), false, ""};
  const std::size_t slot = slotFor(_inventory, kit);
  // The inventory may have filled up since the start. The object is then kept, and nothing is
  // lost.
  if (slot == INVENTORY_SLOTS) return {{SV_INVENTORY_FULL, ""}, {SV_ACTION_FINISHED, ""}};
  // `rule` points into the item data and `kit` is a copy, so both stay usable after the object is
  // erased.
  _objects.erase(it);
  if (_inventory[slot].empty()) _inventory[slot] = kit;
  else ++_inventory[slot].quantity;
  replies.push_back({SV_OBJECT_REMOVED, makeArgs(serial)});
  replies.push_back(slotFrame(0, slot));
  replies.push_back({SV_ITEM_RECEIVED, makeArgs(kit.id, kit.suffix, 1)});
  return replies;
}
