/*
 * Forwards a sound request to the profile setSounds() last stored.
 */
#include "client/media/HasSounds.h"

void HasSounds::playSound(const SoundProfile::ShowErrorMessage &showError,
                          const std::string &type) const {
  if (_sounds) _sounds->playRandomVariant(showError, type);
}
