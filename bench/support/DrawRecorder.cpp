/*
 * Records the copies, fills and outlines drawn through SDL between start() and stop(), and counts
 * the calls and texture creations in that time. With the linker's --wrap, a call to SDL_RenderCopy
 * lands in __wrap_SDL_RenderCopy, and the __real_ name reaches SDL itself. Each wrapper notes what
 * it was given and then forwards the unchanged arguments, so the picture is the same whether or
 * not recording is on. Null rectangles are resolved to actual sizes first, so a stored operation
 * stands by itself.
 */
#include "DrawRecorder.h"

#include <algorithm>

namespace {
bool recording = false;
std::vector<DrawOp> ops;
std::size_t made = 0;
// Calls, not operations: one SDL_RenderFillRects with five rectangles adds 1 here and five entries
// to ops.
std::size_t calls = 0;

SDL_Rect wholeTexture(SDL_Texture *texture) {
  SDL_Rect r{0, 0, 0, 0};
  SDL_QueryTexture(texture, nullptr, nullptr, &r.w, &r.h);
  return r;
}

// What a null destination covers. The logical size reads 0 when none is set, and it does not
// describe a texture being drawn to; in both cases the output size is used instead.
SDL_Rect wholeTarget(SDL_Renderer *sdl) {
  SDL_Rect r{0, 0, 0, 0};
  SDL_RenderGetLogicalSize(sdl, &r.w, &r.h);
  if (SDL_GetRenderTarget(sdl) || r.w == 0) SDL_GetRendererOutputSize(sdl, &r.w, &r.h);
  return r;
}

void addCopy(SDL_Texture *texture, const SDL_Rect &source, const SDL_Rect &destination,
             SDL_Color color) {
  DrawOp op{DrawOp::COPY, texture, source, destination, color, SDL_BLENDMODE_NONE};
  SDL_GetTextureBlendMode(texture, &op.blend);
  ops.push_back(op);
}

// Colour and blend mode are renderer state, not arguments, so they must be read now, before the
// caller changes them for its next shape.
void addShape(SDL_Renderer *sdl, DrawOp::Kind kind, const SDL_Rect &rect) {
  DrawOp op{kind, nullptr, {0, 0, 0, 0}, rect, {0, 0, 0, 0}, SDL_BLENDMODE_NONE};
  SDL_GetRenderDrawColor(sdl, &op.color.r, &op.color.g, &op.color.b, &op.color.a);
  SDL_GetRenderDrawBlendMode(sdl, &op.blend);
  ops.push_back(op);
}
}  // namespace

// The counters are reset here and not in stop(), so they can still be read after recording ends.
// Clearing ops also gives the vector a known state after stop() has moved from it.
void DrawRecorder::start() {
  ops.clear();
  made = 0;
  calls = 0;
  recording = true;
}

std::vector<DrawOp> DrawRecorder::stop() {
  recording = false;
  // ops is not a local variable, so without the move the whole list would be copied.
  return std::move(ops);
}

std::size_t DrawRecorder::texturesMade() { return made; }

std::size_t DrawRecorder::callsMade() { return calls; }

