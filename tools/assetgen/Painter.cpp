/*
 * Paints placeholder pictures from ImageSpec entries, choosing the drawing by the style name.
 * paint() replaces the canvas with one of the right size and background, picks a colour from the
 * spec or from a hash of its path, and then draws with the Canvas shapes and the small helpers
 * here. Text goes through label() and glyph(), which try sizes until one fits and share the fonts
 * that font() opens and caches. If the font cannot be opened, text is silently left out, so
 * ready() should be asked first.
 */
#include "Painter.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace assetgen {

namespace {

const Rgba KEY{255, 0, 255, 255};
const Rgba CLEAR{0, 0, 0, 0};
const Rgba BLACK{0, 0, 0, 255};
const Rgba WHITE{255, 255, 255, 255};

// 32-bit FNV-1a. The result depends only on the bytes of the string, so a picture keeps its colour
// and pattern from run to run.
std::uint32_t hashOf(const std::string &s) {
    std::uint32_t h = 2166136261u;
    for (unsigned char c : s) h = (h ^ c) * 16777619u;
    return h;
}

// Expects hue from 0 to below 360, and s and v from 0 to 1. The strongest channel gets c, the
// second x, and m lifts all three: hue 120, s 0.6, v 1 gives c = 0.6, x = 0, m = 0.4, hence (102,
// 255, 102).
Rgba fromHsv(float hue, float s, float v) {
    float c = v * s, x = c * (1 - std::fabs(std::fmod(hue / 60.0f, 2.0f) - 1)), m = v - c;
    float r = 0, g = 0, b = 0;
    if (hue < 60) r = c, g = x;
    else if (hue < 120) r = x, g = c;
    else if (hue < 180) g = c, b = x;
    else if (hue < 240) g = x, b = c;
    else if (hue < 300) r = x, b = c;
    else r = c, b = x;
    auto to8 = [m](float f) { return static_cast<std::uint8_t>(std::lround((f + m) * 255)); };
    return {to8(r), to8(g), to8(b), 255};
}

// A colour of the picture's own, spread over the hues by its path.
Rgba colourFor(const ImageSpec &spec) {
    if (spec.hasColor) return spec.color;
    std::uint32_t h = hashOf(spec.path);
    float hue = static_cast<float>(h % 360);
    // One of three brightnesses, 0.7, 0.8 or 0.9, taken from higher bits of the hash so that two
    // pictures of like hue may still differ.
    float value = 0.70f + 0.2f * static_cast<float>((h >> 9) % 3) / 2.0f;
    return fromHsv(hue, 0.6f, value);
}

Rgba scaled(Rgba c, float f) {
    auto s = [f](std::uint8_t v) { return static_cast<std::uint8_t>(std::clamp(std::lround(v * f), 0L, 255L)); };
    return {s(c.r), s(c.g), s(c.b), c.a};
}

// Moves each channel the fraction f of the way to white: 100 with f = 0.4 becomes 162. There is no
// clamp as in scaled(), so f must stay within 0 to 1.
Rgba lighter(Rgba c, float f) {
    auto s = [f](std::uint8_t v) { return static_cast<std::uint8_t>(std::lround(v + (255 - v) * f)); };
    return {s(c.r), s(c.g), s(c.b), c.a};
}

Rgba border(Rgba c) { return scaled(c, 0.4f); }

Rgba inkOn(Rgba c) {
    // Weighted brightness from 0 to 255. Yellow (240, 200, 40) gives 193 and gets dark ink.
    int lum = (299 * c.r + 587 * c.g + 114 * c.b) / 1000;
    return lum > 128 ? Rgba{20, 20, 20, 255} : Rgba{245, 245, 245, 255};
}

// Nothing drawn may come out as the key colour itself.
Rgba notKey(Rgba c) {
    if (c.r == 255 && c.g == 0 && c.b == 255) c.g = 1;
    return c;
}

// The border lies inside the rectangle, so a box two pixels thick or less shows only the border
// colour.
void box(Canvas &c, int x, int y, int w, int h, Rgba fill) {
    c.fillRect(x, y, w, h, fill);
    c.strokeRect(x, y, w, h, border(fill));
}

void disc(Canvas &c, int x, int y, int w, int h, Rgba fill) {
    c.fillEllipse(x, y, w, h, border(fill));
    // The fill goes over a full ellipse of border colour, leaving a one-pixel rim. Discs too small
    // for that stay in the border colour.
    if (w > 2 && h > 2) c.fillEllipse(x + 1, y + 1, w - 2, h - 2, fill);
}

// A standing figure filling the rectangle: head, body, arms and legs.
void figure(Canvas &c, float x, float y, float w, float h, Rgba skin, Rgba cloth) {
    // Parts are given as fractions of the rectangle. Widths are differences of rounded edges, not
    // rounded widths, so neighbouring parts meet without a gap: with x = 10 and w = 20 the legs
    // cover 16 to 20 and 20 to 24.
    auto X = [&](float f) { return static_cast<int>(std::lround(x + f * w)); };
    auto Y = [&](float f) { return static_cast<int>(std::lround(y + f * h)); };
    Rgba legs = scaled(cloth, 0.7f);
    box(c, X(0.30f), Y(0.68f), X(0.48f) - X(0.30f), Y(1.0f) - Y(0.68f), legs);
    box(c, X(0.52f), Y(0.68f), X(0.70f) - X(0.52f), Y(1.0f) - Y(0.68f), legs);
    box(c, X(0.08f), Y(0.32f), X(0.24f) - X(0.08f), Y(0.64f) - Y(0.32f), cloth);
    box(c, X(0.76f), Y(0.32f), X(0.92f) - X(0.76f), Y(0.64f) - Y(0.32f), cloth);
    // Drawn after the legs and arms so that it covers their inner ends.
    box(c, X(0.22f), Y(0.30f), X(0.78f) - X(0.22f), Y(0.72f) - Y(0.30f), cloth);
    disc(c, X(0.28f), Y(0.0f), X(0.72f) - X(0.28f), Y(0.30f) - Y(0.0f), skin);
}

// The body area of the 40 by 60 human picture (location at pixel (19, 49)).
constexpr float BODY_X = 10, BODY_Y = 6, BODY_W = 20, BODY_H = 44;

}  // namespace

