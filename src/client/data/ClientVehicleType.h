#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "client/data/ClientObjectType.h"
#include "client/media/Texture.h"

// An object the player can ride, with a picture drawn over the driver.
class ClientVehicleType : public ClientObjectType {
 public:
  explicit ClientVehicleType(const std::string &id) : ClientObjectType(id) {}

  // Also loads "<imageFile>-front.png", keyed magenta.
  void setImage(const std::string &imageFile) override;
  char classTag() const override { return 'v'; }
  void addTooltipLines(std::vector<std::string> &lines) const override;

  bool _hasDriver = false;
  int32_t _driverX = 0;
  int32_t _driverY = 0;
  int32_t _cutOffBottom = 0;
  double _speed = 1.0;
  Texture _frontImage;
};
