/*
 * Gives a world object its behaviour on the client: ownership and access, pictures, clicks,
 * tooltips and timers. Its Sprite base handles place and picture, its ClientCombatant base health
 * and targeting, and the type pointer supplies the fixed data for both. State checks such as
 * isAlive, isUnderConstruction and userHasAccess decide between the variants of image, cursor,
 * name and tooltip, so a change to one of them reaches all of these. Clicks set the client's
 * target or send requests to the server, and a right-click may open the object's window. Tooltips
 * are built on first use and kept until dropTooltips.
 */
#include "client/world/ClientObject.h"

#include <algorithm>
#include <cmath>

#include "Message.h"
#include "MessageCode.h"
#include "Process.h"
#include "TextUtilities.h"
#include "client/core/Client.h"
#include "client/core/Modifiers.h"
#include "client/data/ClientNPCType.h"
#include "client/data/ClientObjectType.h"
#include "client/hud/Options.h"
#include "client/media/Tooltip.h"
#include "client/world/ClientNPC.h"
#include "client/world/StorageDisplay.h"
#include "client/ui/Window.h"
#include "client/ui/ConfirmationWindow.h"
#include "client/ui/InputWindow.h"

namespace {
// The object window opens this far below the object, on the logical screen.
constexpr int WINDOW_GAP = 10;
constexpr int SCREEN_WIDTH = 640, SCREEN_HEIGHT = 360;
// Tools show they are worn out at this health and below.
constexpr std::uint32_t BROKEN_TOOL_HEALTH = 100;
}  // namespace

// The type must not be null, as its fields are read at once. Slot counts from the type are capped
// at the fixed maximums before the containers are sized.
ClientObject::ClientObject(const Serial &serial, const ClientObjectType *type,
                           const Point<double> &location, Client &client)
    : Sprite(type, location, client),
      ClientCombatant(client, type),
      _serial(serial),
      _container(std::min<std::size_t>(type->_containerSlots, MAX_CONTAINER_SLOTS)),
      _merchantSlots(std::min<std::size_t>(type->_merchantSlots, MAX_MERCHANT_SLOTS)),
      _transformTimer(type->_transformTime) {
  _level = type->_level;
  // Comes last because it reads the type through the Sprite base and hands this object to the
  // display.
  makeStorage();
}

ClientObject::~ClientObject() {
  deleteWindow();
  // The rename window and the demolish confirmation carry only the serial;
  // they stay with the client's window list.
  for (Window *dialog : {static_cast<Window *>(_cedeConfirmation), static_cast<Window *>(_giveWindow)}) {
    if (!dialog) continue;
    // The dialog leaves the client's list before it is destroyed, so the list keeps no pointer to
    // a dead window.
    _client.removeWindow(dialog);
    Element::destroy(dialog);
  }
}

void ClientObject::makeStorage() {
  const ClientObjectType::StorageLayout &layout = objectType()->_storageLayout;
  // A type without a storage layout has no display, so a null _storage is normal and its users
  // test for it.
  if (layout.entries.empty())
    _storage.reset();
  else
    _storage = std::make_unique<StorageDisplay>(*this, layout);
}

const ClientObjectType *ClientObject::objectType() const {
  // An unchecked cast: it relies on the constructor and setObjectType both taking a
  // ClientObjectType.
  return static_cast<const ClientObjectType *>(_type);
}

// Each base keeps its own type pointer, so both must change together. Current health and energy
// stay as they are; only the maximums and level follow the new type, which must not be null.
void ClientObject::setObjectType(const ClientObjectType *type) {
  setType(type);
  _combatantType = type;
  _maxHealth = type->_maxHealth;
  _maxEnergy = type->_maxEnergy;
  _level = type->_level;
  makeStorage();  // the layout is the new kind's
}

// The type's rectangle is relative to the location: one starting at (-8, -4) on an object at (100,
// 50) starts at (92, 46) in the world.
Rect<double> ClientObject::footprint() const { return objectType()->_collisionRect + Sprite::location(); }

void ClientObject::setOwner(int kind, const std::string &name) {
  _owner.kind = kind;
  _owner.name = name;
}


