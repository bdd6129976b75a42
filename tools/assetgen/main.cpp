// mirvon-assetgen: draws the placeholder pictures of the sample deployment
// from a manifest. Run by the build; see assets.txt for the manifest format.
//
//   mirvon-assetgen --manifest assets.txt --font DejaVuSans.ttf --out DIR --list FILE
//
// Writes every picture below DIR and the list of what it wrote to FILE;
// pictures that an earlier run listed and this one does not are removed.

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "Canvas.h"
#include "Manifest.h"
#include "Painter.h"

namespace fs = std::filesystem;
using namespace assetgen;

namespace {

// 24-bit RGB for keyed and opaque pictures, 32-bit RGBA for transparent
// ones; never a palette, which would lose the colour key.
bool save(const Canvas &c, Background background, const fs::path &file) {
    const bool alpha = background == Background::Alpha;
    SDL_Surface *s = SDL_CreateRGBSurfaceWithFormat(0, c.width(), c.height(), alpha ? 32 : 24,
                                                    alpha ? SDL_PIXELFORMAT_RGBA32 : SDL_PIXELFORMAT_RGB24);
    if (!s) return false;
    SDL_LockSurface(s);
    for (int y = 0; y < c.height(); ++y) {
        auto *row = static_cast<unsigned char *>(s->pixels) + y * s->pitch;
        for (int x = 0; x < c.width(); ++x) {
            Rgba p = c.get(x, y);
            unsigned char *px = row + x * (alpha ? 4 : 3);
            px[0] = p.r;
            px[1] = p.g;
            px[2] = p.b;
            if (alpha) px[3] = p.a;
        }
    }
    SDL_UnlockSurface(s);
    bool ok = IMG_SavePNG(s, file.string().c_str()) == 0;
    SDL_FreeSurface(s);
    return ok;
}

int run(const std::string &manifest, const std::string &fontFile, const fs::path &outDir, const fs::path &listFile) {
    std::vector<ImageSpec> specs;
    std::string error;
    if (!readManifest(manifest, specs, error) || !checkCaseClashes(manifest, specs, error)) {
        std::fprintf(stderr, "mirvon-assetgen: %s\n", error.c_str());
        return 1;
    }
    for (const ImageSpec &s : specs)
        if (!Painter::knowsStyle(s.style)) {
            std::fprintf(stderr, "mirvon-assetgen: %s:%d: unknown style %s\n", manifest.c_str(), s.line,
                         s.style.c_str());
            return 1;
        }

    std::set<std::string> before;
    {
        std::ifstream old(listFile);
        for (std::string line; std::getline(old, line);)
            if (!line.empty()) before.insert(line);
    }

    Painter painter(fontFile);
    if (!painter.ready()) {
        std::fprintf(stderr, "mirvon-assetgen: cannot open font %s: %s\n", fontFile.c_str(), TTF_GetError());
        return 1;
    }
    std::ofstream list(listFile, std::ios::trunc);
    for (const ImageSpec &s : specs) {
        Canvas canvas(1, 1, {});
        if (!painter.paint(s, canvas, error)) {
            std::fprintf(stderr, "mirvon-assetgen: %s:%d: %s\n", manifest.c_str(), s.line, error.c_str());
            return 1;
        }
        fs::path file = outDir / s.path;
        std::error_code ec;
        fs::create_directories(file.parent_path(), ec);
        if (!save(canvas, s.background, file)) {
            std::fprintf(stderr, "mirvon-assetgen: cannot write %s: %s\n", file.string().c_str(), SDL_GetError());
            return 1;
        }
        list << s.path << '\n';
        before.erase(s.path);
    }
    // Removed from the manifest: gone from the deployment too.
    for (const std::string &stale : before) {
        std::error_code ec;
        fs::remove(outDir / stale, ec);
    }
    if (!list.flush()) {
        std::fprintf(stderr, "mirvon-assetgen: cannot write %s\n", listFile.string().c_str());
        return 1;
    }
    return 0;
}

}  // namespace

int main(int argc, char **argv) {
    std::string manifest, font, out, list;
    for (int i = 1; i + 1 < argc; i += 2) {
        if (!std::strcmp(argv[i], "--manifest")) manifest = argv[i + 1];
        else if (!std::strcmp(argv[i], "--font")) font = argv[i + 1];
        else if (!std::strcmp(argv[i], "--out")) out = argv[i + 1];
        else if (!std::strcmp(argv[i], "--list")) list = argv[i + 1];
    }
    if (manifest.empty() || font.empty() || out.empty() || list.empty()) {
        std::fprintf(stderr, "usage: mirvon-assetgen --manifest FILE --font TTF --out DIR --list FILE\n");
        return 2;
    }
    if (SDL_Init(0) != 0 || TTF_Init() != 0 || (IMG_Init(IMG_INIT_PNG) & IMG_INIT_PNG) == 0) {
        std::fprintf(stderr, "mirvon-assetgen: cannot start SDL: %s\n", SDL_GetError());
        return 1;
    }
    int rc = run(manifest, font, out, list);
    IMG_Quit();
    TTF_Quit();
    SDL_Quit();
    return rc;
}