Painter::Painter(std::string fontFile) : _fontFile(std::move(fontFile)) {}

Painter::~Painter() {
    // Sizes that failed to open are cached as null and have nothing to close. The Painter must be
    // gone before TTF_Quit, since its fonts are closed here.
    for (auto &entry : _fonts)
        if (entry.second) TTF_CloseFont(entry.second);
}

// The Painter keeps ownership of the font. A failed open is remembered too, so the file is not
// tried again for that size.
TTF_Font *Painter::font(int size) {
    auto found = _fonts.find(size);
    if (found != _fonts.end()) return found->second;
    TTF_Font *f = TTF_OpenFont(_fontFile.c_str(), size);
    _fonts[size] = f;
    return f;
}

void Painter::label(Canvas &c, const std::string &text, int x, int y, int w, int h, Rgba color) {
    if (text.empty() || w < 4 || h < 6) return;
    // Whole id at a readable size first; then its start, as the id of a
    // 16-pixel icon cannot fit whole.
    for (int size : {8, 7, 6}) {
        int tw, th;
        textSize(font(size), text, tw, th);
        // A zero width means the text could not be measured, for instance without a font. The
        // height may exceed the box by two pixels, and y then starts slightly above it.
        if (tw && tw <= w && th <= h + 2) {
            c.drawText(font(size), text, x + (w - tw) / 2, y + (h - th) / 2, color);
            return;
        }
    }
    // text is not empty here, so size() - 1 cannot wrap. A single character that did not fit
    // leaves n at 0, and nothing is drawn.
    for (size_t n = text.size() - 1; n >= 1; --n) {
        std::string part = text.substr(0, n);
        int tw, th;
        textSize(font(7), part, tw, th);
        if (tw && tw <= w && th <= h + 2) {
            c.drawText(font(7), part, x + (w - tw) / 2, y + (h - th) / 2, color);
            return;
        }
    }
}