// The kept tooltips contain health, owner and state as they were when built. After such a change
// this makes the next tooltip() call build them afresh.
void ClientObject::dropTooltips() {
  _objectTooltip.reset();
  _repairTooltip.reset();
}

bool ClientObject::isOwnedByPlayer(const std::string &name) const {
  return _owner.kind == Owner::PLAYER && _owner.name == name;
}

bool ClientObject::isOwnedByCity(const std::string &name) const {
  return _owner.kind == Owner::CITY && _owner.name == name;
}

bool ClientObject::ownerEquals(const Owner &other) const {
  if (_owner.kind != other.kind) return false;
  // Names count only for players and cities; two owners of another kind are equal whatever their
  // names hold.
  if (_owner.kind == Owner::PLAYER || _owner.kind == Owner::CITY) return _owner.name == other.name;
  return true;
}

bool ClientObject::isOwnedByUser() const { return isOwnedByPlayer(_client._character.name()); }

bool ClientObject::isOwnedByUserCity() const {
  const std::string &city = _client._character.city();
  return !city.empty() && isOwnedByCity(city);
}

// Cases are tried from the general to the special: nobody's objects are open to everyone,
// NO_ACCESS shuts everyone out, then come the user's own and the user's city's.
bool ClientObject::userHasAccess() const {
  if (_owner.kind == Owner::NONE) return true;
  if (_owner.kind == Owner::NO_ACCESS) return false;
  if (isOwnedByPlayer(_client._username)) return true;
  // A player without a city shares none, not even a nameless one.
  const std::string &city = _client._character.city();
  if (!city.empty() && isOwnedByCity(city)) return true;
  // A player-unique object is also open to its owner's fellow citizens, so the owner's city is
  // looked up by name. A user without a city is refused even if the owner has none either.
  if (objectType()->_isPlayerUnique && _owner.kind == Owner::PLAYER) {
    return !city.empty() && _client.getUserCity(_owner.name) == city;
  }
  return false;
}

bool ClientObject::canBeGatheredNow() const {
  return isAlive() && userHasAccess() && !isUnderConstruction() &&
         objectType()->canBeGathered(_client.gameData);
}

const Texture &ClientObject::image() const {
  const ClientObjectType &type = *objectType();
  // The order is a ranking: a dead object shows its corpse whatever else holds, then come stored
  // items, construction, the transform stage and last the plain picture.
  if (!isAlive()) return type._corpseImage.image();
  if (_storage) {
    // Showing nothing, the container is drawn (and can be clicked) as its type.
    _storage->refresh();
    if (_storage->showsItems()) return _storage->image();
  }
  if (isUnderConstruction()) return type._constructionImage.image();
  if (!type._transformImages.empty()) return type.transformImage(_transformTimer).image();
  return Sprite::image();
}

const Texture &ClientObject::highlightImage() const {
  const ClientObjectType &type = *objectType();
  if (!isAlive()) return type._corpseImage.highlight();
  if (_storage) {
    // The display is refreshed here too, since the highlight may be asked for without image()
    // being called first.
    _storage->refresh();
    // A display without a highlight of its own falls through to the type's pictures.
    if (_storage->showsItems() && _storage->highlight()) return _storage->highlight();
  }
  if (isUnderConstruction()) return type._constructionImage.highlight();
  if (!type._transformImages.empty()) return type.transformImage(_transformTimer).highlight();
  return Sprite::highlightImage();
}

// Remains count as flat, so the frame draws them before the standing sprites, which then cover
// them.
bool ClientObject::isFlat() const { return Sprite::isFlat() || !isAlive(); }

std::string ClientObject::nameSuffix() const {
  std::string suffix;
  // Tools are objects with tags; an NPC's tags make no tool of it.
  if (classTag() != 'n' && !objectType()->tags().empty() && _health <= BROKEN_TOOL_HEALTH)
    suffix = " (broken)";
  // A timer of 0 means no transformation is pending. The remaining time is shown only to those
  // with access.
  if (_transformTimer != 0 && userHasAccess() && !isUnderConstruction())
    suffix += " (" + formatDurationMs(_transformTimer) + " remaining)";
  return suffix;
}

