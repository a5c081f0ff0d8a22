// The battlefields: dusk sky over a ruined town, building fronts with a doorway, window or gap at
// every spawn opening, and the cover pieces (sandbags, walls, crates, wrecks) as separate pictures.
#include "artgen.h"
#include "battlefield.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>

namespace artgen {

// ---- geometry ---------------------------------------------------------------------------------

namespace {

using E = Move;

// Cover pieces are placed by the centre of their picture and openings by the centre of the
// soldier's picture, in backdrop points with y up. An opening's last pair is where the soldier's
// entry ends: opening 8 walks from x 446 to 407, and opening 11 drops from y 316.5 to 254.5.
// Entries that do not travel repeat the starting point.
Battlefield makeField1() {
    Battlefield b{1, 1200, 480, "play/bg.jpg", {}, {}, {}};
    b.cover = {{"play/tuceng1.png", 631.5, 360.5, 3}, {"play/tuceng2.png", 390, 375, 3},
               {"play/tuceng3.png", 884, 406, 3},     {"play/tuceng4.png", 425.5, 239.5, 3},
               {"play/tuceng5.png", 55, 272, 3},      {"play/tuceng6.png", 547.5, 199, 3},
               {"play/tuceng7.png", 985.5, 163.5, 3}, {"play/tuceng8.png", 221, 182.5, 3},
               {"play/tuceng9.png", 795.5, 144.5, 3}};
    b.shotRects = {{697.5, 164, 107, 60}, {683, 66.5, 222, 107}, {859.5, 142.5, 165, 55},
                   {522, 170.5, 64, 43},  {181, 151.5, 72, 59},  {389.5, 197.5, 45, 39},
                   {52, 197.5, 52, 49},   {368, 349.5, 56, 49},  {859.5, 360, 47, 38}};
    b.openings = {{1, 797.5, 285, 1, 2, {1, 2, 3}, E::Stay, 797.5, 285},
                  {2, 908.5, 280, 0.8, 2, {1, 2, 3}, E::Stay, 908.5, 280},
                  {3, 851.5, 276, 0.85, 2, {2}, E::Advance, 851.5, 276},
                  {4, 667, 268, 0.7, 2, {2}, E::Advance, 667, 268},
                  {5, 1159.5, 255, 1, 2, {2}, E::Advance, 1159.5, 255},
                  {6, 549, 301.5, 0.7, 2, {2, 4}, E::Crouch, 549, 301.5},
                  {7, 213.5, 285, 0.7, 2, {1, 2, 3}, E::Stay, 213.5, 285},
                  {8, 446, 283, 0.5, 2, {1, 2, 4}, E::Walk, 407, 283},
                  {9, 25, 311.5, 0.55, 2, {1, 2, 4}, E::Walk, 81, 311.5},
                  {10, 388.5, 473, 0.65, 2, {2, 4}, E::Crouch, 388.5, 473},
                  {11, 627, 316.5, 0.55, 2, {2, 3}, E::Jump, 627, 254.5},
                  {12, 742.5, 318, 0.65, 2, {2, 3}, E::Jump, 742.5, 267},
                  {13, 879.5, 457, 0.5, 2, {2, 4}, E::Crouch, 879.5, 457}};
    return b;
}

// Every level but the first tests shots against these rectangles of backdrop 2.
std::vector<Box> field2Rects() {
    return {{0, 0, 122, 480}, {367, 340, 122, 55}, {560, 340, 160, 56}, {813, 342, 160, 64}, {1124, 0, 76, 480}};
}

Battlefield makeField2() {
    Battlefield b{2, 1200, 480, "play/bg2.jpg", {}, field2Rects(), {}};
    b.cover = {{"play/tuceng2_1.png", 428, 367.5, 3}, {"play/tuceng2_2.png", 640, 368.5, 3},
               {"play/tuceng2_3.png", 891, 374.5, 3}, {"play/tuceng2_4.png", 151.5, 301.5, 3},
               {"play/tuceng2_5.png", 1161, 240, 3},  {"play/tuceng2_6.png", 63, 240, 5}};
    b.openings = {{1, 1184, 247.5, 0.75, 2, {1, 2, 4}, E::Walk, 1087, 247.5},
                  {2, 1177, 309, 0.7, 2, {1, 2, 4}, E::Walk, 1102, 309},
                  {3, 1034, 315, 0.7, 2, {2}, E::Advance, 1034, 315},
                  {4, 892.5, 441, 0.55, 2, {1, 2, 3}, E::Stay, 892.5, 441},
                  {5, 777.5, 320, 0.5, 2, {1, 2, 3, 4}, E::Stay, 777.5, 320},
                  {6, 600.5, 323, 0.5, 2, {1, 2, 3, 4}, E::Stay, 600.5, 323},
                  {7, 656, 313, 0.7, 2, {2, 3}, E::Jump, 656, 313},
                  {8, 425.5, 328.5, 0.6, 2, {2}, E::Advance, 425.5, 328.5},
                  {9, 465, 313, 0.7, 2, {2, 3}, E::Jump, 465, 313},
                  {10, 148.5, 394, 0.65, 2, {1, 2, 3}, E::Stay, 148.5, 394},
                  {11, 43, 309, 0.7, 4, {1, 2, 4}, E::Walk, 144, 309},
                  {12, 37, 247.5, 0.75, 2, {1, 2, 4}, E::Walk, 173, 247.5}};
    return b;
}

// Jumpers 8 to 10 start at y 576 to 602, above the 480-point picture, and walker 3 starts at x
// 834.5, past its right edge at 800. They enter from outside the picture, so clamping these points
// to it would change where they come from.
Battlefield makeField3() {
    Battlefield b{3, 800, 480, "play/bg3.jpg", {}, {}, {}};
    b.cover = {{"play/tuceng3_0.png", 228.5, 377.5, 3},
               {"play/tuceng3_1.png", 544.5, 180.5, 3},
               {"play/tuceng3_2.png", 78, 418, 3},
               {"play/tuceng3_3.png", 149, 152.5, 5},
               {"play/tuceng3_4.png", 678, 98, 5}};
    b.openings = {{1, 633.5, 203, 0.75, 4, {1, 2, 4}, E::Walk, 515.5, 203},
                  {2, 240, 204.5, 0.7, 4, {1, 2, 4}, E::Walk, 324, 204.5},
                  {3, 834.5, 318, 0.8, 2, {1, 2, 4}, E::Walk, 716.5, 318},
                  {4, 335.5, 319, 0.65, 2, {2, 4}, E::Crouch, 335.5, 319},
                  {5, 612.5, 319, 0.7, 2, {1, 2, 3}, E::Stay, 612.5, 319},
                  {6, 416.5, 191, 0.6, 2, {2}, E::Advance, 416.5, 191},
                  {7, 87, 480.5, 0.6, 2, {1, 2, 4}, E::Walk, 140, 480.5},
                  {8, 413.5, 576, 0.5, 2, {2, 3}, E::Jump, 413.5, 308},
                  {9, 553.5, 580, 0.55, 2, {2, 3}, E::Jump, 553.5, 317},
                  {10, 264.5, 602, 0.65, 2, {2, 3}, E::Jump, 264.5, 337},
                  {11, 471.5, 339, 0.65, 2, {1, 2, 3}, E::Stay, 471.5, 339}};
    return b;
}

}  // namespace

// Built once, on the first call, and kept until the program ends, so callers may hold references
// and pointers into it. An id other than 1 or 2 gives field 3.
const Battlefield& battlefield(int id) {
    static const Battlefield f1 = makeField1(), f2 = makeField2(), f3 = makeField3();
    return id == 1 ? f1 : id == 2 ? f2 : f3;
}

// The soldier's body as a box inside his picture, scaled about the picture's centre (x, y); at
// full size the body begins 33 from the left and 3 from the bottom. At s = 0.5 the box is 45 wide
// and 68.5 high.
Box soldierExtent(double x, double y, double s) {
    return {x + s * (33 - kSoldierW / 2.0), y + s * (3 - kSoldierH / 2.0), s * 90, s * 137};
}

// ---- drawing ----------------------------------------------------------------------------------

namespace {

// Drawing in backdrop points with y up: a transform for a picture of height h whose lower-left
// corner is the backdrop point (ox, oy).
void yUp(cairo_t* cr, double h, double ox = 0, double oy = 0) {
    // Cairo applies the last call first: a point is moved by (-ox, -oy), flipped, then shifted by
    // h, so the picture's y is h - (y - oy). With h = 100 and oy = 200, y 200 lands on the bottom
    // edge and y 300 on the top one.
    cairo_translate(cr, 0, h);
    cairo_scale(cr, 1, -1);
    cairo_translate(cr, -ox, -oy);
}

const Rgb kOutline = {0.09, 0.07, 0.08};

// Must be painted first, as it fills the whole picture. The gradient lies under two glows at the
// sun, a wide faint one and a small bright one, and the clouds are laid over both.
void sky(cairo_t* cr, int w, int h, Rng& rng, double sunX) {
    cairo_rectangle(cr, 0, 0, w, h);
    cairo_pattern_t* p = cairo_pattern_create_linear(0, h, 0, 0);  // y up: h is the top
    cairo_pattern_add_color_stop_rgb(p, 0.0, 0.13, 0.12, 0.30);
    cairo_pattern_add_color_stop_rgb(p, 0.35, 0.42, 0.22, 0.38);
    cairo_pattern_add_color_stop_rgb(p, 0.62, 0.86, 0.42, 0.30);
    cairo_pattern_add_color_stop_rgb(p, 0.80, 0.98, 0.68, 0.36);
    cairo_pattern_add_color_stop_rgb(p, 1.0, 1.0, 0.80, 0.50);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
    radialGlow(cr, sunX, 215, 260, hex(0xffd27a), 0.55);
    radialGlow(cr, sunX, 215, 34, hex(0xfff1c4), 1.0, 0.9);
    // Long dusk clouds.
    for (int i = 0; i < 9; ++i) {
        double cy = rng.range(290, 460), cx = rng.range(0, w), len = rng.range(160, 420), th = rng.range(6, 16);
        cairo_save(cr);
        // The ellipse is a unit circle in a stretched space. Cairo keeps the path across
        // cairo_restore, so only the shape is stretched; where the same pattern is used further
        // down with an outline, the line stays evenly thick because the pen is not scaled.
        cairo_translate(cr, cx, cy);
        cairo_scale(cr, len / 2, th / 2);
        cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
        cairo_restore(cr);
        double t = (cy - 290) / 170;
        setColor(cr, mix(hex(0xf0906a), hex(0x5a3a6a), t), 0.55);
        cairo_fill(cr);
    }
}

// One filled silhouette of joined houses. It starts 10 points left of the picture and runs on past
// its right edge, so no gap shows at either side. Roofs lie between base + minH and base + maxH:
// the first call in backdrop1, with 200, 90 and 200, gives 290 to 400.
void skyline(cairo_t* cr, int w, Rng& rng, double base, double minH, double maxH, Rgb c) {
    double x = -10;
    cairo_move_to(cr, -10, 0);
    while (x < w + 10) {
        double bw = rng.range(30, 90), bh = base + rng.range(minH, maxH);
        cairo_line_to(cr, x, bh);
        if (rng.uniform() < 0.45) {  // broken top
            double steps = 2 + rng.below(3);
            for (int i = 1; i <= steps; ++i) cairo_line_to(cr, x + bw * i / (steps + 1), bh - rng.range(0, 28));
        }
        cairo_line_to(cr, x + bw, bh);
        x += bw;
    }
    cairo_line_to(cr, w + 10, 0);
    cairo_close_path(cr);
    setColor(cr, c);
    cairo_fill(cr);
}

void smokeColumn(cairo_t* cr, double x, double y, double height, Rng& rng) {
    for (int i = 0; i < 14; ++i) {
        // From bottom to top the puffs grow from radius 14 to 60, fade from 0.55 to 0.20 and drift
        // to the right, since the sideways shift grows with t.
        double t = i / 13.0;
        double cx = x + t * rng.range(20, 60) + rng.range(-8, 8), cy = y + t * height;
        double r = 14 + t * 46;
        radialGlow(cr, cx, cy, r, mix(hex(0x2a2428), hex(0x6a5a62), t), 0.55 - 0.35 * t);
    }
}

// Warm haze where the far town meets the street, and planes of smoke drifting across the sky.
void haze(cairo_t* cr, int w, double y0, double y1) {
    // The tint is clear at both edges and strongest halfway, so the band has no visible border.
    // For 190 to 300 it peaks at y 245.
    cairo_rectangle(cr, 0, y0, w, y1 - y0);
    cairo_pattern_t* p = cairo_pattern_create_linear(0, y0, 0, y1);
    cairo_pattern_add_color_stop_rgba(p, 0, 1.0, 0.6, 0.35, 0.0);
    cairo_pattern_add_color_stop_rgba(p, 0.5, 1.0, 0.55, 0.3, 0.28);
    cairo_pattern_add_color_stop_rgba(p, 1, 1.0, 0.6, 0.35, 0.0);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
}

// Sagging cables between poles, with a broken pole or two.
void wires(cairo_t* cr, const std::vector<double>& poles, double base, double top) {
    for (size_t i = 0; i < poles.size(); ++i) {
        // The second pole of each three leans, its top 10 points to the right: indices 1, 4, 7 and
        // so on.
        double lean = (i % 3 == 1) ? 10 : 0;
        cairo_move_to(cr, poles[i], base);
        cairo_line_to(cr, poles[i] + lean, top);
        cairo_set_line_width(cr, 5);
        setColor(cr, hex(0x2a1e1e));
        cairo_stroke(cr);
        cairo_move_to(cr, poles[i] + lean - 12, top - 8);
        cairo_line_to(cr, poles[i] + lean + 12, top - 8);
        cairo_set_line_width(cr, 3);
        cairo_stroke(cr);
        if (i + 1 < poles.size())
            for (int k = 0; k < 2; ++k) {
                // Each wire has to meet the tips of both poles, so the next pole's lean is worked
                // out here by the same rule. For poles at 1000 and 1180 the second leans, and the
                // wires run from 990 to 1180 and from 1010 to 1200.
                double a = poles[i] + lean + (k ? 10 : -10),
                       b = poles[i + 1] + ((i + 1) % 3 == 1 ? 10 : 0) + (k ? 10 : -10);
                cairo_move_to(cr, a, top - 8);
                // Both control points hang 32 below the ends, which makes the cable sag 24 at its
                // middle, three quarters of that.
                cairo_curve_to(cr, a + (b - a) * 0.3, top - 40, a + (b - a) * 0.7, top - 40, b, top - 8);
                cairo_set_line_width(cr, 1.2);
                setColor(cr, hex(0x1a1416), 0.9);
                cairo_stroke(cr);
            }
    }
}

// Things lying in the near street: steel tank traps, bricks and a burnt tyre.
void foreground(cairo_t* cr, int w, Rng& rng, const std::vector<double>& traps) {
    for (double x : traps) {
        // Lower on the picture means nearer, so the trap is larger: s is about 1.13 at y 40 and
        // 0.8 at y 90.
        double y = rng.range(40, 90), s = 1.4 - y / 150;
        for (int k = 0; k < 3; ++k) {
            // Three bars cross 60 degrees apart, turned by 0.3 radians so that none lies flat. All
            // three stay in one path and are stroked together.
            double a = k * M_PI / 3 + 0.3;
            cairo_move_to(cr, x - std::cos(a) * 30 * s, y - std::sin(a) * 18 * s + 14 * s);
            cairo_line_to(cr, x + std::cos(a) * 30 * s, y + std::sin(a) * 18 * s + 14 * s);
        }
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_SQUARE);
        cairo_set_line_width(cr, 9 * s);
        setColor(cr, kOutline);
        cairo_stroke_preserve(cr);
        cairo_set_line_width(cr, 6 * s);
        setColor(cr, hex(0x5a4a44));
        cairo_stroke(cr);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_BUTT);
        cairo_save(cr);
        cairo_translate(cr, x, y - 4 * s);
        cairo_scale(cr, 34 * s, 6 * s);
        cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
        cairo_restore(cr);
        cairo_set_source_rgba(cr, 0, 0, 0, 0.3);
        cairo_fill(cr);
    }
    for (int i = 0; i < 8; ++i) {  // bricks
        double x = rng.range(0, w), y = rng.range(10, 110), a = rng.range(-0.6, 0.6);
        cairo_save(cr);
        cairo_translate(cr, x, y);
        cairo_rotate(cr, a);
        cairo_rectangle(cr, -9, -4, 18, 8);
        cairo_restore(cr);
        fillOutline(cr, hex(0x8a4a32), kOutline, 1.2);
    }
    double tx = rng.range(w * 0.2, w * 0.8), ty = rng.range(30, 70);  // tyre
    cairo_save(cr);
    cairo_translate(cr, tx, ty);
    cairo_scale(cr, 1, 0.45);
    cairo_arc(cr, 0, 0, 24, 0, 2 * M_PI);
    cairo_restore(cr);
    fillOutline(cr, hex(0x1c1a1a), kOutline, 2);
    cairo_save(cr);
    cairo_translate(cr, tx, ty);
    cairo_scale(cr, 1, 0.45);
    cairo_arc(cr, 0, 0, 11, 0, 2 * M_PI);
    cairo_restore(cr);
    setColor(cr, hex(0x3a3030));
    cairo_fill(cr);
}

