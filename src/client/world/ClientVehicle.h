#pragma once

#include "client/world/ClientObject.h"

class Avatar;
class ClientVehicleType;

// A world object a player can drive (a cart, a boat). The server's mount
// and dismount messages link it with its driver, both ways.
class ClientVehicle : public ClientObject {
 public:
  ClientVehicle(Client &client, const Serial &serial, const ClientObjectType *type,
                const Point<double> &location)
      : ClientObject(serial, type, location, client) {}
  // The driver is left on foot.
  ~ClientVehicle() override;

  // The kind as a vehicle kind; null while the server has it of another kind.
  const ClientVehicleType *vehicleType() const;
  // The kind's speed factor: 1.0 is walking pace.
  double speedFactor() const;

  Avatar *driver() const { return _driver; }
  void setDriver(Avatar *driver) { _driver = driver; }

  double speed() const override;
  void update(double delta) override;
  char classTag() const override { return 'v'; }
  bool addExtraTooltipLines(Tooltip &tip) const override;

 private:
  Avatar *_driver = nullptr;
};
