#include "client/world/ClientVehicle.h"

#include "TextUtilities.h"
#include "client/core/Client.h"
#include "client/data/ClientVehicleType.h"
#include "client/media/Tooltip.h"
#include "client/world/Avatar.h"

ClientVehicle::~ClientVehicle() {
  if (_driver && _driver->vehicle() == this) _driver->setVehicle(nullptr);
}

const ClientVehicleType *ClientVehicle::vehicleType() const {
  return dynamic_cast<const ClientVehicleType *>(objectType());
}

double ClientVehicle::speedFactor() const {
  const ClientVehicleType *type = vehicleType();
  return type ? type->_speed : 1.0;
}

double ClientVehicle::speed() const { return Sprite::DEFAULT_SPEED * speedFactor(); }

void ClientVehicle::update(double delta) {
  // The player's own vehicle is carried by his avatar's moves; moving it
  // here too would run it ahead of him.
  if (_driver && _driver == &_client._character) _moving = false;
  ClientObject::update(delta);
}

bool ClientVehicle::addExtraTooltipLines(Tooltip &tip) const {
  tip.addGap();
  tip.addLine("Vehicle (" + toPercent(speedFactor()) + " speed)");
  return true;
}
