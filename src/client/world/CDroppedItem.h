#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "client/data/ClientObjectType.h"
#include "client/world/ClientObject.h"

class ClientItem;

// An item lying on the ground: a stack of one kind that any player may pick
// up. A just-dropped one falls from FALL_HEIGHT and sounds on landing.
class CDroppedItem : public ClientObject {
 public:
  // The one kind of every dropped item; the Client owns it.
  class Type : public ClientObjectType {
   public:
    Type();
  };

  static constexpr double FALL_HEIGHT = 60;   // pixels above the ground
  static constexpr double GRAVITY = 20;       // fall speed gained per second, pixels per update
  // Durability at or below this shows in the damaged colour.
  static constexpr std::uint32_t DAMAGED_HEALTH = 20;

  CDroppedItem(Client &client, const Serial &serial, const Point<double> &location,
               const ClientItem &item, std::uint32_t quantity, std::uint32_t health,
               bool justDropped, const std::string &suffix);

  const ClientItem &item() const { return *_item; }
  std::uint32_t quantity() const { return _quantity; }
  std::uint32_t itemHealth() const { return _health; }
  double height() const { return _height; }

  const Texture &image() const override;
  const Texture &highlightImage() const override;
  bool isFlat() const override { return false; }
  void draw() const override;
  void update(double delta) override;
  void onLeftClick() override;
  void onRightClick() override;
  const Tooltip &tooltip() const override;
  const std::string &name() const override;
  Color nameColor() const override;
  bool collides() const override { return true; }
  // The item's own particles show only where it is worn.
  bool emitsParticles() const override { return false; }

 private:
  const ClientItem *_item;
  std::uint32_t _quantity;
  std::uint32_t _health;
  std::string _suffix;
  mutable std::string _displayName;
  double _height;
  double _fallSpeed = 0;
  mutable std::unique_ptr<Tooltip> _droppedTooltip;
};
