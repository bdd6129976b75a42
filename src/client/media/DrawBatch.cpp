/*
 * Records copies, fills and outlines as operations and sorts them into groups that can each be
 * drawn together. open() sizes a grid over the target; copy(), fill() and outline() then capture
 * the current colours and blend modes and pass an operation to add(), which uses the grid to find
 * the earliest group it may join without changing the picture. flush() issues the groups in order
 * of creation and empties the records, while close() also ends the batch. Calling open() resets
 * the grid but not the operations, so earlier ones must be flushed first.
 */
#include "client/media/DrawBatch.h"

#include <algorithm>
#include <functional>

#include "client/media/TextureAtlas.h"

namespace {
bool isEmpty(const SDL_Rect &r) { return r.w <= 0 || r.h <= 0; }
}  // namespace

std::size_t DrawBatch::KeyHash::operator()(const Key &key) const {
  // Equal keys hash alike, as the map requires; a collision between different keys costs time
  // only, since operator== decides.
  return std::hash<const void *>()(key.texture) ^ (std::size_t(key.kind) << 1) ^
         (std::size_t(key.blend) << 4);
}

DrawBatch::DrawBatch() : _atlas(std::make_unique<TextureAtlas>()) {}

// Defined here because the header only declares TextureAtlas, and unique_ptr needs the complete
// type to delete it.
DrawBatch::~DrawBatch() = default;

void DrawBatch::resetAtlas() { _atlas->reset(); }

void DrawBatch::open(int targetWidth, int targetHeight, SDL_Point gridOrigin) {
  _open = true;
  _width = std::max(targetWidth, 0);
  _height = std::max(targetHeight, 0);
  // The origin is brought into -15..0 so that cell indices of visible pixels are never negative:
  // 20 gives 4, then -12, while -5 stays.
  _origin = {gridOrigin.x % CELL, gridOrigin.y % CELL};
  if (_origin.x > 0) _origin.x -= CELL;
  if (_origin.y > 0) _origin.y -= CELL;
  // Rounded up so a partial last cell counts: a width of 100 with origin -11 gives 126 / 16 = 7
  // columns, reaching to pixel 101.
  _columns = (_width - _origin.x + CELL - 1) / CELL;
  _rows = (_height - _origin.y + CELL - 1) / CELL;
  _lastGroupAt.assign(std::size_t(_columns) * _rows, -1);
  _lastOrderedGroupAt.assign(_lastGroupAt.size(), -1);
}

void DrawBatch::close(SDL_Renderer *sdl) {
  flush(sdl);
  _open = false;
}

void DrawBatch::copy(SDL_Texture *texture, std::shared_ptr<const void> keepAlive,
                     const SDL_Rect &source, const SDL_Rect &destination, bool unchanging) {
  if (!texture || isEmpty(destination) || isEmpty(source)) return;
  Op op{COPY, texture, SDL_BLENDMODE_NONE, {255, 255, 255, 255}, source, destination, {0, 0}};
  // A source reaching past the picture is cut to it, the destination in
  // proportion, as a plain copy does (a 30-pixel placeholder drawn as a
  // 32-pixel tile's quarters); the batched geometry refuses such texture
  // coordinates and would lose its whole group.
  int textureW = 0, textureH = 0;
  SDL_QueryTexture(texture, nullptr, nullptr, &textureW, &textureH);
  const SDL_Rect whole = {0, 0, textureW, textureH};
  SDL_Rect cut;
  if (!SDL_IntersectRect(&source, &whole, &cut)) return;
  if (!SDL_RectEquals(&cut, &source)) {
    op.source = cut;
    // For a 30-pixel picture, a source of 16 pixels from 16 is cut to 14; drawn 32 wide, it
    // becomes 14 * 32 / 16 = 28. Integer division can shrink a sliver to nothing, hence the second
    // check for emptiness.
    op.destination.x = destination.x + (cut.x - source.x) * destination.w / source.w;
    op.destination.y = destination.y + (cut.y - source.y) * destination.h / source.h;
    op.destination.w = cut.w * destination.w / source.w;
    op.destination.h = cut.h * destination.h / source.h;
    if (isEmpty(op.destination)) return;
  }
  SDL_GetTextureBlendMode(texture, &op.blend);
  SDL_GetTextureColorMod(texture, &op.color.r, &op.color.g, &op.color.b);
  SDL_GetTextureAlphaMod(texture, &op.color.a);
  SDL_Rect place;
  // The shift to the atlas position follows the cut, which is measured against the texture's own
  // size. From here on the operation names the atlas texture, so copies from different pictures
  // can share a group.
  if (unchanging && _atlas->find(texture, keepAlive, place)) {
    op.texture = _atlas->raw();
    op.source.x += place.x;
    op.source.y += place.y;
    op.size = {TextureAtlas::SIZE, TextureAtlas::SIZE};
    add(op);
    return;
  }
  op.size = {textureW, textureH};
  // Operations hold bare texture pointers, so the owner is kept until flush() has drawn them.
  if (keepAlive) _kept.push_back(std::move(keepAlive));
  add(op);
}

