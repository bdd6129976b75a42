#pragma once

#include <SDL_mixer.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "client/media/SoundChunk.h"

class Color;

// A named set of sound effects: each sound type ("attack", "drop", ...) has
// one or more variants, of which one is picked at random each time.
// Profiles are filled by the data loader and live until exit.
class SoundProfile {
 public:
  // Where a failure goes: the client's error line (text, colour).
  using ShowErrorMessage = std::function<void(const std::string &message, const Color &color)>;

  explicit SoundProfile(const std::string &id) : _id(id) {}

  const std::string &id() const { return _id; }
  // How often a repeating sound of this profile plays, in ms; 0 when unset.
  int period() const { return _period; }
  void setPeriod(int period) { _period = period; }

  // Appends "Sounds/<fileName>.ogg" to the type's variants; a file that
  // cannot be loaded appends an empty variant, reported when it is picked.
  void add(const std::string &type, const std::string &fileName);

  // Plays one variant once on the first free channel and returns the
  // channel, or -1: when muted or sound effects are off, when the profile
  // lacks the type (silently), when the picked variant is missing (reported)
  // or when every channel is busy.
  int playRandomVariant(const ShowErrorMessage &showError, const std::string &type) const;

  // A missing profile is reported.
  static void playSound(const SoundProfile *profile, const ShowErrorMessage &showError,
                        const std::string &type);

 private:
  // Variants naming one file share its decoded chunk (MediaCache).
  using Variants = std::vector<std::shared_ptr<SoundChunk>>;

  std::string _id;
  int _period = 0;
  std::map<std::string, Variants> _sounds;
};
