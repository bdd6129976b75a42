#include "client/media/MediaCache.h"

#include <cstring>

#include "Color.h"
#include "client/media/VorbisChunk.h"
#include "platform/Files.h"

namespace {
thread_local MediaCache *installed = nullptr;

// With the main thread, seven busy cores of the eight the client is made for.
constexpr std::size_t DECODE_WORKERS = 6;

// NO_COLOR_KEY counts by identity: any other colour object is a key.
std::string pictureKey(const std::string &resolved, const Color &colorKey) {
  if (&colorKey == &Color::NO_COLOR_KEY) return resolved + '\n';
  return resolved + '\n' + std::to_string(colorKey.r) + ',' + std::to_string(colorKey.g) + ',' +
         std::to_string(colorKey.b);
}

// What a file holds, told by its first bytes as the libraries tell it. The
// workers decode only the kinds whose decoders are safe off the main
// thread: the image library's PNG reader (started with the renderer), the
// mixer's WAV reader and Vorbis through VorbisChunk; the rest is left to
// the cache's thread.
enum class FileKind { MISSING, PNG, WAV, VORBIS, OTHER };

FileKind kindOf(const std::string &resolved) {
  SDL_RWops *stream = SDL_RWFromFile(resolved.c_str(), "rb");
  if (!stream) return FileKind::MISSING;
  // An Ogg stream's first page names its codec at this offset.
  constexpr std::size_t OGG_CODEC_AT = 28;
  unsigned char head[OGG_CODEC_AT + 8] = {};
  const std::size_t got = SDL_RWread(stream, head, 1, sizeof head);
  SDL_RWclose(stream);
  const auto starts = [&](std::size_t at, const char *magic) {
    const std::size_t length = std::strlen(magic);
    return got >= at + length && std::memcmp(head + at, magic, length) == 0;
  };
  if (starts(0, "\x89PNG\r\n\x1a\n")) return FileKind::PNG;
  if (starts(0, "RIFF") || starts(0, "WAVE")) return FileKind::WAV;
  if (starts(0, "OggS") && starts(OGG_CODEC_AT + 1, "vorbis")) return FileKind::VORBIS;
  return FileKind::OTHER;
}

Mix_Chunk *loadChunk(const std::string &resolved) {
  Mix_Chunk *chunk = nullptr;
  if (SDL_RWops *stream = SDL_RWFromFile(resolved.c_str(), "rb")) {
    // Closed here: the mixer leaves it open when it does not know the format.
    chunk = Mix_LoadWAV_RW(stream, 0);
    SDL_RWclose(stream);
  }
  return chunk;
}

void adoptInto(SoundChunk &handle, Mix_Chunk *chunk) {
  if (chunk && !handle.adopt(chunk)) Mix_FreeChunk(chunk);
}
}  // namespace

MediaCache::MediaCache() : _installed(installed == nullptr) {
  if (_installed) installed = this;
}

MediaCache::~MediaCache() {
  if (_workers) {
    _workers->finish();
    finishSounds();
    for (auto &entry : _prefetched)
      if (entry.second->surface) SDL_FreeSurface(entry.second->surface);
    _prefetched.clear();
    _workers.reset();
  }
  if (_installed) installed = nullptr;
}

MediaCache *MediaCache::active() { return installed; }

platform::WorkerPool &MediaCache::workers() {
  // SDL keeps an error text per thread, freed only for threads of its own.
  if (!_workers)
    _workers = std::make_unique<platform::WorkerPool>(DECODE_WORKERS, "Media decoding",
                                                      SDL_TLSCleanup);
  return *_workers;
}

