#pragma once

#include <array>
#include <vector>

#include "Serial.h"
#include "client/ui/Element.h"

class List;
struct ItemSlot;

// The loot list of a lootable object: a row of icon, name and quantity per
// slot up to the last item (ten at most); a click on a row takes the item.
class TakeContainer : public Element {
 public:
  static constexpr unsigned MAX_ROWS = 10;  // the rows one loot list shows

  // `container` is borrowed from the object; the list fills `rect` from
  // (rect.x, rect.y).
  TakeContainer(const std::vector<ItemSlot> &container, Serial serial, const Rect<int> &rect, Client &client);

  // The rows built again from the container, at the same scroll position.
  void repopulate();
  // CL_TAKE, or first a confirmation for an item that binds when looted.
  void takeItem(Serial serial, unsigned slot, bool bindsOnPickup, bool isQuestItem);
  List *list() const { return _list; }

 private:
  struct SlotReference {
    Serial serial;
    unsigned slot = 0;
  };
  const std::vector<ItemSlot> *_container;
  Serial _serial;
  List *_list;
  std::array<SlotReference, MAX_ROWS> _slots;
};
