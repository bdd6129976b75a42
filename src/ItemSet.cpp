/*
 * Keeps per-item quantities and a running total in step, so that totalQuantity() needs no loop.
 * Each change to the map goes with the same change to the total.
 */
#include "ItemSet.h"

void ItemSet::add(const Item *item, uint32_t quantity) {
  // Leaving here stops operator[] from creating an entry of 0, which would make isEmpty() false.
  if (quantity == 0) return;
  _items[item] += quantity;
  _totalQuantity += quantity;
}

void ItemSet::set(const Item *item, uint32_t quantity) {
  auto it = _items.find(item);
  uint32_t old = it == _items.end() ? 0 : it->second;
  // The old quantity is swapped for the new one: total 10, old 4 and new 1 give 7.
  _totalQuantity = _totalQuantity - old + quantity;
  if (quantity == 0) {
    if (it != _items.end()) _items.erase(it);
    return;
  }
  if (it == _items.end())
    _items.emplace(item, quantity);
  else
    it->second = quantity;
}

uint32_t ItemSet::quantity(const Item *item) const {
  auto it = _items.find(item);
  return it == _items.end() ? 0 : it->second;
}
