#pragma once

#include <functional>
#include <set>

#include "client/world/Sprite.h"

// A bare draw-order value, to bound range queries on a SpriteSet: it sorts
// after every sprite whose key is below it and before every sprite whose key
// is above it, so both bounds of a range are inclusive.
struct DrawOrderKey {
  double y;
};

inline DrawOrderKey makeDrawOrderKey(double y) { return {y}; }

// Bottom first (as cached in the sprite), then the lower address: a strict
// weak order, so every sprite stands once in a set.
inline bool drawOrderLess(const Sprite *a, const Sprite *b) {
  if (a->drawOrderKey() != b->drawOrderKey()) return a->drawOrderKey() < b->drawOrderKey();
  return std::less<const Sprite *>()(a, b);
}

struct DrawOrderLess {
  using is_transparent = void;
  bool operator()(const Sprite *a, const Sprite *b) const { return drawOrderLess(a, b); }
  bool operator()(const Sprite *a, DrawOrderKey key) const { return a->drawOrderKey() < key.y; }
  bool operator()(DrawOrderKey key, const Sprite *b) const { return key.y < b->drawOrderKey(); }
};

// Non-owning; the client's entity set owns its sprites all the same.
using SpriteSet = std::set<Sprite *, DrawOrderLess>;
