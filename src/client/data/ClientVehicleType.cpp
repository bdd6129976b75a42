/*
 * Gives a rideable object its second picture, loaded beside the base one, and a tooltip line
 * showing its speed as a percentage.
 */
#include "client/data/ClientVehicleType.h"

#include "Color.h"
#include "TextUtilities.h"
#include "client/media/Renderer.h"

void ClientVehicleType::setImage(const std::string &imageFile) {
  if (renderer.isInitialised()) _frontImage = Texture(imageFile + "-front.png", Color::MAGENTA);
  ClientObjectType::setImage(imageFile);
}

void ClientVehicleType::addTooltipLines(std::vector<std::string> &lines) const {
  lines.push_back("Vehicle (" + toPercent(_speed) + " speed)");
}
