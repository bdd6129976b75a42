/*
 * Draws shapes and text into an in-memory pixel array held row by row. Every shape ends in set(),
 * which drops coordinates outside the picture, so the loops above it need no bounds checks of
 * their own. Ellipses and triangles test the centre of each pixel and write it whole or not at
 * all, which keeps blended colours out of the picture.
 */
#include "Canvas.h"

#include <algorithm>
#include <cmath>

namespace assetgen {

Canvas::Canvas(int width, int height, Rgba background)
    : _width(width), _height(height), _pixels(static_cast<size_t>(width) * height, background) {}

Rgba Canvas::get(int x, int y) const {
    // An outside read gives a default Rgba, which is opaque black and not transparent.
    if (x < 0 || y < 0 || x >= _width || y >= _height) return {};
    return _pixels[static_cast<size_t>(y) * _width + x];
}

void Canvas::set(int x, int y, Rgba c) {
    if (x < 0 || y < 0 || x >= _width || y >= _height) return;
    _pixels[static_cast<size_t>(y) * _width + x] = c;
}

void Canvas::fillRect(int x, int y, int w, int h, Rgba c) {
    for (int j = y; j < y + h; ++j)
        for (int i = x; i < x + w; ++i) set(i, j, c);
}

void Canvas::strokeRect(int x, int y, int w, int h, Rgba c) {
    // Without this check an empty rectangle would still get lines, as the calls below pass a fixed
    // thickness of 1.
    if (w <= 0 || h <= 0) return;
    fillRect(x, y, w, 1, c);
    fillRect(x, y + h - 1, w, 1, c);
    fillRect(x, y, 1, h, c);
    fillRect(x + w - 1, y, 1, h, c);
}

namespace {
// Whether the centre of pixel (i, j) lies inside the ellipse in (x, y, w, h).
bool insideEllipse(int i, int j, float x, float y, float w, float h) {
    if (w <= 0 || h <= 0) return false;
    float rx = w / 2, ry = h / 2;
    // Scales the offset from the centre so that the ellipse becomes a unit circle. In a 4 by 4
    // box, pixel (0, 0) gives 0.75² + 0.75² = 1.125 and stays out, while (1, 0) gives 0.625 and is
    // in.
    float dx = (i + 0.5f - (x + rx)) / rx, dy = (j + 0.5f - (y + ry)) / ry;
    return dx * dx + dy * dy <= 1.0f;
}
}  // namespace

void Canvas::fillEllipse(int x, int y, int w, int h, Rgba c) {
    for (int j = y; j < y + h; ++j)
        for (int i = x; i < x + w; ++i)
            if (insideEllipse(i, j, x, y, w, h)) set(i, j, c);
}

void Canvas::strokeEllipse(int x, int y, int w, int h, int thickness, Rgba c) {
    float t = static_cast<float>(thickness);
    for (int j = y; j < y + h; ++j)
        for (int i = x; i < x + w; ++i)
            if (insideEllipse(i, j, x, y, w, h) && !insideEllipse(i, j, x + t, y + t, w - 2 * t, h - 2 * t))
                set(i, j, c);
}

void Canvas::fillTriangle(float x0, float y0, float x1, float y1, float x2, float y2, Rgba c) {
    auto edge = [](float ax, float ay, float bx, float by, float px, float py) {
        return (bx - ax) * (py - ay) - (by - ay) * (px - ax);
    };
    int minX = static_cast<int>(std::floor(std::min({x0, x1, x2})));
    int maxX = static_cast<int>(std::ceil(std::max({x0, x1, x2})));
    int minY = static_cast<int>(std::floor(std::min({y0, y1, y2})));
    int maxY = static_cast<int>(std::ceil(std::max({y0, y1, y2})));
    float area = edge(x0, y0, x1, y1, x2, y2);
    if (area == 0) return;
    for (int j = minY; j <= maxY; ++j)
        for (int i = minX; i <= maxX; ++i) {
            float px = i + 0.5f, py = j + 0.5f;
            // Dividing by the signed area makes all three weights positive inside, whichever way
            // round the corners are given.
            float a = edge(x1, y1, x2, y2, px, py) / area;
            float b = edge(x2, y2, x0, y0, px, py) / area;
            float d = edge(x0, y0, x1, y1, px, py) / area;
            if (a >= 0 && b >= 0 && d >= 0) set(i, j, c);
        }
}

bool Canvas::drawText(TTF_Font *font, const std::string &text, int x, int y, Rgba c) {
    if (!font || text.empty()) return false;
    SDL_Surface *s = TTF_RenderUTF8_Solid(font, text.c_str(), SDL_Color{255, 255, 255, 255});
    if (!s) return false;
    bool ok = SDL_LockSurface(s) == 0;
    if (ok) {
        // Solid rendering gives an 8-bit surface whose index 0 is the background.
        for (int j = 0; j < s->h; ++j) {
            // Rows may be padded, so they are stepped by pitch and not by width.
            const auto *row = static_cast<const std::uint8_t *>(s->pixels) + j * s->pitch;
            for (int i = 0; i < s->w; ++i)
                if (row[i] != 0) set(x + i, y + j, c);
        }
        SDL_UnlockSurface(s);
    }
    SDL_FreeSurface(s);
    return ok;
}

void textSize(TTF_Font *font, const std::string &text, int &w, int &h) {
    w = h = 0;
    if (font && !text.empty() && TTF_SizeUTF8(font, text.c_str(), &w, &h) != 0) w = h = 0;
}

}  // namespace assetgen