void Painter::glyph(Canvas &c, const std::string &text, Rgba color) {
    // Searches downwards from twice the larger side, so the first size that fits is the largest.
    for (int size = std::max(c.width(), c.height()) * 2; size >= 5; --size) {
        int tw, th;
        textSize(font(size), text, tw, th);
        // The two extra pixels of width leave room for the outline. The height may overrun by a
        // third of the font size: at size 30, a canvas 32 high accepts a text 42 high.
        if (!tw || tw + 2 > c.width() || th > c.height() + size / 3) continue;
        int x = (c.width() - tw) / 2, y = (c.height() - th) / 2;
        // Stamping the text in black at all nine offsets around its place makes a one-pixel
        // outline once the coloured text lies on top.
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx) c.drawText(font(size), text, x + dx, y + dy, BLACK);
        c.drawText(font(size), text, x, y, color);
        return;
    }
}

bool Painter::ready() { return font(8) != nullptr; }

bool Painter::knowsStyle(const std::string &style) {
    // Must list the same names as the branches of paint(), or a style would be refused here yet
    // drawn there, or the reverse.
    static const char *const styles[] = {"panel",  "box",   "figure",   "creature", "corpse",   "construction",
                                         "front",  "gear",  "tile",     "cursor",   "arrow-up", "arrow-down",
                                         "arrow-right", "ring", "shadow", "mask",   "glyph",    "disc",
                                         "frame",  "code",  "slots",    "backdrop", "foreground", "inset-box"};
    return std::find(std::begin(styles), std::end(styles), style) != std::end(styles);
}