// A house front in backdrop points: x0 to x1 across and base to top upward, so top is a height on
// the picture and not a length. A broken front may have roof notches up to 38 deep, a whole one no
// more than 3.
struct Building {
    double x0, x1, base, top;
    Rgb wall;
    bool broken;
};

void facade(cairo_t* cr, const Building& b, Rng& rng) {
    // Wall with a ragged, shelled roof line.
    cairo_move_to(cr, b.x0, b.base);
    cairo_line_to(cr, b.x0, b.top);
    // One roof point about every 22 points of width, not counting the two corners: a front 210
    // wide gives 9 steps and 8 points between. A front under 44 wide gets a straight roof.
    int steps = int((b.x1 - b.x0) / 22);
    for (int i = 1; i < steps; ++i) {
        double x = b.x0 + (b.x1 - b.x0) * i / steps;
        // The random number for a notch is drawn only on broken fronts, so changing that flag also
        // shifts the random values of everything painted after it.
        double dy = b.broken && rng.uniform() < 0.5 ? rng.range(-38, 0) : rng.range(-3, 0);
        cairo_line_to(cr, x, b.top + dy);
    }
    cairo_line_to(cr, b.x1, b.top);
    cairo_line_to(cr, b.x1, b.base);
    cairo_close_path(cr);
    cairo_pattern_t* p = cairo_pattern_create_linear(b.x0, 0, b.x1, 0);
    Rgb lit = shade(b.wall, 1.12), dark = shade(b.wall, 0.72);
    cairo_pattern_add_color_stop_rgb(p, 0, dark.r, dark.g, dark.b);
    cairo_pattern_add_color_stop_rgb(p, 1, lit.r, lit.g, lit.b);
    cairo_set_source(cr, p);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(p);
    cairo_set_line_width(cr, 2);
    setColor(cr, kOutline);
    cairo_stroke(cr);
    // Storey bands and brick patches.
    for (double y = b.base + 70; y < b.top - 20; y += 78) {
        cairo_rectangle(cr, b.x0, y, b.x1 - b.x0, 5);
        setColor(cr, shade(b.wall, 0.62), 0.8);
        cairo_fill(cr);
    }
    for (int i = 0; i < int((b.x1 - b.x0) / 40); ++i) {
        double px = rng.range(b.x0 + 6, b.x1 - 30), py = rng.range(b.base + 10, b.top - 30);
        for (int r = 0; r < 3; ++r)
            for (int c = 0; c < 3; ++c) {
                cairo_rectangle(cr, px + c * 9 + (r % 2) * 4, py + r * 5, 8, 4);
                setColor(cr, hex(0x8a4a36), 0.55);
                cairo_fill(cr);
            }
    }
    // Shell holes.
    for (int i = 0; i < int((b.x1 - b.x0) / 70); ++i) {
        // A front must be more than 60 high, or the lower limit base + 40 would pass the upper
        // limit top - 20.
        double cx = rng.range(b.x0 + 10, b.x1 - 10), cy = rng.range(b.base + 40, b.top - 20), r = rng.range(4, 10);
        cairo_arc(cr, cx, cy, r, 0, 2 * M_PI);
        setColor(cr, hex(0x1a1416), 0.9);
        cairo_fill(cr);
    }
}

