/*
 * Makes in-memory images from files or rendered text and reads or recolours their raw pixels. The
 * constructors pass their SDL surface to hold(), which puts it under shared ownership. Since
 * copies share pixels, a change by colorVisiblePixels() shows in all of them; calling copy() first
 * gives separate pixels.
 */
#include "client/media/Surface.h"

#include <SDL_image.h>

#include "Color.h"
#include "Process.h"
#include "platform/Assert.h"
#include "platform/Files.h"

// Compared by address: a colour equal in value to NO_COLOR_KEY still counts as a key.
Surface::Surface(const std::string &filePath, const Color &colorKey)
    : Surface(decode(platform::resolvePath(filePath),
                     &colorKey == &Color::NO_COLOR_KEY ? nullptr : &colorKey),
              filePath) {}

Surface::Surface(SDL_Surface *decoded, const std::string &filePath) {
  hold(decoded);
  if (isDebug()) _description = filePath;
}

SDL_Surface *Surface::decode(const std::string &resolvedPath, const Color *colorKey) {
  SDL_Surface *surface = IMG_Load(resolvedPath.c_str());
  if (surface && colorKey) {
    // Red goes in the low byte, matching the byte order getPixel() uses at 24 bits: 255, 0, 255
    // gives 0xFF00FF.
    const Uint32 key = colorKey->r + 256u * colorKey->g + 65536u * colorKey->b;
    SDL_SetColorKey(surface, SDL_TRUE, key);
  }
  return surface;
}

Surface::Surface(TTF_Font *font, const std::string &text, const Color &color) {
  const SDL_Color sdlColor = {color.r, color.g, color.b, 255};
  hold(TTF_RenderUTF8_Blended(font, text.c_str(), sdlColor));
  if (isDebug()) _description = "Text: " + text;
}

void Surface::hold(SDL_Surface *surface) {
  // A failed load or rendering arrives as null and leaves the surface empty.
  if (surface) _surface = std::make_shared<Handle>(surface);
}

std::uint32_t Surface::getPixel(int x, int y) const {
  const SDL_Surface *surface = raw();
  MIRVON_ASSERT(surface);
  const int bytes = surface->format->BytesPerPixel;
  // Rows are pitch bytes apart, which may exceed width times pixel size because of padding.
  const Uint8 *p = static_cast<const Uint8 *>(surface->pixels) + y * surface->pitch + x * bytes;
  switch (bytes) {
    case 1:
      return *p;
    case 2:
      return *reinterpret_cast<const Uint16 *>(p);
    case 3:
      // Lowest byte first, so the bytes 1, 2, 3 give 0x030201.
      return p[0] | p[1] << 8 | p[2] << 16;
    case 4:
      return *reinterpret_cast<const Uint32 *>(p);
    default:
      MIRVON_ASSERT(false);
  }
}

Surface Surface::copy() const {
  Surface duplicate;
  if (raw()) duplicate.hold(SDL_DuplicateSurface(raw()));
  duplicate._description = _description;
  return duplicate;
}

void Surface::colorVisiblePixels(std::uint32_t pixel) {
  SDL_Surface *surface = raw();
  if (!surface) return;
  const int bytes = surface->format->BytesPerPixel;
  if (bytes != 3 && bytes != 4) return;

  Uint32 key = 0;
  // SDL_GetColorKey fails when no key is set; black then counts as the invisible colour.
  if (bytes == 3 && SDL_GetColorKey(surface, &key) != 0) key = 0;
  const Uint32 alphaMask = surface->format->Amask;

  if (SDL_MUSTLOCK(surface)) SDL_LockSurface(surface);
  for (int y = 0; y < surface->h; ++y) {
    Uint8 *row = static_cast<Uint8 *>(surface->pixels) + y * surface->pitch;
    for (int x = 0; x < surface->w; ++x) {
      Uint8 *p = row + x * bytes;
      if (bytes == 3) {
        const Uint32 value = p[0] | p[1] << 8 | p[2] << 16;
        if (value == key) continue;
        p[0] = pixel & 0xff;
        p[1] = (pixel >> 8) & 0xff;
        p[2] = (pixel >> 16) & 0xff;
      } else {
        Uint32 *value = reinterpret_cast<Uint32 *>(p);
        // The faintest alpha is enough to count as visible; the pixel then takes the new value
        // whole, alpha included, so soft edges become as opaque as that value.
        if ((*value & alphaMask) == 0) continue;
        *value = pixel;
      }
    }
  }
  if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
}
