/*
 * Draws, names, moves and voices a player character. Class, gear and cut-off changes only clear
 * `_composed`; the next `draw` then has `compose` layer the class picture and the gear into the
 * normal and highlight textures. The tooltip is cached in the same way and dropped by the setters
 * that change its text. While the avatar drives, the vehicle draws it, lends it its speed factor
 * and, for the player's own avatar, is moved along with it. Each `update` emits gear particles and
 * repeats the crafting sound before the sprite's own update.
 */
#include "client/world/Avatar.h"

#include <SDL.h>

#include <algorithm>

#include "Message.h"
#include "MessageCode.h"
#include "Process.h"
#include "client/core/Client.h"
#include "client/data/ClassInfo.h"
#include "client/data/ClientRecipe.h"
#include "client/data/GearDisplay.h"
#include "client/media/Renderer.h"
#include "client/world/ClientObject.h"
#include "client/world/ClientVehicle.h"
#include "client/media/SoundProfile.h"

const Rect<int> Avatar::DRAW_RECT{-19, -49, 40, 60};
// Centred on the location: 5 to either side, 2 above and 2 below.
const Rect<double> Avatar::COLLISION_RECT{-5, -2, 10, 4};

namespace {
constexpr int NAME_PLATE_GAP = 16;
// The location's pixel in the composed picture.
const Point<int> COMPOSED_ORIGIN{19, 49};
// How far the name moves up to make room for the city line beneath it.
constexpr int CITY_LINE_HEIGHT = 11;
}  // namespace

Avatar::Avatar(const std::string &name, const Point<double> &location, Client &client)
    : Sprite(&client._avatarSpriteType, location, client),
      ClientCombatant(client, &client._avatarCombatantType),
      _name(name) {}

// A copied avatar carries the same `_vehicle` pointer without being its driver, so the check keeps
// the end of a copy from unseating the real one.
Avatar::~Avatar() {
  if (_vehicle && _vehicle->driver() == this) _vehicle->setDriver(nullptr);
}

// Compared by address, so a copy of the player's avatar does not count as his own.
bool Avatar::isOwnAvatar() const { return this == &_client._character; }

// Both the composed pictures and the tooltip show the class, so both are made again after a
// change.
void Avatar::setClass(const std::string &className) {
  const ClassInfo *info = _client.gameData.findClass(className);
  if (!info) return;
  _class = info;
  _composed = false;
  _avatarTooltip.reset();
}

// A quantity of 0 marks an empty slot, whatever item it still names. A slot value past the gear
// gives null too.
const ClientItem *Avatar::gearItem(Item::GearSlot slot) const {
  const auto index = static_cast<std::size_t>(slot);
  if (index >= _gear.size() || _gear[index].second == 0) return nullptr;
  return _gear[index].first.item;
}

// An item without a positive maximum health keeps the instance's default health.
void Avatar::setGear(Item::GearSlot slot, const ClientItem *item) {
  const auto index = static_cast<std::size_t>(slot);
  if (index >= _gear.size()) return;
  ClientItem::Instance instance;
  instance.item = item;
  if (item && item->_maxHealth > 0) instance.health = static_cast<std::uint32_t>(item->_maxHealth);
  _gear[index] = ItemSlot(std::move(instance), item ? 1 : 0);
  _composed = false;
}

void Avatar::setGearSlot(std::size_t index, ItemSlot slot) {
  if (index >= _gear.size()) return;
  _gear[index] = std::move(slot);
  _composed = false;
}

// A weapon without a profile gives null rather than the avatars' profile, and `playFrom` then
// stays silent.
const SoundProfile *Avatar::attackSounds() const {
  if (const ClientItem *weapon = gearItem(Item::WEAPON)) return weapon->sounds();
  return _client._avatarSounds;
}

const SoundProfile *Avatar::defendSounds(Item::GearSlot armour) const {
  if (const ClientItem *piece = gearItem(armour)) return piece->sounds();
  return _client._avatarSounds;
}