void MediaCache::prefetchPicture(const std::string &filePath, const Color &colorKey) {
  if (filePath.empty()) return;
  const std::string resolved = platform::resolvePath(filePath);
  const std::string key = pictureKey(resolved, colorKey);
  if (_pictures.count(key) != 0 || _prefetched.count(key) != 0) return;

  auto decode = std::make_unique<PictureDecode>();
  PictureDecode *into = decode.get();
  const bool keyed = &colorKey != &Color::NO_COLOR_KEY;
  const Color keyColor = colorKey;
  decode->job = workers().submit([into, resolved, keyed, keyColor] {
    switch (kindOf(resolved)) {
      case FileKind::MISSING:
        return;
      case FileKind::PNG:
        into->surface = Surface::decode(resolved, keyed ? &keyColor : nullptr);
        return;
      default:
        into->leftToCaller = true;
    }
  });
  _prefetched.emplace(key, std::move(decode));
}

Texture MediaCache::picture(const std::string &filePath, const Color &colorKey) {
  const std::string resolved = platform::resolvePath(filePath);
  const std::string key = pictureKey(resolved, colorKey);
  const auto cached = _pictures.find(key);
  if (cached != _pictures.end()) return cached->second.texture;

  Surface surface;
  bool prefetched = false;
  const auto pending = _prefetched.find(key);
  if (pending != _prefetched.end()) {
    PictureDecode &decode = *pending->second;
    workers().complete(decode.job);
    if (!decode.leftToCaller) {
      surface = Surface(decode.surface, filePath);
      decode.surface = nullptr;
      prefetched = true;
    }
    _prefetched.erase(pending);
  }
  if (!prefetched) {
    surface = Surface(filePath, colorKey);
    ++_notDecodedAhead;
  }

  Texture made{surface};
  const bool decoded = static_cast<bool>(made);
  if (!decoded) made = missingImageTexture();
  return _pictures.emplace(key, Picture{resolved, made, decoded}).first->second.texture;
}

std::shared_ptr<SoundChunk> MediaCache::sound(const std::string &filePath) {
  const std::string resolved = platform::resolvePath(filePath);
  const auto cached = _sounds.find(resolved);
  if (cached != _sounds.end()) return cached->second;

  MixerFormat mixer;
  if (Mix_QuerySpec(&mixer.frequency, &mixer.format, &mixer.channels) == 0)
    return _sounds.emplace(resolved, decodeSound(resolved)).first->second;  // fails: no audio

  auto decode = std::make_unique<SoundDecode>();
  decode->file = resolved;
  decode->chunk = std::make_shared<SoundChunk>(nullptr);
  SoundDecode *into = decode.get();
  decode->job = workers().submit([into, mixer] {
    switch (kindOf(into->file)) {
      case FileKind::MISSING:
        return;
      case FileKind::WAV:
        // The mixer's WAV reader takes no lock and keeps no state.
        into->decoded = loadChunk(into->file);
        return;
      case FileKind::VORBIS:
        into->decoded = decodeVorbisChunk(into->file, mixer, into->leftToCaller);
        return;
      default:
        into->leftToCaller = true;
    }
  });
  auto chunk = decode->chunk;
  _decodingSounds.push_back(std::move(decode));
  return _sounds.emplace(resolved, chunk).first->second;
}

void MediaCache::finishSounds() {
  for (const auto &decode : _decodingSounds) {
    _workers->complete(decode->job);
    adoptInto(*decode->chunk, decode->leftToCaller ? loadChunk(decode->file) : decode->decoded);
  }
  _decodingSounds.clear();
}

std::shared_ptr<SoundChunk> MediaCache::decodeSound(const std::string &filePath) {
  Mix_Chunk *chunk = loadChunk(platform::resolvePath(filePath));
  return chunk ? std::make_shared<SoundChunk>(chunk) : nullptr;
}

std::set<std::string> MediaCache::pictureFiles() const {
  std::set<std::string> files;
  for (const auto &entry : _pictures)
    if (entry.second.decoded) files.insert(entry.second.file);
  return files;
}

std::set<std::string> MediaCache::soundFiles() {
  if (_workers) finishSounds();
  std::set<std::string> files;
  for (const auto &entry : _sounds)
    if (entry.second && entry.second->get()) files.insert(entry.first);
  return files;
}
