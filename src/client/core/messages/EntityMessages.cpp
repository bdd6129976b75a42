/*
 * Applies the server's messages about avatars, objects, vehicles and dropped items to the client's
 * world. A handler typically reads its whole frame, checks that it ended, finds the entity by
 * serial or user name and only then changes it, so a malformed frame or an unknown entity has no
 * effect. The terrain list and the respawn point are the exceptions, as they keep what was read. A
 * new entity goes into the client's entity set, which owns it, and also into a map that later
 * messages search. Plain locations set a destination to glide to, while instant ones set the
 * location as well.
 */
#include "client/core/messages/EntityMessages.h"

#include <SDL.h>

#include <cmath>
#include <string>

#include "MessageCode.h"
#include "Serial.h"
#include "client/core/Client.h"
#include "client/core/MessageFrame.h"
#include "client/data/ClientObjectType.h"
#include "client/media/Tooltip.h"
#include "client/world/Avatar.h"
#include "client/world/CDroppedItem.h"
#include "client/world/ClientNPC.h"
#include "client/world/ClientObject.h"
#include "client/world/ClientVehicle.h"

namespace {
// A point the draw order and the camera can hold: no NaN, no infinity.
bool isUsablePoint(double x, double y) { return std::isfinite(x) && std::isfinite(y); }

// The words are matched exactly, and an unknown one counts as no owner.
int ownerKindFromWord(const std::string &word) {
  if (word == "player") return ClientObject::Owner::PLAYER;
  if (word == "city") return ClientObject::Owner::CITY;
  if (word == "noAccess") return ClientObject::Owner::NO_ACCESS;
  return ClientObject::Owner::NONE;
}
}  // namespace

// The handlers keep a plain pointer to the client, so it must stay at its address for as long as
// they can be called.
void EntityMessages::registerHandlers(Client &c) {
  MessageDispatcher &d = c._messageDispatcher;
  Client *client = &c;
  // Binds the client to a plain function. Lambdas without captures convert to the same pointer
  // type, which lets one handler serve two message codes with a fixed flag for each.
  auto on = [&d, client](int code, void (*handler)(Client &, MessageFrame &)) {
    d.setHandler(code, [client, handler](MessageFrame &frame) { handler(*client, frame); });
  };
  // Destroyed or merely out of range, the object is forgotten in the same way; if it comes back,
  // SV_OBJECT creates it anew.
  on(SV_OBJECT_REMOVED, onObjectGone);
  on(SV_OBJECT_OUT_OF_RANGE, onObjectGone);
  on(SV_USER_LOCATION, [](Client &cl, MessageFrame &f) { onUserLocation(cl, f, false); });
  on(SV_USER_LOCATION_INSTANT, [](Client &cl, MessageFrame &f) { onUserLocation(cl, f, true); });
  on(SV_OBJECT_LOCATION, [](Client &cl, MessageFrame &f) { onObjectLocation(cl, f, false); });
  on(SV_OBJECT_LOCATION_INSTANT, [](Client &cl, MessageFrame &f) { onObjectLocation(cl, f, true); });
  on(SV_YOUR_TERRAIN_LIST, onTerrainList);
  on(SV_YOUR_RESPAWN_POINT, [](Client &cl, MessageFrame &f) { onRespawnPoint(cl, f, false); });
  on(SV_NEW_RESPAWN_POINT, [](Client &cl, MessageFrame &f) { onRespawnPoint(cl, f, true); });
  on(SV_OBJECT, onObject);
  on(SV_DROPPED_ITEM, onDroppedItem);
  on(SV_OBJECT_NAME, [](Client &cl, MessageFrame &f) { onObjectName(cl, f, false); });
  on(SV_OBJECT_NAME_RESET, [](Client &cl, MessageFrame &f) { onObjectName(cl, f, true); });
  on(SV_OBJECT_LEVEL, onObjectLevel);
  on(SV_OBJECT_HEALTH, onObjectHealth);
  on(SV_TRANSFORM_TIME, onTransformTime);
  on(SV_USER_CLASS, onUserClass);
  on(SV_OBJECT_OWNER, onObjectOwner);
  on(SV_GATHERING_STARTED, [](Client &cl, MessageFrame &f) { onGathering(cl, f, true); });
  on(SV_GATHERING_STOPPED, [](Client &cl, MessageFrame &f) { onGathering(cl, f, false); });
  on(SV_USER_MOUNTED, onMounted);
  on(SV_USER_DISMOUNTED, onDismounted);
}

