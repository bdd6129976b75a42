#pragma once

#include <cstdint>

// Health and level shared by the object types that name the category.
struct ObjectHealthCategory {
  uint32_t maxHealth = 1;
  int16_t level = 1;
};
