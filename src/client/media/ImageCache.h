#pragma once

#include <memory>
#include <string>
#include <unordered_map>

#include "Color.h"
#include "client/media/Texture.h"

// Small images loaded by name from one folder on first use and kept for the
// rest of the run (icons, tool icons). Entries are never removed; a missing
// file is cached as the shared placeholder like any image.
class ImageCache {
 public:
  // Null: the files have no colour key.
  explicit ImageCache(const Color *colorKey = nullptr);

  // Also makes sure the fall-back image exists.
  void setFolder(const std::string &folder);
  const std::string &folder() const { return _folder; }

  // folder/name.png, loaded once. blankImageTexture() when no texture at all
  // could be made (nothing is cached then).
  const Texture &get(const std::string &name);

  // Black when the cache has no key.
  Color colorKey() const;

 private:
  std::unordered_map<std::string, Texture> _images;
  std::string _folder;
  std::unique_ptr<Color> _colorKey;
};

// 16x16 magenta; empty until initBlankImageTexture() built it.
Texture &blankImageTexture();
void initBlankImageTexture();
