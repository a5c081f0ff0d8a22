/*
 * Reads the art manifest, property lists, pictures and atlases from disk and turns them into plain
 * values the tests can compare. An Atlas pairs a texture with the property list of the same base
 * name; its pixels() parses a frame's strings with stringAt() and numbers(), then copies the
 * trimmed rectangle into a transparent buffer of the source size. Unreadable input comes back as
 * an empty string, null, {0, 0} or false, so callers check results before using them. In
 * particular ok() must be true before pixels() is called, since has() looks at the frame list and
 * not at the texture.
 */
#include "ArtTestSupport.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>

namespace arttest {

// A line is split on whitespace, so "frame a.png frames/b.png 260x200" gives path a.png, atlas
// frames/b.png, w 260 and h 200. Kinds other than frame, picture and scale keep just kind and
// path, with w and h left at 0.
std::vector<Entry> readManifest() {
    std::vector<Entry> out;
    std::ifstream in(ART_MANIFEST);
    for (std::string line; std::getline(in, line);) {
        // Cutting at '#' before splitting lets a comment follow an entry on its line; a line that
        // is nothing but comment yields no words and is skipped.
        if (auto h = line.find('#'); h != std::string::npos) line.resize(h);
        std::istringstream ws(line);
        std::vector<std::string> w;
        for (std::string t; ws >> t;) w.push_back(t);
        if (w.empty()) continue;
        Entry e;
        e.kind = w[0];
        e.path = w.size() > 1 ? w[1] : "";
        std::string size;
        if (e.kind == "frame" && w.size() > 3) e.atlas = w[2], size = w[3];
        if (e.kind == "picture" && w.size() > 2) size = w[2];
        if (e.kind == "scale" && w.size() > 2) {
            // scale FACTOR FOLDER: w is the factor, path the folder with its slash
            e.w = e.h = std::atoi(w[1].c_str());
            // The folder gets its slash here because the tests build paths by plain concatenation,
            // as in "hd/" + "ui/a.png".
            e.path = w[2].back() == '/' ? w[2] : w[2] + "/";
        }
        // Text that does not start with a number leaves both sizes at 0.
        if (!size.empty()) std::sscanf(size.c_str(), "%dx%d", &e.w, &e.h);
        out.push_back(e);
    }
    return out;
}

std::string dataPath(const std::string& relative) { return std::string(ART_DATA_DIR) + "/" + relative; }

bool fileExists(const std::string& path) {
    std::ifstream f(path, std::ios::binary);
    return bool(f);
}

std::string readFile(const std::string& path) {
    std::ifstream f(path, std::ios::binary);
    std::ostringstream o;
    o << f.rdbuf();
    return o.str();
}

// The first six bytes choose the parser. A failed parse leaves root null, so the result is null
// too. The returned Plist owns the whole tree: nodes looked up in it are borrowed and die with it.
Plist loadPlist(const std::string& path) {
    std::string bytes = readFile(path);
    if (bytes.empty()) return nullptr;
    plist_t root = nullptr;
    if (bytes.compare(0, 6, "bplist") == 0)
        plist_from_bin(bytes.data(), uint32_t(bytes.size()), &root);
    else
        plist_from_xml(bytes.data(), uint32_t(bytes.size()), &root);
    return Plist(root);
}

bool hasKey(plist_t dict, const char* key) {
    return dict && plist_get_node_type(dict) == PLIST_DICT && plist_dict_get_item(dict, key);
}

std::string stringAt(plist_t dict, const char* key) {
    if (!hasKey(dict, key)) return "";
    plist_t item = plist_dict_get_item(dict, key);
    if (plist_get_node_type(item) != PLIST_STRING) return "";
    char* s = nullptr;
    // The library hands back an allocated copy, which is why it is freed once r holds the text.
    plist_get_string_val(item, &s);
    std::string r = s ? s : "";
    std::free(s);
    return r;
}

// Any character that cannot belong to a number ends the current run, so "{{1,2},{3,4}}" gives 1,
// 2, 3, 4. Braces are not matched, so callers check the count they expect.
std::vector<double> numbers(const std::string& s) {
    std::vector<double> out;
    std::string cur;
    for (char c : s) {
        if ((c >= '0' && c <= '9') || c == '-' || c == '.' || c == 'e' || c == '+')
            cur += c;
        else if (!cur.empty())
            out.push_back(std::atof(cur.c_str())), cur.clear();
    }
    if (!cur.empty()) out.push_back(std::atof(cur.c_str()));
    return out;
}

std::pair<int, int> pictureSize(const std::string& path) {
    if (path.size() > 4 && path.compare(path.size() - 4, 4, ".png") == 0) {
        // On failure cairo returns a surface in an error state, not null, so the status decides
        // and the surface is destroyed either way.
        cairo_surface_t* s = cairo_image_surface_create_from_png(path.c_str());
        std::pair<int, int> r{0, 0};
        if (cairo_surface_status(s) == CAIRO_STATUS_SUCCESS)
            r = {cairo_image_surface_get_width(s), cairo_image_surface_get_height(s)};
        cairo_surface_destroy(s);
        return r;
    }
    std::string b = readFile(path);
    // A JPEG opens with the bytes FF D8; the segments follow from offset 2.
    if (b.size() < 4 || uint8_t(b[0]) != 0xFF || uint8_t(b[1]) != 0xD8) return {0, 0};
    size_t i = 2;
    while (i + 9 < b.size()) {
        if (uint8_t(b[i]) != 0xFF) return {0, 0};
        uint8_t marker = uint8_t(b[i + 1]);
        size_t len = (uint8_t(b[i + 2]) << 8) | uint8_t(b[i + 3]);
        // These markers start a frame header: after the length and one precision byte come the
        // height, then the width, high byte first. Bytes 01 E0 make 480.
        if (marker >= 0xC0 && marker <= 0xC3) {
            int h = (uint8_t(b[i + 5]) << 8) | uint8_t(b[i + 6]);
            int w = (uint8_t(b[i + 7]) << 8) | uint8_t(b[i + 8]);
            return {w, h};
        }
        // The length counts its own two bytes but not the two of the marker, so a segment at 2
        // with length 16 is followed by one at 20.
        i += 2 + len;
    }
    return {0, 0};
}

Atlas::Atlas(const std::string& pngPath) {
    std::string png = dataPath(pngPath);
    cairo_surface_t* s = cairo_image_surface_create_from_png(png.c_str());
    if (cairo_surface_status(s) == CAIRO_STATUS_SUCCESS)
        texture_ = s;
    else
        cairo_surface_destroy(s);
    list_ = loadPlist(png.substr(0, png.size() - 4) + ".plist");
    // frames_ points into the tree list_ owns, so it is not freed separately.
    if (list_ && hasKey(list_.get(), "frames")) frames_ = plist_dict_get_item(list_.get(), "frames");
}

Atlas::~Atlas() {
    if (texture_) cairo_surface_destroy(texture_);
}

bool Atlas::has(const std::string& frame) const { return frames_ && plist_dict_get_item(frames_, frame.c_str()); }

bool Atlas::pixels(const std::string& frame, FramePixels& out, std::string& error) const {
    if (!has(frame)) return error = "no such frame", false;
    plist_t d = plist_dict_get_item(frames_, frame.c_str());
    auto rect = numbers(stringAt(d, "frame"));
    auto offset = numbers(stringAt(d, "offset"));
    auto source = numbers(stringAt(d, "sourceSize"));
    uint8_t rotated = 0;
    if (plist_t r = plist_dict_get_item(d, "rotated")) plist_get_bool_val(r, &rotated);
    if (rect.size() != 4 || offset.size() != 2 || source.size() != 2) return error = "malformed frame entry", false;
    // The rect's width and height are those of the upright frame, even when it is stored turned.
    // With W 100, tw 40 and x offset 5, left is 50 + 5 - 20 = 35.
    int x = int(rect[0]), y = int(rect[1]), tw = int(rect[2]), th = int(rect[3]);
    int W = int(source[0]), H = int(source[1]);
    // Where the trimmed part sits in the source, from the offset (centre difference, y up).
    double left = W / 2.0 + offset[0] - tw / 2.0, top = H / 2.0 - offset[1] - th / 2.0;
    if (std::abs(left - std::round(left)) > 1e-6 || std::abs(top - std::round(top)) > 1e-6)
        return error = "offset does not put the trimmed rect on whole pixels", false;
    int tx = int(std::lround(left)), ty = int(std::lround(top));
    int texW = cairo_image_surface_get_width(texture_), texH = cairo_image_surface_get_height(texture_);
    // A turned frame covers th by tw pixels in the texture, so the bounds check swaps the two.
    int pw = rotated ? th : tw, ph = rotated ? tw : th;
    if (x < 0 || y < 0 || x + pw > texW || y + ph > texH) return error = "frame rect outside the texture", false;
    if (tx < 0 || ty < 0 || tx + tw > W || ty + th > H) return error = "trimmed rect outside the source", false;
    // cairo requires a flush before its pixel memory is read directly.
    cairo_surface_flush(texture_);
    const uint8_t* data = cairo_image_surface_get_data(texture_);
    int stride = cairo_image_surface_get_stride(texture_);
    out.w = W, out.h = H;
    // What the trim cut away stays 0. Nothing is written to out until the checks above have
    // passed.
    out.alpha.assign(size_t(W) * H, 0);
    for (int v = 0; v < th; ++v)
        for (int u = 0; u < tw; ++u) {
            // A turned frame is stored rotated 90 degrees clockwise.
            int px = rotated ? x + th - 1 - v : x + u, py = rotated ? y + u : y + v;
            uint32_t pixel = reinterpret_cast<const uint32_t*>(data + py * stride)[px];
            out.alpha[size_t(ty + v) * W + tx + u] = uint8_t(pixel >> 24);
        }
    return true;
}

}  // namespace arttest
