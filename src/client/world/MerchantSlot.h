#pragma once

#include <cstdint>

class ClientItem;

// One offer of a merchant object: the ware and what it costs. A slot whose
// ware is null is empty.
struct MerchantSlot {
  MerchantSlot() = default;
  MerchantSlot(const ClientItem *wareItem, uint32_t wareQty, const ClientItem *priceItem,
               uint32_t priceQty)
      : ware(wareItem), price(priceItem), wareQuantity(wareQty), priceQuantity(priceQty) {}

  const ClientItem *ware = nullptr;
  const ClientItem *price = nullptr;
  uint32_t wareQuantity = 0;
  uint32_t priceQuantity = 0;
};