// The player's own avatar is not looked up in the map of other users, so its name is compared
// first. The result is borrowed, and null for a user not seen yet.
Avatar *EntityMessages::findAvatar(Client &c, const std::string &name) {
  if (name == c._username) return &c._character;
  auto it = c._otherUsers.find(name);
  return it == c._otherUsers.end() ? nullptr : it->second;
}

void EntityMessages::onUserLocation(Client &c, MessageFrame &frame, bool instant) {
  std::string name;
  double x = 0, y = 0;
  frame >> name >> x >> y;
  if (!frame.ended() || !isUsablePoint(x, y)) return;
  const Point<double> at(x, y);

  if (name == c._username) {
    Avatar &own = c._character;
    own.setDestination(at);
    // Before the client has loaded, a plain location also places the avatar at once instead of
    // letting it glide.
    if (instant || !c._loaded) {
      own.setLocation(at);
      c._moved = false;
    }
    // Centres the view on where the avatar is now, which during a glide is not yet the point
    // received. At (1000, 500) the offset is (-680, -320), and adding it brings the avatar to
    // (320, 180).
    c._offset = {320 - own.location().x, 180 - own.location().y};
    c._intOffset = Point<int>(c._offset);
    // The world may have shifted beneath a resting cursor, so this counts as a mouse movement.
    c._mouseMoved = true;
    c.cullDistantEntities();
    return;
  }

  Avatar *avatar = nullptr;
  auto it = c._otherUsers.find(name);
  if (it != c._otherUsers.end()) {
    avatar = it->second;
  } else {
    // A user seen for the first time is created on the point itself and so has nothing to glide
    // through.
    avatar = new Avatar(name, at, c);  // the entity set owns it
    c.addEntity(avatar);
    c._otherUsers[name] = avatar;
    // The group panel is refreshed here once it exists.
  }
  avatar->setDestination(at);
  if (instant) avatar->setLocation(at);
}

void EntityMessages::onObjectLocation(Client &c, MessageFrame &frame, bool instant) {
  Serial serial;
  double x = 0, y = 0;
  frame >> serial >> x >> y;
  if (!frame.ended() || !isUsablePoint(x, y)) return;
  auto it = c._objects.find(serial);
  // Unlike a user, an unknown object cannot be created here, because the message does not carry
  // its type.
  if (it == c._objects.end()) return;
  ClientObject *object = it->second;
  const Point<double> at(x, y);

  // The client moves the vehicle it drives; only a correction moves both.
  if (c._character.vehicle() != nullptr && object == c._character.vehicle()) {
    if (!instant) return;
    // Vehicle and rider both get the destination and the location, so neither is left gliding to
    // an earlier point or parted from the other.
    object->setDestination(at);
    object->setLocation(at);
    c._character.setDestination(at);
    c._character.setLocation(at);
    return;
  }
  object->setDestination(at);
  if (instant) object->setLocation(at);
}

void EntityMessages::onObject(Client &c, MessageFrame &frame) {
  Serial serial;
  double x = 0, y = 0;
  std::string typeId;
  frame >> serial >> x >> y >> lastText(typeId);
  if (!frame.ended() || !isUsablePoint(x, y)) return;
  // Looked up before anything is created or changed, so an unknown type leaves even a known object
  // as it was.
  const ClientObjectType *type = c.findObjectType(typeId);
  if (type == nullptr) {
    c.showErrorMessage("Received object of invalid type; ignored.", Color::FAILURE);
    return;
  }
  const Point<double> at(x, y);

  auto it = c._objects.find(serial);
  if (it == c._objects.end()) {
    // The entity set owns it.
    ClientObject *object = nullptr;
    // The tag fixes the C++ class for the entity's whole life, because a later message changes
    // only its type.
    switch (type->classTag()) {
      case 'n': object = new ClientNPC(c, serial, type, at); break;
      case 'v': object = new ClientVehicle(c, serial, type, at); break;
      default: object = new ClientObject(serial, type, at, c); break;
    }
    c.addEntity(object);
    c._objects[serial] = object;
    return;
  }

  // A known object glides to the point as its new kind; it stays the same
  // entity even when the kind is of another class.
  ClientObject *object = it->second;
  object->setDestination(at);
  // The type is set before the target and the window are refreshed, so that both are rebuilt from
  // the new one.
  object->setObjectType(type);
  if (c._target.sprite() == object) c._target.refresh();
  object->refreshWindow(c);
  object->dropTooltips();
}

