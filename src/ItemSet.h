#pragma once

#include <cstdint>
#include <map>

class Item;

// Items with quantities, and their running total.
class ItemSet {
 public:
  using Items = std::map<const Item *, uint32_t>;

  // Adds to the item's quantity; nothing for 0.
  void add(const Item *item, uint32_t quantity);
  // Makes the item's quantity exactly this; 0 removes the entry.
  void set(const Item *item, uint32_t quantity);

  uint32_t quantity(const Item *item) const;
  uint32_t totalQuantity() const { return _totalQuantity; }
  bool isEmpty() const { return _items.empty(); }
  std::size_t size() const { return _items.size(); }
  const Items &items() const { return _items; }
  Items::const_iterator begin() const { return _items.begin(); }
  Items::const_iterator end() const { return _items.end(); }

 private:
  Items _items;
  uint32_t _totalQuantity = 0;
};