bool ClientObject::emitsParticles() const {
  if (!isAlive()) return false;
  // A building site gives off particles only if its type asks for it.
  return !isUnderConstruction() || objectType()->_drawParticlesWhenUnderConstruction;
}

void ClientObject::draw() const {
  // Pegs mark a site only when its type has no construction text of its own.
  const bool pegs = isUnderConstruction() && objectType()->_constructionText.empty();
  const Rect<double> box = footprint();
  const Point<int> &offset = _client._intOffset;
  // The pegs stand at the corners of the footprint, not of the picture, shifted by 1 pixel left
  // and 6 up.
  const int left = roundToInt(box.x) + offset.x - 1, right = left + roundToInt(box.w);
  const int top = roundToInt(box.y) + offset.y - 6, bottom = top + roundToInt(box.h);
  if (pegs) {
    Client::_constructionPeg.draw(left, top);
    Client::_constructionPeg.draw(right, top);
  }
  // The picture goes between the two pairs of pegs: it covers the back pair and is covered by the
  // front pair.
  Sprite::draw();
  if (pegs) {
    Client::_constructionPeg.draw(left, bottom);
    Client::_constructionPeg.draw(right, bottom);
  }
  // Quest marks join with quests.
}

void ClientObject::playTypeSound(const std::string &sound) const {
  objectType()->playSound(
      [this](const std::string &text, const Color &color) { _client.showErrorMessage(text, color); },
      sound);
}

void ClientObject::update(double delta) {
  // During construction the storage, gathering and transform timers all stand still; only the
  // sprite part is updated.
  if (isUnderConstruction()) {
    Sprite::update(delta);
    return;
  }
  const std::int32_t ms = roundToInt(delta * 1000);
  if (_storage && ms > 0) _storage->countDown(static_cast<std::uint32_t>(ms));

  if (_beingGathered) {
    const SoundProfile *profile = objectType()->sounds();
    // The sound waits until the frame's time reaches what is left on the timer.
    if (ms < _gatherSoundTimer) {
      _gatherSoundTimer -= ms;
    } else {
      playTypeSound("gather");
      const std::int32_t period =
          profile && profile->period() > 0 ? profile->period() : DEFAULT_SOUND_PERIOD;
      // The overshoot is carried over to keep the rhythm: with 100 ms left, a 150 ms frame and a
      // period of 1000, the next wait is 950. The floor of 0 covers a frame longer than the whole
      // period.
      _gatherSoundTimer = std::max<std::int32_t>(0, _gatherSoundTimer + period - ms);
    }
  }

  if (!isAlive())
    _transformTimer = 0;
  else
    _transformTimer = ms > 0 && static_cast<std::uint32_t>(ms) >= _transformTimer
                          ? 0
                          : _transformTimer - static_cast<std::uint32_t>(std::max(ms, 0));

  Sprite::update(delta);
}

void ClientObject::onLeftClick() {
  // Ctrl is tested before Alt, so with both held a taming is tried. Either key ends the click here
  // even when nothing is sent, leaving the target unchanged.
  if (isCtrlHeld()) {
    auto *npc = dynamic_cast<const ClientNPC *>(this);
    if (npc && npc->canBeTamed())
      sendMessage(Message(CL_TAME_NPC, makeArgs(_serial)), _client._connection.socket());
    return;
  }
  if (isAltHeld()) {
    if (objectType()->_repairInfo.canBeRepaired)
      sendMessage(Message(CL_REPAIR_OBJECT, makeArgs(_serial)), _client._connection.socket());
    return;
  }
  _client.setTarget(this, false);
}