namespace {
void playFrom(const SoundProfile *profile, Client &client, const std::string &sound) {
  if (!profile) return;
  profile->playRandomVariant(
      [&client](const std::string &text, const Color &color) { client.showErrorMessage(text, color); },
      sound);
}
}  // namespace

void Avatar::playAttackSound() const { playFrom(attackSounds(), _client, "attack"); }

// Each call picks an armour slot at random, so repeated hits can sound from different pieces.
void Avatar::playDefendSound() const { playFrom(defendSounds(randomArmourSlot()), _client, "defend"); }

void Avatar::playDeathSound() const { playFrom(_client._avatarSounds, _client, "death"); }

// Only the player's own vehicle is steered from here; other drivers' vehicles are left alone.
void Avatar::onNewDestination() {
  if (!isOwnAvatar() || !_vehicle) return;
  _vehicle->setDestination(destination());
}

void Avatar::onLocationChanged() {
  if (!isOwnAvatar() || !_vehicle) return;
  _vehicle->setLocation(Sprite::location());
}

double Avatar::speed() const {
  // A driver goes at the vehicle's pace: its factor over his own speed.
  const double factor = _vehicle ? _vehicle->speedFactor() : 1.0;
  return Sprite::speed() * factor;
}

// Since `canBeAttacked` needs a living target, a dead enemy's name falls back to the default
// colour.
Color Avatar::nameColor() const {
  if (isOwnAvatar()) return Color::NAME_OWN;
  if (canBeAttacked()) return Color::NAME_HOSTILE;
  return Color::NAME_DEFAULT;
}

void Avatar::sendTarget() const {
  sendMessage(Message(CL_TARGET_PLAYER, makeArgs(_name)), _client._connection.socket());
}

void Avatar::sendSelect() const {
  sendMessage(Message(CL_SELECT_PLAYER, makeArgs(_name)), _client._connection.socket());
}

bool Avatar::canBeAttacked() const { return isAlive() && _client.isAtWarWithUser(*this); }

void Avatar::onLeftClick() { _client.setTarget(this, false); }

void Avatar::onRightClick() { _client.setTarget(this, true); }

const Texture &Avatar::cursor() const {
  return canBeAttacked() ? Client::_cursorAttack : Client::_cursorNormal;
}

const Tooltip &Avatar::tooltip() const {
  if (_avatarTooltip) return *_avatarTooltip;
  auto tip = std::make_shared<Tooltip>();
  tip->setColor(Color::TOOLTIP_TITLE);
  tip->addLine(_name);
  tip->addGap();
  tip->setColor(Color::TOOLTIP_TEXT);
  tip->addLine(_class ? "Level " + std::to_string(_level) + " " + _class->_name : "Unknown");
  _avatarTooltip = tip;
  return *_avatarTooltip;
}

