#pragma once

#include <string>

namespace platform {
// The per-user settings folder: $LOCALAPPDATA, else $XDG_DATA_HOME, else
// $HOME/.local/share, then "/Mirvon". Empty when none of those is set: the
// caller then reads and writes nothing.
std::string settingsFolder();

// Creates the settings folder (and its parents) when missing; false when
// there is none or it cannot be made.
bool ensureSettingsFolder();
}  // namespace platform