// Decorative upper-storey windows: dark, lit by fires inside, boarded up or blown out. They keep
// clear of the spawn openings so that a window never looks like a place a soldier comes from.
void windows(cairo_t* cr, const Building& b, const Battlefield& f, Rng& rng) {
    // Tests a window against the soldier's box both where he starts and where his entry ends. The
    // box is widened by 14 at each side, 24 above and 10 below.
    auto clear = [&](double x, double y, double w, double h) {
        for (const Opening& o : f.openings) {
            Box e = soldierExtent(o.x, o.y, o.scale);
            Box t = soldierExtent(o.tx, o.ty, o.scale);
            for (const Box& q : {e, t})
                if (x < q.x + q.w + 14 && x + w > q.x - 14 && y < q.y + q.h + 24 && y + h > q.y - 10) return false;
        }
        return true;
    };
    // Rows start 100 above the base and repeat every 78, the same step as the storey bands, so
    // each row sits 30 above a band. A front from 168 to 360 has room for one row, at 268.
    for (double y = b.base + 100; y + 40 < b.top - 12; y += 78)
        for (double x = b.x0 + 14; x + 26 < b.x1 - 8; x += 48) {
            // No random number is drawn for a spot that fails the clearance test, so moving an
            // opening also changes the windows and rubble painted later.
            if (!clear(x, y, 26, 38) || rng.uniform() < 0.15) continue;
            cairo_rectangle(cr, x - 3, y - 4, 32, 46);
            setColor(cr, shade(b.wall, 0.62));
            cairo_fill(cr);
            cairo_rectangle(cr, x, y, 26, 38);
            // One number decides the look: below 0.25 lit by fire, up to 0.55 plain dark, up to
            // 0.75 dark with soot above, and over that boarded up.
            double pick = rng.uniform();
            if (pick < 0.25) {
                linearFill(cr, 0, y, 0, y + 38, hex(0xff9a3a), hex(0x7a2a10), true);
            } else {
                setColor(cr, hex(0x141016));
                cairo_fill_preserve(cr);
            }
            cairo_set_line_width(cr, 1.5);
            setColor(cr, kOutline);
            cairo_stroke(cr);
            if (pick > 0.75) {  // boarded up
                for (int k = 0; k < 2; ++k) {
                    cairo_move_to(cr, x - 2, y + 10 + k * 16);
                    cairo_line_to(cr, x + 28, y + 16 + k * 12);
                    cairo_set_line_width(cr, 5);
                    setColor(cr, hex(0x7a5a36));
                    cairo_stroke(cr);
                }
            } else if (pick > 0.55) {  // blown out: soot above
                radialGlow(cr, x + 13, y + 44, 22, hex(0x141010), 0.6);
            }
            cairo_rectangle(cr, x - 4, y - 6, 34, 4);  // sill
            setColor(cr, shade(b.wall, 1.25));
            cairo_fill(cr);
        }
    // Rubble heaped at the foot of the wall.
    for (int i = 0; i < int((b.x1 - b.x0) / 30); ++i) {
        double x = rng.range(b.x0, b.x1), r = rng.range(5, 14);
        cairo_move_to(cr, x - r * 1.6, b.base - 1);
        cairo_curve_to(cr, x - r, b.base + r, x + r, b.base + r * 0.9, x + r * 1.6, b.base - 1);
        cairo_close_path(cr);
        setColor(cr, mix(shade(b.wall, 0.7), hex(0x5a4a40), rng.uniform()));
        cairo_fill_preserve(cr);
        cairo_set_line_width(cr, 1.2);
        setColor(cr, kOutline, 0.8);
        cairo_stroke(cr);
    }
}

