// Atlas packing: each frame is trimmed to its opaque pixels, tall frames may be turned 90 degrees
// clockwise, frames are shelf-packed into one texture, and a texture-packer frame list (format 2)
// is written beside it. The larger sets (two pixels a point) share the standard set's layout in
// points: every number of their frame lists is the standard one times the set's scale, so the engine
// can swap one set's texture for the other's without touching a frame.
//
// Frame list conventions (what the engine's loader reads):
//   "frame"            {{x,y},{w,h}} in texture pixels, top-left origin; w, h are the UNROTATED size
//   "rotated"          true when the texture holds the trimmed picture turned 90 degrees clockwise
//   "sourceColorRect"  {{x,y},{w,h}}: where the trimmed picture sits in the untrimmed one (top-left origin)
//   "offset"           {x,y}: centre of the trimmed rect minus centre of the source, y up
//   "sourceSize"       {w,h}: the untrimmed size
#include "artgen.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>

namespace artgen {
namespace {

struct Packed {
    size_t index;  // the frame's place in every set's list
    std::string name;
    int sw, sh;          // untrimmed size, points
    int tx, ty, tw, th;  // trimmed rect in the source, points, top-left origin
    bool rotated = false;
    int x = 0, y = 0;  // place in the texture, points
    int pw() const { return rotated ? th : tw; }
    int ph() const { return rotated ? tw : th; }
};

// The pixels with alpha above zero of a frame drawn `scale` times its size, as a rect in points
// (x0, y0, x1, y1 inclusive); false when the frame is fully clear.
bool opaqueRect(cairo_surface_t* s, int scale, int r[4]) {
    int w = cairo_image_surface_get_width(s), h = cairo_image_surface_get_height(s);
    int stride = cairo_image_surface_get_stride(s);
    const unsigned char* data = cairo_image_surface_get_data(s);
    int x0 = w, y0 = h, x1 = -1, y1 = -1;
    for (int y = 0; y < h; ++y) {
        const uint32_t* row = reinterpret_cast<const uint32_t*>(data + y * stride);
        for (int x = 0; x < w; ++x)
            if (row[x] >> 24) {
                x0 = std::min(x0, x), x1 = std::max(x1, x);
                y0 = std::min(y0, y), y1 = std::max(y1, y);
            }
    }
    if (x1 < 0) return false;
    r[0] = x0 / scale, r[1] = y0 / scale, r[2] = x1 / scale, r[3] = y1 / scale;
    return true;
}

// The smallest rect of points holding every drawn pixel of the frame in every set, so that one
// layout in points serves them all; a fully clear frame keeps a 2 x 2 rect at its centre so that it
// still has a texture rect.
void trim(const std::vector<AtlasSet>& sets, size_t i, Packed& p) {
    int u[4] = {p.sw, p.sh, -1, -1};
    for (const AtlasSet& set : sets) {
        int r[4];
        if (!opaqueRect((*set.frames)[i].surface, set.scale, r)) continue;
        u[0] = std::min(u[0], r[0]), u[1] = std::min(u[1], r[1]);
        u[2] = std::max(u[2], r[2]), u[3] = std::max(u[3], r[3]);
    }
    if (u[2] < 0) {
        p.tx = p.sw / 2 - 1, p.ty = p.sh / 2 - 1, p.tw = 2, p.th = 2;
        return;
    }
    p.tx = u[0], p.ty = u[1], p.tw = u[2] - u[0] + 1, p.th = u[3] - u[1] + 1;
}

std::string fmt(double v) {
    char b[32];
    std::snprintf(b, sizeof b, "%g", v);
    return b;
}

std::string xmlEscape(const std::string& s) {
    std::string o;
    for (char c : s) {
        if (c == '&')
            o += "&amp;";
        else if (c == '<')
            o += "&lt;";
        else if (c == '>')
            o += "&gt;";
        else
            o += c;
    }
    return o;
}

// Draws the packed frames of one set into its texture and writes the texture and its frame list.
bool writeSet(const std::string& outDir, const std::string& pngPath, const AtlasSet& set,
              const std::vector<Packed>& items, int texW, int texH) {
    const int k = set.scale;
    Surface tex = newSurface(texW * k, texH * k);
    cairo_t* cr = cairo_create(tex.get());
    for (const Packed& p : items) {
        cairo_surface_t* src = (*set.frames)[p.index].surface;
        cairo_save(cr);
        if (!p.rotated) {
            cairo_rectangle(cr, p.x * k, p.y * k, p.tw * k, p.th * k);
            cairo_clip(cr);
            cairo_set_source_surface(cr, src, (p.x - p.tx) * k, (p.y - p.ty) * k);
        } else {
            // Turned clockwise: source (u, v) lands at (x + th - 1 - (v - ty), y + (u - tx)).
            cairo_rectangle(cr, p.x * k, p.y * k, p.th * k, p.tw * k);
            cairo_clip(cr);
            cairo_translate(cr, (p.x + p.th) * k, p.y * k);
            cairo_rotate(cr, M_PI / 2);
            cairo_set_source_surface(cr, src, -p.tx * k, -p.ty * k);
        }
        cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_NEAREST);
        cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
        cairo_paint(cr);
        cairo_restore(cr);
    }
    cairo_destroy(cr);
    std::string png = outDir + "/" + set.folder + pngPath;
    if (!writePng(tex.get(), png)) {
        std::fprintf(stderr, "artgen: cannot write %s\n", png.c_str());
        return false;
    }

