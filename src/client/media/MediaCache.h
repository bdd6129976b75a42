#pragma once

#include <SDL.h>

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "client/media/SoundChunk.h"
#include "client/media/Texture.h"
#include "platform/WorkerPool.h"

class Color;

// While one lives, picture files (Texture from a path) and sound files
// (SoundProfile variants) loaded on its thread are decoded once per
// resolved path, and colour key for pictures, and then shared. A user that
// changes an image's blending or modulation takes a texture of its own
// (Texture::makeOwn). What it holds goes with it; the users keep theirs, and
// the renderer's teardown frees whatever is left before SDL stops.
// A cache made while another is active on its thread adds nothing: the
// outer one serves both.
//
// Decoding runs on worker threads where the libraries allow it (PNG
// pictures; WAV and Ogg Vorbis sounds): sounds are handed out at once and
// filled in before the cache goes, pictures are decoded ahead when asked to
// (prefetchPicture). Files of other kinds are decoded on the cache's thread
// as before, in the order asked for. SDL objects are made and handed over
// on the cache's thread only; the workers are joined before the cache goes.
class MediaCache {
 public:
  MediaCache();
  ~MediaCache();
  MediaCache(const MediaCache &) = delete;
  MediaCache &operator=(const MediaCache &) = delete;

  // The cache of the calling thread, or null.
  static MediaCache *active();

  // Starts decoding a file that picture() will be asked for with this key;
  // a file not worth it (already there, or not a PNG file) is left to
  // picture(). Decoded files never asked for are dropped with the cache.
  void prefetchPicture(const std::string &filePath, const Color &colorKey);
  // As Texture(filePath, colorKey) makes it: the placeholder for a file
  // that cannot be loaded.
  Texture picture(const std::string &filePath, const Color &colorKey);

  // The file's chunk, shared; it holds the decoded sound once the cache is
  // gone (or soundFiles() was asked), and nothing for a file that cannot be
  // loaded.
  std::shared_ptr<SoundChunk> sound(const std::string &filePath);

  // A sound file decoded afresh; null when it cannot be loaded.
  static std::shared_ptr<SoundChunk> decodeSound(const std::string &filePath);

  // The resolved paths of the files decoded so far, each once (sounds
  // decoding meanwhile are waited for).
  std::set<std::string> pictureFiles() const;
  std::set<std::string> soundFiles();
  // How many pictures were decoded when asked for, not ahead on a worker.
  std::size_t picturesNotDecodedAhead() const { return _notDecodedAhead; }

 private:
  struct Picture {
    std::string file;  // resolved
    Texture texture;
    bool decoded;  // false: the placeholder
  };
  // Written by a worker, read once its job completed.
  struct PictureDecode {
    platform::WorkerPool::Job job = 0;
    SDL_Surface *surface = nullptr;  // owned until taken
    bool leftToCaller = false;       // not a kind the workers decode
  };
  struct SoundDecode {
    std::string file;  // resolved
    std::shared_ptr<SoundChunk> chunk;
    platform::WorkerPool::Job job = 0;
    Mix_Chunk *decoded = nullptr;  // owned until adopted
    bool leftToCaller = false;
  };

  platform::WorkerPool &workers();
  // The sounds decoding meanwhile, into their chunks, in the order asked for.
  void finishSounds();

  std::map<std::string, Picture> _pictures;  // by resolved path and key
  std::map<std::string, std::unique_ptr<PictureDecode>> _prefetched;  // by resolved path and key
  std::map<std::string, std::shared_ptr<SoundChunk>> _sounds;  // by resolved path
  std::vector<std::unique_ptr<SoundDecode>> _decodingSounds;   // in the order asked for
  std::size_t _notDecodedAhead = 0;
  std::unique_ptr<platform::WorkerPool> _workers;  // made on first use
  bool _installed;
};
