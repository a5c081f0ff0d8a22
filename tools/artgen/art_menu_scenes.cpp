// Illustrated menu pictures: the title card shown while the game loads, the seven level cards, the
// map tiles' pictures, and the themed backdrops of the achievements and help screens.
//
// The scenes are painted from a few layered pieces (sky, ruined skylines, fires, smoke, searchlights,
// tracers) and from the game's own figures drawn as back-lit silhouettes, so the menus show the same
// soldiers and creatures the player meets. All coordinates are y down; every random choice comes from
// an Rng seeded by the picture's name.
#include "artgen.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <map>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

namespace artgen {

namespace {

const Rgb kInk = {0.06, 0.06, 0.07};
const Rgb kGold = hex(0xffd24a), kGrey = hex(0xdcdcdc);

struct Stop {
    double at;
    Rgb c;
};

void gradient(cairo_t* cr, double x, double y, double w, double h, std::initializer_list<Stop> stops) {
    cairo_pattern_t* p = cairo_pattern_create_linear(0, y, 0, y + h);
    for (const Stop& s : stops) cairo_pattern_add_color_stop_rgb(p, s.at, s.c.r, s.c.g, s.c.b);
    cairo_rectangle(cr, x, y, w, h);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
}

// Soft horizontal cloud bands lit from below by `lit`.
void clouds(cairo_t* cr, Rng& rng, int w, double y0, double y1, Rgb body, Rgb lit, int n, double k) {
    for (int i = 0; i < n; ++i) {
        double cx = rng.range(-0.1, 1.1) * w, cy = rng.range(y0, y1), rx = rng.range(60, 200) * k,
               ry = rng.range(5, 14) * k;
        cairo_save(cr);
        cairo_translate(cr, cx, cy);
        cairo_scale(cr, rx, ry);
        cairo_pattern_t* p = cairo_pattern_create_radial(0, 0.3, 0, 0, 0, 1);
        cairo_pattern_add_color_stop_rgba(p, 0, lit.r, lit.g, lit.b, 0.55);
        cairo_pattern_add_color_stop_rgba(p, 0.5, body.r, body.g, body.b, 0.45);
        cairo_pattern_add_color_stop_rgba(p, 1, body.r, body.g, body.b, 0);
        cairo_set_source(cr, p);
        cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
        cairo_fill(cr);
        cairo_pattern_destroy(p);
        cairo_restore(cr);
    }
}

// A row of ruined buildings standing on `base`: broken tops, bare beams and, with chance `lit`,
// windows glowing with fire light.
void ruins(cairo_t* cr, Rng& rng, double x0, double x1, double base, double minH, double maxH, Rgb c, double lit,
           Rgb glow, double k = 1.0) {
    double x = x0 - rng.range(0, 30) * k;
    while (x < x1) {
        double bw = rng.range(34, 90) * k, bh = rng.range(minH, maxH);
        double top = base - bh;
        cairo_move_to(cr, x, base + 2);
        cairo_line_to(cr, x, top + rng.range(0, 12) * k);
        int jags = 3 + rng.below(4);
        for (int j = 1; j <= jags; ++j) {
            double jx = x + bw * j / (jags + 1.0);
            double drop = rng.uniform() < 0.3 ? rng.range(10, 28) * k : rng.range(-4, 6) * k;
            cairo_line_to(cr, jx, top + drop);
        }
        cairo_line_to(cr, x + bw, top + rng.range(0, 20) * k);
        cairo_line_to(cr, x + bw, base + 2);
        cairo_close_path(cr);
        setColor(cr, c);
        cairo_fill(cr);
        if (rng.uniform() < 0.35) {  // bare beams sticking out of the broken floor
            double bx = x + rng.range(0.2, 0.8) * bw;
            cairo_move_to(cr, bx, top + 6 * k);
            cairo_line_to(cr, bx + rng.range(-10, 10) * k, top - rng.range(8, 20) * k);
            cairo_set_line_width(cr, 2 * k);
            setColor(cr, c);
            cairo_stroke(cr);
        }
        // Windows: dark holes, some lit from inside.
        double ww = 7 * k, wh = 10 * k;
        for (double wy = top + 16 * k; wy < base - 18 * k; wy += 22 * k)
            for (double wx = x + 8 * k; wx < x + bw - 12 * k; wx += 16 * k) {
                double r = rng.uniform();
                if (r < 0.45) continue;
                cairo_rectangle(cr, wx, wy, ww, wh);
                if (rng.uniform() < lit) {
                    setColor(cr, glow, 0.9);
                    cairo_fill(cr);
                    radialGlow(cr, wx + ww / 2, wy + wh / 2, 12 * k, glow, 0.25);
                } else {
                    setColor(cr, shade(c, 0.55));
                    cairo_fill(cr);
                }
            }
        x += bw + rng.range(-6, 20) * k;
    }
}

void flame(cairo_t* cr, Rng& rng, double x, double y, double s) {
    radialGlow(cr, x, y - s * 0.4, s * 2.6, hex(0xff8a2a), 0.45);
    const Rgb layers[] = {hex(0xc8260c), hex(0xff7a18), hex(0xffd060)};
    for (int l = 0; l < 3; ++l) {
        double k = 1.0 - l * 0.3;
        for (int t = 0; t < 3; ++t) {
            double ox = (t - 1) * s * 0.35 * k + rng.range(-0.1, 0.1) * s, hgt = s * k * rng.range(0.9, 1.5);
            if (t != 1) hgt *= 0.7;
            double bw = s * 0.32 * k;
            cairo_move_to(cr, x + ox - bw, y);
            cairo_curve_to(cr, x + ox - bw, y - hgt * 0.5, x + ox + bw * 0.2, y - hgt * 0.6,
                           x + ox + rng.range(-0.2, 0.2) * s, y - hgt);
            cairo_curve_to(cr, x + ox + bw * 0.6, y - hgt * 0.55, x + ox + bw, y - hgt * 0.4, x + ox + bw, y);
            cairo_close_path(cr);
            setColor(cr, layers[l], 0.92);
            cairo_fill(cr);
        }
    }
}

// A plume of smoke rising from (x, y), bent by the wind `lean` (points per point of height).
void smoke(cairo_t* cr, Rng& rng, double x, double y, double height, double width, double lean, Rgb c, double a) {
    int n = 18;
    for (int i = n - 1; i >= 0; --i) {
        double t = i / double(n - 1);
        double cy = y - t * height, cx = x + lean * t * height + rng.range(-0.15, 0.15) * width;
        double r = width * (0.35 + t * 0.9) * rng.range(0.8, 1.2);
        radialGlow(cr, cx, cy, r, shade(c, 0.8 + 0.4 * rng.uniform()), a * (1 - t * 0.7), 0);
    }
}

void searchlight(cairo_t* cr, double x, double y, double angle, double len, double spread, Rgb c, double a) {
    double dx = std::sin(angle), dy = -std::cos(angle);
    double nx = -dy, ny = dx;
    double ex = x + dx * len, ey = y + dy * len;
    cairo_move_to(cr, x - nx * 3, y - ny * 3);
    cairo_line_to(cr, ex - nx * spread, ey - ny * spread);
    cairo_line_to(cr, ex + nx * spread, ey + ny * spread);
    cairo_line_to(cr, x + nx * 3, y + ny * 3);
    cairo_close_path(cr);
    cairo_pattern_t* p = cairo_pattern_create_linear(x, y, ex, ey);
    cairo_pattern_add_color_stop_rgba(p, 0, c.r, c.g, c.b, a);
    cairo_pattern_add_color_stop_rgba(p, 1, c.r, c.g, c.b, 0);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
    radialGlow(cr, x, y, 14, c, 0.8);
}

void tracer(cairo_t* cr, double x0, double y0, double x1, double y1, Rgb c, double width) {
    cairo_save(cr);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    for (int pass = 0; pass < 2; ++pass) {
        cairo_move_to(cr, x0, y0);
        cairo_line_to(cr, x1, y1);
        cairo_set_line_width(cr, pass == 0 ? width * 3.5 : width);
        setColor(cr, pass == 0 ? c : shade(c, 1.6), pass == 0 ? 0.25 : 0.95);
        cairo_stroke(cr);
    }
    cairo_restore(cr);
}

void explosion(cairo_t* cr, Rng& rng, double x, double y, double r) {
    radialGlow(cr, x, y, r * 2.4, hex(0xff7a20), 0.5);
    cairo_move_to(cr, x + r, y);
    for (int i = 1; i < 22; ++i) {
        double a = i * 2 * M_PI / 22, rr = (i % 2) ? r * rng.range(0.45, 0.65) : r * rng.range(0.85, 1.25);
        cairo_line_to(cr, x + std::cos(a) * rr, y + std::sin(a) * rr * 0.85);
    }
    cairo_close_path(cr);
    cairo_pattern_t* p = cairo_pattern_create_radial(x, y, 0, x, y, r * 1.2);
    cairo_pattern_add_color_stop_rgb(p, 0, 1, 0.98, 0.8);
    cairo_pattern_add_color_stop_rgb(p, 0.45, 1, 0.72, 0.2);
    cairo_pattern_add_color_stop_rgb(p, 1, 0.85, 0.22, 0.05);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
    for (int i = 0; i < 10; ++i) {  // flying debris
        double a = rng.range(-M_PI, 0), d = r * rng.range(1.2, 2.2);
        cairo_rectangle(cr, x + std::cos(a) * d, y + std::sin(a) * d, 2.5, 2.5);
        setColor(cr, hex(0x1a0e08));
        cairo_fill(cr);
    }
}

void barbedWire(cairo_t* cr, double x0, double x1, double y, double k, Rgb c) {
    cairo_set_line_width(cr, 1.4 * k);
    setColor(cr, c);
    for (double x = x0; x < x1; x += 44 * k) {  // X-shaped posts
        cairo_move_to(cr, x - 8 * k, y);
        cairo_line_to(cr, x + 8 * k, y - 26 * k);
        cairo_move_to(cr, x + 8 * k, y);
        cairo_line_to(cr, x - 8 * k, y - 26 * k);
    }
    cairo_stroke(cr);
    for (double x = x0; x < x1; x += 9 * k) {  // coils
        cairo_save(cr);
        cairo_translate(cr, x, y - 14 * k);
        cairo_scale(cr, 7 * k, 12 * k);
        cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
        cairo_restore(cr);
    }
    cairo_set_line_width(cr, 1.0 * k);
    cairo_stroke(cr);
}

void sandbagWall(cairo_t* cr, double x0, double x1, double y, int rows, double k, Rgb top, Rgb bottom) {
    for (int r = 0; r < rows; ++r) {
        double bh = 12 * k, bw = 30 * k, by = y - (r + 1) * bh * 0.9;
        double off = (r % 2) * bw / 2;
        for (double x = x0 - off; x < x1 - r * 6 * k; x += bw * 0.95) {
            roundedRect(cr, x, by, bw, bh, bh * 0.45);
            linearFill(cr, 0, by, 0, by + bh, top, bottom, true);
            cairo_set_line_width(cr, 0.8 * k);
            setColor(cr, shade(bottom, 0.5));
            cairo_stroke(cr);
        }
    }
}

// Bumpy ground silhouette from `y` down to the bottom edge.
void groundRidge(cairo_t* cr, Rng& rng, int w, int h, double y, double bump, Rgb c, Rgb rim) {
    cairo_move_to(cr, -5, h + 5);
    double x = -5, yy = y;
    cairo_line_to(cr, x, yy);
    while (x < w + 5) {
        x += rng.range(10, 30);
        yy = y + rng.range(-bump, bump);
        cairo_line_to(cr, x, yy);
    }
    cairo_line_to(cr, w + 5, h + 5);
    cairo_close_path(cr);
    setColor(cr, c);
    cairo_fill_preserve(cr);
    cairo_set_line_width(cr, 1.5);
    setColor(cr, rim, 0.5);
    cairo_stroke(cr);
}

// One of the game's figures (a soldier or creature frame) drawn with its feet at (x, y), `height`
// points tall. `rimA` > 0 back-lights the silhouette with `rim`; `colourA` mixes the real colours
// back in (0 is a flat silhouette).
void figure(cairo_t* cr, const std::string& frame, double x, double y, double height, Rgb dark, Rgb rim, double rimA,
            double colourA = 0.0, bool flip = false) {
    bool soldier = frame[0] == 'p';
    int fw = soldier ? 180 : frame[0] == 'h' ? 300 : 320, fh = soldier ? 240 : frame[0] == 'h' ? 240 : 340;
    Surface s = newSurface(fw, fh);
    cairo_t* c = cairo_create(s.get());
    if (!drawSoldier(frame, c, fw, fh)) drawCreature(frame, c, fw, fh);
    cairo_destroy(c);
    double k = height / fh;
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_scale(cr, flip ? -k : k, k);
    cairo_translate(cr, -fw / 2.0, -fh);
    if (rimA > 0) {
        for (auto [dx, dy] : {std::pair{-2.5, -2.0}, {2.5, -2.0}, {0.0, -3.0}}) {
            setColor(cr, rim, rimA);
            cairo_mask_surface(cr, s.get(), dx / k, dy / k);
        }
    }
    if (colourA > 0) {
        cairo_set_source_surface(cr, s.get(), 0, 0);
        cairo_paint(cr);
        setColor(cr, dark, 1 - colourA);
        cairo_mask_surface(cr, s.get(), 0, 0);
    } else {
        setColor(cr, dark);
        cairo_mask_surface(cr, s.get(), 0, 0);
    }
    cairo_restore(cr);
}

void levelLabel(cairo_t* cr, int w, int level) {
    text(cr, wordf("task.level", level), w - 12, 24, 26, hex(0xffffff), Align::Right, true, 4, kInk, w - 24);
}

void grain(cairo_t* cr, Rng& rng, int w, int h, int n, Rgb c, double a) {
    for (int i = 0; i < n; ++i) {
        cairo_rectangle(cr, rng.range(0, w), rng.range(0, h), 1.5, 1.5);
        setColor(cr, c, a * rng.uniform());
        cairo_fill(cr);
    }
}

// ---- the title card ---------------------------------------------------------------------------

void loadingCard(cairo_t* cr, int w, int h) {
    Rng rng("background/loading.jpg");
    const double horizon = 338;
    gradient(
        cr, 0, 0, w, horizon + 20,
        {{0, hex(0x120818)}, {0.35, hex(0x3a1232)}, {0.7, hex(0x9a3020)}, {0.9, hex(0xe8782a)}, {1, hex(0xffb050)}});
    radialGlow(cr, 440, horizon - 30, 320, hex(0xff9a40), 0.55);
    radialGlow(cr, 440, horizon - 30, 90, hex(0xffe0a0), 0.6);
    cairo_arc(cr, 440, horizon - 30, 34, 0, 2 * M_PI);
    setColor(cr, hex(0xfff0c8));
    cairo_fill(cr);
    clouds(cr, rng, w, 60, 280, hex(0x2a1020), hex(0xff8a4a), 26, 1.0);
    for (int i = 0; i < 60; ++i) {  // the first stars over the smoke
        cairo_arc(cr, rng.range(0, w), rng.range(0, 110), rng.range(0.4, 1.1), 0, 2 * M_PI);
        cairo_set_source_rgba(cr, 1, 0.95, 0.9, rng.range(0.2, 0.7));
        cairo_fill(cr);
    }
    // Far town, smoke of the burning quarters, then the near ruins.
    ruins(cr, rng, 0, w, horizon + 4, 30, 95, hex(0x6a2a2e), 0.05, hex(0xffa040));
    for (double sx : {120.0, 330.0, 690.0}) {
        smoke(cr, rng, sx, horizon - 20, 260, 46, 0.35, hex(0x1e1216), 0.55);
        flame(cr, rng, sx, horizon - 6, 14);
    }
    searchlight(cr, 250, horizon + 20, -0.35, 420, 46, hex(0xfff0c0), 0.22);
    searchlight(cr, 720, horizon + 20, 0.25, 400, 40, hex(0xfff0c0), 0.18);
    tracer(cr, 60, 300, 300, 150, hex(0xffa040), 1.6);
    tracer(cr, 90, 310, 340, 190, hex(0xffa040), 1.3);
    tracer(cr, 760, 290, 610, 170, hex(0xff6a30), 1.4);
    radialGlow(cr, 470, 90, 24, hex(0xfff6c0), 0.9);  // a falling flare
    radialGlow(cr, 470, 90, 70, hex(0xffd080), 0.25);
    {  // dust and smoke haze between the far town and the near ruins
        cairo_pattern_t* hz = cairo_pattern_create_linear(0, horizon - 70, 0, horizon + 30);
        cairo_pattern_add_color_stop_rgba(hz, 0, 1, 0.6, 0.3, 0);
        cairo_pattern_add_color_stop_rgba(hz, 0.7, 0.9, 0.45, 0.25, 0.35);
        cairo_pattern_add_color_stop_rgba(hz, 1, 0.5, 0.2, 0.15, 0.2);
        cairo_rectangle(cr, 0, horizon - 70, w, 100);
        cairo_set_source(cr, hz);
        cairo_fill(cr);
        cairo_pattern_destroy(hz);
    }
    ruins(cr, rng, 0, 240, horizon + 40, 60, 170, hex(0x2a1218), 0.15, hex(0xff8a30), 1.2);
    ruins(cr, rng, 600, w + 20, horizon + 40, 70, 190, hex(0x2a1218), 0.15, hex(0xff8a30), 1.2);
    explosion(cr, rng, 640, horizon + 10, 26);
    smoke(cr, rng, 640, horizon - 10, 140, 40, 0.5, hex(0x24161a), 0.5);
    // The ridge the squad advances over, back-lit by the sunset.
    groundRidge(cr, rng, w, h, 396, 7, hex(0x120a0c), hex(0xff9a50));
    const Rgb dark = hex(0x0c0608), rim = hex(0xffa050);
    figure(cr, "p1_zhan_qianjin1.png", 150, 402, 118, dark, rim, 0.8);
    figure(cr, "p3_zhan_ren3.png", 250, 398, 108, dark, rim, 0.8);
    figure(cr, "p2_zhan_kaiqiang1.png", 590, 400, 112, dark, rim, 0.8, 0.0, true);
    figure(cr, "p1_zhan_yidong1.png", 690, 404, 100, dark, rim, 0.8, 0.0, true);
    sandbagWall(cr, -10, 110, 480, 4, 1.3, hex(0x2a1e16), hex(0x120c08));
    barbedWire(cr, 300, 520, 414, 0.9, hex(0x1a1012));
    vignette(cr, w, h, 0.55, 0.35, 0.72);

    // The logo, as the start screen draws it, lifted off the sky by a dark halo.
    radialGlow(cr, 400, 150, 300, hex(0x000000), 0.55);
    {
        Surface logo = newSurface(460, 150);
        cairo_t* c = cairo_create(logo.get());
        drawUi("ui/app_logo.png", c, 460, 150);
        cairo_destroy(c);
        double k = 1.28;
        cairo_save(cr);
        cairo_translate(cr, 400 - 230 * k, 150 - 75 * k);
        cairo_scale(cr, k, k);
        for (int r = 3; r >= 1; --r) {  // warm glow around the letters
            for (auto [dx, dy] : {std::pair{-r, 0}, {r, 0}, {0, -r}, {0, r}}) {
                cairo_set_source_rgba(cr, 1, 0.55, 0.15, 0.16);
                cairo_mask_surface(cr, logo.get(), dx * 1.5, dy * 1.5);
            }
        }
        cairo_set_source_surface(cr, logo.get(), 0, 0);
        cairo_paint(cr);
        cairo_restore(cr);
    }

    // The caption band: what is happening and a progress rail.
    cairo_rectangle(cr, 0, 420, w, 60);
    cairo_pattern_t* p = cairo_pattern_create_linear(0, 420, 0, h);
    cairo_pattern_add_color_stop_rgba(p, 0, 0, 0, 0, 0.55);
    cairo_pattern_add_color_stop_rgba(p, 1, 0, 0, 0, 0.9);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
    cairo_rectangle(cr, 0, 420, w, 2);
    setColor(cr, hex(0xb8a060), 0.8);
    cairo_fill(cr);
    text(cr, word("loading.entering"), w / 2.0, 440, 18, kGrey, Align::Center, true, 2, kInk);
    roundedRect(cr, 200, 456, 400, 12, 6);
    setColor(cr, hex(0x15120c));
    cairo_fill_preserve(cr);
    cairo_set_line_width(cr, 1.5);
    setColor(cr, hex(0xb8a060));
    cairo_stroke(cr);
    for (int i = 0; i < 24; ++i) {  // rail segments, the first few lit
        roundedRect(cr, 204 + i * 16.4, 459, 12, 6, 2);
        if (i < 7)
            setColor(cr, mix(hex(0xffd24a), hex(0xff7a20), i / 7.0));
        else
            setColor(cr, hex(0x3a3020));
        cairo_fill(cr);
    }
}

// ---- the level cards --------------------------------------------------------------------------

void taskCard(cairo_t* cr, int w, int h, int level) {
    char seed[32];
    std::snprintf(seed, sizeof seed, "task/task_%02d.jpg", level);
    Rng rng(seed);
    const Rgb fireGlow = hex(0xff8a30);
    switch (level) {
        case 1: {  // the training street at dusk: targets, cones and a drill sergeant's flag
            gradient(cr, 0, 0, w, 140, {{0, hex(0x3a2a5a)}, {0.55, hex(0xc8603a)}, {1, hex(0xffc070)}});
            radialGlow(cr, 90, 128, 130, hex(0xffc070), 0.6);
            radialGlow(cr, 90, 126, 20, hex(0xfff0c0), 1.0, 0.9);
            clouds(cr, rng, w, 20, 90, hex(0x6a3a4a), hex(0xffa070), 8, 0.6);
            ruins(cr, rng, 0, w, 134, 20, 50, hex(0x8a5a5a), 0.0, fireGlow, 0.6);
            // The street in perspective to the vanishing point.
            cairo_move_to(cr, 0, h);
            cairo_line_to(cr, 130, 134);
            cairo_line_to(cr, 170, 134);
            cairo_line_to(cr, w, h);
            cairo_close_path(cr);
            linearFill(cr, 0, 134, 0, h, hex(0x7a6050), hex(0x3a2a22));
            gradient(cr, 0, 134, 130, h - 134, {{0, hex(0x5a4a3a)}, {1, hex(0x2a2018)}});
            cairo_move_to(cr, 0, h);
            cairo_line_to(cr, 130, 134);
            cairo_line_to(cr, 0, 134);
            cairo_close_path(cr);
            setColor(cr, hex(0x4a3a30));
            cairo_fill(cr);
            gradient(cr, 170, 134, 130, h - 134, {{0, hex(0x5a4a3a)}, {1, hex(0x2a2018)}});
            for (int i = 0; i < 6; ++i) {  // centre dashes
                double t0 = i / 6.0, t1 = t0 + 0.07;
                double y0 = 134 + (h - 134) * t0 * t0, y1 = 134 + (h - 134) * t1 * t1;
                cairo_move_to(cr, 150, y0);
                cairo_line_to(cr, 150, y1);
                cairo_set_line_width(cr, 1 + 5 * t0);
                setColor(cr, hex(0xe8d8a0), 0.7);
                cairo_stroke(cr);
            }
            // Building walls left and right with the range's banner.
            cairo_rectangle(cr, 0, 60, 60, 120);
            linearFill(cr, 0, 60, 60, 60, hex(0x8a6a5a), hex(0x5a4038));
            cairo_rectangle(cr, 250, 50, 50, 130);
            linearFill(cr, 250, 0, 300, 0, hex(0x5a4038), hex(0x8a6a5a));
            for (double y : {78.0, 118.0}) {
                cairo_rectangle(cr, 14, y, 16, 22);
                cairo_rectangle(cr, 266, y - 6, 16, 22);
            }
            setColor(cr, hex(0x2a1a16));
            cairo_fill(cr);
            // Pop-up targets at three distances.
            struct T {
                double x, y, s;
            } targets[] = {{110, 142, 0.45}, {196, 148, 0.6}, {80, 170, 0.9}, {228, 184, 1.2}};
            for (const T& t : targets) {
                cairo_rectangle(cr, t.x - 1.5 * t.s, t.y, 3 * t.s, 20 * t.s);
                setColor(cr, hex(0x3a2a1a));
                cairo_fill(cr);
                for (int ring = 0; ring < 4; ++ring) {
                    cairo_arc(cr, t.x, t.y - 2 * t.s, (16 - ring * 4) * t.s, 0, 2 * M_PI);
                    setColor(cr, ring % 2 ? hex(0xf0e8d0) : hex(0xc02a1a));
                    cairo_fill(cr);
                }
                cairo_arc(cr, t.x, t.y - 2 * t.s, 16 * t.s, 0, 2 * M_PI);
                cairo_set_line_width(cr, 1.2);
                setColor(cr, kInk);
                cairo_stroke(cr);
            }
            for (auto [cx, cy, s] :
                 {std::tuple{60.0, 206.0, 1.0}, {270.0, 212.0, 1.1}, {138.0, 160.0, 0.5}}) {  // cones
                cairo_move_to(cr, cx - 8 * s, cy);
                cairo_line_to(cr, cx, cy - 20 * s);
                cairo_line_to(cr, cx + 8 * s, cy);
                cairo_close_path(cr);
                fillOutline(cr, hex(0xff7a20), kInk, 1);
                cairo_rectangle(cr, cx - 5 * s, cy - 10 * s, 10 * s, 3 * s);
                setColor(cr, hex(0xffffff));
                cairo_fill(cr);
            }
            sandbagWall(cr, 0, 120, h, 2, 0.9, hex(0xb89a6a), hex(0x6a5030));
            figure(cr, "p2_zhanqi.png", 172, 172, 54, hex(0x2a2030), hex(0xffc080), 0.6, 0.55);
            // The range flag on the right wall.
            cairo_move_to(cr, 250, 40);
            cairo_line_to(cr, 250, 90);
            cairo_set_line_width(cr, 2);
            setColor(cr, kInk);
            cairo_stroke(cr);
            cairo_move_to(cr, 250, 42);
            cairo_curve_to(cr, 236, 40, 226, 52, 214, 48);
            cairo_line_to(cr, 216, 64);
            cairo_curve_to(cr, 228, 68, 238, 58, 250, 60);
            cairo_close_path(cr);
            fillOutline(cr, hex(0xd02a1a), kInk, 1);
            vignette(cr, w, h, 0.45, 0.35, 0.72);
            break;
        }
        case 2: {  // the assault: the red creature leaps out of a burning street
            gradient(cr, 0, 0, w, 150, {{0, hex(0x1e0610)}, {0.6, hex(0x8a1a1a)}, {1, hex(0xe85a2a)}});
            clouds(cr, rng, w, 20, 110, hex(0x3a0a12), hex(0xff6a3a), 10, 0.6);
            ruins(cr, rng, 0, w, 150, 30, 80, hex(0x4a1418), 0.2, fireGlow, 0.7);
            smoke(cr, rng, 60, 140, 120, 24, 0.3, hex(0x1a0a0c), 0.5);
            flame(cr, rng, 60, 148, 14);
            flame(cr, rng, 250, 150, 10);
            gradient(cr, 0, 148, w, h - 148, {{0, hex(0x4a1a16)}, {1, hex(0x140606)}});
            for (int i = 0; i < 3; ++i)
                figure(cr, i == 1 ? "p1_zhan_kaiqiang1.png" : "p1_dun_kaiqiang1.png", 190 + i * 34, 168, 40,
                       hex(0x1a0808), hex(0xff8a50), 0.6);
            tracer(cr, 196, 140, 120, 110, hex(0xffd060), 1.2);
            tracer(cr, 228, 136, 150, 90, hex(0xffd060), 1.0);
            radialGlow(cr, 110, 130, 110, hex(0xff2a1a), 0.35);
            figure(cr, "hongshenghuaren_danmianzhua5.png", 100, 230, 210, hex(0x160406), hex(0xff4a2a), 0.9, 0.15);
            radialGlow(cr, 122, 70, 10, hex(0xffe040), 0.9);  // the eyes in the dark
            vignette(cr, w, h, 0.55, 0.35, 0.72);
            break;
        }
        case 3: {  // the green giant looms through toxic fog
            gradient(cr, 0, 0, w, h,
                     {{0, hex(0x0a1a10)}, {0.5, hex(0x2a5a2a)}, {0.75, hex(0x5a8a3a)}, {1, hex(0x1a2a10)}});
            ruins(cr, rng, 0, w, 160, 40, 100, hex(0x183018), 0.1, hex(0xa0ff60), 0.7);
            radialGlow(cr, 180, 110, 170, hex(0x9aff5a), 0.35);
            figure(cr, "lvshenghuaren_huxi1.png", 190, 206, 200, hex(0x0a1a08), hex(0xb0ff70), 0.7, 0.45);
            for (int i = 0; i < 5; ++i)  // toxic fog banks over the street
                radialGlow(cr, rng.range(0, w), rng.range(150, 210), rng.range(60, 110), hex(0x8ac860), 0.3);
            gradient(cr, 0, 196, w, h - 196, {{0, hex(0x1a2a12)}, {1, hex(0x0a1208)}});
            figure(cr, "p4_zhan_renglei3.png", 52, 214, 60, hex(0x080c06), hex(0xc0ff80), 0.6);
            figure(cr, "p1_dun_kaiqiang1.png", 96, 216, 44, hex(0x080c06), hex(0xc0ff80), 0.6);
            // The grenade's arc toward the giant.
            cairo_move_to(cr, 60, 172);
            cairo_curve_to(cr, 90, 110, 130, 100, 160, 140);
            cairo_set_dash(cr, (const double[]){4, 4}, 2, 0);
            cairo_set_line_width(cr, 1.5);
            setColor(cr, hex(0xe0ffc0), 0.8);
            cairo_stroke(cr);
            cairo_set_dash(cr, nullptr, 0, 0);
            cairo_arc(cr, 160, 140, 4, 0, 2 * M_PI);
            fillOutline(cr, hex(0x4a5a2a), kInk, 1);
            vignette(cr, w, h, 0.6, 0.35, 0.72);
            break;
        }
        case 4: {  // the first night: moonlit ruins, scattered fires and tracer fire
            gradient(cr, 0, 0, w, 150, {{0, hex(0x060a1a)}, {0.7, hex(0x1a2a4a)}, {1, hex(0x3a3a5a)}});
            for (int i = 0; i < 50; ++i) {
                cairo_arc(cr, rng.range(0, w), rng.range(0, 110), rng.range(0.3, 1.0), 0, 2 * M_PI);
                cairo_set_source_rgba(cr, 1, 1, 1, rng.range(0.3, 0.8));
                cairo_fill(cr);
            }
            radialGlow(cr, 230, 50, 60, hex(0xc0d0ff), 0.35);
            cairo_arc(cr, 230, 50, 16, 0, 2 * M_PI);  // a crescent: the disc less an offset disc
            cairo_new_sub_path(cr);
            cairo_arc(cr, 237, 45, 14, 0, 2 * M_PI);
            cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
            setColor(cr, hex(0xf0f0e0));
            cairo_fill(cr);
            cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
            clouds(cr, rng, w, 60, 120, hex(0x141c34), hex(0x3a4a6a), 6, 0.6);
            ruins(cr, rng, 0, w, 150, 30, 90, hex(0x121a2e), 0.25, fireGlow, 0.7);
            gradient(cr, 0, 148, w, h - 148, {{0, hex(0x1a1e2a)}, {1, hex(0x08090e)}});
            flame(cr, rng, 70, 160, 12);
            flame(cr, rng, 240, 150, 9);
            for (int i = 0; i < 7; ++i) {
                double x0 = rng.range(20, 120), y0 = rng.range(150, 180);
                tracer(cr, x0, y0, x0 + rng.range(100, 180), y0 - rng.range(30, 90), hex(0xffa040), 1.0);
            }
            figure(cr, "p2_zhan_kaiqiang1.png", 230, 214, 90, hex(0x06070c), hex(0x8aa0ff), 0.5);
            sandbagWall(cr, 150, w + 10, h, 3, 0.9, hex(0x2a2a30), hex(0x0e0e12));
            vignette(cr, w, h, 0.6, 0.35, 0.72);
            break;
        }
        case 5: {  // searchlights sweep a wall; the enemy comes over it
            gradient(cr, 0, 0, w, h, {{0, hex(0x0a0618)}, {0.6, hex(0x2a1a48)}, {1, hex(0x0a0812)}});
            searchlight(cr, 40, 170, 0.45, 260, 40, hex(0xe0e8ff), 0.35);
            searchlight(cr, 270, 170, -0.55, 260, 40, hex(0xe0e8ff), 0.35);
            searchlight(cr, 160, 175, 0.05, 220, 26, hex(0xfff0c0), 0.25);
            ruins(cr, rng, 0, w, 120, 20, 60, hex(0x1a1230), 0.1, fireGlow, 0.6);
            // A long wall with soldiers along its top, caught in the beams.
            cairo_rectangle(cr, 0, 120, w, 56);
            linearFill(cr, 0, 120, 0, 176, hex(0x3a3448), hex(0x141220));
            for (double x = 0; x < w; x += 22) {
                cairo_rectangle(cr, x, 132 + (int(x) / 22 % 2) * 18, 22, 1);
                setColor(cr, hex(0x0a0810), 0.6);
                cairo_fill(cr);
            }
            for (int i = 0; i < 4; ++i)
                figure(cr, i % 2 ? "p1_zhan_kaiqiang1.png" : "p3_zhan_ren3.png", 40 + i * 74, 122, 56, hex(0x0a0610),
                       hex(0xe0e8ff), 0.7, 0.0, i >= 2);
            gradient(cr, 0, 176, w, h - 176, {{0, hex(0x181424)}, {1, hex(0x06050a)}});
            barbedWire(cr, 0, w, 200, 0.8, hex(0x3a3448));
            tracer(cr, 150, 230, 80, 120, hex(0xff7a30), 1.2);
            tracer(cr, 170, 230, 230, 120, hex(0xff7a30), 1.2);
            vignette(cr, w, h, 0.55, 0.35, 0.72);
            break;
        }
        case 6: {  // smoke over the burning quarter, flares hanging in it
            gradient(cr, 0, 0, w, h, {{0, hex(0x140c08)}, {0.55, hex(0x5a2a14)}, {1, hex(0x1a0c06)}});
            ruins(cr, rng, 0, w, 165, 50, 120, hex(0x24140c), 0.4, fireGlow, 0.8);
            for (double x : {40.0, 130.0, 220.0, 280.0}) flame(cr, rng, x, 160 - rng.range(0, 40), rng.range(12, 20));
            for (int i = 0; i < 6; ++i)
                smoke(cr, rng, rng.range(0, w), 160, 180, rng.range(30, 50), rng.range(-0.2, 0.4), hex(0x6a564a), 0.45);
            for (int i = 0; i < 8; ++i)  // the smoke bank rolling down the street
                radialGlow(cr, i * 42.0 + rng.range(-10, 10), rng.range(140, 170), rng.range(40, 60), hex(0x7a6050),
                           0.35);
            for (int i = 0; i < 3; ++i) {  // parachute flares
                double fx = rng.range(40, 260), fy = rng.range(20, 70);
                radialGlow(cr, fx, fy, 40, hex(0xfff0a0), 0.35);
                radialGlow(cr, fx, fy, 5, hex(0xffffff), 1.0);
                cairo_move_to(cr, fx, fy);
                cairo_curve_to(cr, fx + 4, fy - 20, fx - 6, fy - 40, fx + 2, fy - 60);
                cairo_set_line_width(cr, 3);
                setColor(cr, hex(0xc0b0a0), 0.3);
                cairo_stroke(cr);
            }
            gradient(cr, 0, 170, w, h - 170, {{0, hex(0x2a160c)}, {1, hex(0x0a0604)}});
            figure(cr, "p1_zhan_qianjin1.png", 70, 206, 70, hex(0x0c0604), hex(0xffa040), 0.7);
            figure(cr, "p4_zhan_yidong1.png", 140, 200, 62, hex(0x0c0604), hex(0xffa040), 0.7);
            figure(cr, "hongshenghuaren_huxi1.png", 240, 208, 80, hex(0x0c0604), hex(0xff6030), 0.7, 0.0, true);
            for (int i = 0; i < 4; ++i)
                radialGlow(cr, rng.range(0, w), rng.range(170, 220), rng.range(50, 90), hex(0x3a2a20), 0.45);
            vignette(cr, w, h, 0.55, 0.35, 0.72);
            break;
        }
        default: {  // the last stand: the whole town burns, shells land, both creatures come
            gradient(cr, 0, 0, w, h,
                     {{0, hex(0x0a0204)}, {0.5, hex(0x6a0a0a)}, {0.7, hex(0xc8300c)}, {1, hex(0x1a0404)}});
            smoke(cr, rng, 80, 150, 170, 50, 0.25, hex(0x120406), 0.6);
            smoke(cr, rng, 230, 150, 170, 50, -0.2, hex(0x120406), 0.6);
            ruins(cr, rng, 0, w, 160, 40, 120, hex(0x1a0606), 0.6, hex(0xffa030), 0.8);
            explosion(cr, rng, 70, 140, 26);
            explosion(cr, rng, 250, 120, 18);
            for (double x : {20.0, 150.0, 200.0, 290.0}) flame(cr, rng, x, 162, rng.range(12, 18));
            for (int i = 0; i < 10; ++i) {
                double x0 = rng.range(0, w), y0 = rng.range(160, 200);
                tracer(cr, x0, y0, x0 + rng.range(-120, 120), y0 - rng.range(60, 140),
                       i % 2 ? hex(0xffd040) : hex(0xff5a20), 1.0);
            }
            gradient(cr, 0, 170, w, h - 170, {{0, hex(0x3a0a06)}, {1, hex(0x0a0202)}});
            figure(cr, "lvshenghuaren_huxi1.png", 232, 212, 130, hex(0x080202), hex(0xff5a20), 0.8);
            figure(cr, "hongshenghuaren_danmianzhua5.png", 130, 214, 100, hex(0x080202), hex(0xff5a20), 0.8);
            figure(cr, "p2_zhan_kaiqiang1.png", 40, 220, 80, hex(0x080202), hex(0xffa040), 0.8);
            figure(cr, "p4_dun_kaiqiang1.png", 84, 222, 60, hex(0x080202), hex(0xffa040), 0.8);
            for (int i = 0; i < 40; ++i) {  // embers in the air
                cairo_arc(cr, rng.range(0, w), rng.range(0, h), rng.range(0.6, 1.6), 0, 2 * M_PI);
                cairo_set_source_rgba(cr, 1, rng.range(0.5, 0.9), 0.2, rng.range(0.4, 0.9));
                cairo_fill(cr);
            }
            vignette(cr, w, h, 0.6, 0.35, 0.72);
            break;
        }
    }
    levelLabel(cr, w, level);
}

// ---- the map tiles' pictures ------------------------------------------------------------------

// The picture is a rounded card in the lower part of its canvas: the top kMapCardTop rows stay clear,
// so the middle tile's picture, at the top of its bob, stays below the title bar's lower edge. The
// scene is drawn over the full canvas, moved down by half the clear band and clipped to the card.
constexpr double kMapCardTop = 24, kMapCardRadius = 11;

void mapPicture(cairo_t* cr, int w, int h, int which) {
    cairo_save(cr);
    roundedRect(cr, 0, kMapCardTop, w, h - kMapCardTop, kMapCardRadius);
    cairo_clip(cr);
    cairo_translate(cr, 0, kMapCardTop / 2);
    Rng rng(which == 1 ? "ui/map_img_01.png" : which == 2 ? "ui/map_img_02.png" : "ui/map_img_03.png");
    if (which == 1) {  // the ruined town: a street between broken houses under the dusk sky
        gradient(cr, 0, 0, w, 110, {{0, hex(0x2a1a40)}, {0.6, hex(0xa04a3a)}, {1, hex(0xf0a050)}});
        radialGlow(cr, 150, 100, 90, hex(0xffc070), 0.6);
        clouds(cr, rng, w, 10, 70, hex(0x4a2a40), hex(0xff9a6a), 6, 0.5);
        ruins(cr, rng, 0, w, 106, 20, 50, hex(0x6a3a40), 0.1, hex(0xffa040), 0.5);
        smoke(cr, rng, 170, 90, 90, 18, 0.3, hex(0x2a1a1e), 0.5);
        gradient(cr, 0, 104, w, h - 104, {{0, hex(0x6a5040)}, {1, hex(0x2a1e18)}});
        // Near houses, their walls lit warm on the street side.
        auto house = [&](double x0, double x1, double top, bool left) {
            cairo_move_to(cr, x0, h);
            cairo_line_to(cr, x0, top);
            cairo_line_to(cr, (x0 + x1) / 2 - 6, top + 8);
            cairo_line_to(cr, (x0 + x1) / 2 + 4, top - 6);
            cairo_line_to(cr, x1, top + 20);
            cairo_line_to(cr, x1, h);
            cairo_close_path(cr);
            linearFill(cr, x0, 0, x1, 0, left ? hex(0x5a4038) : hex(0xb08a6a), left ? hex(0xb08a6a) : hex(0x5a4038));
            for (double y = top + 22; y < h - 30; y += 34)
                for (double x = x0 + 10; x < x1 - 18; x += 26) {
                    roundedRect(cr, x, y, 14, 20, 3);
                    bool lit = rng.uniform() < 0.18;
                    setColor(cr, lit ? hex(0xe88a34) : hex(0x1e1410));
                    cairo_fill(cr);
                    if (lit)
                        radialGlow(cr, x + 7, y + 10, 16, hex(0xffa040), 0.3);
                    else {  // broken shutters hanging in the dark holes
                        cairo_move_to(cr, x + 2, y + 2);
                        cairo_line_to(cr, x + 6, y + 16);
                        cairo_set_line_width(cr, 1.5);
                        setColor(cr, hex(0x4a3428));
                        cairo_stroke(cr);
                    }
                }
            for (int i = 0; i < 10; ++i) {  // bullet scars
                cairo_arc(cr, rng.range(x0 + 4, x1 - 4), rng.range(top + 20, h - 10), rng.range(1, 2.5), 0, 2 * M_PI);
                setColor(cr, hex(0x2a1a14), 0.8);
                cairo_fill(cr);
            }
        };
        house(-4, 66, 30, true);
        house(160, 224, 22, false);
        {  // a shell hole through the right house shows the burning sky
            const double hole[][2] = {{178, 44}, {186, 36}, {190, 40}, {198, 33}, {206, 42}, {203, 48},
                                      {209, 56}, {200, 64}, {194, 60}, {186, 66}, {180, 58}, {183, 52}};
            cairo_move_to(cr, hole[0][0], hole[0][1]);
            for (auto& p : hole) cairo_line_to(cr, p[0], p[1]);
            cairo_close_path(cr);
            linearFill(cr, 0, 32, 0, 66, hex(0xb0503a), hex(0xf0a050), true);
            cairo_set_line_width(cr, 2.5);
            setColor(cr, hex(0x4a3428));
            cairo_stroke(cr);
        }
        for (int i = 0; i < 14; ++i) {  // rubble on the street
            double x = rng.range(60, 170), y = rng.range(120, h), s = (y - 100) / 60.0;
            cairo_move_to(cr, x, y);
            cairo_line_to(cr, x + 6 * s, y - 4 * s);
            cairo_line_to(cr, x + 10 * s, y);
            cairo_close_path(cr);
            setColor(cr, hex(0x4a3a30));
            cairo_fill(cr);
        }
        sandbagWall(cr, 70, 150, 150, 2, 0.8, hex(0xb89a6a), hex(0x6a5030));
        figure(cr, "p1_zhan_kaiqiang1.png", 112, 128, 36, hex(0x1a1014), hex(0xffb070), 0.6, 0.5);
        flame(cr, rng, 44, 150, 10);
        vignette(cr, w, h, 0.45, 0.35, 0.72);
    } else if (which == 2) {  // the endless battlefield: a burning horizon and a host without end
        gradient(cr, 0, 0, w, h,
                 {{0, hex(0x14040a)},
                  {0.45, hex(0x7a160e)},
                  {0.62, hex(0xffa030)},
                  {0.7, hex(0x3a0a06)},
                  {1, hex(0x0a0202)}});
        for (double x = 0; x < w; x += 18) flame(cr, rng, x + rng.range(-4, 4), 100, rng.range(6, 11));
        smoke(cr, rng, 60, 96, 90, 30, 0.4, hex(0x1a0608), 0.55);
        smoke(cr, rng, 170, 96, 90, 30, 0.3, hex(0x1a0608), 0.55);
        for (int i = 0; i < 6; ++i)
            tracer(cr, rng.range(0, w), 100, rng.range(0, w), rng.range(10, 60), hex(0xffc040), 0.8);
        // Rows of silhouettes from the horizon to the front, ever more of them.
        static const char* host[] = {"p1_zhan_yidong1.png", "p2_zhan_kaiqiang1.png",     "p3_zhan_ren3.png",
                                     "p4_zhan_yidong1.png", "hongshenghuaren_huxi1.png", "p1_zhan_qianjin1.png"};
        for (int row = 0; row < 4; ++row) {
            double y = 106 + row * 14 + row * row * 4, hgt = 12 + row * 9;
            for (double x = rng.range(-10, 10); x < w + 10; x += hgt * rng.range(0.6, 1.0)) {
                figure(cr, host[rng.below(6)], x, y, hgt, hex(0x0a0202), hex(0xff7a30), row < 2 ? 0.0 : 0.5, 0.0,
                       rng.uniform() < 0.5);
            }
        }
        figure(cr, "lvshenghuaren_huxi1.png", 170, 118, 60, hex(0x0a0202), hex(0xff7a30), 0.6);
        barbedWire(cr, 0, w, h, 0.7, hex(0x1a0606));
        vignette(cr, w, h, 0.5, 0.35, 0.72);
    } else {  // still to come: a sealed file on the radar, only a blip and a question
        gradient(cr, 0, 0, w, h, {{0, hex(0x0a1420)}, {1, hex(0x04080c)}});
        double cx = w / 2.0, cy = h / 2.0 + 4;
        cairo_set_line_width(cr, 1);
        for (int r = 1; r <= 4; ++r) {
            cairo_arc(cr, cx, cy, r * 22, 0, 2 * M_PI);
            setColor(cr, hex(0x2a8a5a), 0.45);
            cairo_stroke(cr);
        }
        cairo_move_to(cr, cx - 96, cy);
        cairo_line_to(cr, cx + 96, cy);
        cairo_move_to(cr, cx, cy - 90);
        cairo_line_to(cr, cx, cy + 90);
        cairo_stroke(cr);
        for (int i = 0; i < 12; ++i) {  // the sweep's fading wake
            double a0 = -0.3 - i * 0.07;
            cairo_move_to(cr, cx, cy);
            cairo_arc(cr, cx, cy, 88, a0 - 0.07, a0);
            cairo_close_path(cr);
            setColor(cr, hex(0x4aff9a), 0.28 * (1 - i / 12.0));
            cairo_fill(cr);
        }
        for (int i = 0; i < 5; ++i)
            radialGlow(cr, cx + rng.range(-70, 70), cy + rng.range(-60, 60), 4, hex(0x8aff9a), 0.9);
        text(cr, "?", cx, cy - 2, 92, hex(0xd8ffe0), Align::Center, true, 5, hex(0x0a2a1a));
        cairo_save(cr);  // the classified stamp
        cairo_translate(cr, w - 52, h - 26);
        cairo_rotate(cr, -0.18);
        roundedRect(cr, -38, -13, 76, 26, 4);
        cairo_set_line_width(cr, 2.5);
        setColor(cr, hex(0xe03a2a), 0.9);
        cairo_stroke(cr);
        text(cr, word("map.classified"), 0, 0, 18, hex(0xe03a2a), Align::Center, true, 0, kInk, 70);
        cairo_restore(cr);
        for (double y = 0; y < h; y += 3) {  // scan lines
            cairo_rectangle(cr, 0, y, w, 1);
            cairo_set_source_rgba(cr, 0, 0, 0, 0.18);
            cairo_fill(cr);
        }
    }
    cairo_restore(cr);
    roundedRect(cr, 1.5, kMapCardTop + 1.5, w - 3, h - kMapCardTop - 3, kMapCardRadius - 1);
    cairo_set_line_width(cr, 3);
    setColor(cr, hex(0xd8c890));
    cairo_stroke(cr);
}

// ---- the achievements and help backdrops ------------------------------------------------------

void medalPin(cairo_t* cr, double cx, double cy, double r, Rgb ribbon, Rgb metal, bool star) {
    cairo_move_to(cr, cx - r * 0.6, cy - r * 1.6);
    cairo_line_to(cr, cx + r * 0.6, cy - r * 1.6);
    cairo_line_to(cr, cx + r * 0.35, cy - r * 0.5);
    cairo_line_to(cr, cx - r * 0.35, cy - r * 0.5);
    cairo_close_path(cr);
    fillOutline(cr, ribbon, kInk, 1.2);
    for (double sx : {-0.25, 0.0, 0.25}) {  // ribbon stripes
        cairo_rectangle(cr, cx + sx * r - r * 0.05, cy - r * 1.6, r * 0.1, r * 1.0);
        setColor(cr, shade(ribbon, 1.5), 0.7);
        cairo_fill(cr);
    }
    cairo_arc(cr, cx, cy + r * 0.2, r * 0.8, 0, 2 * M_PI);
    cairo_pattern_t* p = cairo_pattern_create_radial(cx - r * 0.3, cy - r * 0.1, 1, cx, cy + r * 0.2, r);
    Rgb a = shade(metal, 1.5), b = shade(metal, 0.6);
    cairo_pattern_add_color_stop_rgb(p, 0, a.r, a.g, a.b);
    cairo_pattern_add_color_stop_rgb(p, 1, b.r, b.g, b.b);
    cairo_set_source(cr, p);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(p);
    cairo_set_line_width(cr, 1.4);
    setColor(cr, kInk);
    cairo_stroke(cr);
    if (star) {
        cairo_move_to(cr, cx, cy + r * 0.2 - r * 0.5);
        for (int i = 1; i < 10; ++i) {
            double ang = -M_PI / 2 + i * M_PI / 5, rr = (i % 2) ? r * 0.22 : r * 0.5;
            cairo_line_to(cr, cx + std::cos(ang) * rr, cy + r * 0.2 + std::sin(ang) * rr);
        }
        cairo_close_path(cr);
        setColor(cr, shade(metal, 1.7));
        cairo_fill(cr);
    }
}

void woodDesk(cairo_t* cr, int w, int h, Rng& rng) {
    gradient(cr, 0, 0, w, h, {{0, hex(0x4a2a16)}, {1, hex(0x24140a)}});
    for (int i = 0; i < 70; ++i) {  // grain
        double y = rng.range(0, h);
        cairo_move_to(cr, 0, y);
        for (double x = 0; x <= w; x += 50) cairo_line_to(cr, x, y + std::sin(x * 0.01 + i) * 4 + rng.range(-1, 1));
        cairo_set_line_width(cr, rng.range(0.5, 2));
        setColor(cr, rng.uniform() < 0.5 ? hex(0x1e0e06) : hex(0x6a4224), 0.35);
        cairo_stroke(cr);
    }
}

void paperSheet(cairo_t* cr, double x, double y, double w, double h, double angle, Rgb paper) {
    cairo_save(cr);
    cairo_translate(cr, x + w / 2, y + h / 2);
    cairo_rotate(cr, angle);
    cairo_rectangle(cr, -w / 2 + 4, -h / 2 + 5, w, h);
    cairo_set_source_rgba(cr, 0, 0, 0, 0.45);
    cairo_fill(cr);
    cairo_rectangle(cr, -w / 2, -h / 2, w, h);
    linearFill(cr, 0, -h / 2, 0, h / 2, paper, shade(paper, 0.8));
    cairo_restore(cr);
}

void commanderDesk(cairo_t* cr, int w, int h) {
    Rng rng("background/achievement.jpg");
    woodDesk(cr, w, h, rng);
    // A campaign map spread under everything, with the front drawn on it.
    paperSheet(cr, 30, 60, 740, 420, 0.015, hex(0xc8b68a));
    for (int i = 0; i < 18; ++i) {
        double y = rng.range(70, 470);
        cairo_move_to(cr, 34, y);
        for (double x = 34; x < 770; x += 40) cairo_line_to(cr, x, y + rng.range(-12, 12));
        cairo_set_line_width(cr, 1.1);
        setColor(cr, hex(0x7a6a44), 0.55);
        cairo_stroke(cr);
    }
    for (int i = 0; i < 6; ++i) {
        double x = rng.range(40, 120), y = rng.range(100, 440);
        cairo_move_to(cr, x, y);
        cairo_curve_to(cr, x + 20, y - 30, x + 40, y + 10, x + 70, y - 20);
        cairo_set_line_width(cr, 3);
        setColor(cr, hex(0xb02020), 0.7);
        cairo_stroke(cr);
    }
    // The left margin: the commander's cap, a photo and a row of medals; the right: a pen and a mug ring.
    cairo_save(cr);  // field binoculars
    cairo_translate(cr, 82, 150);
    cairo_rotate(cr, -0.35);
    radialGlow(cr, 6, 10, 70, hex(0x000000), 0.5);
    for (double bx : {-24.0, 24.0}) {
        roundedRect(cr, bx - 17, -40, 34, 80, 10);
        linearFill(cr, bx - 17, 0, bx + 17, 0, hex(0x3a4030), hex(0x14180e), true);
        cairo_set_line_width(cr, 1.5);
        setColor(cr, kInk);
        cairo_stroke(cr);
        cairo_save(cr);
        cairo_translate(cr, bx, -40);
        cairo_scale(cr, 1, 0.4);
        cairo_arc(cr, 0, 0, 15, 0, 2 * M_PI);
        cairo_restore(cr);
        fillOutline(cr, hex(0x4a6a8a), kInk, 1.2);
        for (double ry : {-10.0, 10.0}) {  // rubber grip rings
            cairo_rectangle(cr, bx - 17, ry, 34, 3);
            setColor(cr, hex(0x0a0c08), 0.7);
            cairo_fill(cr);
        }
    }
    roundedRect(cr, -8, -20, 16, 40, 4);  // the hinge
    fillOutline(cr, hex(0x2a2e24), kInk, 1.2);
    cairo_restore(cr);
    paperSheet(cr, 28, 250, 110, 84, -0.12, hex(0xe8e0cc));  // an old squad photo
    cairo_save(cr);
    cairo_translate(cr, 83, 292);
    cairo_rotate(cr, -0.12);
    cairo_rectangle(cr, -47, -34, 94, 60);
    linearFill(cr, 0, -34, 0, 26, hex(0x8a7a62), hex(0x4a3e30));
    for (int i = 0; i < 4; ++i) {
        cairo_arc(cr, -30 + i * 20, -8, 6, 0, 2 * M_PI);
        cairo_rectangle(cr, -37 + i * 20, -2, 14, 26);
        setColor(cr, hex(0x2a2218), 0.9);
        cairo_fill(cr);
    }
    cairo_restore(cr);
    medalPin(cr, 52, 400, 16, hex(0xc02a2a), hex(0xd8a030), true);
    medalPin(cr, 96, 412, 16, hex(0x2a5ab0), hex(0xc0c0c8), true);
    medalPin(cr, 140, 398, 14, hex(0x2a8a3a), hex(0xb07a40), false);
    medalPin(cr, 742, 160, 20, hex(0xc02a2a), hex(0xd8a030), true);
    // Pen and the ring a coffee mug left.
    cairo_save(cr);
    cairo_translate(cr, 748, 300);
    cairo_rotate(cr, 1.25);
    roundedRect(cr, -60, -5, 120, 10, 5);
    fillOutline(cr, hex(0x1a1a22), kInk, 1);
    cairo_rectangle(cr, 30, -5, 6, 10);
    setColor(cr, hex(0xd8b040));
    cairo_fill(cr);
    cairo_restore(cr);
    cairo_arc(cr, 742, 420, 28, 0, 2 * M_PI);
    cairo_set_line_width(cr, 4);
    setColor(cr, hex(0x5a3a1a), 0.5);
    cairo_stroke(cr);
    // A lamp's warm pool at the top left, the table darker toward the edges.
    radialGlow(cr, 260, 120, 520, hex(0xffe0a0), 0.22);
    vignette(cr, w, h, 0.7, 0.35, 0.72);
    // The leather blotter the records are written on (from x = 188, rows y 85 to 405): dark and calm.
    roundedRect(cr, 166, 72, 552, 362, 10);
    cairo_set_source_rgba(cr, 0, 0, 0, 0.5);
    cairo_fill(cr);
    roundedRect(cr, 160, 66, 552, 362, 10);
    linearFill(cr, 0, 66, 0, 428, hex(0x1e2a22), hex(0x101812), true);
    cairo_set_line_width(cr, 3);
    setColor(cr, hex(0x6a4a2a));
    cairo_stroke(cr);
    roundedRect(cr, 168, 74, 536, 346, 6);
    cairo_set_line_width(cr, 1);
    setColor(cr, hex(0xb8a060), 0.45);
    cairo_stroke(cr);
    for (double x : {160.0, 672.0})  // the blotter's leather corners
        for (double y : {66.0, 388.0}) {
            bool left = x < 400, top = y < 200;
            cairo_move_to(cr, left ? x : x + 40, top ? y : y + 40);
            cairo_line_to(cr, left ? x + 40 : x, top ? y : y + 40);
            cairo_line_to(cr, left ? x : x + 40, top ? y + 40 : y);
            cairo_close_path(cr);
            setColor(cr, hex(0x5a3a22));
            cairo_fill(cr);
        }
    for (double y : {160.0, 257.0, 354.0}) {  // separators between the four record groups
        cairo_rectangle(cr, 184, y, 504, 1.5);
        setColor(cr, hex(0xb8a060), 0.35);
        cairo_fill(cr);
    }
}

// A small chalk drawing beside each instruction: aim, head, magazine, grenade, grenade shot down, gun swap.
void chalkIcon(cairo_t* cr, int which, double cx, double cy) {
    cairo_save(cr);
    cairo_new_path(cr);  // the paragraph before leaves a current point that an arc would join
    cairo_set_line_width(cr, 2);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    setColor(cr, hex(0xf0f4ee), 0.8);
    switch (which) {
        case 0:
            cairo_arc(cr, cx, cy, 9, 0, 2 * M_PI);
            cairo_move_to(cr, cx - 14, cy), cairo_line_to(cr, cx + 14, cy);
            cairo_move_to(cr, cx, cy - 14), cairo_line_to(cr, cx, cy + 14);
            break;
        case 1:
            cairo_arc(cr, cx, cy - 3, 8, 0, 2 * M_PI);
            cairo_move_to(cr, cx - 12, cy + 14), cairo_curve_to(cr, cx - 10, cy + 6, cx + 10, cy + 6, cx + 12, cy + 14);
            cairo_stroke(cr);
            setColor(cr, hex(0xff6a4a), 0.9);
            cairo_arc(cr, cx + 2, cy - 5, 2.5, 0, 2 * M_PI);
            cairo_fill(cr);
            break;
        case 2:
            cairo_move_to(cr, cx - 6, cy - 12), cairo_line_to(cr, cx + 4, cy - 12);
            cairo_curve_to(cr, cx + 6, cy, cx + 10, cy + 8, cx + 12, cy + 12);
            cairo_line_to(cr, cx + 2, cy + 14);
            cairo_curve_to(cr, cx - 2, cy + 8, cx - 6, cy, cx - 6, cy - 12);
            for (int i = 0; i < 3; ++i)
                cairo_move_to(cr, cx - 4 + i, cy - 6 + i * 6), cairo_line_to(cr, cx + 4 + i * 2, cy - 6 + i * 6);
            break;
        case 3:
        case 4:
            cairo_arc(cr, cx, cy + 3, 9, 0, 2 * M_PI);
            cairo_move_to(cr, cx - 3, cy - 6), cairo_line_to(cr, cx - 3, cy - 10), cairo_line_to(cr, cx + 6, cy - 10);
            cairo_line_to(cr, cx + 10, cy - 4);
            if (which == 4) {
                cairo_stroke(cr);
                setColor(cr, hex(0xff6a4a), 0.9);
                cairo_move_to(cr, cx - 13, cy - 10), cairo_line_to(cr, cx + 13, cy + 16);
                cairo_move_to(cr, cx + 13, cy - 10), cairo_line_to(cr, cx - 13, cy + 16);
            }
            break;
        case 6:  // a mouse, its left button chalked in
            roundedRect(cr, cx - 8, cy - 13, 16, 26, 8);
            cairo_move_to(cr, cx - 8, cy - 3), cairo_line_to(cr, cx + 8, cy - 3);
            cairo_move_to(cr, cx, cy - 13), cairo_line_to(cr, cx, cy - 3);
            cairo_stroke(cr);
            cairo_move_to(cr, cx - 6, cy - 4), cairo_line_to(cr, cx - 6, cy - 8);
            cairo_curve_to(cr, cx - 6, cy - 11, cx - 4, cy - 12, cx - 1, cy - 12);
            cairo_line_to(cr, cx - 1, cy - 4);
            cairo_close_path(cr);
            cairo_fill(cr);
            break;
        default:
            cairo_arc(cr, cx, cy, 11, -2.6, 0.2);
            cairo_move_to(cr, cx + 11, cy + 2), cairo_line_to(cr, cx + 15, cy - 5);
            cairo_move_to(cr, cx + 11, cy + 2), cairo_line_to(cr, cx + 5, cy - 3);
            cairo_new_sub_path(cr);
            cairo_arc(cr, cx, cy, 11, 0.5, 3.3);
            cairo_move_to(cr, cx - 11, cy - 2), cairo_line_to(cr, cx - 15, cy + 5);
            cairo_move_to(cr, cx - 11, cy - 2), cairo_line_to(cr, cx - 5, cy + 3);
            break;
    }
    cairo_stroke(cr);
    cairo_restore(cr);
}

// The label on a key cap or pad button for its SDL name.
std::string capLabel(const std::string& name) {
    static const std::map<std::string, std::string> kShort = {
        {"Return", "Enter"},    {"Keypad Enter", "Enter"}, {"Escape", "Esc"},
        {"leftshoulder", "LB"}, {"rightshoulder", "RB"},   {"righttrigger", "RT"},
    };
    if (auto it = kShort.find(name); it != kShort.end()) return it->second;
    std::string label = name;  // a letter key's cap is its capital
    if (!label.empty()) label[0] = char(std::toupper(static_cast<unsigned char>(label[0])));
    return label;
}

// The cap labels of a key-table entry ("key.pause", "pad.fire": SDL names split at ", "), each once.
std::vector<std::string> capsOf(const std::string& key) {
    std::vector<std::string> caps;
    const std::string& names = word(key);
    for (size_t at = 0; at < names.size();) {
        size_t end = names.find(", ", at);
        if (end == std::string::npos) end = names.size();
        const std::string label = capLabel(names.substr(at, end - at));
        if (std::find(caps.begin(), caps.end(), label) == caps.end()) caps.push_back(label);
        at = end + 2;
    }
    return caps;
}

// One chalked line of the controls, laid out left to right from x: key caps and the words after them.
class ControlLine {
public:
    ControlLine(cairo_t* cr, double x, double cy, double right) : cr_(cr), x_(x), cy_(cy), right_(right) {}
    ControlLine& caps(const std::string& key) {
        for (const std::string& label : capsOf(key)) {
            const double cw = std::max(textWidth(cr_, label, kCapText) + 8, 17.0);
            roundedRect(cr_, x_, cy_ - 8, cw, 16, 3);
            setColor(cr_, hex(0xf0f4ee), 0.12);
            cairo_fill_preserve(cr_);
            cairo_set_line_width(cr_, 1.2);
            setColor(cr_, hex(0xf0f4ee), 0.75);
            cairo_stroke(cr_);
            text(cr_, label, x_ + cw / 2, cy_, kCapText, hex(0xf0f4ee));
            x_ += cw + 3;
        }
        x_ += 2;
        return *this;
    }
    ControlLine& words(const std::string& key, bool title = false) {
        const std::string& s = word(key);
        const double size = title ? 14 : 13;
        const double room = right_ - x_;  // words squeezed rather than drawn off the board
        text(cr_, s, x_, cy_, size, title ? kGold : hex(0xe8ece8), Align::Left, title, 0, kInk, room);
        x_ += std::min(textWidth(cr_, s, size, title), room) + 12;
        return *this;
    }

private:
    static constexpr double kCapText = 10;
    cairo_t* cr_;
    double x_, cy_, right_;
};

// The desktop's controls under the six rows: the mouse, the keys and the gamepad; the keys and buttons
// come from the one key table ("key.*", "pad.*"), the words from the language's ("keys.*").
void desktopControls(cairo_t* cr, int w, double top) {
    cairo_move_to(cr, 90, top), cairo_line_to(cr, w - 90, top);  // a chalk line under the instructions
    cairo_set_line_width(cr, 1);
    setColor(cr, hex(0xf0f4ee), 0.25);
    cairo_stroke(cr);
    chalkIcon(cr, 6, 100, top + 24);
    text(cr, word("keys.title"), 124, top + 24, 19, kGold, Align::Left, true, 0, kInk, 118);
    const double lh = 17.5;
    double cy = top + 12;
    ControlLine(cr, 248, cy, w - 82).words("keys.mouse", true).words("keys.mouse.body");
    ControlLine(cr, 248, cy += lh, w - 82)
        .caps("key.reload")
        .words("keys.reload")
        .caps("key.grenade")
        .words("keys.grenade")
        .caps("key.air_strike")
        .words("keys.air_strike")
        .caps("key.gun_change")
        .words("keys.gun_change");
    ControlLine(cr, 248, cy += lh, w - 82)
        .caps("key.pause")
        .caps("key.escape")
        .words("keys.pause")
        .caps("key.primary")
        .words("keys.primary");
    ControlLine(cr, 248, cy += lh, w - 82)
        .words("keys.pad", true)
        .words("keys.pad.aim")
        .caps("pad.fire")
        .words("keys.fire")
        .caps("pad.pause")
        .words("keys.pause")
        .caps("pad.escape")
        .words("keys.escape");
    ControlLine(cr, 248, cy += lh, w - 82)
        .caps("pad.reload")
        .words("keys.reload")
        .caps("pad.gun_change")
        .words("keys.gun_change")
        .caps("pad.grenade")
        .words("keys.grenade")
        .caps("pad.air_strike")
        .words("keys.air_strike");
}

// The help screen's board with its instructions chalked on, or bare (the options screen's).
void briefingBoard(cairo_t* cr, int w, int h, bool instructions) {
    Rng rng("background/help.jpg");
    // A cork wall in the briefing room.
    gradient(cr, 0, 0, w, h, {{0, hex(0x6a4a2a)}, {1, hex(0x3a2614)}});
    grain(cr, rng, w, h, 4000, hex(0x1e1208), 0.6);
    grain(cr, rng, w, h, 2000, hex(0xb08a5a), 0.4);
    // Pinned papers around the edge: a recon photo, maps, a gun sketch, strings between them.
    struct Pin {
        double x, y;
    };
    std::vector<Pin> pins;
    auto sheet = [&](double x, double y, double sw, double sh, double a, Rgb paper) {
        paperSheet(cr, x, y, sw, sh, a, paper);
        pins.push_back({x + sw / 2, y + 8});
    };
    sheet(8, 90, 40, 130, 0.05, hex(0xe0d8c0));
    sheet(752, 100, 40, 120, -0.04, hex(0xd8d0b0));
    sheet(6, 300, 44, 140, -0.03, hex(0xc8b68a));
    sheet(750, 290, 44, 150, 0.05, hex(0xe8e0cc));
    for (size_t i = 0; i + 1 < pins.size(); i += 2) {  // red strings tying the evidence together
        cairo_move_to(cr, pins[i].x, pins[i].y);
        cairo_curve_to(cr, pins[i].x + 20, pins[i].y + 200, pins[i + 1].x - 20, pins[i + 1].y + 200, pins[i + 1].x,
                       pins[i + 1].y);
        cairo_set_line_width(cr, 1.2);
        setColor(cr, hex(0xc02020), 0.5);
        cairo_stroke(cr);
    }
    for (const Pin& p : pins) {
        cairo_arc(cr, p.x, p.y, 4, 0, 2 * M_PI);
        fillOutline(cr, hex(0xd02a1a), kInk, 1);
    }
    vignette(cr, w, h, 0.6, 0.35, 0.72);
    // The board itself: a dark slate framed in wood, where the instructions are chalked.
    roundedRect(cr, 70, 86, w - 124, h - 104, 8);
    cairo_set_source_rgba(cr, 0, 0, 0, 0.5);
    cairo_fill(cr);
    roundedRect(cr, 62, 80, w - 124, h - 100, 8);
    linearFill(cr, 0, 80, 0, h - 20, hex(0x8a5a2a), hex(0x4a2c12), true);
    cairo_set_line_width(cr, 2);
    setColor(cr, kInk);
    cairo_stroke(cr);
    cairo_rectangle(cr, 74, 92, w - 148, h - 124);
    cairo_pattern_t* slate = cairo_pattern_create_radial(w / 2.0, h / 2.0, 40, w / 2.0, h / 2.0, w * 0.5);
    cairo_pattern_add_color_stop_rgb(slate, 0, 0.13, 0.18, 0.15);
    cairo_pattern_add_color_stop_rgb(slate, 1, 0.07, 0.1, 0.08);
    cairo_set_source(cr, slate);
    cairo_fill(cr);
    cairo_pattern_destroy(slate);
    if (!instructions) return;
    for (int i = 0; i < 14; ++i)  // old chalk smudges
        radialGlow(cr, rng.range(80, w - 80), rng.range(110, h - 50), rng.range(20, 60), hex(0xffffff), 0.035);
    double y = 100;
    for (int row = 1; row <= 6; ++row) {  // six rows of a title and its body ("help.N", "help.N.body")
        const std::string key = "help." + std::to_string(row);
        chalkIcon(cr, row - 1, 100, y + 11);
        text(cr, word(key), 124, y + 11, 19, kGold, Align::Left, true, 0, kInk, 118);
        paragraph(cr, word(key + ".body"), 248, y + 1, w - 330, 14, hex(0xe8ece8), 1.1);
        y += 41;
    }
    desktopControls(cr, w, y + 2);
}

}  // namespace

// Draws the illustrated menu pictures; false for any other name.
bool drawMenuScene(const std::string& n, cairo_t* cr, int w, int h) {
    if (n == "background/loading.jpg")
        loadingCard(cr, w, h);
    else if (n == "background/achievement.jpg")
        commanderDesk(cr, w, h);
    else if (n == "background/help.jpg" || n == "background/options.jpg")
        briefingBoard(cr, w, h, n == "background/help.jpg");
    else if (n == "ui/map_img_01.png")
        mapPicture(cr, w, h, 1);
    else if (n == "ui/map_img_02.png")
        mapPicture(cr, w, h, 2);
    else if (n == "ui/map_img_03.png")
        mapPicture(cr, w, h, 3);
    else if (n.size() == 16 && n.rfind("task/task_0", 0) == 0 && n[11] >= '1' && n[11] <= '7')
        taskCard(cr, w, h, n[11] - '0');
    else
        return false;
    return true;
}

}  // namespace artgen
