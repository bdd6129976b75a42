#pragma once

#include <string>

// The player's options: program-wide, at their defaults until options.xml
// is read (before the window is created), saved at each change.
namespace Options {
extern bool fullScreen;         // read once, when the window is created
extern bool enableSFX;
extern bool uniformHealthBars;
extern bool showQuestProgress;
extern bool showCustomNames;    // other players' names for their objects
}  // namespace Options

// The settings folder + "/options.xml"; empty when there is no settings
// folder (nothing is then read or written).
std::string optionsFilePath();
// A missing, malformed or partial file leaves what it lacks as it was.
void loadOptions();
// All four elements, through a temporary file renamed over the old one;
// creates a missing settings folder. Failures are silent.
void saveOptions();
