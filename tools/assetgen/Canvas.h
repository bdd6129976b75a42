#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <SDL_ttf.h>

namespace assetgen {

struct Rgba {
    std::uint8_t r = 0, g = 0, b = 0, a = 255;
};

// A picture being drawn, in straight RGBA. Coordinates outside the canvas are
// clipped, so shapes may overhang the edges freely.
class Canvas {
public:
    Canvas(int width, int height, Rgba background);

    int width() const { return _width; }
    int height() const { return _height; }

    Rgba get(int x, int y) const;
    void set(int x, int y, Rgba c);

    void fillRect(int x, int y, int w, int h, Rgba c);
    void strokeRect(int x, int y, int w, int h, Rgba c);
    // Ellipse inscribed in the rectangle.
    void fillEllipse(int x, int y, int w, int h, Rgba c);
    void strokeEllipse(int x, int y, int w, int h, int thickness, Rgba c);
    void fillTriangle(float x0, float y0, float x1, float y1, float x2, float y2, Rgba c);

    // Text without anti-aliasing: a colour-keyed picture must hold no blend of
    // the key colour, or the fringe shows. Returns false when it does not fit.
    bool drawText(TTF_Font *font, const std::string &text, int x, int y, Rgba c);

    const std::vector<Rgba> &pixels() const { return _pixels; }

private:
    int _width, _height;
    std::vector<Rgba> _pixels;
};

// Measured size of a text in the font; {0, 0} when it cannot be rendered.
void textSize(TTF_Font *font, const std::string &text, int &w, int &h);

}  // namespace assetgen
