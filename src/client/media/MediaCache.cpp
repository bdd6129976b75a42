/*
 * Shares decoded pictures and sounds among users on one thread. The first cache built on a thread
 * registers itself in a thread-local pointer, which active() hands out until that cache is
 * destroyed. Lookups go by resolved path, and results are stored even when loading failed, so a
 * bad file is not decoded again on each request.
 */
#include "client/media/MediaCache.h"

#include "Color.h"
#include "platform/Files.h"

namespace {
thread_local MediaCache *installed = nullptr;

// NO_COLOR_KEY counts by identity: any other colour object is a key.
std::string pictureKey(const std::string &resolved, const Color &colorKey) {
  if (&colorKey == &Color::NO_COLOR_KEY) return resolved + '\n';
  // With the key 255, 0, 255 the file a.png gives a.png, a newline and 255,0,255, so one file
  // under two keys has two entries.
  return resolved + '\n' + std::to_string(colorKey.r) + ',' + std::to_string(colorKey.g) + ',' +
         std::to_string(colorKey.b);
}
}  // namespace

MediaCache::MediaCache() : _installed(installed == nullptr) {
  if (_installed) installed = this;
}

MediaCache::~MediaCache() {
  // A cache that was not installed leaves the outer one's registration alone.
  if (_installed) installed = nullptr;
}

MediaCache *MediaCache::active() { return installed; }

Texture MediaCache::picture(const std::string &filePath, const Color &colorKey) {
  const std::string resolved = platform::resolvePath(filePath);
  const std::string key = pictureKey(resolved, colorKey);
  const auto cached = _pictures.find(key);
  if (cached != _pictures.end()) return cached->second.texture;

  Texture made{Surface(filePath, colorKey)};
  // Noted before the placeholder replaces the texture, because afterwards a failure could no
  // longer be told apart.
  const bool decoded = static_cast<bool>(made);
  if (!decoded) made = missingImageTexture();
  return _pictures.emplace(key, Picture{resolved, made, decoded}).first->second.texture;
}

std::shared_ptr<SoundChunk> MediaCache::sound(const std::string &filePath) {
  const std::string resolved = platform::resolvePath(filePath);
  const auto cached = _sounds.find(resolved);
  if (cached != _sounds.end()) return cached->second;
  return _sounds.emplace(resolved, decodeSound(resolved)).first->second;
}

std::shared_ptr<SoundChunk> MediaCache::decodeSound(const std::string &filePath) {
  Mix_Chunk *chunk = nullptr;
  if (SDL_RWops *stream = SDL_RWFromFile(platform::resolvePath(filePath).c_str(), "rb")) {
    // Closed here: the mixer leaves it open when it does not know the format.
    chunk = Mix_LoadWAV_RW(stream, 0);
    SDL_RWclose(stream);
  }
  return chunk ? std::make_shared<SoundChunk>(chunk) : nullptr;
}

std::set<std::string> MediaCache::pictureFiles() const {
  // The set folds entries of one file under different colour keys into one path.
  std::set<std::string> files;
  for (const auto &entry : _pictures)
    if (entry.second.decoded) files.insert(entry.second.file);
  return files;
}

std::set<std::string> MediaCache::soundFiles() const {
  std::set<std::string> files;
  for (const auto &entry : _sounds)
    if (entry.second) files.insert(entry.first);
  return files;
}
