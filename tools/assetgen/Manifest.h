#pragma once

#include <string>
#include <vector>

#include "Canvas.h"

namespace assetgen {

// How the picture's empty area is stored: the magenta colour key of a 24-bit
// picture, no empty area at all (24-bit, for pictures loaded without a key),
// or real transparency (32-bit RGBA).
enum class Background { Key, Opaque, Alpha };

// One picture to generate, with every manifest shorthand already expanded.
struct ImageSpec {
    std::string path;  // relative to the deployment folder
    int width = 0, height = 0;
    std::string style;
    Background background = Background::Key;
    bool hasColor = false;
    Rgba color;
    std::string label;  // drawn small where it fits; empty = none
    bool labelSet = false;
    int frame = 0;      // animation frame, so frames differ
    int gearSlot = -1;  // gear pictures: which slot of the body they cover
    int line = 0;       // manifest line, for messages
};

// Reads the manifest; on a malformed line returns false and sets `error` to
// "file:line: reason".
bool readManifest(const std::string &file, std::vector<ImageSpec> &out, std::string &error);

// Two entries that differ only in letter case would make two folders or files
// that the client's case-blind lookup cannot tell apart.
bool checkCaseClashes(const std::string &file, const std::vector<ImageSpec> &specs, std::string &error);

}  // namespace assetgen
