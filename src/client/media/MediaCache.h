#pragma once

#include <map>
#include <memory>
#include <set>
#include <string>

#include "client/media/SoundChunk.h"
#include "client/media/Texture.h"

class Color;

// While one lives, picture files (Texture from a path) and sound files
// (SoundProfile variants) loaded on its thread are decoded once per
// resolved path, and colour key for pictures, and then shared. A user that
// changes an image's blending or modulation takes a texture of its own
// (Texture::makeOwn). What it holds goes with it; the users keep theirs, and
// the renderer's teardown frees whatever is left before SDL stops.
// A cache made while another is active on its thread adds nothing: the
// outer one serves both.
class MediaCache {
 public:
  MediaCache();
  ~MediaCache();
  MediaCache(const MediaCache &) = delete;
  MediaCache &operator=(const MediaCache &) = delete;

  // The cache of the calling thread, or null.
  static MediaCache *active();

  // As Texture(filePath, colorKey) makes it: the placeholder for a file
  // that cannot be loaded.
  Texture picture(const std::string &filePath, const Color &colorKey);
  // Null for a file that cannot be loaded.
  std::shared_ptr<SoundChunk> sound(const std::string &filePath);

  // A sound file decoded afresh; null when it cannot be loaded.
  static std::shared_ptr<SoundChunk> decodeSound(const std::string &filePath);

  // The resolved paths of the files decoded so far, each once.
  std::set<std::string> pictureFiles() const;
  std::set<std::string> soundFiles() const;

 private:
  struct Picture {
    std::string file;  // resolved
    Texture texture;
    bool decoded;  // false: the placeholder
  };
  std::map<std::string, Picture> _pictures;  // by resolved path and key
  std::map<std::string, std::shared_ptr<SoundChunk>> _sounds;  // by resolved path
  bool _installed;
};