void ClientObject::onRightClick() {
  const bool attackable = canBeAttacked();
  // The target is set before the range check, so an object out of reach is still targeted.
  _client.setTarget(this, attackable);

  double range = INTERACTION_RANGE;
  const ClientItem *weapon = _client._character.gearItem(Item::WEAPON);
  // The weapon's range replaces the usual one only for something attackable; without a weapon the
  // usual range holds.
  if (attackable && weapon) range = weapon->_weaponRange;
  // Measured between the two collision rectangles, so a large object is reached at its nearest
  // edge rather than its centre.
  if (distance(_client._character.collisionRectAtLocation(), footprint()) > range) {
    _client.showErrorMessage("That object is too far away.", Color::WARNING);
    return;
  }

  // Gathering takes the place of opening the window; holding Shift skips it and goes on to the
  // window.
  if (canBeGatheredNow() && !isShiftPressed()) {
    sendMessage(Message(CL_GATHER, makeArgs(_serial)), _client._connection.socket());
    _client._actionMessage = "Gathering from " + objectType()->_name;
    return;
  }
  if (_window) {
    // Removing the window before adding it again keeps it from being in the list twice.
    _client.removeWindow(_window);
    _client.addWindow(_window);
  } else {
    refreshWindow(_client);
    // Some objects have nothing to show, and refreshWindow then leaves the window null.
    if (!_window) return;
    _client.addWindow(_window);
  }
  const Point<double> &at = Sprite::location();
  const Point<int> &offset = _client._intOffset;
  const int w = _window->width(), h = _window->height();
  // Centred under the object, then kept on the screen: a 100 wide window for an object at screen x
  // 20 would start at -30 and is moved to 0.
  const int left = roundToInt(at.x - w / 2.0 + offset.x);
  const int top = roundToInt(at.y + WINDOW_GAP + offset.y);
  // The inner max keeps the upper bound from falling below 0 for a window larger than the screen,
  // which std::clamp does not allow.
  _window->setPosition(std::clamp(left, 0, std::max(0, SCREEN_WIDTH - w)),
                       std::clamp(top, 0, std::max(0, SCREEN_HEIGHT - h)));
  _window->show();
  _window->forceRedraw();
}

const Texture &ClientObject::cursor() const {
  // The first match wins, so the order matters: repair while Alt is held, then attack, then the
  // uses that need access, and last looting, trading and text, which need none.
  if (isAltHeld()) return Client::_cursorRepair;
  if (canBeAttacked()) return Client::_cursorAttack;
  const ClientObjectType &type = *objectType();
  if (userHasAccess()) {
    if (isUnderConstruction()) return Client::_cursorContainer;
    // Quests join here: completable, then startable.
    if (canBeGatheredNow()) return isShiftPressed() ? Client::_cursorNormal : Client::_cursorGather;
    if (type._action) return Client::_cursorContainer;
    if (classTag() == 'v') return Client::_cursorVehicle;
    if (type._containerSlots > 0) return Client::_cursorContainer;
  }
  if (_lootable || type._merchantSlots > 0) return Client::_cursorContainer;
  if (!type._windowText.empty()) return Client::_cursorText;
  return Client::_cursorNormal;
}

bool ClientObject::customNameShown() const {
  // Others' custom names depend on an option; those on objects the user has access to are shown
  // regardless.
  return !_customName.empty() && (userHasAccess() || Options::showCustomNames);
}

bool ClientObject::showsName() const {
  return _client._currentMouseOverEntity == this || customNameShown();
}

const std::string &ClientObject::name() const {
  return customNameShown() ? _customName : objectType()->_name;
}

Color ClientObject::nameColor() const {
  // Ownership is tested before attackability here, the reverse of the order for creatures.
  if (isOwnedByUserCity()) return Color::NAME_CITY;
  if (isOwnedByUser()) return Color::NAME_OWN;
  if (canBeAttacked()) return Color::NAME_NEUTRAL;
  return Color::NAME_DEFAULT;
}

void ClientObject::sendTarget() const {
  sendMessage(Message(CL_TARGET_NPC, makeArgs(_serial)), _client._connection.socket());
}

void ClientObject::sendSelect() const {
  sendMessage(Message(CL_SELECT_NPC, makeArgs(_serial)), _client._connection.socket());
}

bool ClientObject::canBeAttacked() const {
  // An unowned object cannot be attacked, as there is nobody to be at war with. Creatures override
  // this.
  if (!isAlive() || _owner.kind == Owner::NONE) return false;
  return _client.isAtWarWith({_owner.kind, _owner.name});
}

// Remains no longer block the way.
bool ClientObject::collides() const { return isAlive() && objectType()->_collides; }