// A dark doorway or window at an opening, big enough for the soldier standing in it; `sill` is the
// lowest point of the opening.
void openingHole(cairo_t* cr, double x0, double x1, double sill, double top, Rgb wall, bool door) {
    // The frame ends 5 above the opening in both cases. A door's frame begins at the sill, since
    // it stands on the floor; a window's begins 6 below it, and that strip is later covered by the
    // projecting sill.
    double w = x1 - x0;
    // Frame.
    cairo_rectangle(cr, x0 - 5, sill - (door ? 0 : 6), w + 10, top - sill + (door ? 5 : 11));
    setColor(cr, shade(wall, 0.55));
    cairo_fill(cr);
    // Interior: dark with a warm glow of fires inside.
    cairo_move_to(cr, x0, sill);
    cairo_line_to(cr, x0, top - w * 0.18);
    // Both control points are at full height, but the curve rises only three quarters of the way
    // to them: for a hole 100 wide the sides stop 18 below top and the crown 4.5 below.
    cairo_curve_to(cr, x0, top, x1, top, x1, top - w * 0.18);
    cairo_line_to(cr, x1, sill);
    cairo_close_path(cr);
    cairo_pattern_t* p = cairo_pattern_create_linear(0, sill, 0, top);
    cairo_pattern_add_color_stop_rgb(p, 0, 0.22, 0.12, 0.08);
    cairo_pattern_add_color_stop_rgb(p, 1, 0.05, 0.04, 0.06);
    cairo_set_source(cr, p);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(p);
    cairo_set_line_width(cr, 2);
    setColor(cr, kOutline);
    cairo_stroke(cr);
    if (!door) {  // window sill
        cairo_rectangle(cr, x0 - 7, sill - 7, w + 14, 7);
        fillOutline(cr, shade(wall, 1.2), kOutline, 1.5);
    }
}

// A passage broken through a wall, (x0, y0) its lower-left corner: a ragged top, the lit side wall on
// the `litLeft` side, brick courses in the dark, a fire's glow and rubble on the floor.
void alleyGap(cairo_t* cr, double x0, double y0, double w, double h, Rgb wall, bool litLeft, Rng& rng) {
    // Filled once and kept, because the outline is traced twice and the ragged top has to match
    // both times.
    double top[6];
    for (double& t : top) t = y0 + h - rng.range(0, 18);
    auto outline = [&] {
        cairo_move_to(cr, x0, y0);
        cairo_line_to(cr, x0, y0 + h - 14);
        for (int i = 1; i < 6; ++i) cairo_line_to(cr, x0 + w * i / 6.0, top[i]);
        cairo_line_to(cr, x0 + w, y0 + h - 10);
        cairo_line_to(cr, x0 + w, y0);
        cairo_close_path(cr);
    };
    outline();
    cairo_pattern_t* p = cairo_pattern_create_linear(0, y0, 0, y0 + h);
    cairo_pattern_add_color_stop_rgb(p, 0, 0.24, 0.14, 0.09);
    cairo_pattern_add_color_stop_rgb(p, 0.45, 0.11, 0.08, 0.08);
    cairo_pattern_add_color_stop_rgb(p, 1, 0.05, 0.04, 0.06);
    cairo_set_source(cr, p);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(p);
    cairo_save(cr);
    // Clipping uses up the path and limits the wall, bricks, glow and rubble to the ragged hole.
    // The later cairo_restore lifts the limit, and the edge is then traced again for its outline.
    cairo_clip(cr);
    // The side wall in perspective, lit by the street.
    const double sx = litLeft ? x0 : x0 + w, dir = litLeft ? 1 : -1;
    // sx is the edge on the lit side and dir points into the gap. For x0 = 1060, w = 60 and
    // litLeft false that is 1120 and -1, so the wall runs from 1120 in to 1104.
    cairo_move_to(cr, sx, y0 - 2);
    cairo_line_to(cr, sx + dir * 16, y0 + 22);
    cairo_line_to(cr, sx + dir * 16, y0 + h - 34);
    cairo_line_to(cr, sx, y0 + h);
    cairo_close_path(cr);
    linearFill(cr, 0, y0, 0, y0 + h, shade(wall, 0.7), shade(wall, 0.35));
    // Brick courses on the far wall, fading into the dark.
    for (double y = y0 + 26; y < y0 + h - 20; y += 9)
        for (double x = x0 + 14 + (int((y - y0) / 9) % 2) * 6; x < x0 + w - 14; x += 12) {
            cairo_rectangle(cr, x, y, 10, 6);
            setColor(cr, hex(0x5a4038), 0.35 * (1 - (y - y0) / h));
            cairo_fill(cr);
        }
    radialGlow(cr, x0 + w / 2, y0 + 8, 34, hex(0xff8a3a), 0.35);
    for (int i = 0; i < 7; ++i) {  // rubble
        double rx = x0 + rng.range(4, w - 8), s = rng.range(3, 7);
        cairo_move_to(cr, rx, y0);
        cairo_line_to(cr, rx + s * 0.4, y0 + s);
        cairo_line_to(cr, rx + s * 1.4, y0 + s * 0.6);
        cairo_line_to(cr, rx + s * 1.8, y0);
        cairo_close_path(cr);
        setColor(cr, shade(wall, 0.6));
        cairo_fill(cr);
    }
    cairo_restore(cr);
    cairo_new_path(cr);
    outline();
    cairo_set_line_width(cr, 2);
    setColor(cr, kOutline);
    cairo_stroke(cr);
}

void holeForOpening(cairo_t* cr, const Opening& o, Rgb wall, bool door) {
    // The hole is cut around the soldier's starting position, so it follows any change to the
    // opening. At scale 0.5 the body is 45 by 68.5 and the hole 49 by 77.5: 2 more at each side, 2
    // below and 7 above.
    Box b = soldierExtent(o.x, o.y, o.scale);
    openingHole(cr, b.x - 4 * o.scale, b.x + b.w + 4 * o.scale, b.y - 2, b.y + b.h + 14 * o.scale, wall, door);
}

// Paints the ground from the picture's lower edge up to the horizon at `top`. It covers the feet
// of the skylines drawn before it, and must come before the houses that stand on it.
void street(cairo_t* cr, int w, double top, Rng& rng) {
    cairo_rectangle(cr, 0, 0, w, top);
    linearFill(cr, 0, 0, 0, top, hex(0x2b2220), hex(0x6a5140));
    // Perspective cracks and tram lines toward the horizon.
    for (int i = -6; i <= 6; ++i) {
        // The lines are 260 apart at the bottom and 60 apart at the horizon, which makes them
        // converge. In a picture 1200 wide the one just right of the middle goes from x 860 to
        // 660.
        cairo_move_to(cr, w / 2.0 + i * 260, 0);
        cairo_line_to(cr, w / 2.0 + i * 60, top);
        cairo_set_line_width(cr, 2);
        setColor(cr, hex(0x1f1817), 0.5);
        cairo_stroke(cr);
    }
    for (int i = 0; i < int(w / 9); ++i) {  // rubble
        // Stones shrink with distance: the size factor is 1.2 at the lower edge and 0.2 at the
        // horizon, so a stone of 5 becomes 6 or 1.
        double x = rng.range(0, w), y = rng.range(0, top), r = rng.range(2, 7) * (1.2 - y / top);
        cairo_move_to(cr, x - r, y);
        cairo_line_to(cr, x - r * 0.3, y + r * 0.8);
        cairo_line_to(cr, x + r, y + r * 0.3);
        cairo_line_to(cr, x + r * 0.6, y - r * 0.5);
        cairo_close_path(cr);
        setColor(cr, mix(hex(0x5a4a40), hex(0x9a8470), rng.uniform()));
        cairo_fill(cr);
    }
}

