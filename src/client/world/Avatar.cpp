#include "client/world/Avatar.h"

#include <SDL.h>

#include "Message.h"
#include "MessageCode.h"
#include "Process.h"
#include "client/core/Client.h"
#include "client/media/Renderer.h"

const Rect<int> Avatar::DRAW_RECT{-19, -49, 40, 60};
const Rect<double> Avatar::COLLISION_RECT{-5, -2, 10, 4};

namespace {
constexpr int NAME_PLATE_GAP = 16;
constexpr int CITY_LINE_HEIGHT = 11;
}  // namespace

Avatar::Avatar(const std::string &name, const Point<double> &location, Client &client)
    : Sprite(&client._avatarSpriteType, location, client),
      ClientCombatant(client, &client._avatarCombatantType),
      _name(name) {}

bool Avatar::isOwnAvatar() const { return this == &_client._character; }

double Avatar::speed() const {
  // While driving, the vehicle's speed decides; vehicles join with their own class.
  return Sprite::speed();
}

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

bool Avatar::canBeAttacked() const {
  // Attackable while alive and at war with this user; no war is recorded
  // until the war tables are kept, so nobody is attackable yet.
  return false;
}

void Avatar::draw() const {
  if (_vehicle || !_class) return;  // a vehicle draws its driver
  // The picture is composed here from the class image and the gear images,
  // once classes and gear are known.
  Sprite::draw();
  if (isDebug()) {
    Rect<double> box = collisionRectAtLocation();
    const Point<int> &offset = _client._intOffset;
    outlineRect({roundToInt(box.x) + offset.x, roundToInt(box.y) + offset.y, roundToInt(box.w),
                 roundToInt(box.h)},
                Color::CYAN);
  }
}

void Avatar::drawName() const {
  if (isOwnAvatar()) return;
  const Color color = nameColor();
  const Point<int> &offset = _client._intOffset;
  const Point<double> &at = Sprite::location();
  const int centre = roundToInt(at.x) + offset.x;
  const int top = roundToInt(at.y) + offset.y - NAME_PLATE_GAP - drawHeight();
  if (_city.empty()) {
    _namePlate.draw(_name, color, centre, top);
    return;
  }
  _cityPlate.draw(std::string(_isKing ? "King " : "") + "of " + _city, color, centre, top);
  _namePlate.draw(_name, color, centre, top - CITY_LINE_HEIGHT);
}