const Tooltip &ClientObject::tooltip() const {
  // Two tooltips are kept side by side, so pressing or releasing Alt switches between them without
  // rebuilding either.
  if (isAltHeld()) {
    if (!_repairTooltip) buildRepairTooltip();
    return *_repairTooltip;
  }
  if (!_objectTooltip) buildTooltip();
  return *_objectTooltip;
}

void ClientObject::buildRepairTooltip() const {
  const ClientObjectType &type = *objectType();
  auto tip = std::make_unique<Tooltip>();
  if (!type._repairInfo.canBeRepaired) {
    tip->addLine("This object cannot be repaired.");
  } else if (_health < type._maxHealth) {
    tip->setColor(Color::TOOLTIP_HINT);
    tip->addLine("Alt-click to repair.");
    if (!type._repairInfo.tool.empty()) {
      tip->addGap();
      tip->setColor(Color::TOOLTIP_TEXT);
      tip->addLine("Requires tool:");
      tip->setColor(Color::TAG_TEXT);
      tip->addLine(_client.gameData.tagName(type._repairInfo.tool));
    }
    if (!type._repairInfo.cost.empty()) {
      tip->addGap();
      tip->setColor(Color::TOOLTIP_TEXT);
      tip->addLine("Will consume:");
      // The item's icon joins its name once item lines exist.
      const ClientItem *cost = _client.findItem(type._repairInfo.cost);
      // Falls back to the raw id when the item is not known to the client.
      tip->addLine(cost ? cost->name() : type._repairInfo.cost);
    }
  } else {
    tip->addLine("This object is already at full health.");
  }
  _repairTooltip = std::move(tip);
}

void ClientObject::buildTooltip() const {
  const ClientObjectType &type = *objectType();
  const bool isNPC = classTag() == 'n';
  // Built apart and moved into the member at the end, replacing any earlier one whole.
  auto tip = std::make_unique<Tooltip>();

  std::string title = type._name;
  // One state at most is added to the title: death hides construction, and construction hides the
  // unknown quantity.
  if (!isAlive())
    title += isNPC ? " (corpse)" : " (ruins)";
  else if (isUnderConstruction())
    title += " (" + (type._constructionText.empty() ? std::string("under construction")
                                                    : type._constructionText) + ")";
  else if (!type._storageLayout.entries.empty() && !userHasAccess())
    title += " (quantity unknown)";
  tip->setColor(Color::TOOLTIP_TITLE);
  tip->addLine(title);

  if (isDebug()) {
    tip->addGap();
    tip->setColor(Color::DEBUG_TEXT);
    tip->addLine("Serial: " + std::to_string(_serial.value()));
    tip->addLine(std::string("Class tag: ") + classTag());
  }

  tip->setColor(Color::TOOLTIP_TEXT);
  if (isNPC) {
    tip->addGap();
    std::string level = "Level " + std::to_string(_level);
    if (type._rank == ClientCombatantType::ELITE) level += " Elite";
    if (type._rank == ClientCombatantType::BOSS) level += " Boss";
    tip->addLine(level);
  }

  if (isOwnedByUser()) {
    tip->addGap();
    tip->addLine("Owned by you");
  } else if (_owner.kind != Owner::NONE) {
    tip->addGap();
    tip->addLine("Owned by " + _owner.name);
  }

  // The lines on use apply to a finished, living object; remains and sites keep just the title,
  // owner and, for sites, the hint on materials.
  if (isAlive() && !isUnderConstruction()) addLiveLines(*tip);

  if (isAlive() && isUnderConstruction() && userHasAccess()) {
    tip->addGap();
    tip->setColor(Color::TOOLTIP_HINT);
    tip->addLine("Right-click to add materials");
  }
  _objectTooltip = std::move(tip);
}

