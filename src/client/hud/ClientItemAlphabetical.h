#pragma once

#include "client/data/ClientItem.h"

// An item ordered by name (byte-wise); items of one name are equal.
struct ClientItemAlphabetical {
  const ClientItem *item = nullptr;
  bool operator<(const ClientItemAlphabetical &rhs) const { return item->name() < rhs.item->name(); }
};