// (x, y) is the middle of the fire's foot, and s scales it from there. The three tongues are 34,
// 28 and 22 high at s = 1, from left to right, and each later one overlaps the one before.
void fire(cairo_t* cr, double x, double y, double s) {
    radialGlow(cr, x, y + 10 * s, 40 * s, hex(0xff8a2a), 0.6);
    for (int i = 0; i < 3; ++i) {
        double dx = (i - 1) * 9 * s;
        cairo_move_to(cr, x + dx - 8 * s, y);
        cairo_curve_to(cr, x + dx - 10 * s, y + 18 * s, x + dx, y + 22 * s, x + dx + 2 * s, y + (34 - i * 6) * s);
        cairo_curve_to(cr, x + dx + 6 * s, y + 18 * s, x + dx + 10 * s, y + 10 * s, x + dx + 8 * s, y);
        cairo_close_path(cr);
        setColor(cr, i == 1 ? hex(0xffd84a) : hex(0xff6a1a), 0.9);
        cairo_fill(cr);
    }
}

// ---- cover materials (backdrop coordinates, y up) ----

void sandbags(cairo_t* cr, double x0, double x1, double y0, double y1) {
    const Rgb bag = hex(0xb89c6a);
    double rowH = 13;
    // The nearest whole number of rows of about 13, then stretched to fill the height exactly: 48
    // gives 4 rows of 12. At least one row is kept, which also prevents a division by zero for a
    // very low pile.
    int rows = std::max(1, int(std::round((y1 - y0) / rowH)));
    rowH = (y1 - y0) / rows;
    for (int r = 0; r < rows; ++r) {
        // Odd rows begin half a bag further left, so the joints alternate.
        double bw = 30, off = (r % 2) * bw / 2;
        for (double x = x0 - off; x < x1; x += bw) {
            // Bags are cut off at both ends of the pile, and a piece under 6 wide is left out.
            // From 0 to 100 the first row ends in a bag 10 wide, and the second begins with half a
            // bag of 15.
            double a = std::max(x, x0), b = std::min(x + bw, x1);
            if (b - a < 6) continue;
            double y = y0 + r * rowH;
            // The bag is 2 higher than its row. Rows go from the bottom up, so the next row covers
            // the extra and no gap shows between them.
            roundedRect(cr, a + 0.5, y + 0.5, b - a - 1, rowH + 2, rowH * 0.5);
            cairo_pattern_t* p = cairo_pattern_create_linear(0, y, 0, y + rowH);
            Rgb lo = shade(bag, 0.62 + 0.05 * (r % 3)), hi = shade(bag, 1.08);
            cairo_pattern_add_color_stop_rgb(p, 0, lo.r, lo.g, lo.b);
            cairo_pattern_add_color_stop_rgb(p, 1, hi.r, hi.g, hi.b);
            cairo_set_source(cr, p);
            cairo_fill_preserve(cr);
            cairo_pattern_destroy(p);
            cairo_set_line_width(cr, 1.6);
            setColor(cr, kOutline);
            cairo_stroke(cr);
            cairo_move_to(cr, (a + b) / 2, y + 3);  // stitched seam
            cairo_line_to(cr, (a + b) / 2, y + rowH - 2);
            cairo_set_line_width(cr, 1);
            setColor(cr, shade(bag, 0.5), 0.8);
            cairo_stroke(cr);
        }
    }
}

// The outline is a list of corners in order, closed by the code; it needs at least one, since
// outline[0] is where the path starts. The corners' bounding box sets the range of the shading and
// the area in which cracks and chips are scattered.
void concrete(cairo_t* cr, const std::vector<std::pair<double, double>>& outline, Rgb c, Rng& rng) {
    cairo_move_to(cr, outline[0].first, outline[0].second);
    for (size_t i = 1; i < outline.size(); ++i) cairo_line_to(cr, outline[i].first, outline[i].second);
    cairo_close_path(cr);
    double minY = 1e9, maxY = -1e9, minX = 1e9, maxX = -1e9;
    for (auto& p : outline)
        minY = std::min(minY, p.second), maxY = std::max(maxY, p.second), minX = std::min(minX, p.first),
        maxX = std::max(maxX, p.first);
    linearFill(cr, 0, minY, 0, maxY, shade(c, 0.7), shade(c, 1.1), true);
    cairo_set_line_width(cr, 2.5);
    setColor(cr, kOutline);
    cairo_stroke_preserve(cr);
    cairo_save(cr);
    // The bounding box is larger than a slanted shape, and cracks wander on from their start, so
    // clipping keeps both kinds of marks inside the outline.
    cairo_clip(cr);
    for (int i = 0; i < 6; ++i) {  // cracks
        double x = rng.range(minX, maxX), y = rng.range(minY, maxY);
        cairo_move_to(cr, x, y);
        for (int k = 0; k < 4; ++k) {
            // The vertical step is between -12 and 4, so a crack tends to go down, by about 16
            // over its four steps.
            x += rng.range(-10, 10), y += rng.range(-12, 4);
            cairo_line_to(cr, x, y);
        }
        cairo_set_line_width(cr, 1.2);
        setColor(cr, shade(c, 0.45), 0.9);
        cairo_stroke(cr);
    }
    for (int i = 0; i < 4; ++i) {  // chipped spots
        double x = rng.range(minX, maxX), y = rng.range(minY, maxY);
        cairo_arc(cr, x, y, rng.range(2, 5), 0, 2 * M_PI);
        setColor(cr, shade(c, 0.55));
        cairo_fill(cr);
    }
    cairo_restore(cr);
}

// The bar ends at (x + 1.2 * lean, y + len). A negative len makes it hang down: -14 with a lean of
// 4 ends 14 lower and 4.8 to the right.
void rebar(cairo_t* cr, double x, double y, double len, double lean) {
    cairo_move_to(cr, x, y);
    cairo_curve_to(cr, x + lean * 0.3, y + len * 0.5, x + lean, y + len * 0.8, x + lean * 1.2, y + len);
    cairo_set_line_width(cr, 2);
    setColor(cr, hex(0x4a2e22));
    cairo_stroke(cr);
}

void crate(cairo_t* cr, double x, double y, double w, double h) {
    cairo_rectangle(cr, x, y, w, h);
    fillOutline(cr, hex(0x8a6236), kOutline, 2);
    cairo_rectangle(cr, x + 4, y + 4, w - 8, h - 8);
    setColor(cr, hex(0x6e4a26));
    cairo_fill(cr);
    for (int i = 0; i < 2; ++i) {
        cairo_move_to(cr, x + 5, i ? y + 5 : y + h - 5);
        cairo_line_to(cr, x + w - 5, i ? y + h - 5 : y + 5);
    }
    cairo_set_line_width(cr, 5);
    setColor(cr, hex(0x9a7040));
    cairo_stroke(cr);
    cairo_rectangle(cr, x, y, w, h);
    cairo_set_line_width(cr, 2);
    setColor(cr, kOutline);
    cairo_stroke(cr);
}

void wreckCar(cairo_t* cr, double x0, double x1, double y0, double y1) {
    // The parts are placed by fractions of the box, so the wreck stretches with the picture, while
    // line widths, small insets and the fire keep their size.
    double w = x1 - x0, h = y1 - y0;
    // Body.
    cairo_move_to(cr, x0 + 4, y0 + h * 0.22);
    cairo_line_to(cr, x0 + 2, y0 + h * 0.52);
    cairo_line_to(cr, x0 + w * 0.22, y0 + h * 0.6);
    cairo_line_to(cr, x0 + w * 0.32, y0 + h * 0.96);
    cairo_line_to(cr, x0 + w * 0.70, y0 + h * 0.98);
    cairo_line_to(cr, x0 + w * 0.82, y0 + h * 0.62);
    cairo_line_to(cr, x1 - 2, y0 + h * 0.55);
    cairo_line_to(cr, x1 - 4, y0 + h * 0.22);
    cairo_close_path(cr);
    linearFill(cr, 0, y0, 0, y1, hex(0x4a3a30), hex(0x8a5a3a), true);
    cairo_set_line_width(cr, 2.5);
    setColor(cr, kOutline);
    cairo_stroke(cr);
    // Rust patches.
    for (int i = 0; i < 5; ++i) {
        cairo_arc(cr, x0 + w * (0.1 + i * 0.19), y0 + h * 0.4, h * 0.08, 0, 2 * M_PI);
        setColor(cr, hex(0xa0501e), 0.6);
        cairo_fill(cr);
    }
    // Broken windows.
    for (int i = 0; i < 2; ++i) {
        double a = x0 + w * (0.35 + i * 0.18), b = a + w * 0.15;
        cairo_move_to(cr, a, y0 + h * 0.64);
        cairo_line_to(cr, a + w * 0.02, y0 + h * 0.9);
        cairo_line_to(cr, b, y0 + h * 0.9);
        cairo_line_to(cr, b + (i ? w * 0.04 : 0), y0 + h * 0.64);
        cairo_close_path(cr);
        fillOutline(cr, hex(0x1a1a22), kOutline, 1.5);
    }
    // Wheels.
    for (double fx : {0.2, 0.8}) {
        cairo_arc(cr, x0 + w * fx, y0 + h * 0.2, h * 0.2, 0, 2 * M_PI);
        fillOutline(cr, hex(0x1c1a1a), kOutline, 2);
        cairo_arc(cr, x0 + w * fx, y0 + h * 0.2, h * 0.08, 0, 2 * M_PI);
        setColor(cr, hex(0x5a5450));
        cairo_fill(cr);
    }
    fire(cr, x0 + w * 0.55, y0 + h * 0.95, 0.6);
}