void EntityMessages::onDroppedItem(Client &c, MessageFrame &frame) {
  Serial serial;
  double x = 0, y = 0;
  std::string itemId, suffix;
  std::uint32_t quantity = 0, health = 0;
  std::int32_t justDropped = 0;
  frame >> serial >> x >> y >> itemId >> quantity >> health >> suffix >> justDropped;
  if (!frame.ended() || !isUsablePoint(x, y)) return;
  // A repeated serial is ignored. A second entity would replace the first in the map, and the
  // first could then no longer be found by its serial.
  if (c._objects.count(serial) != 0) return;
  // An item the data do not know would lie there without a picture or name.
  const ClientItem *item = c.findItem(itemId);
  if (item == nullptr) return;
  auto *dropped = new CDroppedItem(c, serial, {x, y}, *item, quantity, health, justDropped != 0,
                                   suffix);  // the entity set owns it
  c.addEntity(dropped);
  // Dropped items share the map of objects, so the messages that remove an object also remove
  // them.
  c._objects[serial] = dropped;
}

void EntityMessages::onObjectGone(Client &c, MessageFrame &frame) {
  Serial serial;
  frame >> serial;
  if (!frame.ended()) return;
  auto it = c._objects.find(serial);
  if (it == c._objects.end()) return;
  // Hover and target let go first, inside the removal.
  c.removeEntity(it->second);
}

void EntityMessages::onObjectName(Client &c, MessageFrame &frame, bool reset) {
  Serial serial;
  std::string name;
  // A reset frame holds the serial alone. The name stays empty and replaces the custom name below.
  if (reset)
    frame >> serial;
  else
    frame >> serial >> lastText(name);
  if (!frame.ended()) return;
  auto it = c._objects.find(serial);
  if (it == c._objects.end()) return;
  it->second->setCustomName(name);
  it->second->dropTooltips();
}

void EntityMessages::onObjectOwner(Client &c, MessageFrame &frame) {
  Serial serial;
  std::string kind, name;
  frame >> serial >> kind >> lastText(name);
  if (!frame.ended()) return;
  auto it = c._objects.find(serial);
  if (it == c._objects.end()) return;
  // The owner is set first, since the window is then refreshed for it. An unknown kind is stored
  // as no owner, with the name passed on unchanged.
  it->second->setOwner(ownerKindFromWord(kind), name);
  it->second->refreshWindow(c);
  it->second->dropTooltips();
}

void EntityMessages::onObjectLevel(Client &c, MessageFrame &frame) {
  Serial serial;
  std::int16_t level = 0;
  frame >> serial >> level;
  if (!frame.ended()) return;
  auto it = c._objects.find(serial);
  if (it == c._objects.end()) return;
  it->second->setLevel(level);
  it->second->dropTooltips();
  // The target is refreshed only after the level has been set, and only if it is this very object.
  if (c._target.sprite() == it->second) c._target.refresh();
}

void EntityMessages::onObjectHealth(Client &c, MessageFrame &frame) {
  Serial serial;
  std::uint32_t health = 0;
  frame >> serial >> health;
  if (!frame.ended()) return;
  auto it = c._objects.find(serial);
  if (it == c._objects.end()) return;
  ClientObject *object = it->second;
  object->setHealth(health);
  // At zero the window is refreshed as well, and the list of needed materials is replaced by an
  // empty one.
  if (health == 0) {
    object->dropTooltips();
    object->refreshWindow(c);
    object->setMaterialsNeeded(ItemSet());
  }
  // The target is given the new number directly instead of a full refresh, as only the health has
  // changed.
  if (c._target.sprite() == object) c._target.onHealthChanged(health);
  object->dropTooltips();
}

void EntityMessages::onTransformTime(Client &c, MessageFrame &frame) {
  Serial serial;
  std::uint32_t ms = 0;
  frame >> serial >> ms;
  if (!frame.ended()) return;  // the dispatcher drops the rest of the chunk
  auto it = c._objects.find(serial);
  if (it == c._objects.end()) return;
  it->second->setTransformTimer(ms);
}

