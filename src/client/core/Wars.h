#pragma once

#include <map>
#include <string>

#include "client/core/PeaceState.h"

// One kind of war: the enemies by exact name, each with the state of its
// peace talks. Being listed means being at war.
class Wars {
 public:
  using Table = std::map<std::string, PeaceState>;

  // A new enemy starts without an offer; a listed one keeps its state.
  void add(const std::string &name) { _wars.emplace(name, NO_PEACE_OFFER); }
  // These change listed enemies only.
  void setPeaceOffered(const std::string &name) { setState(name, PEACE_OFFERED); }
  void setPeaceOfferReceived(const std::string &name) { setState(name, PEACE_OFFER_RECEIVED); }
  void clearPeaceOffer(const std::string &name) { setState(name, NO_PEACE_OFFER); }
  void remove(const std::string &name) { _wars.erase(name); }

  bool contains(const std::string &name) const { return _wars.count(name) != 0; }
  const Table &table() const { return _wars; }

 private:
  void setState(const std::string &name, PeaceState state) {
    auto it = _wars.find(name);
    if (it != _wars.end()) it->second = state;
  }

  Table _wars;
};
