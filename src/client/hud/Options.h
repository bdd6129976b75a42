#pragma once

// The player's options: program-wide, at their defaults until options.xml
// is read (before the window is created).
namespace Options {
extern bool fullScreen;         // read once, when the window is created
extern bool enableSFX;
extern bool uniformHealthBars;
extern bool showQuestProgress;
extern bool showCustomNames;    // other players' names for their objects
}  // namespace Options
