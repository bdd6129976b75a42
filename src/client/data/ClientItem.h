#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "Color.h"
#include "Item.h"
#include "Point.h"
#include "client/data/SpriteType.h"
#include "client/media/HasSounds.h"
#include "client/media/ImageWithHighlight.h"
#include "client/media/Texture.h"
#include "client/media/TooltipHolder.h"
#include "client/world/Projectile.h"

class Client;
class ClientObjectType;
class StatsMod;

// The client's item definition: the shared record plus what it takes to
// show the item. One per id, in the game data's `items`; an id named before
// its item element is read stands there as an empty placeholder, which is
// not a defined item.
class ClientItem : public Item, public HasSounds {
 public:
  // One item a player, container, merchant or NPC holds.
  struct Instance {
    const ClientItem *item = nullptr;  // null = empty
    std::uint32_t health = 0;          // current durability
    bool soulbound = false;
    std::string suffix;  // within the item's suffix set
    // Cached: the regular tooltip and the one shown while Alt is held.
    mutable TooltipHolder regularTooltip;
    mutable TooltipHolder repairTooltip;

    // The item's name and, for an item of a suffix set, " of " the suffix.
    std::string name() const;
    // The repair tooltip while either Alt key is held, else the regular one.
    const Tooltip &tooltip() const;

   private:
    void buildRegularTooltip() const;
    void buildRepairTooltip() const;
  };

  // A placeholder: empty id and name, no pictures.
  ClientItem() : Item("") {}
  ClientItem(Client &client, const std::string &id, const std::string &name)
      : Item(id), _name(name), _client(&client) {}

  // Filled by an item element; a placeholder is not.
  bool isDefined() const { return _client != nullptr; }
  const std::string &name() const { return _name; }
  Client *client() const { return _client; }

  // "Images/Items/<file>.png", else "Images/Items/none.png", else the
  // placeholder picture.
  void setIcon(const std::string &file);
  // "Images/Gear/<file>.png"; a picture that does not load stays empty.
  void setGearImage(const std::string &file);
  // At the wearer's draw position, moved by the slot's and the item's own
  // offsets; nothing for an item of no slot or without a gear picture.
  void drawGear(const Point<int> &position) const;
  bool hasGearPicture() const { return static_cast<bool>(_gearImage); }

  void fetchAmmoItem() override;

  std::string nameWithSuffix(const std::string &suffix) const;
  const StatsMod &suffixStats(const std::string &suffix) const;
  static std::string qualityName(int quality);
  static const Color &qualityColor(int quality);

  // The definition's tooltip for the suffix; built again only for another
  // suffix.
  const Tooltip &tooltip(const std::string &suffix = "") const;
  // Built again when next shown (what the player knows changed).
  void forgetTooltip() const { _tooltip = TooltipHolder(); }

  std::string _name;
  ImageWithHighlight _icon;
  Texture _gearImage;
  Point<int> _gearOffset;
  bool _isQuestItem = false;
  std::string _suffixSet;
  const Projectile::Type *_weaponProjectile = nullptr;
  std::vector<ParticleEmitter> _particles;  // shown where the item lies
  const ClientObjectType *_constructs = nullptr;

 private:
  mutable std::string _tooltipSuffix;
  Client *_client = nullptr;  // null for placeholders
  mutable TooltipHolder _tooltip;
};
