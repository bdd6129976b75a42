/*
 * Creates the terrain texture on first need and marks it valid before drawing.
 */
#include "client/world/TerrainLayer.h"


const Texture *TerrainLayer::prepare(const Key &key) {
  _valid = false;
  if (!_texture.raw()) _texture = Texture(WIDTH, HEIGHT);
  if (!_texture.raw()) return nullptr;
  _key = key;
  _valid = true;
  return &_texture;
}
