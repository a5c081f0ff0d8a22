// Atlas packing: each frame is trimmed to its opaque pixels, tall frames may be turned 90 degrees
// clockwise, frames are shelf-packed into one texture, and a texture-packer frame list (format 2)
// is written beside it.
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
    const FrameImage* image;
    int tx, ty, tw, th;   // trimmed rect in the source, top-left origin
    bool rotated = false;
    int x = 0, y = 0;     // place in the texture
    int pw() const { return rotated ? th : tw; }
    int ph() const { return rotated ? tw : th; }
};

// The smallest rect holding every pixel with alpha above zero; a fully clear frame keeps a 2 x 2
// rect at its centre so that it still has a texture rect.
void trim(const FrameImage& f, Packed& p) {
    cairo_surface_t* s = f.surface;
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
    if (x1 < 0) {
        p.tx = w / 2 - 1, p.ty = h / 2 - 1, p.tw = 2, p.th = 2;
        return;
    }
    p.tx = x0, p.ty = y0, p.tw = x1 - x0 + 1, p.th = y1 - y0 + 1;
}

std::string fmt(double v) {
    char b[32];
    std::snprintf(b, sizeof b, "%g", v);
    return b;
}

std::string xmlEscape(const std::string& s) {
    std::string o;
    for (char c : s) {
        if (c == '&') o += "&amp;";
        else if (c == '<') o += "&lt;";
        else if (c == '>') o += "&gt;";
        else o += c;
    }
    return o;
}

}  // namespace

bool writeAtlas(const std::string& outDir, const std::string& pngPath, const std::vector<FrameImage>& frames,
                bool allowRotation) {
    const int pad = 2;
    std::vector<Packed> items;
    long area = 0;
    int widest = 0;
    for (const FrameImage& f : frames) {
        Packed p{&f, 0, 0, 0, 0};
        trim(f, p);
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
        return a->image->name < b->image->name;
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

    Surface tex = newSurface(texW, texH);
    cairo_t* cr = cairo_create(tex.get());
    for (const Packed& p : items) {
        cairo_save(cr);
        if (!p.rotated) {
            cairo_rectangle(cr, p.x, p.y, p.tw, p.th);
            cairo_clip(cr);
            cairo_set_source_surface(cr, p.image->surface, p.x - p.tx, p.y - p.ty);
        } else {
            // Turned clockwise: source (u, v) lands at (x + th - 1 - (v - ty), y + (u - tx)).
            cairo_rectangle(cr, p.x, p.y, p.th, p.tw);
            cairo_clip(cr);
            cairo_translate(cr, p.x + p.th, p.y);
            cairo_rotate(cr, M_PI / 2);
            cairo_set_source_surface(cr, p.image->surface, -p.tx, -p.ty);
        }
        cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_NEAREST);
        cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
        cairo_paint(cr);
        cairo_restore(cr);
    }
    cairo_destroy(cr);
    std::string png = outDir + "/" + pngPath;
    if (!writePng(tex.get(), png)) {
        std::fprintf(stderr, "artgen: cannot write %s\n", png.c_str());
        return false;
    }

    std::vector<const Packed*> byName;
    for (const auto& p : items) byName.push_back(&p);
    std::sort(byName.begin(), byName.end(),
              [](const Packed* a, const Packed* b) { return a->image->name < b->image->name; });
    std::ostringstream o;
    o << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
         "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" \"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
         "<plist version=\"1.0\">\n<dict>\n\t<key>frames</key>\n\t<dict>\n";
    for (const Packed* p : byName) {
        int sw = cairo_image_surface_get_width(p->image->surface);
        int sh = cairo_image_surface_get_height(p->image->surface);
        double ox = p->tx + p->tw / 2.0 - sw / 2.0;
        double oy = sh / 2.0 - (p->ty + p->th / 2.0);
        o << "\t\t<key>" << xmlEscape(p->image->name) << "</key>\n\t\t<dict>\n";
        o << "\t\t\t<key>frame</key>\n\t\t\t<string>{{" << p->x << "," << p->y << "},{" << p->tw << "," << p->th
          << "}}</string>\n";
        o << "\t\t\t<key>offset</key>\n\t\t\t<string>{" << fmt(ox) << "," << fmt(oy) << "}</string>\n";
        o << "\t\t\t<key>rotated</key>\n\t\t\t<" << (p->rotated ? "true" : "false") << "/>\n";
        o << "\t\t\t<key>sourceColorRect</key>\n\t\t\t<string>{{" << p->tx << "," << p->ty << "},{" << p->tw << ","
          << p->th << "}}</string>\n";
        o << "\t\t\t<key>sourceSize</key>\n\t\t\t<string>{" << sw << "," << sh << "}</string>\n";
        o << "\t\t</dict>\n";
    }
    std::string base = pngPath.substr(pngPath.find_last_of('/') + 1);
    o << "\t</dict>\n\t<key>metadata</key>\n\t<dict>\n\t\t<key>format</key>\n\t\t<integer>2</integer>\n"
         "\t\t<key>realTextureFileName</key>\n\t\t<string>"
      << base << "</string>\n\t\t<key>size</key>\n\t\t<string>{" << texW << "," << texH
      << "}</string>\n\t\t<key>textureFileName</key>\n\t\t<string>" << base << "</string>\n\t</dict>\n</dict>\n</plist>\n";
    std::string plist = outDir + "/" + pngPath.substr(0, pngPath.size() - 4) + ".plist";
    std::ofstream f(plist, std::ios::binary);
    f << o.str();
    if (!f) {
        std::fprintf(stderr, "artgen: cannot write %s\n", plist.c_str());
        return false;
    }
    return true;
}

}  // namespace artgen
