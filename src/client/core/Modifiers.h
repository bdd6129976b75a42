#pragma once

// The keys held as the keyboard state holds them right now (left or right
// key of each modifier). Clicks, cursors, tooltips and walking read them here
// only, so tests set them in that state (pushed events do not change it).
bool isShiftPressed();
bool isCtrlHeld();
bool isAltHeld();

// The walking keys: the arrows or W, A, S, D.
struct MovementKeys {
  bool up = false, down = false, left = false, right = false;
};
MovementKeys movementKeysHeld();
