/*
 * Turns the text manifest into a flat list of ImageSpec entries, one per picture. Each line is cut
 * at '#', split into words and handed to a LineParser, which takes out the key=value options and
 * leaves the bare words in order. An image line spells out everything, while the other directives
 * take folder, style, background and perhaps size from the kinds() table and may yield several
 * pictures. The first bad line stops the reading with a message. checkCaseClashes is a separate
 * pass over the finished list, and readManifest does not call it.
 */
#include "Manifest.h"

#include <cctype>
#include <fstream>
#include <map>
#include <sstream>

namespace assetgen {

namespace {

// The position in this list becomes ImageSpec::gearSlot, which Painter::paint switches on, so the
// order must match its cases.
const char *const GEAR_SLOTS[] = {"head", "jewelry", "body", "shoulders", "hands", "feet", "weapon", "offhand"};

std::string lower(std::string s) {
    // The cast matters because tolower is undefined for negative char values.
    for (char &c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

// Accepts a word only if the whole of it is a number: "12px" stops after two characters and is
// refused. By then out already holds 12, so it must not be used after a false return.
bool parseInt(const std::string &s, int &out) {
    if (s.empty()) return false;
    size_t used = 0;
    try {
        out = std::stoi(s, &used);
    } catch (...) {
        return false;
    }
    return used == s.size();
}

bool parseColor(const std::string &s, Rgba &out) {
    if (s.size() != 6) return false;
    // Checked first because stoul alone would also take a sign, blanks or a 0x prefix.
    for (char c : s)
        if (!std::isxdigit(static_cast<unsigned char>(c))) return false;
    unsigned long v = std::stoul(s, nullptr, 16);
    // The casts keep the low byte of each shift: FF8000 gives 255, then FF80 cut to 128, then 0.
    out = {static_cast<std::uint8_t>(v >> 16), static_cast<std::uint8_t>(v >> 8), static_cast<std::uint8_t>(v), 255};
    return true;
}

// The style a shorthand gives its pictures, and how their empty area is kept.
struct Kind {
    const char *folder;
    int width, height;  // 0: the line gives the size
    const char *style;
    Background background;
};

const std::map<std::string, Kind> &kinds() {
    static const std::map<std::string, Kind> table = {
        {"item", {"Images/Items/", 16, 16, "inset-box", Background::Key}},
        {"tool", {"Images/Tools/", 16, 16, "box", Background::Key}},
        {"icon", {"Images/Icons/", 16, 16, "panel", Background::Opaque}},
        {"human", {"Images/Humans/", 40, 60, "figure", Background::Key}},
        {"gear", {"Images/Gear/", 40, 60, "gear", Background::Key}},
        {"terrain", {"Images/Terrain/", 32, 32, "tile", Background::Opaque}},
        {"object", {"Images/Objects/", 0, 0, "box", Background::Key}},
        {"npc", {"Images/NPCs/", 0, 0, "creature", Background::Key}},
        {"storage", {"Images/Storage/", 0, 0, "box", Background::Key}},
        {"particle", {"Images/Particles/", 0, 0, "disc", Background::Key}},
        {"projectile", {"Images/Projectiles/", 0, 0, "box", Background::Key}},
        {"effect", {"Images/Effects/", 0, 0, "ring", Background::Key}},
    };
    return table;
}

// Frame i of an animation of n frames: a leading zero below 10 when there are
// more than ten frames.
std::string frameSuffix(int i, int n) {
    std::string s = std::to_string(i);
    // With 12 frames the suffixes run 00 to 11, with 10 frames 0 to 9. The limit of 100 frames in
    // readManifest keeps two digits enough.
    if (n > 10 && i < 10) s = "0" + s;
    return s;
}

// Checks the words of one line and words its errors. It keeps a reference to the caller's error
// string, so it must not outlive that string.
class LineParser {
public:
    LineParser(const std::string &file, int line, std::string &error) : _file(file), _line(line), _error(error) {}

    // Returns false in every case, so that callers can set the message and leave in one statement.
    bool fail(const std::string &why) {
        _error = _file + ":" + std::to_string(_line) + ": " + why;
        return false;
    }

    // key=value options common to every line; other words are left in `rest`.
    bool options(const std::vector<std::string> &words, ImageSpec &spec, std::vector<std::string> &rest) {
        for (const std::string &w : words) {
            // Any word with '=' counts as an option wherever it stands, so names and paths cannot
            // contain one. When an option is repeated, the last one wins.
            size_t eq = w.find('=');
            if (eq == std::string::npos) {
                rest.push_back(w);
                continue;
            }
            std::string key = w.substr(0, eq), value = w.substr(eq + 1);
            if (key == "color") {
                if (!parseColor(value, spec.color)) return fail("colour must be six hex digits: " + value);
                if (spec.color.r == 255 && spec.color.g == 0 && spec.color.b == 255)
                    return fail("magenta is the colour key and cannot be drawn");
                spec.hasColor = true;
            } else if (key == "label") {
                // A lone "-" asks for no label. labelSet is still raised, which stops readManifest
                // from filling in the name as the default.
                spec.label = value == "-" ? "" : value;
                spec.labelSet = true;
                // Words are split at blanks, so a label writes its spaces as underscores: ore_vein
                // is drawn as "ore vein".
                for (char &c : spec.label)
                    if (c == '_') c = ' ';
            } else if (key == "bg") {
                if (value == "key") spec.background = Background::Key;
                else if (value == "opaque") spec.background = Background::Opaque;
                else if (value == "alpha") spec.background = Background::Alpha;
                else return fail("bg must be key, opaque or alpha: " + value);
            } else {
                return fail("unknown option " + key);
            }
        }
        return true;
    }

    bool size(const std::vector<std::string> &w, size_t at, ImageSpec &spec) {
        // The count is tested first, so w[at] and w[at + 1] are read only when both exist.
        if (w.size() < at + 2 || !parseInt(w[at], spec.width) || !parseInt(w[at + 1], spec.height))
            return fail("expected width and height");
        if (spec.width < 1 || spec.height < 1 || spec.width > 4096 || spec.height > 4096)
            return fail("size out of range");
        return true;
    }

private:
    std::string _file;
    int _line;
    std::string &_error;
};

// Strips folder and extension: Images/Icons/axe.png gives axe.
std::string baseName(const std::string &path) {
    size_t slash = path.find_last_of('/');
    std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    size_t dot = name.rfind('.');
    return dot == std::string::npos ? name : name.substr(0, dot);
}

}  // namespace

// Appends to out without clearing it. After a failure, the entries of the earlier lines are still
// there, so the list is only complete when this returns true.
bool readManifest(const std::string &file, std::vector<ImageSpec> &out, std::string &error) {
    std::ifstream in(file);
    if (!in) {
        error = file + ": cannot be read";
        return false;
    }
    std::string text;
    int lineNo = 0;
    while (std::getline(in, text)) {
        ++lineNo;
        size_t hash = text.find('#');
        // A '#' anywhere starts a comment, even inside a word, which is why colours are written
        // without one.
        if (hash != std::string::npos) text.erase(hash);
        std::istringstream words(text);
        std::vector<std::string> all;
        for (std::string w; words >> w;) all.push_back(w);
        if (all.empty()) continue;

        LineParser p(file, lineNo, error);
        ImageSpec base;
        base.line = lineNo;
        std::vector<std::string> w;
        // Must be a copy, as the erase below moves the other words down over all[0].
        const std::string directive = all[0];
        all.erase(all.begin());

        if (directive == "image") {
            // image PATH W H STYLE [options]
            if (!p.options(all, base, w)) return false;
            if (w.size() != 4) return p.fail("expected: image PATH WIDTH HEIGHT STYLE [options]");
            if (!p.size(w, 1, base)) return false;
            base.path = w[0];
            base.style = w[3];
            if (!base.labelSet) base.label = baseName(base.path);
            out.push_back(base);
            continue;
        }

        auto kind = kinds().find(directive);
        if (kind == kinds().end()) return p.fail("unknown directive " + directive);
        const Kind &k = kind->second;
        // The defaults go in before the options are read, so that a bg= on the line can override
        // the kind's background.
        base.style = k.style;
        base.background = k.background;
        if (!p.options(all, base, w)) return false;
        if (w.empty()) return p.fail("expected a name after " + directive);
        const std::string name = w[0];
        if (!base.labelSet) base.label = name;
        size_t next = 1;
        if (k.width) {
            base.width = k.width;
            base.height = k.height;
        } else if (w.size() >= 3 && std::isdigit(static_cast<unsigned char>(w[1][0]))) {
            if (!p.size(w, 1, base)) return false;
            next = 3;
        } else if (directive == "object" || directive == "npc") {
            return p.fail(directive + " needs a width and a height");
        } else {
            // Default sizes: effect 24 by 24, storage 8 by 8, particle 4 by 4, and projectile 12
            // by 4.
            base.width = directive == "effect" ? 24 : directive == "storage" ? 8 : directive == "particle" ? 4 : 12;
            base.height = directive == "effect" ? 24 : directive == "storage" ? 8 : 4;
        }
        std::vector<std::string> extra(w.begin() + static_cast<long>(next), w.end());
        const std::string stem = std::string(k.folder) + name;

        if (directive == "terrain") {
            // terrain NAME [FRAMES]
            int frames = 1;
            if (extra.size() > 1 || (extra.size() == 1 && (!parseInt(extra[0], frames) || frames < 1 || frames > 100)))
                return p.fail("expected: terrain NAME [FRAMES]");
            for (int i = 0; i < frames; ++i) {
                ImageSpec s = base;
                // "terrain water" makes water.png, and "terrain water 3" makes water0.png to
                // water2.png.
                s.path = stem + (frames == 1 ? "" : frameSuffix(i, frames)) + ".png";
                s.frame = i;
                out.push_back(s);
            }
            continue;
        }
        if (directive == "gear") {
            // gear FILE SLOT
            if (extra.size() != 1) return p.fail("expected: gear FILE SLOT");
            for (int i = 0; i < 8; ++i)
                if (lower(extra[0]) == GEAR_SLOTS[i]) base.gearSlot = i;
            // gearSlot starts at -1 and stays there when no slot name matched.
            if (base.gearSlot < 0) return p.fail("unknown gear slot " + extra[0]);
            base.path = stem + ".png";
            out.push_back(base);
            continue;
        }

        ImageSpec main = base;
        main.path = stem + ".png";
        out.push_back(main);
        // Companion pictures that the loaders derive from the same name.
        for (const std::string &e : extra) {
            // A companion copies size, colour, label and background from the line and changes only
            // path and style. So "object cart 40 30 corpse" makes cart.png and cart-corpse.png,
            // both 40 by 30.
            ImageSpec s = base;
            if (e == "corpse" && (directive == "object" || directive == "npc")) {
                s.path = stem + "-corpse.png";
                s.style = "corpse";
            } else if (e == "construction" && directive == "object") {
                s.path = stem + "-construction.png";
                s.style = "construction";
            } else if (e == "front" && directive == "object") {
                s.path = stem + "-front.png";
                s.style = "front";
            } else {
                return p.fail("unexpected word " + e);
            }
            out.push_back(s);
        }
    }
    return true;
}

bool checkCaseClashes(const std::string &file, const std::vector<ImageSpec> &specs, std::string &error) {
    std::map<std::string, std::pair<std::string, int>> seen;  // lower-cased prefix -> spelling, line
    for (const ImageSpec &s : specs) {
        // Walks every folder prefix and then the whole path: for Images/Items/axe.png these are
        // Images, Images/Items and the full path, where find returns npos.
        for (size_t end = s.path.find('/'); ; end = s.path.find('/', end + 1)) {
            std::string prefix = end == std::string::npos ? s.path : s.path.substr(0, end);
            // emplace leaves an existing entry alone, so the first spelling and its line stay the
            // reference for later ones.
            auto found = seen.emplace(lower(prefix), std::make_pair(prefix, s.line));
            const auto &[spelling, line] = found.first->second;
            // Folders may recur freely, but a full path may not, even in the same spelling. This
            // test comes first, so two files differing only in case are reported as made twice.
            if (end == std::string::npos && !found.second) {
                error = file + ":" + std::to_string(s.line) + ": " + s.path + " is already made by line " +
                        std::to_string(line);
                return false;
            }
            if (spelling != prefix) {
                error = file + ":" + std::to_string(s.line) + ": " + prefix + " clashes with " + spelling +
                        " of line " + std::to_string(line) + " (write one spelling)";
                return false;
            }
            if (end == std::string::npos) break;
        }
    }
    return true;
}

}  // namespace assetgen