void ClientObject::addLiveLines(Tooltip &tip) const {
  const ClientObjectType &type = *objectType();
  const bool isNPC = classTag() == 'n';
  const bool access = userHasAccess();
  addExtraTooltipLines(tip);

  if (canBeGatheredNow()) {
    tip.addGap();
    tip.setColor(Color::TOOLTIP_TEXT);
    std::string line = "Gatherable";
    if (!type._gatherReq.empty()) line += " (requires " + _client.gameData.tagName(type._gatherReq) + ")";
    tip.addLine(line);
    tip.setColor(Color::TOOLTIP_HINT);
    // Shift is the way past gathering to the window, so the owner is told of it here.
    if (isOwnedByUser() || isOwnedByUserCity()) tip.addLine("Shift-right-click to open window");
    tip.addLine("Right-click to gather");

    Unlocks::EffectInfo best;
    double bestWeight = 0;
    for (const auto &yield : type._yields) {
      Unlocks::EffectInfo info = _client.gameData.unlocks.getEffectInfo({Unlocks::GATHER, yield.first});
      // Several yields may each unlock something, but one line is shown: the greatest chance times
      // yield value. A chance of 0.5 with a value of 4 weighs 2 and beats 0.9 with 2, which weighs
      // 1.8.
      const double weight = info.chance * yield.second;
      // The strict comparison keeps the first of equal weights and leaves out an unlock that
      // weighs 0.
      if (info.has && weight > bestWeight) {
        best = info;
        bestWeight = weight;
      }
    }
    if (best.has) {
      tip.setColor(best.color);
      tip.addLine(best.text);
    }
  }

  if (access) {
    tip.setColor(Color::TOOLTIP_TEXT);
    if (type._canDeconstruct) tip.addLine("Can pick up as item");
    if (!isNPC && type._containerSlots > 0) {
      tip.addLine("Container: " + std::to_string(type._containerSlots) + " slots");
      if (!type._restrictedToItem.empty()) {
        tip.addLine("Restricted to storing only:");
        const ClientItem *item = _client.findItem(type._restrictedToItem);
        tip.addLine(item ? item->name() : type._restrictedToItem);
      }
      // The container's item grid joins with item grids.
    }
  }
  if (type._merchantSlots > 0) {
    tip.setColor(Color::TOOLTIP_TEXT);
    tip.addLine("Merchant: " + std::to_string(type._merchantSlots) + " slots");
  }

  tip.addTags(type.tags(), _client.gameData, Client::_toolIcons);

  // Merchants serve everyone, so their slots alone are enough; the other uses need access.
  const bool interacts = type._merchantSlots > 0 ||
                         (access && (classTag() == 'v' || (!isNPC && type._containerSlots > 0) ||
                                     type._canDeconstruct || type._action));
  if (interacts) {
    tip.addGap();
    tip.setColor(Color::TOOLTIP_HINT);
    tip.addLine("Right-click to interact");
  }

  // The repair hint takes precedence: a damaged, repairable creature shows it instead of the
  // taming and attack lines.
  if (type._repairInfo.canBeRepaired && _health < type._maxHealth) {
    tip.setColor(Color::TOOLTIP_HINT);
    tip.addLine("Alt-click to repair.");
  } else if (isNPC) {
    addTamingLines(tip);
    // One right-click hint is given, with attacking before looting.
    if (canBeAttacked()) {
      tip.addGap();
      tip.setColor(Color::TOOLTIP_HINT);
      tip.addLine("Right-click to attack");
    } else if (_lootable) {
      tip.addGap();
      tip.setColor(Color::TOOLTIP_HINT);
      tip.addLine("Right-click to loot");
    }
  }
}

void ClientObject::addTamingLines(Tooltip &tip) const {
  auto *npc = dynamic_cast<const ClientNPC *>(this);
  // The same test guards the Ctrl-click, so the hint appears only when the click would send a
  // request.
  if (!npc || !npc->canBeTamed()) return;
  tip.addGap();
  tip.setColor(Color::TOOLTIP_TEXT);
  tip.addLine("Can be tamed into a pet:");
  const ClientNPCType *type = npc->npcType();
  if (type && type->_tamingConsumable) {
    tip.addLine("Will consume:");
    tip.addLine(type->_tamingConsumable->name());
  }
  // Computed from the health at building time: 20 of 100 reads 60 percent, and the figure stays
  // until the tooltip is dropped.
  tip.addLine(std::to_string(ClientNPC::tamingChancePercent(_health, _maxHealth)) +
              "% chance to succeed");
  tip.setColor(Color::TOOLTIP_HINT);
  tip.addLine("Ctrl-click to attempt");
}