void DrawBatch::fill(SDL_Renderer *sdl, const SDL_Rect &rect) {
  if (isEmpty(rect)) return;
  Op op{FILL, nullptr, SDL_BLENDMODE_NONE, {0, 0, 0, 0}, {0, 0, 0, 0}, rect, {0, 0}};
  SDL_GetRenderDrawColor(sdl, &op.color.r, &op.color.g, &op.color.b, &op.color.a);
  SDL_GetRenderDrawBlendMode(sdl, &op.blend);
  add(op);
}

void DrawBatch::outline(SDL_Renderer *sdl, const SDL_Rect &rect) {
  if (rect.w < 0 || rect.h < 0) return;
  // Its four sides as fills, which join the other fills' draw call; lines
  // would each take one of their own.
  if (rect.w >= 3 && rect.h >= 3) {
    const int right = rect.x + rect.w - 1, bottom = rect.y + rect.h - 1;
    fill(sdl, {rect.x, rect.y, rect.w, 1});
    fill(sdl, {rect.x, bottom, rect.w, 1});
    fill(sdl, {rect.x, rect.y + 1, 1, rect.h - 2});
    fill(sdl, {right, rect.y + 1, 1, rect.h - 2});
    return;
  }
  Op op{OUTLINE, nullptr, SDL_BLENDMODE_NONE, {0, 0, 0, 0}, {0, 0, 0, 0}, rect, {0, 0}};
  SDL_GetRenderDrawColor(sdl, &op.color.r, &op.color.g, &op.color.b, &op.color.a);
  SDL_GetRenderDrawBlendMode(sdl, &op.blend);
  add(op);
}

void DrawBatch::add(const Op &op) {
  // A degenerate outline still marks the pixels of its line.
  const SDL_Rect &r = op.destination;
  const int right = r.x + std::max(r.w, 1), bottom = r.y + std::max(r.h, 1);
  if (right <= 0 || bottom <= 0 || r.x >= _width || r.y >= _height) return;
  const int c0 = (std::max(r.x, 0) - _origin.x) / CELL;
  // The last pixel is right - 1: with origin -11, a tile at 5 that is 16 wide spans (5 + 11) / 16
  // = 1 to (20 + 11) / 16 = 1, a single cell. Without the -1 it would also claim its neighbour's.
  const int c1 = (std::min(right, _width) - 1 - _origin.x) / CELL;
  const int r0 = (std::max(r.y, 0) - _origin.y) / CELL;
  const int r1 = (std::min(bottom, _height) - 1 - _origin.y) / CELL;
  const bool additive = op.blend == SDL_BLENDMODE_ADD && op.kind != OUTLINE;
  // An additive operation looks only at ordered groups, but an ordered one must follow additive
  // groups too.
  const std::vector<int> &before = additive ? _lastOrderedGroupAt : _lastGroupAt;

  int after = -1;  // the last group this one must follow
  for (int row = r0; row <= r1; ++row)
    for (int column = c0; column <= c1; ++column)
      after = std::max(after, before[std::size_t(row) * _columns + column]);

  const Key key{op.kind, op.texture, op.blend};
  auto latest = _latestGroup.find(key);
  int group;
  // Equality is enough because operations within a group keep their order. If texture A is in
  // group 0 and a fill over it in group 1, another copy of A on that cell has after = 1 and opens
  // group 2; on an untouched cell, after is -1 and it would have joined group 0.
  if (latest != _latestGroup.end() && latest->second >= after) {
    group = latest->second;
  } else {
    group = static_cast<int>(_groups.size());
    _groups.push_back({key, {}});
    _latestGroup[key] = group;
  }
  _groups[group].ops.push_back(static_cast<int>(_ops.size()));
  _ops.push_back(op);
  for (int row = r0; row <= r1; ++row)
    for (int column = c0; column <= c1; ++column) {
      const std::size_t cell = std::size_t(row) * _columns + column;
      // An additive operation may join group 3 where additive group 5 already draws; the maximum
      // keeps 5, so a later ordered operation cannot slip beneath it.
      _lastGroupAt[cell] = std::max(_lastGroupAt[cell], group);
      if (!additive) _lastOrderedGroupAt[cell] = std::max(_lastOrderedGroupAt[cell], group);
    }
}

