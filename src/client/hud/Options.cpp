#include "client/hud/Options.h"

// Constant-initialised, so they hold their defaults before any constructor
// of static storage runs.
namespace Options {
bool fullScreen = false;
bool enableSFX = true;
bool uniformHealthBars = false;
bool showQuestProgress = true;
bool showCustomNames = true;
}  // namespace Options