// The real entry points, and the ones the code under measurement calls.
extern "C" {
int __real_SDL_RenderCopy(SDL_Renderer *, SDL_Texture *, const SDL_Rect *, const SDL_Rect *);
int __real_SDL_RenderFillRect(SDL_Renderer *, const SDL_Rect *);
int __real_SDL_RenderFillRects(SDL_Renderer *, const SDL_Rect *, int);
int __real_SDL_RenderDrawRect(SDL_Renderer *, const SDL_Rect *);
int __real_SDL_RenderGeometry(SDL_Renderer *, SDL_Texture *, const SDL_Vertex *, int, const int *, int);
SDL_Texture *__real_SDL_CreateTexture(SDL_Renderer *, Uint32, int, int, int);
SDL_Texture *__real_SDL_CreateTextureFromSurface(SDL_Renderer *, SDL_Surface *);

int __wrap_SDL_RenderCopy(SDL_Renderer *sdl, SDL_Texture *texture, const SDL_Rect *source,
                          const SDL_Rect *destination) {
  if (recording) ++calls;
  // A null texture still counts as a call but leaves no operation, as there is nothing to
  // describe.
  if (recording && texture) {
    SDL_Color color{255, 255, 255, 255};
    SDL_GetTextureColorMod(texture, &color.r, &color.g, &color.b);
    SDL_GetTextureAlphaMod(texture, &color.a);
    addCopy(texture, source ? *source : wholeTexture(texture),
            destination ? *destination : wholeTarget(sdl), color);
  }
  return __real_SDL_RenderCopy(sdl, texture, source, destination);
}

int __wrap_SDL_RenderFillRect(SDL_Renderer *sdl, const SDL_Rect *rect) {
  if (recording) ++calls;
  if (recording) addShape(sdl, DrawOp::FILL, rect ? *rect : wholeTarget(sdl));
  return __real_SDL_RenderFillRect(sdl, rect);
}

int __wrap_SDL_RenderFillRects(SDL_Renderer *sdl, const SDL_Rect *rects, int count) {
  if (recording) ++calls;
  if (recording)
    for (int i = 0; i < count; ++i) addShape(sdl, DrawOp::FILL, rects[i]);
  return __real_SDL_RenderFillRects(sdl, rects, count);
}

int __wrap_SDL_RenderDrawRect(SDL_Renderer *sdl, const SDL_Rect *rect) {
  if (recording) ++calls;
  if (recording) addShape(sdl, DrawOp::OUTLINE, rect ? *rect : wholeTarget(sdl));
  return __real_SDL_RenderDrawRect(sdl, rect);
}

// Quads as the world drawing batches them: six vertices (or indices) each,
// the first and the third-from-last at opposite corners.
int __wrap_SDL_RenderGeometry(SDL_Renderer *sdl, SDL_Texture *texture, const SDL_Vertex *vertices,
                              int count, const int *indices, int indexCount) {
  if (recording) ++calls;
  if (recording && !texture) {  // coloured quads: fills
    const int corners = indices ? indexCount : count;
    // Six corners make a quad: 12 indices give two operations, and leftover corners short of six
    // are not recorded.
    for (int q = 0; q + 6 <= corners; q += 6) {
      float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
      // The bounds are taken over all six corners, so the result does not depend on their order.
      for (int k = q; k < q + 6; ++k) {
        const SDL_Vertex &v = vertices[indices ? indices[k] : k];
        x0 = std::min(x0, v.position.x), x1 = std::max(x1, v.position.x);
        y0 = std::min(y0, v.position.y), y1 = std::max(y1, v.position.y);
      }
      // One operation holds one colour, so the first corner's stands for the quad.
      const SDL_Color c = vertices[indices ? indices[q] : q].color;
      DrawOp op{DrawOp::FILL, nullptr, {0, 0, 0, 0}, {int(x0), int(y0), int(x1 - x0), int(y1 - y0)}, c,
                SDL_BLENDMODE_NONE};
      SDL_GetRenderDrawBlendMode(sdl, &op.blend);
      ops.push_back(op);
    }
  }
  if (recording && texture) {
    // Texture coordinates run from 0 to 1 and need the texture's size to become pixels.
    const SDL_Rect size = wholeTexture(texture);
    const int corners = indices ? indexCount : count;
    for (int q = 0; q + 6 <= corners; q += 6) {
      float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f, u0 = 1e9f, v0 = 1e9f, u1 = -1e9f, v1 = -1e9f;
      for (int k = q; k < q + 6; ++k) {
        const SDL_Vertex &v = vertices[indices ? indices[k] : k];
        x0 = std::min(x0, v.position.x), x1 = std::max(x1, v.position.x);
        y0 = std::min(y0, v.position.y), y1 = std::max(y1, v.position.y);
        u0 = std::min(u0, v.tex_coord.x), u1 = std::max(u1, v.tex_coord.x);
        v0 = std::min(v0, v.tex_coord.y), v1 = std::max(v1, v.tex_coord.y);
      }
      const SDL_Vertex &first = vertices[indices ? indices[q] : q];
      // Adding 0.5 rounds the source to the nearest pixel, so float error cannot lose one: 0.25 of
      // a 64-pixel width gives 16, even if the product comes out at 15.999. The destination is
      // truncated instead.
      addCopy(texture,
              {int(u0 * size.w + 0.5f), int(v0 * size.h + 0.5f), int((u1 - u0) * size.w + 0.5f),
               int((v1 - v0) * size.h + 0.5f)},
              {int(x0), int(y0), int(x1 - x0), int(y1 - y0)}, first.color);
    }
  }
  return __real_SDL_RenderGeometry(sdl, texture, vertices, count, indices, indexCount);
}

SDL_Texture *__wrap_SDL_CreateTexture(SDL_Renderer *sdl, Uint32 format, int access, int w, int h) {
  // Counted before the real call, so an attempt that returns null counts too.
  if (recording) ++made;
  return __real_SDL_CreateTexture(sdl, format, access, w, h);
}

SDL_Texture *__wrap_SDL_CreateTextureFromSurface(SDL_Renderer *sdl, SDL_Surface *surface) {
  if (recording) ++made;
  return __real_SDL_CreateTextureFromSurface(sdl, surface);
}
}
