#pragma once

#include <cstdint>
#include <string>

#include "Rect.h"

// Appearance shared by several NPC types.
struct NPCTemplate {
  Rect<double> collisionRect;
  std::string imageFile;
  std::string sounds;  // sound-profile id, resolved by each NPC type that uses it
  int32_t xDrawOffset = 0;
  int32_t yDrawOffset = 0;
};