// Both messages carry just the serial; which of the two arrived decides the flag.
void EntityMessages::onGathering(Client &c, MessageFrame &frame, bool started) {
  Serial serial;
  frame >> serial;
  if (!frame.ended()) return;
  auto it = c._objects.find(serial);
  if (it == c._objects.end()) return;
  it->second->setBeingGathered(started);
}

void EntityMessages::onMounted(Client &c, MessageFrame &frame) {
  Serial serial;
  std::string name;
  frame >> serial >> lastText(name);
  if (!frame.ended()) return;
  // Only a known avatar and a known vehicle are linked, one to one.
  Avatar *rider = findAvatar(c, name);
  auto it = c._objects.find(serial);
  // The cast goes by the entity's class, not its current type, so an object created as another
  // class is never mounted even if its type has since become a vehicle's.
  auto *vehicle = it == c._objects.end() ? nullptr : dynamic_cast<ClientVehicle *>(it->second);
  if (rider == nullptr || vehicle == nullptr) return;

  // Old links are undone from both ends before the new one is made. If A drives V1, B drives V2
  // and A now mounts V2, V1 loses its driver, B loses its vehicle, and then A and V2 are linked. A
  // repeated message for the same pair ends with the same link.
  if (ClientVehicle *old = rider->vehicle()) old->setDriver(nullptr);
  if (Avatar *old = vehicle->driver()) old->setVehicle(nullptr);
  vehicle->setDriver(rider);
  rider->setVehicle(vehicle);
}

void EntityMessages::onDismounted(Client &c, MessageFrame &frame) {
  Serial serial;
  std::string name;
  frame >> serial >> lastText(name);
  if (!frame.ended()) return;
  Avatar *rider = findAvatar(c, name);
  // Rider and vehicle are released separately, so one of them is freed even when the other is
  // unknown. The rider leaves the vehicle it is linked to here, even if the serial names another.
  if (rider != nullptr) {
    if (ClientVehicle *old = rider->vehicle()) old->setDriver(nullptr);
    rider->setVehicle(nullptr);
  }
  auto it = c._objects.find(serial);
  auto *vehicle = it == c._objects.end() ? nullptr : dynamic_cast<ClientVehicle *>(it->second);
  if (vehicle != nullptr) {
    // A driver is still found here only if the vehicle was linked to someone other than the named
    // rider; that link is cut from both ends too.
    if (Avatar *driver = vehicle->driver()) driver->setVehicle(nullptr);
    vehicle->setDriver(nullptr);
  }
}

void EntityMessages::onTerrainList(Client &c, MessageFrame &frame) {
  std::string id;
  frame >> lastText(id);
  c._allowedTerrain = id;  // kept also when the frame then fails its end check
}

void EntityMessages::onRespawnPoint(Client &c, MessageFrame &frame, bool isNew) {
  // Both start from the current point, so a coordinate left unread keeps its old value.
  double x = c._respawnPoint.x, y = c._respawnPoint.y;
  frame >> x >> y;
  // Kept also when the frame then fails its end check.
  if (isUsablePoint(x, y)) c._respawnPoint = {x, y};
  // A respawn point that is not new is stored without a word; the line below is for a new one in a
  // complete frame.
  if (!isNew || !frame.ended()) return;
  // The toast joins with toasts; the line goes to the log now.
  c._debug << Color::SYSTEM_MESSAGE
           << "By the grace of Hermes, you shall return to this point should you ever fall in battle."
           << Log::END_LINE;
}

void EntityMessages::onUserClass(Client &c, MessageFrame &frame) {
  std::string name, className;
  std::int16_t level = 0;
  frame >> name >> className >> level;
  if (!frame.ended()) return;
  Avatar *avatar = findAvatar(c, name);
  if (avatar == nullptr) return;
  avatar->setClass(className);
  avatar->setLevelAndForgetTooltip(level);
  // Other users' classes do not touch the tooltips; this stamp is set only for the player's own
  // avatar, which findAvatar returns by address.
  if (avatar == &c._character) {
    // The class window and the items' tooltips join here; generated
    // tooltips are made again.
    tooltipResetTicks = SDL_GetTicks();
  }
}
