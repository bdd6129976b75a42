#pragma once

#include <string>

// One side of a war.
struct Belligerent {
  enum Kind { USER = 0, CITY = 1 };
  int kind = USER;
  std::string name;
};
