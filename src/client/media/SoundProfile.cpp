/*
 * Collects decoded sound variants by type and plays a random one through SDL_mixer. add() goes
 * through the thread's active MediaCache when there is one, and otherwise decodes the file for
 * this variant alone.
 */
#include "client/media/SoundProfile.h"

#include "CmdLineArgs.h"
#include "Color.h"
#include "client/hud/Options.h"
#include "client/media/MediaCache.h"
#include "platform/Random.h"

void SoundProfile::add(const std::string &type, const std::string &fileName) {
  const std::string path = "Sounds/" + fileName + ".ogg";
  MediaCache *cache = MediaCache::active();
  _sounds[type].push_back(cache ? cache->sound(path) : MediaCache::decodeSound(path));
}

int SoundProfile::playRandomVariant(const ShowErrorMessage &showError,
                                    const std::string &type) const {
  // Checked before the lookup, so a muted client reports no missing variants.
  if (cmdLineArgs.count("mute") != 0 || !Options::enableSFX) return -1;

  const auto sounds = _sounds.find(type);
  if (sounds == _sounds.end()) return -1;

  const Variants &variants = sounds->second;
  Mix_Chunk *picked = nullptr;
  // The modulo below needs at least one variant.
  if (!variants.empty()) {
    const auto &variant = variants[platform::runtimeRand() % variants.size()];
    // get() is null as well once the teardown has freed the chunk.
    if (variant) picked = variant->get();
  }
  if (!picked) {
    if (showError)
      showError("\"" + _id + ":" + type + "\" sound variant not found.", Color::FAILURE);
    return -1;
  }
  return Mix_PlayChannel(-1, picked, 0);
}

void SoundProfile::playSound(const SoundProfile *profile, const ShowErrorMessage &showError,
                             const std::string &type) {
  if (!profile) {
    if (showError) showError("Sound profile does not exist.", Color::FAILURE);
    return;
  }
  profile->playRandomVariant(showError, type);
}