void tankWreck(cairo_t* cr, double x0, double x1, double y0, double y1) {
    // Painted from back to front: tracks and wheels, the hull over their upper edge, the turret
    // over the hull, then the barrel, scorch mark and fire.
    double w = x1 - x0, h = y1 - y0;
    // Tracks.
    roundedRect(cr, x0 + 6, y0 + 4, w * 0.92, h * 0.3, h * 0.14);
    fillOutline(cr, hex(0x2a2a26), kOutline, 2.5);
    for (int i = 0; i < 7; ++i) {
        // Seven wheels share the track evenly, from x0 + 28 to 12 short of x0 + 0.86 * w. With w =
        // 200 the centres run from 28 to 160, 22 apart.
        cairo_arc(cr, x0 + 28 + i * (w * 0.86 - 40) / 6, y0 + 4 + h * 0.15, h * 0.1, 0, 2 * M_PI);
        fillOutline(cr, hex(0x55534a), kOutline, 1.5);
    }
    // Hull, leaning: the right end sloped so a soldier can step out past it.
    cairo_move_to(cr, x0 + 2, y0 + h * 0.28);
    cairo_line_to(cr, x0 + 10, y0 + h * 0.58);
    cairo_line_to(cr, x0 + w * 0.86, y0 + h * 0.62);
    cairo_line_to(cr, x1 - 2, y0 + h * 0.3);
    cairo_close_path(cr);
    linearFill(cr, 0, y0, 0, y1, hex(0x3d4a32), hex(0x6c7a4e), true);
    cairo_set_line_width(cr, 2.5);
    setColor(cr, kOutline);
    cairo_stroke(cr);
    // Turret and a bent gun barrel.
    cairo_move_to(cr, x0 + w * 0.18, y0 + h * 0.6);
    cairo_line_to(cr, x0 + w * 0.24, y0 + h * 0.92);
    cairo_line_to(cr, x0 + w * 0.6, y0 + h * 0.96);
    cairo_line_to(cr, x0 + w * 0.7, y0 + h * 0.6);
    cairo_close_path(cr);
    linearFill(cr, 0, y0 + h * 0.6, 0, y1, hex(0x46543a), hex(0x7c8a5a), true);
    cairo_set_line_width(cr, 2.5);
    setColor(cr, kOutline);
    cairo_stroke(cr);
    limb(cr, x0 + w * 0.62, y0 + h * 0.82, x0 + w * 0.8, y0 + h * 0.84, x0 + w * 0.92, y0 + h * 0.7, 8, hex(0x55603e),
         kOutline);
    // Star scorched off, burn marks.
    radialGlow(cr, x0 + w * 0.4, y0 + h * 0.45, h * 0.18, hex(0x120c08), 0.8);
    fire(cr, x0 + w * 0.45, y0 + h * 0.93, 0.8);
}

void railing(cairo_t* cr, double x0, double x1, double y0, double y1) {
    cairo_rectangle(cr, x0, y1 - 5, x1 - x0, 5);
    fillOutline(cr, hex(0x3a3234), kOutline, 1.5);
    for (double x = x0 + 4; x < x1 - 2; x += 9) {
        cairo_rectangle(cr, x, y0, 3, y1 - y0);
        setColor(cr, hex(0x2e282a));
        cairo_fill(cr);
    }
}

// A floor slab with its upper right corner cut off. The insets are fixed, so it must be wider than
// 13 for the corners to stay in order.
void slab(cairo_t* cr, double x0, double x1, double y0, double y1, Rng& rng) {
    concrete(cr, {{x0, y0}, {x0 + 3, y1}, {x1 - 10, y1}, {x1, y1 - 6}, {x1 - 4, y0 + 3}}, hex(0x9a8c80), rng);
}

void parapet(cairo_t* cr, double x0, double x1, double y0, double y1, Rng& rng) {
    // The slab takes the lower 45% and the sandbags the rest, set in by 6 at each side. For a
    // height of 40 the bags start 18 up.
    double mid = y0 + (y1 - y0) * 0.45;
    slab(cr, x0, x1, y0, mid, rng);
    sandbags(cr, x0 + 6, x1 - 6, mid, y1);
}

