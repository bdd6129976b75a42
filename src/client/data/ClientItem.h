#pragma once

#include <cstdint>
#include <string>

#include "Item.h"
#include "Point.h"
#include "client/media/HasSounds.h"
#include "client/media/ImageWithHighlight.h"
#include "client/media/Texture.h"
#include "client/media/TooltipHolder.h"

class Client;

// The client's item definition: the shared record plus what it takes to
// show the item. One per id, in the game data's `items`; an id named before
// its item element is read stands there as an empty placeholder.
class ClientItem : public Item, public HasSounds {
 public:
  // One item a player, container, merchant or NPC holds.
  struct Instance {
    const ClientItem *item = nullptr;  // null = empty
    std::uint32_t health = 0;          // current durability
    bool soulbound = false;
    std::string suffix;  // within the item's suffix set
    TooltipHolder tooltip;
    TooltipHolder repairTooltip;
  };

  // A placeholder: empty id and name, no pictures.
  ClientItem() : Item("") {}
  ClientItem(const Client &client, const std::string &id, const std::string &name)
      : Item(id), _name(name), _client(&client) {}

  const std::string &name() const { return _name; }
  // The client whose look-ups the item's tooltip uses; null for placeholders.
  const Client *client() const { return _client; }

  std::string _name;
  ImageWithHighlight _icon;
  Texture _gearImage;
  Point<int> _gearOffset;
  bool _isQuestItem = false;
  std::string _suffixSet;

 private:
  const Client *_client = nullptr;  // null for placeholders
};