// The size of the canvas passed in does not matter, since it is replaced. With an unknown style it
// is replaced as well, before false is returned.
bool Painter::paint(const ImageSpec &spec, Canvas &c, std::string &error) {
    const int w = spec.width, h = spec.height;
    const Rgba col = notKey(colourFor(spec));
    const std::string &st = spec.style;
    const Rgba empty = spec.background == Background::Alpha ? CLEAR : KEY;
    // An opaque picture starts in its own colour because it has no empty area to show.
    c = Canvas(w, h, spec.background == Background::Opaque ? col : empty);

    if (st == "panel") {
        box(c, 0, 0, w, h, col);
        label(c, spec.label, 1, 1, w - 2, h - 2, inkOn(col));
    } else if (st == "box") {
        box(c, 0, 0, w, h, col);
        label(c, spec.label, 1, 1, w - 2, h - 2, inkOn(col));
    } else if (st == "inset-box") {
        // A clear rim, so that what a cell draws under the icon shows.
        box(c, 1, 1, w - 2, h - 2, col);
        label(c, spec.label, 2, 2, w - 4, h - 4, inkOn(col));
    } else if (st == "figure" || st == "creature") {
        float fx = 1, fy = 1, fw = w - 2.0f, fh = h - 2.0f;
        // At the size of the human picture the figure takes the fixed body area, so that the gear
        // pictures, drawn at fixed pixels, line up with it.
        if (w == 40 && h == 60) fx = BODY_X, fy = BODY_Y, fw = BODY_W, fh = BODY_H;
        figure(c, fx, fy, fw, fh, st == "figure" ? Rgba{233, 196, 160, 255} : lighter(col, 0.4f), col);
        // The label covers the trunk, which figure() draws from 0.30 to 0.72 of the height. For
        // the human picture that is 18 rows from row 19.
        int lh = static_cast<int>(fh * 0.42f);
        label(c, spec.label, 0, static_cast<int>(fy + fh * 0.30f), w, lh, inkOn(col));
    } else if (st == "corpse") {
        // The figure lying on its side, greyed.
        Rgba grey = scaled(Rgba{static_cast<std::uint8_t>((col.r + 128) / 2), static_cast<std::uint8_t>((col.g + 128) / 2),
                                static_cast<std::uint8_t>((col.b + 128) / 2), 255}, 0.8f);
        int bh = std::max(3, h / 3);
        int by = h - bh - 1;
        disc(c, 0, by, std::max(3, w / 4), bh, lighter(grey, 0.3f));
        box(c, w / 4, by + bh / 6, w - w / 4 - 1, bh - bh / 3, grey);
        // The name stands in the empty area above the body, so the ink is chosen against the key
        // colour.
        label(c, spec.label, 0, 0, w, by, inkOn(KEY));
    } else if (st == "construction") {
        // Scaffold: an outline with cross braces.
        Rgba wood{170, 120, 60, 255};
        for (int t = 0; t < std::max(w, h); ++t) {
            // Maps row t to a column so that each brace runs corner to corner: at 33 by 17, row 8
            // gives column 16, where the two cross. The max avoids dividing by zero in a picture
            // one pixel high, and rows past the bottom are clipped.
            int xs = t * (w - 1) / std::max(1, h - 1);
            c.set(xs, t, wood);
            c.set(w - 1 - xs, t, wood);
        }
        c.strokeRect(0, 0, w, h, border(wood));
        c.strokeRect(1, 1, w - 2, h - 2, wood);
        label(c, spec.label, 2, 2, w - 4, h - 4, WHITE);
    } else if (st == "front") {
        // The part of a vehicle drawn over its driver: its lower front.
        int top = h * 2 / 3;
        box(c, 0, top, w, h - top, scaled(col, 0.85f));
    } else if (st == "gear") {
        Rgba d = col;
        // The positions are pixels of the 40 by 60 picture and do not scale. A gearSlot of -1, the
        // default, draws nothing.
        switch (spec.gearSlot) {
        case 0: box(c, 12, 4, 16, 8, d); break;                                  // head
        case 1: disc(c, 17, 18, 6, 5, Rgba{240, 200, 40, 255}); break;            // jewelry
        case 2: box(c, 14, 20, 12, 16, d); break;                                 // body
        case 3: box(c, 11, 18, 6, 5, d); box(c, 23, 18, 6, 5, d); break;          // shoulders
        case 4: box(c, 9, 33, 5, 5, d); box(c, 26, 33, 5, 5, d); break;           // hands
        case 5: box(c, 12, 46, 7, 4, d); box(c, 21, 46, 7, 4, d); break;          // feet
        case 6: box(c, 32, 14, 3, 26, d); box(c, 29, 34, 9, 2, border(d)); break; // weapon
        case 7: disc(c, 2, 24, 10, 14, d); break;                                 // offhand
        default: break;
        }
    } else if (st == "tile") {
        // Flat ground with a sparse speckle that wraps at the edges, so tiles
        // join without seams; each frame moves the speckle.
        Rgba base = scaled(col, 1.0f - 0.04f * static_cast<float>(spec.frame % 3));
        c.fillRect(0, 0, w, h, base);
        Rgba dot = lighter(base, 0.35f), dark = scaled(base, 0.75f);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                // On any row, 29 neighbouring pixels hold one light and one dark speck, as 7 and
                // 29 share no factor. In frame 0 the top row has light at x = 0 and dark at x =
                // 14, and each frame shifts the pattern three pixels to the left.
                int k = ((x + spec.frame * 3) * 7 + y * 13) % 29;
                if (k == 0) c.set(x, y, dot);
                else if (k == 11) c.set(x, y, dark);
            }
    } else if (st == "cursor") {
        float tw = w * 0.62f, th = h * 0.9f;
        c.fillTriangle(0, 0, 0, th, tw, th * 0.68f, BLACK);
        // A smaller triangle inside the black one leaves a dark outline.
        c.fillTriangle(1.2f, 2.4f, 1.2f, th - 2.6f, tw - 3.0f, th * 0.68f - 1.0f, col);
        // The kind of cursor, by its first letter, beside the point.
        std::string letter = spec.label.substr(0, 1);
        int lw, lh;
        textSize(font(7), letter, lw, lh);
        int lx = w - lw - 1, ly = h - lh;
        // With an empty label lh is 0, the height becomes -1 and no patch is drawn.
        c.fillRect(lx - 1, ly + 1, lw + 2, lh - 1, BLACK);
        c.drawText(font(7), letter, lx, ly, WHITE);
    } else if (st == "arrow-up" || st == "arrow-down" || st == "arrow-right") {
        if (st == "arrow-up") c.fillTriangle(0, h, w, h, w / 2.0f, 0, col);
        else if (st == "arrow-down") c.fillTriangle(0, 0, w, 0, w / 2.0f, h, col);
        else c.fillTriangle(0, 0, 0, h, w, h / 2.0f, col);
    } else if (st == "ring") {
        // The band is an eighth of the shorter side but at least one pixel, so a 24 by 24 effect
        // gets a band of 3.
        c.strokeEllipse(0, 0, w, h, std::max(1, std::min(w, h) / 8), col);
    } else if (st == "shadow") {
        // Drawn faded by the client; full black here.
        c.fillEllipse(0, 0, w, h, BLACK);
    } else if (st == "mask") {
        // White, to be tinted: a soft backdrop with a firm rim.
        c.fillRect(0, 0, w, h, Rgba{255, 255, 255, 110});
        c.strokeRect(0, 0, w, h, Rgba{255, 255, 255, 255});
    } else if (st == "glyph") {
        glyph(c, spec.label, col);
    } else if (st == "disc") {
        disc(c, 0, 0, w, h, col);
        if (w >= 10 && h >= 10) label(c, spec.label, 1, 1, w - 2, h - 2, inkOn(col));
    } else if (st == "frame") {
        c.strokeRect(0, 0, w, h, col);
        if (w > 4 && h > 4) c.strokeRect(1, 1, w - 2, h - 2, lighter(col, 0.5f));
    } else if (st == "code") {
        // A square code: finder squares in three corners, modules from the id.
        c.fillRect(0, 0, w, h, WHITE);
        // m is the module size in pixels and n the number of modules per side: 100 by 100 gives m
        // = 4 and n = 25, while 60 by 60 gives m = 2 and n = 30.
        int m = std::max(1, std::min(w, h) / 25), n = std::min(w, h) / m;
        std::uint32_t bits = hashOf(spec.path);
        for (int j = 0; j < n; ++j)
            for (int i = 0; i < n; ++i) {
                bits = bits * 1103515245u + 12345u;
                // Bit 16 is used because the low bits of such a generator repeat after very few
                // steps.
                if ((bits >> 16) & 1) c.fillRect(i * m, j * m, m, m, BLACK);
            }
        // Drawn after the random modules so that the corner squares overwrite them: black 7 by 7,
        // white 5 by 5, black 3 by 3.
        for (auto [cx, cy] : {std::pair{0, 0}, std::pair{n - 7, 0}, std::pair{0, n - 7}}) {
            c.fillRect(cx * m, cy * m, 7 * m, 7 * m, BLACK);
            c.fillRect((cx + 1) * m, (cy + 1) * m, 5 * m, 5 * m, WHITE);
            c.fillRect((cx + 2) * m, (cy + 2) * m, 3 * m, 3 * m, BLACK);
        }
    } else if (st == "slots") {
        // One 18-pixel cell per gear slot, top to bottom, each marked with
        // the initial of what it holds.
        static const char *const initials[] = {"H", "J", "B", "S", "G", "F", "W", "O"};
        // Eight cells fill 144 rows. A shorter picture gets fewer, the last perhaps clipped: 100
        // rows show six.
        for (int i = 0; i * 18 < h && i < 8; ++i) {
            Rgba cell = fromHsv(static_cast<float>(i * 45), 0.25f, 0.35f);
            c.fillRect(0, i * 18 + 1, w, 16, cell);
            label(c, initials[i], 0, i * 18 + 1, w, 16, lighter(cell, 0.5f));
        }
    } else if (st == "backdrop") {
        // Sky over ground, with the title.
        for (int y = 0; y < h; ++y) {
            float t = static_cast<float>(y) / static_cast<float>(h);
            // The sky takes the upper three quarters and brightens downwards from 0.25, while the
            // ground below keeps one colour.
            Rgba row = y < h * 3 / 4 ? fromHsv(220, 0.5f, 0.25f + 0.45f * t) : fromHsv(100, 0.45f, 0.35f);
            c.fillRect(0, y, w, 1, row);
        }
        c.strokeRect(0, 0, w, h, border(col));
        label(c, spec.label, 0, 0, w, h / 6, WHITE);
    } else if (st == "foreground") {
        // The stones of the two login fires, at the points the fires burn.
        Rgba stone{110, 105, 100, 255};
        // Fixed positions that ignore w and h, so on a smaller picture the stones are clipped or
        // missing.
        disc(c, 133, 276, 40, 14, stone);
        disc(c, 460, 277, 40, 14, stone);
        c.fillRect(0, h - 8, w, 8, scaled(stone, 0.7f));
    } else {
        error = "unknown style " + st;
        return false;
    }
    return true;
}

}  // namespace assetgen
