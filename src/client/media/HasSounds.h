#pragma once

#include <string>

#include "client/media/SoundProfile.h"

// Mix-in of the things that make noise (object types, items): an optional
// sound profile, owned by the game data.
class HasSounds {
 public:
  const SoundProfile *sounds() const { return _sounds; }
  void setSounds(const SoundProfile *sounds) { _sounds = sounds; }

  // Silent without a profile.
  void playSound(const SoundProfile::ShowErrorMessage &showError, const std::string &type) const;

 protected:
  const SoundProfile *_sounds = nullptr;
};
