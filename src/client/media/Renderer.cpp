/*
 * Starts and stops the media libraries, opens the window and routes drawing to the current target,
 * either directly or through a batch. The constructor brings the libraries up, init() adds window
 * and renderer, and shutDown() undoes both in reverse. Render targets form a stack, and the
 * stack's depth decides whether a draw call joins the open batch. The free drawing functions act
 * on the global renderer.
 */
#include "client/media/Renderer.h"

#include <SDL_image.h>
#include <SDL_ttf.h>

#include <climits>
#include <cstdlib>

#include "CmdLineArgs.h"
#include "Color.h"
#include "client/hud/Options.h"
#include "client/media/DrawBatch.h"
#include "client/media/MediaResource.h"
#include "client/media/Texture.h"
#include "platform/Assert.h"

// Renderer objects that hold the libraries up; the last of them to shut down quits the libraries.
int Renderer::liveCount = 0;

// Built before every other object of static storage, so that the libraries
// run while the others are built and the teardown comes after their
// destructors.
Renderer renderer __attribute__((init_priority(101)));

namespace {
// A decimal integer as atoi reads it (a text that is no number gives 0),
// without atoi's undefined overflow.
int readInt(const std::string &text) {
  const long value = std::strtol(text.c_str(), nullptr, 10);
  // Where long has 64 bits, 3000000000 arrives here intact and is cut to INT_MAX; a plain cast
  // would change its value.
  if (value > INT_MAX) return INT_MAX;
  if (value < INT_MIN) return INT_MIN;
  return static_cast<int>(value);
}
}  // namespace

Renderer::WindowSettings Renderer::windowSettings(const std::map<std::string, std::string> &args,
                                                  bool fullScreenOption) {
  const auto has = [&args](const char *key) { return args.find(key) != args.end(); };
  WindowSettings settings;
  if (has("left")) settings.x = readInt(args.at("left"));
  if (has("top")) settings.y = readInt(args.at("top"));
  if (has("width")) settings.width = readInt(args.at("width"));
  if (has("height")) settings.height = readInt(args.at("height"));
  settings.fullScreen = (has("fullscreen") || fullScreenOption) && !has("window");
  // A window gets vsync regardless; full screen gets it on request. With both fullscreen and
  // window given, window wins, so vsync is on.
  settings.vsync = !settings.fullScreen || has("vsync");
  return settings;
}

Renderer::Renderer() {
  if (liveCount > 0) {
    ++liveCount;
    _counted = true;
    return;
  }
  // Returning uncounted keeps shutDown() from quitting the libraries on behalf of this object.
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_AUDIO) < 0) return;
  if (TTF_Init() < 0) MIRVON_ASSERT(false);
  IMG_Init(IMG_INIT_PNG);
  // An earlier teardown may have closed the registry, and while closed it would drop objects
  // without freeing them.
  MediaResource::openRegistry();
  ++liveCount;
  _counted = true;
}

Renderer::~Renderer() { shutDown(); }

void Renderer::init() {
  const WindowSettings settings = windowSettings(cmdLineArgs, Options::fullScreen);
  const Uint32 windowFlags = settings.fullScreen ? SDL_WINDOW_FULLSCREEN | SDL_WINDOW_SHOWN
                                                 : SDL_WINDOW_SHOWN | SDL_WINDOW_RESIZABLE;
  _window = SDL_CreateWindow("Mirvon (Open Beta)", settings.x, settings.y, settings.width,
                             settings.height, windowFlags);
  // A partial failure leaves _initialised false; what was created stays until shutDown().
  if (!_window) return;

  Uint32 rendererFlags = SDL_RENDERER_ACCELERATED;
  if (settings.vsync) rendererFlags |= SDL_RENDERER_PRESENTVSYNC;
  _renderer = SDL_CreateRenderer(_window, -1, rendererFlags);
  if (!_renderer) return;

  readOutputSize();
  // Drawing to the window uses 640x360 coordinates whatever its size; at 1280x720 SDL scales them
  // by 2.
  SDL_RenderSetLogicalSize(_renderer, SCREEN_WIDTH, SCREEN_HEIGHT);
  _initialised = true;
}

void Renderer::readOutputSize() {
  if (_renderer) SDL_GetRendererOutputSize(_renderer, &_width, &_height);
}

void Renderer::resetAtlas() {
  if (_batch) _batch->resetAtlas();
}

