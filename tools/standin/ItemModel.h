#pragma once

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "CommandAnswers.h"
#include "ItemData.h"

// The stand-in's items: the player's inventory and gear, the containers,
// merchant slots and construction sites of objects, and the items lying on
// the ground, as the frames of its script describe them. It decides the
// player's item requests as the server would, changing what it holds and
// answering with the frames that follow (or the fitting refusal).
class ItemModel {
 public:
  using Reply = CommandAnswers::Reply;
  struct Answer {
    bool handled = false;  // false: not an item request of a readable form
    std::vector<Reply> replies;
  };

  // The client's inventory and gear hold this many slots.
  static constexpr std::size_t INVENTORY_SLOTS = 15;
  static constexpr std::size_t GEAR_SLOTS = 8;
  // The script may grow an object's container or merchant list to this
  // size, or to its type's, whichever is larger.
  static constexpr std::size_t SLOT_LIMIT = 1000;
  // Items dropped in the run get serials from here on, above the script's.
  static constexpr std::uint32_t FIRST_DROP_SERIAL = 9000;
  // A dropped item lands this far below the player's feet, clear of the
  // avatar, so it can be clicked.
  static constexpr double DROP_OFFSET_Y = 20;
  // How long taking an object apart lasts.
  static constexpr std::uint32_t DECONSTRUCT_MS = 1500;

  struct Slot {
    std::string id;  // empty: nothing
    std::uint32_t quantity = 0, health = 0;
    bool soulbound = false;
    std::string suffix;
    bool empty() const { return id.empty() || quantity == 0; }
  };
  struct Ware {
    std::string ware;
    std::uint32_t wareQuantity = 0;
    std::string price;
    std::uint32_t priceQuantity = 0;
  };
  struct Object {
    std::string type;
    std::string ownerKind, ownerName;  // no kind: nobody's
    bool dead = false;                 // a corpse: health 0
    std::vector<Slot> container;
    std::vector<Ware> merchant;
    std::vector<std::pair<std::string, std::uint32_t>> materials;  // a site's still needed
  };
  struct Dropped {
    Slot item;
    double x = 0, y = 0;
  };

  explicit ItemModel(ItemData data = {}) : _data(std::move(data)) {}

  // A new login: an empty world for `user`, standing at (x, y).
  void loggedIn(const std::string &user, double x, double y);
  // A frame the script sent to the client (0x02 up to its 0x03).
  void sent(const std::string &frame);
  // One request (its code and argument text) of the logged-in player.
  Answer answer(int code, const std::string &args);
  // While an action runs, its end is due DECONSTRUCT_MS after its start.
  bool actionPending() const { return _deconstructing != 0; }
  // The frames of the running action's end; it is over afterwards.
  std::vector<Reply> finishAction();

  const std::vector<Slot> &inventory() const { return _inventory; }
  const std::vector<Slot> &gear() const { return _gear; }
  const Object *object(std::uint32_t serial) const;
  const Dropped *dropped(std::uint32_t serial) const;

 private:
  std::vector<Slot> *container(std::uint32_t serial);
  Reply slotFrame(std::uint32_t serial, std::size_t slot);
  bool owns(const Object &object) const { return object.ownerKind == "player" && object.ownerName == _user; }
  bool mayUse(const Object &object) const { return object.ownerKind.empty() || owns(object); }
  // The inventory slot that takes `item`: a stack of it, else the first
  // empty slot; INVENTORY_SLOTS when there is none.
  std::size_t slotFor(const std::vector<Slot> &inventory, const Slot &item) const;
  // A refusal for a container the player may not reach or change; 0 when
  // the container may be used.
  int refusalFor(std::uint32_t serial) const;
  std::uint32_t maxHealth(const std::string &id) const;
  // The frames of every inventory slot that differs from `before`.
  void inventoryChanges(const std::vector<Slot> &before, std::vector<Reply> &replies);

  Answer swap(const std::vector<std::string> &args);
  Answer take(const std::vector<std::string> &args);
  Answer trade(const std::vector<std::string> &args);
  Answer drop(const std::vector<std::string> &args);
  Answer pickUp(const std::vector<std::string> &args);
  Answer setMerchantSlot(const std::vector<std::string> &args, bool clear);
  Answer scrap(const std::vector<std::string> &args);
  Answer repair(const std::vector<std::string> &args);
  Answer name(const std::vector<std::string> &args, bool clear);
  Answer give(const std::vector<std::string> &args);
  Answer demolish(const std::vector<std::string> &args);
  Answer autoConstruct(const std::vector<std::string> &args);
  Answer deconstruct(const std::vector<std::string> &args);

  ItemData _data;
  std::string _user;
  double _x = 0, _y = 0;
  std::vector<Slot> _inventory = std::vector<Slot>(INVENTORY_SLOTS);
  std::vector<Slot> _gear = std::vector<Slot>(GEAR_SLOTS);
  std::map<std::uint32_t, Object> _objects;
  std::map<std::uint32_t, Dropped> _dropped;
  std::set<std::string> _users;  // players the script has shown
  std::uint32_t _nextDropSerial = FIRST_DROP_SERIAL;
  std::uint32_t _deconstructing = 0;  // the object being taken apart
};
