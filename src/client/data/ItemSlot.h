#pragma once

#include <cstdint>
#include <utility>

#include "client/data/ClientItem.h"

// An item instance with a quantity (0 = empty): the unit of every
// inventory, gear, container and merchant list.
struct ItemSlot {
  ItemSlot() = default;
  ItemSlot(ClientItem::Instance instance, std::uint32_t quantity)
      : first(std::move(instance)), second(quantity) {}

  ClientItem::Instance first;
  std::uint32_t second = 0;
};
