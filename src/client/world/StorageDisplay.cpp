/*
 * Works out how many stored items a container shows and paints them into two cached textures, one
 * plain and one highlighted. refresh() compares the count shown with target() and passes the new
 * count to compose(), which rebuilds both textures from nothing. The step timer spaces these
 * changes, while a newer reset stamp forces a rebuild even at the same count.
 */
#include "client/world/StorageDisplay.h"

#include <algorithm>

#include "Color.h"
#include "client/data/SpriteType.h"
#include "client/media/Renderer.h"
#include "client/world/ClientObject.h"

namespace {
constexpr int DARK_OFFSETS[][2] = {{-1, 0}, {1, 0}, {0, -1}, {0, 1}};
constexpr int LIGHT_OFFSETS[][2] = {{-2, 0}, {2, 0}, {0, -2}, {0, 2},
                                    {-1, -1}, {-1, 1}, {1, -1}, {1, 1}};
}  // namespace

StorageDisplay::StorageDisplay(const ClientObject &object, const ClientObjectType::StorageLayout &layout)
    : _object(object), _layout(layout) {}

std::uint32_t StorageDisplay::target() const {
  std::uint64_t count = _layout.quantityShownToEnemies;
  if (_object.userHasAccess()) {
    // Each slot adds its whole quantity, so 70 items with 12 places show 12.
    count = 0;
    for (const ItemSlot &slot : _object.container()) count += slot.second;
  }
  return static_cast<std::uint32_t>(std::min<std::uint64_t>(count, _layout.entries.size()));
}

void StorageDisplay::refresh() {
  const std::uint32_t wanted = target();
  std::uint32_t count = _shown;
  bool moved = false;
  // A change met while the timer runs waits for a later call, which asks target() afresh. Going
  // from 5 to 2 composes 4, 3 and 2.
  if (wanted != _shown && _stepTimer == 0) {
    _stepTimer = STEP_TIME;
    if (_shown == 0)
      count = wanted;
    else
      count = wanted > _shown ? _shown + 1 : _shown - 1;
    moved = true;
  }
  if (moved || (_shown > 0 && _builtAt < storageResetTicks)) {
    compose(count);
    _shown = count;
    _builtAt = SDL_GetTicks();
  }
}

void StorageDisplay::compose(std::uint32_t count) {
  const ClientObjectType &type = *_object.objectType();
  const Texture &picture = type.image().image();
  const Rect<int> &drawRect = type._drawRect;
  _image = Texture();
  _highlight = Texture();
  if (count == 0 || picture.width() <= 0 || picture.height() <= 0) return;

  _image = Texture(picture.width(), picture.height());
  if (!_image) return;
  SDL_SetTextureBlendMode(_image.raw(), SDL_BLENDMODE_BLEND);
  renderer.pushRenderTarget(_image);
  fillRenderTarget(Color::BLACK, SDL_ALPHA_TRANSPARENT);
  // All outlines come first, so that none covers a neighbour's picture. Subtracting the
  // rectangle's corner gives texture pixels: x 10 with the corner at -5 lands at 15.
  std::uint32_t n = 0;
  for (auto it = _layout.entries.begin(); it != _layout.entries.end() && n < count; ++it, ++n) {
    const StorageImage &stored = _layout.image(it->image);
    for (const auto &d : DARK_OFFSETS)
      stored.darkSilhouette.draw(it->x - drawRect.x + d[0], it->y - drawRect.y + d[1]);
  }
  n = 0;
  for (auto it = _layout.entries.begin(); it != _layout.entries.end() && n < count; ++it, ++n)
    _layout.image(it->image).image.draw(it->x - drawRect.x, it->y - drawRect.y);
  renderer.popRenderTarget();

  // One pixel larger on each side, hence the +1 below. The light copies reach a pixel beyond the
  // dark outline and show as a rim around the finished image.
  _highlight = Texture(picture.width() + 2, picture.height() + 2);
  if (!_highlight) return;
  SDL_SetTextureBlendMode(_highlight.raw(), SDL_BLENDMODE_BLEND);
  renderer.pushRenderTarget(_highlight);
  fillRenderTarget(Color::BLACK, SDL_ALPHA_TRANSPARENT);
  n = 0;
  for (auto it = _layout.entries.begin(); it != _layout.entries.end() && n < count; ++it, ++n) {
    const StorageImage &stored = _layout.image(it->image);
    for (const auto &d : LIGHT_OFFSETS)
      stored.lightSilhouette.draw(it->x - drawRect.x + 1 + d[0], it->y - drawRect.y + 1 + d[1]);
  }
  _image.draw(1, 1);
  renderer.popRenderTarget();
}
