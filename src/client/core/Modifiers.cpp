#include "client/core/Modifiers.h"

#include <SDL.h>

namespace {
bool held(SDL_Scancode left, SDL_Scancode right) {
  const Uint8 *keys = SDL_GetKeyboardState(nullptr);
  return keys != nullptr && (keys[left] != 0 || keys[right] != 0);
}
}  // namespace

bool isShiftHeld() { return held(SDL_SCANCODE_LSHIFT, SDL_SCANCODE_RSHIFT); }
bool isCtrlHeld() { return held(SDL_SCANCODE_LCTRL, SDL_SCANCODE_RCTRL); }
bool isAltHeld() { return held(SDL_SCANCODE_LALT, SDL_SCANCODE_RALT); }
