#pragma once

#include <SDL.h>
#include <SDL_ttf.h>

#include <memory>
#include <string>

#include "Point.h"
#include "Rect.h"
#include "client/media/MediaResource.h"
#include "client/media/Surface.h"

class Color;

// An image on the graphics card. Copies share the SDL texture and the
// surface it came from; the SDL texture goes with its last holder (or with
// the renderer's teardown). Every constructor that makes an SDL texture
// requires an initialised renderer.
class Texture {
 public:
  Texture() = default;
  // An empty render target of that size; keeps the size even when SDL gives
  // no texture.
  Texture(int width, int height);
  // An image file; an empty path gives an empty texture, a file that cannot
  // be loaded the shared placeholder. While a MediaCache is active the
  // decoded file and its SDL texture are shared with its other users.
  Texture(const std::string &filePath, const Color &colorKey);
  explicit Texture(const Surface &surface);
  // Text; empty without a font or for an empty text.
  Texture(TTF_Font *font, const std::string &text, const Color &color);

  Texture(const Texture &) = default;
  Texture &operator=(const Texture &other);

  void createFromSurface();

  // For a user about to change the blending or modulation: when another
  // holder shares the SDL texture, a new one is made from the same surface.
  // The placeholder and render targets, which have no surface, stay shared.
  void makeOwn();

  // At its own size; a double position is rounded half away from zero.
  void draw(int x, int y) const;
  void draw(const Point<double> &position) const;
  // Stretched into the rectangle.
  void draw(const Rect<int> &destination) const;
  // At its own size, for a render target whose pixels stay as they are for
  // as long as it lives: batched drawing may then keep a copy (pictures from
  // files and text are taken to be so anyway).
  void drawUnchanging(int x, int y) const;

  // Drops the texture when it is the placeholder, for callers that have a
  // fall-back image of their own.
  void clearIfPlaceholder();

  SDL_Texture *raw() const { return _texture ? _texture->get() : nullptr; }
  explicit operator bool() const { return raw() != nullptr; }
  int width() const { return _width; }
  int height() const { return _height; }
  const Surface &surface() const { return _surface; }

 private:
  using Handle = MediaHandle<SDL_Texture, SDL_DestroyTexture>;
  void hold(SDL_Texture *texture);
  void drawInto(const SDL_Rect &destination, bool unchanging) const;
  void becomePlaceholder();

  std::shared_ptr<Handle> _texture;
  Surface _surface;
  int _width = 0;
  int _height = 0;
};

// The shared 30x30 placeholder of images that failed to load. Built on first
// use while the renderer is initialised; a failed build is tried again.
const Texture &missingImageTexture();
