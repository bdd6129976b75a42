#pragma once

#include <SDL.h>

#include <deque>
#include <map>
#include <memory>
#include <string>

#include "Rect.h"

class Color;
class DrawBatch;
class Texture;

// The one window, its SDL renderer and the media libraries' lifetime.
// Construction starts SDL (video, audio), SDL_ttf and PNG loading in
// SDL_image; `init` creates the window. The teardown frees every live SDL
// object (MediaResource.h) before it destroys the renderer and quits SDL.
class Renderer {
 public:
  static constexpr int SCREEN_WIDTH = 640;
  static constexpr int SCREEN_HEIGHT = 360;
  static constexpr int DEFAULT_WINDOW_WIDTH = 1280;
  static constexpr int DEFAULT_WINDOW_HEIGHT = 720;

  // The window as the command line and the full-screen option ask for it.
  struct WindowSettings {
    int x = SDL_WINDOWPOS_UNDEFINED;
    int y = SDL_WINDOWPOS_UNDEFINED;
    int width = DEFAULT_WINDOW_WIDTH;
    int height = DEFAULT_WINDOW_HEIGHT;
    bool fullScreen = false;
    bool vsync = true;
  };
  static WindowSettings windowSettings(const std::map<std::string, std::string> &args,
                                       bool fullScreenOption);

  Renderer();
  ~Renderer();
  Renderer(const Renderer &) = delete;
  Renderer &operator=(const Renderer &) = delete;

  // Creates the window and the renderer from cmdLineArgs and
  // Options::fullScreen. On failure the renderer stays uninitialised.
  void init();
  // The teardown; the destructor runs it too. Safe to run twice.
  void shutDown();

  // Every push is matched by one pop, which restores the target that was
  // current before it (null = the window). Pushing an empty texture is a
  // fault of the caller (assertion).
  void pushRenderTarget(const Texture &target);
  void popRenderTarget();

  // The source part of the texture into the destination on the current target.
  void drawTexture(SDL_Texture *texture, const Rect<int> &destination, const Rect<int> &source);

  // Between these, copies and fills on the current target are collected and
  // issued together (DrawBatch.h); drawing into a pushed target goes on as
  // usual, after what was collected so far. Nothing else may draw on the
  // batch's target until it ends. `gridOrigin`: see DrawBatch::open.
  void beginBatch(SDL_Point gridOrigin = {0, 0});
  void endBatch();
  // The open batch, when drawing now goes to it; null otherwise.
  DrawBatch *batch() const;

  bool isInitialised() const { return _initialised; }
  SDL_Renderer *sdlRenderer() const { return _renderer; }
  SDL_Window *window() const { return _window; }
  // The output size in real pixels.
  int width() const { return _width; }
  int height() const { return _height; }
  // After the window changed size.
  void readOutputSize();
  // After the render targets lost their contents: the batch's atlas of
  // pictures is copied afresh.
  void resetAtlas();

 private:
  SDL_Renderer *_renderer = nullptr;
  SDL_Window *_window = nullptr;
  int _width = 0;
  int _height = 0;
  bool _initialised = false;
  std::deque<SDL_Texture *> _savedTargets;
  std::unique_ptr<DrawBatch> _batch;
  std::size_t _batchDepth = 0;  // the target stack's depth at beginBatch

  bool _counted = false;  // whether this object holds the libraries up
  bool _shutDown = false;

  static int liveCount;
};

extern Renderer renderer;

// Replaces every pixel of the current target, alpha included: a new target
// holds whatever the driver left in it. Leaves the draw blend mode at none.
void fillRenderTarget(const Color &color, Uint8 alpha);

// For a target drawn into from transparent black: its colour is already
// weighted by its alpha, and plain blending would weight it once more at
// every level it is copied through (faint, broken text edges).
SDL_BlendMode premultipliedBlendMode();

// Drawing in a colour of the palette on the current target, in the draw
// blend mode that is set.
void setDrawColor(const Color &color, Uint8 alpha = SDL_ALPHA_OPAQUE);
void fillRect(const Rect<int> &rect, const Color &color);
void outlineRect(const Rect<int> &rect, const Color &color);