void DrawBatch::flush(SDL_Renderer *sdl) {
  if (!_open || _ops.empty()) return;
  // issue() changes the renderer's draw colour and blend mode, so the caller's are saved here and
  // put back after the last group.
  SDL_BlendMode drawBlend;
  Uint8 r, g, b, a;
  SDL_GetRenderDrawBlendMode(sdl, &drawBlend);
  SDL_GetRenderDrawColor(sdl, &r, &g, &b, &a);
  for (const Group &group : _groups) issue(sdl, group);
  _lastGroupCount = _groups.size();
  SDL_SetRenderDrawBlendMode(sdl, drawBlend);
  SDL_SetRenderDrawColor(sdl, r, g, b, a);

  _ops.clear();
  // Released only after the groups are issued, since this may free the textures they draw.
  _kept.clear();
  _groups.clear();
  _latestGroup.clear();
  std::fill(_lastGroupAt.begin(), _lastGroupAt.end(), -1);
  std::fill(_lastOrderedGroupAt.begin(), _lastOrderedGroupAt.end(), -1);
}

void DrawBatch::issue(SDL_Renderer *sdl, const Group &group) {
  if (group.key.kind == OUTLINE) {
    SDL_SetRenderDrawBlendMode(sdl, group.key.blend);
    for (int index : group.ops) {
      const Op &op = _ops[index];
      SDL_SetRenderDrawColor(sdl, op.color.r, op.color.g, op.color.b, op.color.a);
      SDL_RenderDrawRect(sdl, &op.destination);
    }
    return;
  }

  _vertices.clear();
  for (int index : group.ops) {
    const Op &op = _ops[index];
    const float x0 = float(op.destination.x), y0 = float(op.destination.y);
    const float x1 = x0 + op.destination.w, y1 = y0 + op.destination.h;
    float u0 = 0, v0 = 0, u1 = 0, v1 = 0;
    if (op.kind == COPY && op.size.x > 0 && op.size.y > 0) {
      // Texture coordinates are fractions of the whole texture: 16 pixels from 32 in one 256 wide
      // run from 0.125 to 0.1875. Fills have no texture and leave them at 0.
      u0 = float(op.source.x) / op.size.x, u1 = float(op.source.x + op.source.w) / op.size.x;
      v0 = float(op.source.y) / op.size.y, v1 = float(op.source.y + op.source.h) / op.size.y;
    }
    // Two triangles without an index buffer. The colour travels in each vertex, so differently
    // tinted operations can share one call.
    const SDL_Vertex quad[6] = {{{x0, y0}, op.color, {u0, v0}}, {{x1, y0}, op.color, {u1, v0}},
                                {{x1, y1}, op.color, {u1, v1}}, {{x0, y0}, op.color, {u0, v0}},
                                {{x1, y1}, op.color, {u1, v1}}, {{x0, y1}, op.color, {u0, v1}}};
    _vertices.insert(_vertices.end(), quad, quad + 6);
  }
  const int count = static_cast<int>(_vertices.size());
  if (group.key.kind == FILL) {
    SDL_SetRenderDrawBlendMode(sdl, group.key.blend);
    SDL_RenderGeometry(sdl, nullptr, _vertices.data(), count, nullptr, 0);
    return;
  }
  // The texture's blend mode as it was when the copies were asked for.
  SDL_BlendMode now;
  SDL_GetTextureBlendMode(group.key.texture, &now);
  // Copies with different blend modes can share the atlas texture, so the mode is set for this
  // group and then restored.
  if (now != group.key.blend) SDL_SetTextureBlendMode(group.key.texture, group.key.blend);
  SDL_RenderGeometry(sdl, group.key.texture, _vertices.data(), count, nullptr, 0);
  if (now != group.key.blend) SDL_SetTextureBlendMode(group.key.texture, now);
}
