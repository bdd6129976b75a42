#pragma once

#include <SDL.h>

#include <memory>
#include <unordered_map>

#include "client/media/Texture.h"

// Copies of small pictures that never change, side by side in one big
// texture, so that drawing many different ones is one draw call. A picture
// is known by its SDL texture and the holder that keeps it alive: a new
// texture at a freed one's address is a new picture. When the atlas is full
// it starts again empty.
class TextureAtlas {
 public:
  static constexpr int SIZE = 2048;        // a side; every GL driver offers at least this
  static constexpr int LARGEST = 256;      // bigger pictures are drawn on their own
  static constexpr int GAP = 1;            // between neighbours, against bleeding when scaled

  // The picture's place in the atlas, copied in on first use (into a pushed
  // render target); false when it is not kept here.
  bool find(SDL_Texture *texture, const std::shared_ptr<const void> &owner, SDL_Rect &place);
  SDL_Texture *raw() const { return _atlas.raw(); }
  // Everything forgotten and the pages emptied: their contents are lost
  // (render targets reset) or no longer wanted.
  void reset() { clear(); }

 private:
  struct Entry {
    std::weak_ptr<const void> owner;
    SDL_Rect place;
  };
  bool allocate(int w, int h, SDL_Rect &place);
  void clear();

  Texture _atlas;
  bool _made = false;
  std::unordered_map<SDL_Texture *, Entry> _entries;
  int _shelfX = 0, _shelfY = 0, _shelfHeight = 0;
};
