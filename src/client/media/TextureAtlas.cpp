/*
 * Packs copies of small pictures into one render target and tells where each lies. find() returns
 * a known place, or has allocate() reserve room and copies the picture there. When no room is
 * left, clear() drops the entries and packing starts over, so a place holds only until the next
 * clear().
 */
#include "client/media/TextureAtlas.h"

#include "Color.h"
#include "client/media/Renderer.h"

namespace {
// Compares control blocks, not addresses. This works for an expired owner too: the weak reference
// keeps its control block, so a new owner cannot pass for the old one.
bool sameOwner(const std::weak_ptr<const void> &a, const std::shared_ptr<const void> &b) {
  return !a.owner_before(b) && !b.owner_before(a);
}
}  // namespace

bool TextureAtlas::find(SDL_Texture *texture, const std::shared_ptr<const void> &owner,
                        SDL_Rect &place) {
  if (!texture || !owner) return false;
  auto it = _entries.find(texture);
  if (it != _entries.end() && sameOwner(it->second.owner, owner)) {
    place = it->second.place;
    return true;
  }
  int w = 0, h = 0;
  if (SDL_QueryTexture(texture, nullptr, nullptr, &w, &h) != 0 || w <= 0 || h <= 0 ||
      w > LARGEST || h > LARGEST)
    return false;
  if (!_made) {
    _made = true;
    _atlas = Texture(SIZE, SIZE);
    clear();
  }
  if (!_atlas.raw()) return false;
  if (!allocate(w, h, place)) {
    clear();
    if (!allocate(w, h, place)) return false;
  }

  // An exact copy, alpha and all: drawn from here with the picture's own
  // blend mode and modulation, it gives the same pixels as the picture.
  SDL_Renderer *sdl = renderer.sdlRenderer();
  SDL_BlendMode blend;
  Uint8 r, g, b, a;
  SDL_GetTextureBlendMode(texture, &blend);
  SDL_GetTextureColorMod(texture, &r, &g, &b);
  SDL_GetTextureAlphaMod(texture, &a);
  // Modulation left on would be applied here and again when drawing: alpha 128 would end near a
  // quarter instead of half.
  SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_NONE);
  SDL_SetTextureColorMod(texture, 255, 255, 255);
  SDL_SetTextureAlphaMod(texture, 255);
  renderer.pushRenderTarget(_atlas);
  SDL_RenderCopy(sdl, texture, nullptr, &place);
  renderer.popRenderTarget();
  SDL_SetTextureBlendMode(texture, blend);
  SDL_SetTextureColorMod(texture, r, g, b);
  SDL_SetTextureAlphaMod(texture, a);

  _entries[texture] = {owner, place};
  return true;
}

bool TextureAtlas::allocate(int w, int h, SDL_Rect &place) {
  // A 256-wide picture takes 257 with its gap, so seven fit on a shelf: the eighth would start at
  // 1799 and end at 2055, past 2048.
  if (_shelfX + w > SIZE) {  // the next shelf
    _shelfY += _shelfHeight + GAP;
    _shelfX = 0;
    _shelfHeight = 0;
  }
  if (_shelfY + h > SIZE) return false;
  place = {_shelfX, _shelfY, w, h};
  _shelfX += w + GAP;
  // Only the lowest shelf is open, so it can grow without running into another.
  if (h > _shelfHeight) _shelfHeight = h;
  return true;
}

void TextureAtlas::clear() {
  // Whatever was drawn from the old contents is issued before this: the
  // push flushes the open batch.
  _entries.clear();
  _shelfX = _shelfY = _shelfHeight = 0;
  if (!_atlas.raw()) return;
  SDL_Renderer *sdl = renderer.sdlRenderer();
  SDL_BlendMode blend;
  Uint8 r, g, b, a;
  SDL_GetRenderDrawBlendMode(sdl, &blend);
  SDL_GetRenderDrawColor(sdl, &r, &g, &b, &a);
  renderer.pushRenderTarget(_atlas);
  fillRenderTarget(Color::BLACK, SDL_ALPHA_TRANSPARENT);
  renderer.popRenderTarget();
  SDL_SetRenderDrawBlendMode(sdl, blend);
  SDL_SetRenderDrawColor(sdl, r, g, b, a);
}
