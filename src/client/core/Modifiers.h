#pragma once

// The modifier keys as the keyboard state holds them right now (left or
// right key of each). Clicks, cursors and tooltips read them here only, so
// tests set them in that state (pushed events do not change it).
bool isShiftHeld();
bool isCtrlHeld();
bool isAltHeld();
