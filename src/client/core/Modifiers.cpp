/*
 * Each query reads SDL's current key array by scancode, that is by position on the keyboard, so W,
 * A, S and D mean the same places whatever the layout. Opposite directions can be held together.
 */
#include "client/core/Modifiers.h"

#include <SDL.h>

namespace {
bool held(SDL_Scancode first, SDL_Scancode second) {
  const Uint8 *keys = SDL_GetKeyboardState(nullptr);
  return keys != nullptr && (keys[first] != 0 || keys[second] != 0);
}
}  // namespace

bool isShiftPressed() { return held(SDL_SCANCODE_LSHIFT, SDL_SCANCODE_RSHIFT); }
bool isCtrlHeld() { return held(SDL_SCANCODE_LCTRL, SDL_SCANCODE_RCTRL); }
bool isAltHeld() { return held(SDL_SCANCODE_LALT, SDL_SCANCODE_RALT); }

MovementKeys movementKeysHeld() {
  MovementKeys keys;
  keys.up = held(SDL_SCANCODE_UP, SDL_SCANCODE_W);
  keys.down = held(SDL_SCANCODE_DOWN, SDL_SCANCODE_S);
  keys.left = held(SDL_SCANCODE_LEFT, SDL_SCANCODE_A);
  keys.right = held(SDL_SCANCODE_RIGHT, SDL_SCANCODE_D);
  return keys;
}
