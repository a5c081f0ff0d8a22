// Manifest reading, surfaces, the seeded generator and the file writers.
#include "artgen.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace artgen {

// Parses the line-based manifest into entries, and supplies blank surfaces, repeatable random
// numbers and PNG or JPEG output to the rest of the tool. The entry kinds share a few fields, so a
// reader has to check the kind before using path, atlas, w or h. Parsing stops at the first bad
// line with a message, and entries accepted before it stay in the output list. The writers create
// the parent folder first and report failure only through their result, leaving the message to the
// caller.
bool readManifest(const std::string& file, std::vector<Entry>& out) {
    std::ifstream in(file);
    if (!in) {
        std::fprintf(stderr, "%s: cannot read the manifest\n", file.c_str());
        return false;
    }
    std::string line;
    int no = 0;
    // Gives back false so that a bad line can be reported and left in one statement. It holds the
    // line counter by reference and so names the current line.
    auto fail = [&](const char* why) {
        std::fprintf(stderr, "%s:%d: %s\n", file.c_str(), no, why);
        return false;
    };
    // Both numbers must be present and above zero: "64x32" gives w 64 and h 32, while "64" and
    // "0x32" are refused.
    auto size = [](const std::string& s, Entry& e) {
        return std::sscanf(s.c_str(), "%dx%d", &e.w, &e.h) == 2 && e.w > 0 && e.h > 0;
    };
    while (std::getline(in, line)) {
        // Counted before any line is skipped, so messages match the line numbers an editor shows.
        ++no;
        // A '#' starts a comment wherever it stands, so no path or folder can contain one.
        if (auto hash = line.find('#'); hash != std::string::npos) line.resize(hash);
        std::istringstream words(line);
        std::vector<std::string> w;
        for (std::string t; words >> t;) w.push_back(t);
        if (w.empty()) continue;
        Entry e;
        e.kind = w[0];
        e.line = no;
        if (e.kind == "picture") {
            if (w.size() != 3 || !size(w[2], e)) return fail("expected: picture PATH WxH");
            e.path = w[1];
        } else if (e.kind == "frame") {
            if (w.size() != 4 || !size(w[3], e)) return fail("expected: frame NAME ATLAS WxH");
            e.path = w[1];
            e.atlas = w[2];
        } else if (e.kind == "scale") {
            // scale FACTOR FOLDER: every picture and atlas also drawn FACTOR times larger under FOLDER/
            if (w.size() != 3 || std::sscanf(w[1].c_str(), "%d", &e.w) != 1 || e.w < 2 || e.w > 4 || w[2].empty() ||
                w[2].find("..") != std::string::npos || w[2][0] == '/')
                return fail("expected: scale FACTOR FOLDER (FACTOR 2 to 4, FOLDER relative)");
            // The stored folder ends in '/' so that it can be put straight before a path: "hd" and
            // "hd/" both become "hd/".
            e.path = w[2].back() == '/' ? w[2] : w[2] + "/";
            e.h = e.w;
        } else if (e.kind == "language") {
            // language CODE FOLDER: the pictures with words drawn again in that language under FOLDER/
            if (w.size() != 3 || w[1].empty() || w[1].find('/') != std::string::npos || w[2].empty() ||
                w[2].find("..") != std::string::npos || w[2][0] == '/')
                return fail("expected: language CODE FOLDER (FOLDER relative)");
            // The language code travels in the atlas field, and main reads it from there to find
            // CODE.tsv.
            e.atlas = w[1];
            e.path = w[2].back() == '/' ? w[2] : w[2] + "/";
        } else if (e.kind == "atlas" || e.kind == "particle" || e.kind == "sound" || e.kind == "music" ||
                   e.kind == "data") {
            if (w.size() != 2) return fail("expected: KIND PATH");
            e.path = w[1];
        } else {
            return fail("unknown entry kind");
        }
        out.push_back(e);
    }
    return true;
}

// Cairo clears a new image surface, so an ARGB32 one starts fully transparent.
Surface newSurface(int w, int h) { return Surface(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h)); }

Rng::Rng(const std::string& name) {
    uint64_t h = 1469598103934665603ull;  // FNV-1a
    // The bytes are taken as unsigned, so a name with non-ASCII characters gives the same seed
    // whether or not plain char is signed.
    for (unsigned char c : name) h = (h ^ c) * 1099511628211ull;
    s_ = h;
}

uint64_t Rng::next() {
    // SplitMix64: the state only steps by an odd constant, so it passes through all 2^64 values
    // before repeating, and the shifts and multiplications below scramble a copy of it.
    uint64_t z = (s_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

bool makeDirsFor(const std::string& file) {
    std::error_code ec;
    std::filesystem::create_directories(std::filesystem::path(file).parent_path(), ec);
    return !ec;
}

bool writePng(cairo_surface_t* s, const std::string& file) {
    return makeDirsFor(file) && cairo_surface_write_to_png(s, file.c_str()) == CAIRO_STATUS_SUCCESS;
}

bool writeJpeg(cairo_surface_t* s, const std::string& file, int quality) {
    // Pending drawing must reach memory before the pixels are read directly below.
    cairo_surface_flush(s);
    int w = cairo_image_surface_get_width(s), h = cairo_image_surface_get_height(s);
    // Backdrops are opaque, so the premultiplied pixels are the plain colours; ARGB32 in native order
    // is SDL's ARGB8888.
    SDL_Surface* sdl = SDL_CreateRGBSurfaceWithFormatFrom(cairo_image_surface_get_data(s), w, h, 32,
                                                          cairo_image_surface_get_stride(s), SDL_PIXELFORMAT_ARGB8888);
    if (!sdl) return false;
    bool ok = makeDirsFor(file) && IMG_SaveJPG(sdl, file.c_str(), quality) == 0;
    // The SDL surface only borrows Cairo's pixels, so freeing it leaves `s` intact.
    SDL_FreeSurface(sdl);
    return ok;
}

}  // namespace artgen
