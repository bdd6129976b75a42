#pragma once

#include <memory>
#include <string>
#include <vector>

#include "Rect.h"
#include "client/data/ItemSlot.h"
#include "client/media/Texture.h"
#include "client/media/Tooltip.h"
#include "client/world/ClientCombatant.h"
#include "client/world/Sprite.h"

class ClassInfo;
class ClientRecipe;
class ClientVehicle;

// A player character on the map: the player's own (held by the client) or
// another player's. Every avatar shares the client's sprite and combat types.
class Avatar : public Sprite, public ClientCombatant {
 public:
  // Relative to the location: the 40x60 picture has the location at (19, 49).
  static const Rect<int> DRAW_RECT;
  // Reach, placement and movement.
  static const Rect<double> COLLISION_RECT;

  // Gear slots of an avatar, one per `Item::GearSlot` below NOT_GEAR.
  static constexpr std::size_t GEAR_SLOTS = 8;

  Avatar(const std::string &name, const Point<double> &location, Client &client);
  // The driver copy a vehicle draws; it belongs to no vehicle's link.
  Avatar(const Avatar &other) = default;
  // The vehicle it drove is left without a driver.
  ~Avatar() override;

  void onLocationChanged() override;
  const Texture &image() const override { return _image; }
  const Texture &highlightImage() const override { return _highlightImage; }
  void onNewDestination() override;
  double speed() const override;
  char classTag() const override { return 'u'; }
  void draw() const override;
  void drawName() const override;
  // The worn items' particles, then the sprite's own update.
  void update(double delta) override;
  void onLeftClick() override;
  void onRightClick() override;
  const Texture &cursor() const override;
  const Tooltip &tooltip() const override;
  bool showsName() const override { return true; }
  const std::string &name() const override { return _name; }
  Color nameColor() const override;

  void sendTarget() const override;
  void sendSelect() const override;
  bool canBeAttacked() const override;
  Sprite *asSprite() override { return this; }
  const Sprite *asSprite() const override { return this; }
  Point<double> location() const override { return Sprite::location(); }
  Color healthBarColor() const override { return nameColor(); }
  // Groups, wars and cities: what the player may do to this user.
  void fillContextMenu(List &menu) override;
  void playAttackSound() const override;
  void playDefendSound() const override;
  void playDeathSound() const override;
  // Where those sounds come from: the worn item's profile when the slot
  // holds one (null when the item has none), else the avatars' profile.
  const SoundProfile *attackSounds() const;
  const SoundProfile *defendSounds(Item::GearSlot armour) const;

  // The collision rectangle at the location.
  Rect<double> collisionRectAtLocation() const { return COLLISION_RECT + Sprite::location(); }

  const ClassInfo *classInfo() const { return _class; }
  // A class name the game data do not know leaves the class as it was.
  void setClass(const std::string &className);
  void setCity(const std::string &city) {
    _city = city;
    _avatarTooltip.reset();
  }
  const std::string &city() const { return _city; }
  void setKing(bool isKing) { _isKing = isKing; }
  bool isKing() const { return _isKing; }
  // Only the vehicle messages and the two destructors change the link.
  ClientVehicle *vehicle() const { return _vehicle; }
  void setVehicle(ClientVehicle *vehicle) { _vehicle = vehicle; }
  void setCutOffBottom(int rows) {
    _cutOffBottom = rows;
    _composed = false;
  }
  void setName(const std::string &name) { _name = name; }
  void setLevelAndForgetTooltip(std::int16_t level) {
    _level = level;
    _avatarTooltip.reset();
  }
  // The item worn in the slot; null when none.
  const ClientItem *gearItem(Item::GearSlot slot) const;
  const std::vector<ItemSlot> &gear() const { return _gear; }
  // Puts the item on (null takes it off), one of it at full durability.
  void setGear(Item::GearSlot slot, const ClientItem *item);
  // The server's word on one gear slot; a slot past the gear is not written.
  void setGearSlot(std::size_t index, ItemSlot slot);
  // What the avatar crafts now (null: nothing); its sound repeats meanwhile.
  void setCraftingRecipe(const ClientRecipe *recipe) {
    _craftingRecipe = recipe;
    _craftingSoundTimer = 0;
  }
  const ClientRecipe *craftingRecipe() const { return _craftingRecipe; }

 protected:
  // Both bases hold the client; either will do.
  using Sprite::_client;

 private:
  bool isOwnAvatar() const;
  // Class picture (and gear, as it joins) into both textures.
  void compose() const;

  std::string _name;
  const ClassInfo *_class = nullptr;
  std::string _city;
  bool _isKing = false;
  std::vector<ItemSlot> _gear = std::vector<ItemSlot>(GEAR_SLOTS);
  ClientVehicle *_vehicle = nullptr;
  const ClientRecipe *_craftingRecipe = nullptr;
  // Signed: a long frame may overshoot it; it never goes below 0.
  std::int32_t _craftingSoundTimer = 0;
  // Composed from the class and gear pictures, again after either changes.
  mutable Texture _image;
  mutable Texture _highlightImage;
  mutable bool _composed = false;
  // Built when first shown; shared by the driver copy, which only reads it.
  mutable std::shared_ptr<Tooltip> _avatarTooltip;
  int _cutOffBottom = 0;
  // The plate's second line, "of" the city (the name is the sprite's own).
  mutable NamePlate _cityPlate;
};
