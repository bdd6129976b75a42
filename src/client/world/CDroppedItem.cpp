/*
 * Shows an item lying on the ground: its icon, name, tooltip and short fall, and asks the server
 * to pick it up when clicked. The item definition supplies pictures, sounds and quality, while
 * this object holds the stack's own quantity, health and suffix. The height set at construction
 * steers both update, which lowers it to 0 and plays the landing sound, and draw, which paints a
 * falling icon above its shadow. A click changes nothing locally; it only sends the serial.
 */
#include "client/world/CDroppedItem.h"

#include "Message.h"
#include "MessageCode.h"
#include "client/core/Client.h"
#include "client/data/ClientItem.h"
#include "client/media/Tooltip.h"

CDroppedItem::Type::Type() : ClientObjectType("droppedItem") {
  // The location is the middle of the picture's bottom edge, so at (100, 50) the icon covers x 92
  // to 108 and y 34 to 50.
  _drawRect = Rect<int>(-8, -16, 16, 16);
  _collisionRect = Rect<double>(-8.0, -4.0, 16.0, 8.0);
  _collides = true;
}

// The item is kept as a pointer, so the definition must outlive this object.
CDroppedItem::CDroppedItem(Client &client, const Serial &serial, const Point<double> &location,
                           const ClientItem &item, std::uint32_t quantity, std::uint32_t health,
                           bool justDropped, const std::string &suffix)
    : ClientObject(serial, &client._droppedItemType, location, client),
      _item(&item),
      _quantity(quantity),
      _health(health),
      _suffix(suffix),
      _height(justDropped ? FALL_HEIGHT : 0) {}

const Texture &CDroppedItem::image() const { return _item->_icon.image(); }

const Texture &CDroppedItem::highlightImage() const { return _item->_icon.highlight(); }

void CDroppedItem::update(double delta) {
  if (_height > 0) {
    // The speed grows before it is applied. With a delta of 0.05 it gains 1 per update, so the
    // height runs 59, 57, 54 and so on, and the eleventh update lands it.
    _fallSpeed += GRAVITY * delta;
    _height -= _fallSpeed;
    if (_height <= 0) {
      // Settling at exactly 0 ends the fall: later updates skip this block, so the sound plays
      // once.
      _height = 0;
      _item->playSound(
          [this](const std::string &text, const Color &color) { _client.showErrorMessage(text, color); },
          "drop");
    }
  }
  Sprite::update(delta);
}

void CDroppedItem::draw() const {
  if (_height <= 0) {
    Sprite::draw();
    return;
  }
  const Texture &icon = image();
  if (!icon) return;
  drawShadow();
  const Rect<int> r = drawRect();
  const Point<int> &offset = _client._intOffset;
  // Only the icon is raised by the height; the shadow, drawn first, stays on the ground beneath
  // it.
  icon.draw(r.x + offset.x, r.y + offset.y - roundToInt(_height));
}

void CDroppedItem::onLeftClick() {
  // The server judges the reach.
  sendMessage(Message(CL_PICK_UP_DROPPED_ITEM, makeArgs(serial())), _client._connection.socket());
}

void CDroppedItem::onRightClick() { onLeftClick(); }

const std::string &CDroppedItem::name() const {
  // The text is rebuilt in a member on each call because a reference is returned; the next call
  // overwrites it. A stack of 3 ends in " x3", a single item has no count.
  _displayName = _item->nameWithSuffix(_suffix);
  if (_quantity > 1) _displayName += " x" + std::to_string(_quantity);
  return _displayName;
}

Color CDroppedItem::nameColor() const { return ClientItem::qualityColor(_item->_quality); }

const Tooltip &CDroppedItem::tooltip() const {
  // Built once and kept, which works because health and suffix are set in the constructor and not
  // changed afterwards.
  if (_droppedTooltip) return *_droppedTooltip;
  auto tip = std::make_unique<Tooltip>();
  tip->addPicture(_item->tooltip(_suffix).texture());
  // A negative maximum becomes 0 instead of wrapping to a huge unsigned number. No health is below
  // 0, so such an item gets no durability line.
  const auto maximum = static_cast<std::uint32_t>(std::max<std::int64_t>(0, _item->_maxHealth));
  if (_health < maximum) {
    tip->addGap();
    if (_health == 0)
      tip->setColor(Color::ITEM_BROKEN);
    else if (_health <= DAMAGED_HEALTH)
      tip->setColor(Color::ITEM_DAMAGED);
    else
      tip->setColor(Color::TOOLTIP_TEXT);
    tip->addLine("Durability: " + std::to_string(_health) + "/" + std::to_string(maximum));
  }
  tip->addGap();
  tip->setColor(Color::TOOLTIP_TEXT);
  tip->addLine("Can be picked up by any player");
  _droppedTooltip = std::move(tip);
  return *_droppedTooltip;
}
