#pragma once

#include <SDL.h>
#include <SDL_ttf.h>

#include <cstdint>
#include <memory>
#include <string>

#include "client/media/MediaResource.h"

class Color;

// An image in memory. Copies share the SDL surface, which is freed with its
// last holder (or by the renderer's teardown, whichever comes first).
class Surface {
 public:
  Surface() = default;
  // Loads an image file (path looked up case-blind); any key but
  // Color::NO_COLOR_KEY itself makes that colour transparent.
  Surface(const std::string &filePath, const Color &colorKey);
  // Takes a surface decoded elsewhere (decode()); the file is its description.
  Surface(SDL_Surface *decoded, const std::string &filePath);
  // The text rendered anti-aliased with alpha.
  Surface(TTF_Font *font, const std::string &text, const Color &color);

  Surface(const Surface &) = default;
  Surface(Surface &&) = default;
  Surface &operator=(const Surface &) = default;
  Surface &operator=(Surface &&) = default;

  // A surface of its own with the same pixels and key (empty for an empty
  // one), for a user about to change the pixels.
  Surface copy() const;

  // The raw pixel value at (x, y); both must lie inside the surface.
  std::uint32_t getPixel(int x, int y) const;
  // Sets every visible pixel to the raw value: pixels other than the colour
  // key (0 without one) at 24 bits, pixels with alpha at 32 bits.
  void colorVisiblePixels(std::uint32_t pixel);

  // The file at a resolved path with the key (null: none) applied, as the
  // caller's own; null when it cannot be loaded. Safe on any thread.
  static SDL_Surface *decode(const std::string &resolvedPath, const Color *colorKey);

  SDL_Surface *raw() const { return _surface ? _surface->get() : nullptr; }
  explicit operator bool() const { return raw() != nullptr; }
  // In debug mode only: the file, or "Text: " and the text.
  const std::string &description() const { return _description; }

 private:
  using Handle = MediaHandle<SDL_Surface, SDL_FreeSurface>;
  void hold(SDL_Surface *surface);

  std::shared_ptr<Handle> _surface;
  std::string _description;
};