    std::vector<const Packed*> byName;
    for (const auto& p : items) byName.push_back(&p);
    std::sort(byName.begin(), byName.end(), [](const Packed* a, const Packed* b) { return a->name < b->name; });
    std::ostringstream o;
    o << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
         "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" \"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
         "<plist version=\"1.0\">\n<dict>\n\t<key>frames</key>\n\t<dict>\n";
    for (const Packed* p : byName) {
        double ox = (p->tx + p->tw / 2.0 - p->sw / 2.0) * k;
        double oy = (p->sh / 2.0 - (p->ty + p->th / 2.0)) * k;
        o << "\t\t<key>" << xmlEscape(p->name) << "</key>\n\t\t<dict>\n";
        o << "\t\t\t<key>frame</key>\n\t\t\t<string>{{" << p->x * k << "," << p->y * k << "},{" << p->tw * k << ","
          << p->th * k << "}}</string>\n";
        o << "\t\t\t<key>offset</key>\n\t\t\t<string>{" << fmt(ox) << "," << fmt(oy) << "}</string>\n";
        o << "\t\t\t<key>rotated</key>\n\t\t\t<" << (p->rotated ? "true" : "false") << "/>\n";
        o << "\t\t\t<key>sourceColorRect</key>\n\t\t\t<string>{{" << p->tx * k << "," << p->ty * k << "},{" << p->tw * k
          << "," << p->th * k << "}}</string>\n";
        o << "\t\t\t<key>sourceSize</key>\n\t\t\t<string>{" << p->sw * k << "," << p->sh * k << "}</string>\n";
        o << "\t\t</dict>\n";
    }
    std::string base = pngPath.substr(pngPath.find_last_of('/') + 1);
    o << "\t</dict>\n\t<key>metadata</key>\n\t<dict>\n\t\t<key>format</key>\n\t\t<integer>2</integer>\n"
         "\t\t<key>realTextureFileName</key>\n\t\t<string>"
      << base << "</string>\n\t\t<key>size</key>\n\t\t<string>{" << texW * k << "," << texH * k
      << "}</string>\n\t\t<key>textureFileName</key>\n\t\t<string>" << base
      << "</string>\n\t</dict>\n</dict>\n</plist>\n";
    std::string plist = outDir + "/" + set.folder + pngPath.substr(0, pngPath.size() - 4) + ".plist";
    std::ofstream f(plist, std::ios::binary);
    f << o.str();
    if (!f) {
        std::fprintf(stderr, "artgen: cannot write %s\n", plist.c_str());
        return false;
    }
    return true;
}

}  // namespace

namespace {
// Whether every drawn pixel of frame `i` of every set in `sets` lies in the trimmed rect of `p`.
bool insideLayout(const std::vector<AtlasSet>& sets, size_t i, const Packed& p) {
    for (const AtlasSet& set : sets) {
        int r[4];
        if (!opaqueRect((*set.frames)[i].surface, set.scale, r)) continue;
        if (r[0] < p.tx || r[1] < p.ty || r[2] >= p.tx + p.tw || r[3] >= p.ty + p.th) return false;
    }
    return true;
}
}  // namespace

bool writeAtlas(const std::string& outDir, const std::string& pngPath, const std::vector<AtlasSet>& sets,
                bool allowRotation) {
    return writeAtlasLike(outDir, pngPath, sets, sets, allowRotation);
}

bool writeAtlasLike(const std::string& outDir, const std::string& pngPath, const std::vector<AtlasSet>& sets,
                    const std::vector<AtlasSet>& layoutSets, bool allowRotation) {
    if (sets.empty()) return true;
    const int pad = 2;
    const std::vector<FrameImage>& first = *layoutSets.front().frames;
    std::vector<Packed> items;
    long area = 0;
    int widest = 0;
    for (size_t i = 0; i < first.size(); ++i) {
        Packed p{};
        p.index = i;
        p.name = first[i].name;
        p.sw = cairo_image_surface_get_width(first[i].surface) / layoutSets.front().scale;
        p.sh = cairo_image_surface_get_height(first[i].surface) / layoutSets.front().scale;
        trim(layoutSets, i, p);
        if (&sets != &layoutSets && !insideLayout(sets, i, p)) {
            std::fprintf(stderr, "artgen: %s in %s%s draws outside the standard frame's box\n", p.name.c_str(),
                         sets.front().folder.c_str(), pngPath.c_str());
            return false;
        }
        if (allowRotation && p.th > p.tw * 3 / 2 && p.th > 48) p.rotated = true;
        area += long(p.pw() + pad) * (p.ph() + pad);
        widest = std::max(widest, p.pw() + 2 * pad);
        items.push_back(p);
    }
    int texW = 256;
    while (texW < 2048 && (long(texW) * texW < area * 5 / 4 || texW < widest)) texW *= 2;
    texW = std::max(texW, widest);
    std::vector<Packed*> order;
    for (auto& p : items) order.push_back(&p);
    std::stable_sort(order.begin(), order.end(), [](const Packed* a, const Packed* b) {
        if (a->ph() != b->ph()) return a->ph() > b->ph();
        return a->name < b->name;
    });
    int x = pad, y = pad, shelf = 0;
    for (Packed* p : order) {
        if (x + p->pw() + pad > texW) {
            x = pad;
            y += shelf + pad;
            shelf = 0;
        }
        p->x = x, p->y = y;
        x += p->pw() + pad;
        shelf = std::max(shelf, p->ph());
    }
    int texH = (y + shelf + pad + 3) / 4 * 4;
    bool ok = true;
    for (const AtlasSet& set : sets) ok = writeSet(outDir, pngPath, set, items, texW, texH) && ok;
    return ok;
}

}  // namespace artgen