void Renderer::shutDown() {
  if (_shutDown) return;
  _shutDown = true;

  // SDL_DestroyRenderer frees the renderer's textures behind our backs, so
  // everything still held goes first.
  if (_counted && liveCount == 1) MediaResource::releaseAll();

  _initialised = false;
  _batch.reset();
  if (_renderer) {
    SDL_Renderer *doomed = _renderer;
    _renderer = nullptr;
    SDL_DestroyRenderer(doomed);
  }
  if (_window) {
    SDL_DestroyWindow(_window);
    _window = nullptr;
  }
  if (_counted) {
    _counted = false;
    if (--liveCount == 0) {
      TTF_Quit();
      IMG_Quit();
      SDL_Quit();
    }
  }
  _savedTargets.clear();
}

void Renderer::pushRenderTarget(const Texture &target) {
  if (!_renderer) return;
  // An empty texture would make the window the target: what is meant for a
  // texture would cover the frame.
  MIRVON_ASSERT(target.raw() != nullptr);
  // What was collected belongs to the old target, so it must be issued before the switch. Once the
  // push deepens the stack, batch() gives null and drawing goes straight to SDL.
  if (DrawBatch *open = batch()) open->flush(_renderer);
  _savedTargets.push_back(SDL_GetRenderTarget(_renderer));
  SDL_SetRenderTarget(_renderer, target.raw());
}

void Renderer::popRenderTarget() {
  if (!_renderer) return;
  // A pop without its push is a fault of the drawing code, not a state to
  // carry on from.
  MIRVON_ASSERT(!_savedTargets.empty());
  SDL_SetRenderTarget(_renderer, _savedTargets.back());
  _savedTargets.pop_back();
}

void Renderer::drawTexture(SDL_Texture *texture, const Rect<int> &destination,
                           const Rect<int> &source) {
  if (!_renderer) return;
  const SDL_Rect to = {destination.x, destination.y, destination.w, destination.h};
  const SDL_Rect from = {source.x, source.y, source.w, source.h};
  if (DrawBatch *open = batch())
    open->copy(texture, nullptr, from, to);
  else
    SDL_RenderCopy(_renderer, texture, &from, &to);
}

void Renderer::beginBatch(SDL_Point gridOrigin) {
  if (!_renderer) return;
  if (!_batch) _batch = std::make_unique<DrawBatch>();
  endBatch();  // batches do not nest
  int w = 0, h = 0;
  if (SDL_Texture *target = SDL_GetRenderTarget(_renderer))
    SDL_QueryTexture(target, nullptr, nullptr, &w, &h);
  else
    SDL_RenderGetLogicalSize(_renderer, &w, &h);
  // SDL reports a logical size of 0 by 0 when none is set, so the real output size stands in.
  if (w == 0 || h == 0) SDL_GetRendererOutputSize(_renderer, &w, &h);
  _batchDepth = _savedTargets.size();
  _batch->open(w, h, gridOrigin);
}

void Renderer::endBatch() {
  if (_batch && _batch->isOpen()) _batch->close(_renderer);
}

DrawBatch *Renderer::batch() const {
  // A batch begun at depth 1 is bypassed at depth 2, after a push, and used again after the pop
  // back to 1.
  if (!_batch || !_batch->isOpen() || _savedTargets.size() != _batchDepth) return nullptr;
  return _batch.get();
}

void fillRenderTarget(const Color &color, Uint8 alpha) {
  SDL_Renderer *sdl = renderer.sdlRenderer();
  SDL_SetRenderDrawBlendMode(sdl, SDL_BLENDMODE_NONE);
  setDrawColor(color, alpha);
  SDL_RenderClear(sdl);
}

SDL_BlendMode premultipliedBlendMode() {
  // The result is source + destination * (1 - source alpha), for colour and alpha alike.
  // Half-transparent white stored as 128, 128, 128, 128 over black stays 128; plain blending would
  // weight it again, to about 64.
  return SDL_ComposeCustomBlendMode(SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA,
                                    SDL_BLENDOPERATION_ADD, SDL_BLENDFACTOR_ONE,
                                    SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD);
}

void setDrawColor(const Color &color, Uint8 alpha) {
  SDL_SetRenderDrawColor(renderer.sdlRenderer(), color.r, color.g, color.b, alpha);
}

void fillRect(const Rect<int> &rect, const Color &color) {
  // Set ahead of the branch, so that the colour is current on both paths.
  setDrawColor(color);
  const SDL_Rect r{rect.x, rect.y, rect.w, rect.h};
  if (DrawBatch *open = renderer.batch())
    open->fill(renderer.sdlRenderer(), r);
  else
    SDL_RenderFillRect(renderer.sdlRenderer(), &r);
}

void outlineRect(const Rect<int> &rect, const Color &color) {
  setDrawColor(color);
  const SDL_Rect r{rect.x, rect.y, rect.w, rect.h};
  if (DrawBatch *open = renderer.batch())
    open->outline(renderer.sdlRenderer(), r);
  else
    SDL_RenderDrawRect(renderer.sdlRenderer(), &r);
}
