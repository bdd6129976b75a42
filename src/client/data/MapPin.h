#pragma once

#include <string>

// A marked place on the world map, with its tooltip.
struct MapPin {
  double x = 0;
  double y = 0;
  std::string tooltip;
};