// Draws one cover piece in backdrop coordinates; (ox, oy) is the picture's lower-left corner there.
bool drawCoverPiece(const std::string& n, cairo_t* cr, int w, int h) {
    // The piece is looked up for its place in the backdrop. The pointer stays valid, since
    // battlefield() returns objects that live as long as the program. The names differ across the
    // three fields, so it makes no difference that the search runs on after a hit. An unknown name
    // returns before the context is touched.
    const CoverPiece* piece = nullptr;
    for (int id = 1; id <= 3; ++id)
        for (const auto& c : battlefield(id).cover)
            if (c.picture == n) piece = &c;
    if (!piece) return false;
    // The picture's lower-left corner in the backdrop: centre minus half the size. A picture 100
    // by 40 centred on (631.5, 360.5) starts at (581.5, 340.5). Drawing at backdrop positions
    // lines a piece up with the opening behind it.
    double ox = piece->x - w / 2.0, oy = piece->y - h / 2.0, X1 = ox + w, Y1 = oy + h;
    // A generator of its own, made from the picture's name, so what is drawn before a piece does
    // not change its cracks.
    Rng rng(n);
    cairo_save(cr);
    yUp(cr, h, ox, oy);
    std::string b = n.substr(5);
    Rgb stone = hex(0xa09080);
    if (b == "tuceng1.png") {  // broken upper wall above the jumpers' balcony
        concrete(cr,
                 {{ox + 4, oy + 2},
                  {ox, Y1 - 20},
                  {ox + 40, Y1 - 6},
                  {ox + 90, Y1 - 2},
                  {ox + 130, Y1 - 22},
                  {ox + 180, Y1 - 8},
                  {X1 - 3, Y1 - 26},
                  {X1 - 8, oy + 2}},
                 hex(0x8e7e72), rng);
        rebar(cr, ox + 60, oy + 4, -14, 4);
        rebar(cr, ox + 150, oy + 4, -12, -3);
    } else if (b == "tuceng2.png") {  // rooftop sandbag nest of opening 10
        concrete(cr, {{ox + 2, oy}, {ox + 2, oy + 22}, {X1 - 2, oy + 22}, {X1 - 2, oy}}, stone, rng);
        sandbags(cr, ox + 4, X1 - 4, oy + 22, oy + 70);
    } else if (b == "tuceng3.png") {  // rooftop nest of opening 13: sandbags with a gap above them
        concrete(cr, {{ox + 2, oy}, {ox + 2, oy + 24}, {X1 - 2, oy + 24}, {X1 - 2, oy}}, stone, rng);
        sandbags(cr, ox + 4, X1 - 4, oy + 24, oy + 62);
        concrete(cr, {{X1 - 22, oy + 60}, {X1 - 20, Y1 - 4}, {X1 - 8, Y1}, {X1 - 2, oy + 60}}, stone, rng);
    } else if (b == "tuceng4.png") {  // low wall with a broken pillar on the right
        concrete(cr,
                 {{ox + 2, oy + 1},
                  {ox + 1, oy + 46},
                  {ox + 30, oy + 50},
                  {X1 - 22, oy + 47},
                  {X1 - 22, Y1 - 6},
                  {X1 - 12, Y1 - 1},
                  {X1 - 1, Y1 - 10},
                  {X1 - 2, oy + 1}},
                 stone, rng);
        rebar(cr, ox + 40, oy + 49, 10, 6);
    } else if (b == "tuceng5.png") {  // tall pillar on the left, low wall on the right
        concrete(cr,
                 {{ox + 1, oy + 1},
                  {ox + 1, Y1 - 12},
                  {ox + 14, Y1 - 1},
                  {ox + 42, Y1 - 16},
                  {ox + 44, oy + 68},
                  {X1 - 14, oy + 66},
                  {X1 - 1, oy + 58},
                  {X1 - 2, oy + 1}},
                 hex(0x968678), rng);
        rebar(cr, ox + 44, oy + 70, 16, 5);
    } else if (b == "tuceng6.png") {
        sandbags(cr, ox + 2, X1 - 2, oy + 2, Y1 - 2);
    } else if (b == "tuceng7.png") {
        wreckCar(cr, ox + 2, X1 - 2, oy + 2, Y1 - 2);
    } else if (b == "tuceng8.png") {
        crate(cr, ox + 2, oy + 2, 44, 40);
        crate(cr, ox + 40, oy + 2, 38, 36);
        // The top crate stands on the taller lower one at oy + 42 and gets the height that is
        // left, ending 2 below the picture's top; the picture must therefore be well over 44 high.
        crate(cr, ox + 14, oy + 42, 40, Y1 - oy - 44);
    } else if (b == "tuceng9.png") {  // wide ruined wall, higher on the left half
        concrete(cr,
                 {{ox + 2, oy + 1},
                  {ox + 1, oy + 108},
                  {ox + 15, oy + 110},
                  {ox + 16, Y1 - 3},
                  {ox + 60, Y1 - 1},
                  {ox + 95, Y1 - 9},
                  {ox + 124, Y1 - 2},
                  {ox + 128, oy + 112},
                  {ox + 175, oy + 106},
                  {X1 - 1, oy + 112},
                  {X1 - 2, oy + 1}},
                 hex(0x9c8c7c), rng);
        sandbags(cr, ox + 130, X1 - 8, oy + 106, oy + 124);
        rebar(cr, ox + 60, Y1 - 2, 10, 8);
    } else if (b == "tuceng2_1.png" || b == "tuceng2_2.png") {  // balconies over the ground-floor openings
        slab(cr, ox + 1, X1 - 1, oy + 2, oy + 18, rng);
        sandbags(cr, ox + 5, X1 - 5, oy + 18, Y1 - 4);
    } else if (b == "tuceng2_3.png") {  // rooftop parapet of opening 4
        parapet(cr, ox + 1, X1 - 1, oy + 2, Y1 - 2, rng);
    } else if (b == "tuceng2_4.png") {  // balcony of opening 10
        slab(cr, ox + 1, X1 - 1, oy + 2, oy + 24, rng);
        // Railing first, so that the bags in front of it on the left cover its lower part; their
        // 26 points give two rows of 13.
        railing(cr, ox + 6, X1 - 6, oy + 24, Y1 - 4);
        sandbags(cr, ox + 8, ox + 70, oy + 24, oy + 50);
    } else if (b == "tuceng2_5.png" || b == "tuceng2_6.png") {  // ruined building corners framing the street
        // One shape serves both corners, mirrored: `inner` is the edge towards the street and
        // `outer` the picture's edge. The two profiles are not exact mirror images, with offsets
        // of -6 and 8 at 60 below the top.
        bool left = b == "tuceng2_6.png";
        double inner = left ? X1 - 1 : ox + 1, outer = left ? ox : X1;
        concrete(cr,
                 {{outer, oy},
                  {outer, Y1},
                  {inner + (left ? -20 : 20), Y1},
                  {inner + (left ? -6 : 8), Y1 - 60},
                  {inner, Y1 - 130},
                  {inner + (left ? 2 : -2), oy}},
                 hex(0x7e7066), rng);
        for (double y = oy + 90; y < Y1 - 40; y += 95) {
            double a = std::min(outer, inner) + 16, bw = w - 40;
            cairo_rectangle(cr, a, y, bw, 46);
            fillOutline(cr, hex(0x1a1214), kOutline, 2);
            radialGlow(cr, a + bw / 2, y + 14, 26, hex(0xff7a2a), 0.35);
        }
        sandbags(cr, std::min(outer, inner) + 6, std::max(outer, inner) - 6, oy + 2, oy + 60);
    } else if (b == "tuceng3_0.png") {  // rooftop water tank ruin the jumpers drop past
        concrete(cr, {{ox + 4, oy + 2}, {ox + 2, oy + 30}, {X1 - 4, oy + 30}, {X1 - 2, oy + 2}}, stone, rng);
        roundedRect(cr, ox + 30, oy + 30, w - 60, h - 34, 8);
        fillOutline(cr, hex(0x5a6a6e), kOutline, 2);
        for (double x = ox + 40; x < X1 - 35; x += 14) {
            cairo_move_to(cr, x, oy + 32);
            cairo_line_to(cr, x, Y1 - 6);
        }
        cairo_set_line_width(cr, 1.5);
        setColor(cr, hex(0x3a4548));
        cairo_stroke(cr);
    } else if (b == "tuceng3_1.png") {  // long barricade across the street
        sandbags(cr, ox + 2, X1 - 2, oy + 2, oy + 52);
        // Rings of radius 10 every 18 points overlap by 2, like coiled wire. Their lowest point is
        // 2 above the height given for the sandbags, and the posts painted afterwards stand in
        // front of them.
        for (double x = ox + 10; x < X1 - 10; x += 18) {  // barbed wire
            cairo_arc(cr, x, oy + 64, 10, 0, 2 * M_PI);
            cairo_set_line_width(cr, 1.3);
            setColor(cr, hex(0x2a2a2e));
            cairo_stroke(cr);
        }
        for (double x : {ox + 12.0, X1 - 14.0, ox + w / 2}) {
            cairo_rectangle(cr, x - 2, oy + 40, 4, h - 42);
            setColor(cr, hex(0x3a2a1e));
            cairo_fill(cr);
        }
    } else if (b == "tuceng3_2.png") {  // hanging broken floor in the top-left corner
        concrete(cr,
                 {{ox, Y1},
                  {X1, Y1},
                  {X1 - 6, Y1 - 30},
                  {X1 - 40, Y1 - 44},
                  {ox + 70, oy + 20},
                  {ox + 30, oy + 2},
                  {ox, oy + 30}},
                 hex(0x8a7a6e), rng);
        rebar(cr, ox + 80, oy + 22, -20, 10);
        rebar(cr, X1 - 40, Y1 - 44, -18, -6);
    } else if (b == "tuceng3_3.png") {
        tankWreck(cr, ox + 2, X1 - 2, oy + 2, Y1 - 2);
    } else if (b == "tuceng3_4.png") {  // sandbag bunker in the right foreground
        sandbags(cr, ox + 4, X1 - 2, oy + 2, oy + 150);
        sandbags(cr, ox + 40, X1 - 2, oy + 150, Y1 - 4);
        cairo_rectangle(cr, ox + 70, oy + 110, 70, 12);  // firing slit
        setColor(cr, hex(0x120c0c));
        cairo_fill(cr);
    } else {
        // Balances the cairo_save above, so the caller's context is left as it was on this exit
        // too.
        cairo_restore(cr);
        return false;
    }
    cairo_restore(cr);
    return true;
}

// ---- the three backdrops ----

