#pragma once

#include <cstdint>
#include <string>

#include "client/media/Texture.h"

// One notice in the column at the top of the screen.
struct Toast {
  static constexpr std::uint32_t LIFETIME = 8000;  // ms of frame time

  Texture icon;
  std::string text;
  std::uint32_t timeLeft = LIFETIME;
};
