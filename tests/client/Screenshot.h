#pragma once

#include <SDL.h>

#include <string>
#include <vector>

// Screenshots for a person to look at, in $MIRVON_BINARY_DIR/screenshots/
// (the working folder without it).

// The current render target, screen-sized, as ARGB8888 pixels.
std::vector<Uint32> readScreen();
// Saves screen-sized ARGB8888 pixels, opaque, as NAME.png; returns the path,
// or "" after a failed test assertion.
std::string saveScreenshot(const std::string &name, const std::vector<Uint32> &pixels);
// The current render target as NAME.png.
inline std::string saveScreenshot(const std::string &name) {
  return saveScreenshot(name, readScreen());
}