void backdrop1(cairo_t* cr, int w, int h) {
    // Painted from far to near, each step covering part of those before: sky, two skylines with
    // smoke between, haze, street, houses, openings, then wires, debris and fires. One generator
    // runs through all of it, so an added or removed random draw changes everything random after
    // it.
    Rng rng("bg1");
    const Battlefield& f = battlefield(1);
    sky(cr, w, h, rng, 980);
    skyline(cr, w, rng, 200, 90, 200, hex(0x3a2a40));
    smokeColumn(cr, 260, 300, 180, rng);
    smokeColumn(cr, 1080, 280, 200, rng);
    skyline(cr, w, rng, 180, 40, 110, hex(0x4e3642));
    haze(cr, w, 190, 300);
    street(cr, w, 215, rng);
    std::vector<Building> bs = {{90, 300, 168, 360, hex(0x8a7462), true},   {300, 470, 175, 398, hex(0x7a6a60), false},
                                {470, 560, 210, 330, hex(0x6a5a58), true},  {560, 760, 188, 360, hex(0x907664), true},
                                {760, 965, 140, 398, hex(0x84705e), false}, {965, 1040, 150, 300, hex(0x6e5e56), true},
                                {1040, 1200, 130, 380, hex(0x8c7866), true}};
    for (const auto& b : bs) {
        facade(cr, b, rng);
        windows(cr, b, f, rng);
    }
    // Roof edges for the rooftop openings.
    for (double x0 : {300.0, 760.0}) {
        cairo_rectangle(cr, x0 - 4, 396, x0 == 300 ? 174 : 209, 8);
        fillOutline(cr, hex(0xa89888), kOutline, 1.5);
    }
    // Upper-floor balcony of openings 11 and 12.
    cairo_rectangle(cr, 585, 244, 175, 9);
    fillOutline(cr, hex(0xa09080), kOutline, 1.5);
    for (const Opening& o : f.openings) {
        // Walkers get a dark alley in the loop below instead of a hole cut to the body.
        if (o.entry == E::Walk) continue;
        if (o.id == 10 || o.id == 13) continue;  // rooftop nests: open sky behind the sandbags
        // Openings 11 and 12 are jumpers but get doors, as they come out on the balcony. Those
        // that neither advance nor jump get windows with a sill.
        holeForOpening(cr, o, hex(0x907664), o.entry == E::Advance || o.id == 11 || o.id == 12);
    }
    // Alleys the walkers come out of, behind the pillars.
    for (const Opening& o : f.openings)
        if (o.entry == E::Walk) {
            Box b = soldierExtent(o.x, o.y, o.scale);
            cairo_rectangle(cr, b.x - 6, b.y - 4, b.w + 12, b.h + 16);
            linearFill(cr, 0, b.y, 0, b.y + b.h, hex(0x2a1c18), hex(0x120e10));
        }
    wires(cr, {1000, 1180}, 150, 420);
    foreground(cr, w, rng, {160, 560, 1060});
    fire(cr, 520, 212, 1.0);
    fire(cr, 1010, 152, 0.8);
    fire(cr, 130, 170, 0.7);
}

void backdrop2(cairo_t* cr, int w, int h) {
    Rng rng("bg2");
    const Battlefield& f = battlefield(2);
    sky(cr, w, h, rng, 260);
    skyline(cr, w, rng, 230, 80, 190, hex(0x3c2c44));
    smokeColumn(cr, 700, 330, 150, rng);
    smokeColumn(cr, 300, 360, 120, rng);
    skyline(cr, w, rng, 220, 40, 100, hex(0x4c3644));
    haze(cr, w, 220, 330);
    street(cr, w, 240, rng);
    std::vector<Building> bs = {{100, 330, 150, 430, hex(0x86705e), true},
                                {330, 540, 226, 400, hex(0x7c6c62), false},
                                {540, 740, 228, 400, hex(0x8e7866), true},
                                {740, 980, 240, 340, hex(0x7a665a), false},
                                {980, 1130, 226, 380, hex(0x887462), true}};
    for (const auto& b : bs) {
        facade(cr, b, rng);
        windows(cr, b, f, rng);
    }
    for (const Opening& o : f.openings) {
        // Opening 4 is on the roof and gets no hole; walkers come round the corner walls, where
        // the two gaps are painted below.
        if (o.entry == E::Walk || o.id == 4) continue;
        holeForOpening(cr, o, hex(0x86705e), o.entry == E::Advance || o.entry == E::Jump);
    }
    // Gaps behind the corner walls the walkers come round (the loading screen shows them uncovered).
    alleyGap(cr, 1060, 150, 60, 200, hex(0x887462), false, rng);
    // The walkers on the left, openings 11 and 12, cross this stretch from x 80 to 140 on their
    // way from about 40 to 144 and 173.
    alleyGap(cr, 80, 150, 60, 200, hex(0x86705e), true, rng);
    wires(cr, {330, 540, 740, 980}, 400, 470);
    foreground(cr, w, rng, {330, 760, 960});
    fire(cr, 860, 240, 0.9);
    fire(cr, 300, 150, 0.7);
}

void backdrop3(cairo_t* cr, int w, int h) {
    Rng rng("bg3");
    const Battlefield& f = battlefield(3);
    sky(cr, w, h, rng, 560);
    skyline(cr, w, rng, 250, 90, 200, hex(0x3a2a42));
    smokeColumn(cr, 150, 330, 140, rng);
    smokeColumn(cr, 640, 340, 130, rng);
    haze(cr, w, 230, 340);
    // Raised terrace where the jumpers land and the upper openings stand.
    street(cr, w, 130, rng);
    std::vector<Building> bs = {{160, 380, 240, 400, hex(0x84705e), true},
                                {380, 520, 250, 360, hex(0x786860), false},
                                {520, 700, 232, 380, hex(0x8c7664), true},
                                {700, 800, 220, 420, hex(0x7e6a5c), true}};
    for (const auto& b : bs) {
        facade(cr, b, rng);
        windows(cr, b, f, rng);
    }
    // Painted after the houses and up to y 250, so it hides their lower edges, which lie between
    // 220 and 250.
    cairo_rectangle(cr, 0, 120, w, 130);  // terrace wall
    linearFill(cr, 0, 120, 0, 250, hex(0x5a4a42), hex(0x8a7868));
    for (double x = 0; x < w; x += 46) {
        cairo_rectangle(cr, x, 120, 44, 128);
        cairo_set_line_width(cr, 1.5);
        setColor(cr, hex(0x3a2e2a), 0.6);
        cairo_stroke(cr);
    }
    cairo_rectangle(cr, 0, 240, w, 10);
    fillOutline(cr, hex(0xa09080), kOutline, 1.5);
    // Street-level bunker with the door of opening 6.
    cairo_rectangle(cr, 360, 112, 90, 124);
    fillOutline(cr, hex(0x6e6258), kOutline, 2);
    for (const Opening& o : f.openings) {
        // The standing, crouching and advancing soldiers need a hole; the jumpers start above the
        // picture, and the walkers move in sideways. This runs after the terrace wall and the
        // bunker, which would otherwise paint over the door of opening 6.
        if (o.entry == E::Walk || o.entry == E::Jump) continue;
        holeForOpening(cr, o, hex(0x84705e), o.entry == E::Advance);
    }
    foreground(cr, w, rng, {330});
    fire(cr, 110, 250, 0.8);
    fire(cr, 700, 128, 0.9);
}

}  // namespace

// The result tells whether the name is one that is drawn here; on false nothing has been painted.
// The backdrops have their origin at the picture's corner, so the flip is set up once here, while
// a cover piece sets up its own shifted one.
bool drawBattlefield(const std::string& n, cairo_t* cr, int w, int h) {
    if (n == "play/bg.jpg" || n == "play/bg2.jpg" || n == "play/bg3.jpg") {
        cairo_save(cr);
        yUp(cr, h);
        if (n == "play/bg.jpg")
            backdrop1(cr, w, h);
        else if (n == "play/bg2.jpg")
            backdrop2(cr, w, h);
        else
            backdrop3(cr, w, h);
        cairo_restore(cr);
        return true;
    }
    // Tests the prefix at position 0 only. A name with this prefix that is in no field still gives
    // false.
    if (n.rfind("play/tuceng", 0) == 0) return drawCoverPiece(n, cr, w, h);
    return false;
}

}  // namespace artgen