// Needs a class: `draw` returns before calling this when `_class` is null. The flag is set first,
// so a texture that cannot be created is not retried every frame; that pass is skipped and its old
// picture stays.
void Avatar::compose() const {
  _composed = true;
  const Rect<int> &size = DRAW_RECT;
  for (int pass = 0; pass < 2; ++pass) {
    const bool highlight = pass == 1;
    Texture target(size.w, size.h);
    if (!target) continue;
    renderer.pushRenderTarget(target);
    // Cleared to zero alpha, so whatever the class and gear do not cover stays transparent.
    SDL_SetRenderDrawColor(renderer.sdlRenderer(), 0, 0, 0, 0);
    SDL_RenderClear(renderer.sdlRenderer());
    SDL_SetTextureBlendMode(target.raw(), SDL_BLENDMODE_BLEND);
    const Texture &classImage = highlight ? _class->_image.highlight() : _class->_image.image();
    if (classImage) classImage.draw(0, 0);
    // The highlight's outline sits one pixel beyond the picture.
    const Point<int> origin{COMPOSED_ORIGIN.x + (highlight ? 1 : 0),
                            COMPOSED_ORIGIN.y + (highlight ? 1 : 0)};
    // Later entries are painted over earlier ones, so the order of the table decides which gear
    // lies on top.
    for (const auto &entry : gearDrawOrder) {
      const std::size_t slot = static_cast<std::size_t>(entry.second);
      if (slot >= _gear.size() || _gear[slot].second == 0 || !_gear[slot].first.item) continue;
      _gear[slot].first.item->drawGear(origin);
    }
    // Erases the bottom rows after the gear is drawn, so that both are cut. With `_cutOffBottom` =
    // 20, rows 40 to 59 of the 60 are wiped. The strip is transparent and would change nothing if
    // blended; BLENDMODE_NONE copies its zero alpha over the picture.
    if (_cutOffBottom > 0) {
      Texture clear(size.w, _cutOffBottom);
      if (clear) {
        renderer.pushRenderTarget(clear);
        SDL_SetRenderDrawColor(renderer.sdlRenderer(), 0, 0, 0, 0);
        SDL_RenderClear(renderer.sdlRenderer());
        // Makes `target` current again, so that the strip is drawn into it.
        renderer.popRenderTarget();
        SDL_SetTextureBlendMode(clear.raw(), SDL_BLENDMODE_NONE);
        clear.draw(0, size.h - _cutOffBottom);
      }
    }
    renderer.popRenderTarget();
    (highlight ? _highlightImage : _image) = target;
  }
}

void Avatar::draw() const {
  if (_vehicle || !_class) return;  // a vehicle draws its driver
  if (!_composed) compose();
  Sprite::draw();
  if (isDebug()) {
    Rect<double> box = collisionRectAtLocation();
    const Point<int> &offset = _client._intOffset;
    outlineRect({roundToInt(box.x) + offset.x, roundToInt(box.y) + offset.y, roundToInt(box.w),
                 roundToInt(box.h)},
                Color::CYAN);
  }
}

void Avatar::update(double delta) {
  const Point<double> &at = Sprite::location();
  _client.emitGearParticles(_gear, {at.x + drawOffset().x, at.y + drawOffset().y}, delta);
  if (_craftingRecipe) {
    const std::int32_t ms = roundToInt(delta * 1000);
    // `setCraftingRecipe` sets the timer to 0, so the first update with a recipe plays at once.
    if (ms < _craftingSoundTimer) {
      _craftingSoundTimer -= ms;
    } else {
      const SoundProfile *profile = _craftingRecipe->_sounds;
      if (profile)
        profile->playRandomVariant(
            [this](const std::string &text, const Color &color) { _client.showErrorMessage(text, color); },
            "crafting");
      const std::int32_t period =
          profile && profile->period() > 0 ? profile->period() : ClientObject::DEFAULT_SOUND_PERIOD;
      // The overshoot counts toward the next period: with 10 ms left, a 16 ms frame and a period
      // of 1000, the timer becomes 994. A frame longer than timer and period together gives 0, so
      // the next update plays again, but missed sounds are not made up.
      _craftingSoundTimer = std::max<std::int32_t>(0, _craftingSoundTimer + period - ms);
    }
  }
  Sprite::update(delta);
}

void Avatar::drawName() const {
  if (isOwnAvatar()) return;
  const Color color = nameColor();
  const Point<int> &offset = _client._intOffset;
  const Point<double> &at = Sprite::location();
  const int centre = roundToInt(at.x) + offset.x;
  // For a screen y of 300 and a draw height of 60, top is 300 - 16 - 60 = 224. Without a city the
  // name goes there; with one, the city line does and the name moves to 213.
  const int top = roundToInt(at.y) + offset.y - NAME_PLATE_GAP - drawHeight();
  if (_city.empty()) {
    _namePlate.draw(_name, color, centre, top);
    return;
  }
  // The title shows only together with a city, as in "King of" and its name.
  _cityPlate.draw(std::string(_isKing ? "King " : "") + "of " + _city, color, centre, top);
  _namePlate.draw(_name, color, centre, top - CITY_LINE_HEIGHT);
}
