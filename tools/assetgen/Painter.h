#pragma once

#include <map>
#include <string>

#include <SDL_ttf.h>

#include "Canvas.h"
#include "Manifest.h"

namespace assetgen {

// Draws placeholder pictures: flat shapes in a colour of their own with a
// border, and the id in small type where it fits.
class Painter {
public:
    explicit Painter(std::string fontFile);
    ~Painter();
    Painter(const Painter &) = delete;
    Painter &operator=(const Painter &) = delete;

    // The label font opens.
    bool ready();

    static bool knowsStyle(const std::string &style);

    // False (with `error`) for a style it does not know.
    bool paint(const ImageSpec &spec, Canvas &out, std::string &error);

private:
    TTF_Font *font(int size);
    // The label, or as much of its start as fits, centred in the rectangle.
    void label(Canvas &c, const std::string &text, int x, int y, int w, int h, Rgba color);
    // The largest rendering of a short text that fits, with a dark outline.
    void glyph(Canvas &c, const std::string &text, Rgba color);

    std::string _fontFile;
    std::map<int, TTF_Font *> _fonts;
};

}  // namespace assetgen
