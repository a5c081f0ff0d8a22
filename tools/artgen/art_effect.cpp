// Effects: particle textures, the start screen's light streak and flare, the screen-corner blood
// flash, blood splashes, the bullet spark, the reload indicator, the pointing hand of the air-strike
// tip and the enemy muzzle flashes.
//
// Enemy muzzle flashes are placed by the battle at the soldier's muzzle for standing frames, and 50
// points under it for crouching ones, so the crouching flash frames (96 x 200) draw their flash 50
// points above their centre. "p1_zhan_qianghuo.png" is the empty first frame of the series; the
// green creature's slam flash also uses it as its blank.
// Blood splash frames (160 x 160) are placed by the battle well up and right of the wound, so the
// splash is drawn at (42, 48) from their lower-left corner.
#include "artgen.h"

#include <algorithm>
#include <cmath>
#include <regex>

namespace artgen {
namespace {

const Rgb kInk = {0.06, 0.06, 0.07};

void star(cairo_t* cr, double cx, double cy, double r0, double r1, int points, double rot, Rgb c, double a = 1) {
    cairo_move_to(cr, cx + std::cos(rot) * r1, cy + std::sin(rot) * r1);
    for (int i = 1; i < points * 2; ++i) {
        double ang = rot + i * M_PI / points, r = (i % 2) ? r0 : r1;
        cairo_line_to(cr, cx + std::cos(ang) * r, cy + std::sin(ang) * r);
    }
    cairo_close_path(cr);
    setColor(cr, c, a);
    cairo_fill(cr);
}

// A puff of flame for the battle's fire bursts. Hundreds of them are added up in a blast, so one
// puff is faint and every edge of it fades to nothing well inside the picture: where they crowd the
// sum burns yellow, where they thin out it shades off orange and red with no outline of its own.
// A few lumps of different size make the sum ragged rather than a smooth ball.
void flamePuff(cairo_t* cr, int w, int h) {
    const double cx = w / 2.0, cy = h / 2.0, r = std::min(w, h) * 0.5;
    Rng rng("fire.png");
    auto lump = [cr](double x, double y, double rad, double a) {
        cairo_pattern_t* p = cairo_pattern_create_radial(x, y, 0, x, y, rad);
        cairo_pattern_add_color_stop_rgba(p, 0, 1.0, 0.92, 0.62, a);
        cairo_pattern_add_color_stop_rgba(p, 0.35, 1.0, 0.78, 0.4, a * 0.6);
        cairo_pattern_add_color_stop_rgba(p, 0.7, 0.95, 0.55, 0.25, a * 0.2);
        cairo_pattern_add_color_stop_rgba(p, 1, 0.9, 0.4, 0.2, 0.0);
        cairo_set_source(cr, p);
        cairo_arc(cr, x, y, rad, 0, 2 * M_PI);
        cairo_fill(cr);
        cairo_pattern_destroy(p);
    };
    lump(cx, cy, r * 0.7, 0.22);
    for (int i = 0; i < 6; ++i) {
        const double ang = rng.range(0, 2 * M_PI), d = rng.range(0.1, 0.35) * r;
        lump(cx + std::cos(ang) * d, cy + std::sin(ang) * d, r * rng.range(0.3, 0.55), rng.range(0.08, 0.16));
    }
}

void splash(cairo_t* cr, double cx, double cy, double k, Rng& rng) {
    // k grows 0..1 over the series: the spray spreads and thins.
    double a = 1 - 0.6 * k;
    for (int i = 0; i < 14; ++i) {
        double ang = rng.range(-0.3, 1.9), d = rng.range(4, 30 + 50 * k), r = rng.range(2, 7) * (1 - 0.4 * k);
        cairo_arc(cr, cx + std::cos(ang) * d, cy - std::sin(ang) * d, r, 0, 2 * M_PI);
        setColor(cr, hex(0xa00a0a), a);
        cairo_fill(cr);
    }
    cairo_arc(cr, cx, cy, 9 + 10 * k, 0, 2 * M_PI);
    setColor(cr, hex(0xc01818), a * (1 - 0.5 * k));
    cairo_fill(cr);
}

}  // namespace

bool drawEffect(const std::string& n, cairo_t* cr, int w, int h) {
    std::smatch m;
    if (n == "effect/fire.png") {  // the menus' emitters tint a soft white blob with their own colours
        radialGlow(cr, w / 2.0, h / 2.0, w / 2.0, hex(0xffffff), 1.0);
        return true;
    }
    if (n == "fire.png") {
        // The battle's fire bursts: a faint, soft, lumpy puff, poor in blue, so that a crowd of them
        // burns orange and yellow rather than white and fades out at its edges.
        flamePuff(cr, w, h);
        return true;
    }
    if (n == "effect/light.png") {  // a four-pointed streak of light
        radialGlow(cr, w / 2.0, h / 2.0, w / 2.0, hex(0xfff0b0), 0.6);
        star(cr, w / 2.0, h / 2.0, 5, w / 2.0, 4, 0, hex(0xffffff), 0.9);
        star(cr, w / 2.0, h / 2.0, 3, w / 3.5, 4, M_PI / 4, hex(0xfff4c8), 0.8);
        return true;
    }
    if (n == "effect/light_big.png") {
        radialGlow(cr, w / 2.0, h / 2.0, w / 2.0, hex(0xffc860), 0.7);
        for (int i = 0; i < 12; ++i)
            star(cr, w / 2.0, h / 2.0, 4, w / 2.0 * (i % 2 ? 0.6 : 0.95), 2, i * M_PI / 12, hex(0xfff0c0), 0.35);
        radialGlow(cr, w / 2.0, h / 2.0, w / 6.0, hex(0xffffff), 1.0);
        return true;
    }
    if (n == "blood4.png") {  // the top-left corner flash; the battle flips it for the other corners
        // An elliptical fade that is wholly clear on the picture's right and lower edges, so the four
        // flashes shade off into the middle of the screen with no seam where a picture ends.
        cairo_save(cr);
        cairo_scale(cr, w, h);
        cairo_pattern_t* p = cairo_pattern_create_radial(0, 0, 0.04, 0, 0, 1);
        cairo_pattern_add_color_stop_rgba(p, 0, 0.75, 0.0, 0.0, 0.95);
        cairo_pattern_add_color_stop_rgba(p, 0.45, 0.62, 0.0, 0.0, 0.55);
        cairo_pattern_add_color_stop_rgba(p, 0.8, 0.5, 0.0, 0.0, 0.12);
        cairo_pattern_add_color_stop_rgba(p, 1, 0.5, 0.0, 0.0, 0.0);
        cairo_set_source(cr, p);
        cairo_paint(cr);
        cairo_pattern_destroy(p);
        cairo_restore(cr);
        Rng rng(n);
        for (int i = 0; i < 10; ++i) {  // drops well inside the fade
            double x = rng.range(0, w * 0.45), y = rng.range(0, h * 0.4);
            cairo_arc(cr, x, y, rng.range(4, 14), 0, 2 * M_PI);
            setColor(cr, hex(0x8a0000), 0.7);
            cairo_fill(cr);
        }
        return true;
    }
    static const std::regex xue(R"(^xue(\d)\.png$)");
    if (std::regex_match(n, m, xue)) {
        int i = std::stoi(m[1]);
        Rng rng("xue");  // the same drops in every frame, spreading
        splash(cr, 42, h - 48.0, (i - 1) / 5.0, rng);
        return true;
    }
    static const std::regex dandao(R"(^dandao_(\d)\.png$)");
    if (std::regex_match(n, m, dandao)) {  // bullet strike: flash, sparks, dust
        int i = std::stoi(m[1]);
        double cx = w / 2.0, cy = h / 2.0;
        if (i == 1) {
            radialGlow(cr, cx, cy, 26, hex(0xffe080), 1.0);
            star(cr, cx, cy, 3, 24, 6, 0.2, hex(0xffffff));
        } else if (i == 2) {
            radialGlow(cr, cx, cy, 18, hex(0xffa040), 0.8);
            for (int k = 0; k < 8; ++k) {
                double a = k * M_PI / 4 + 0.3;
                cairo_move_to(cr, cx + std::cos(a) * 8, cy + std::sin(a) * 8);
                cairo_line_to(cr, cx + std::cos(a) * 28, cy + std::sin(a) * 28);
            }
            cairo_set_line_width(cr, 2);
            setColor(cr, hex(0xffd070));
            cairo_stroke(cr);
        } else {
            radialGlow(cr, cx, cy, 22, hex(0x8a7a6a), 0.7);
            cairo_arc(cr, cx, cy, 4, 0, 2 * M_PI);
            setColor(cr, hex(0x201810));
            cairo_fill(cr);
        }
        return true;
    }
    static const std::regex load(R"(^danLoading_(\d)\.png$)");
    if (std::regex_match(n, m, load)) {  // a magazine ring filling in eight steps
        int i = std::stoi(m[1]);
        double cx = w / 2.0, cy = h / 2.0, r = w / 2.0 - 8;
        cairo_arc(cr, cx, cy, r, 0, 2 * M_PI);
        cairo_set_source_rgba(cr, 0, 0, 0, 0.55);
        cairo_fill(cr);
        for (int k = 0; k < 8; ++k) {
            double a0 = -M_PI / 2 + k * M_PI / 4 + 0.06, a1 = a0 + M_PI / 4 - 0.12;
            cairo_arc(cr, cx, cy, r - 8, a0, a1);
            cairo_set_line_width(cr, 12);
            if (k < i)
                setColor(cr, hex(0xffd040));
            else
                cairo_set_source_rgba(cr, 1, 1, 1, 0.18);
            cairo_stroke(cr);
        }
        for (int k = 0; k < 3; ++k) {  // bullets in the middle
            double x = cx - 12 + k * 9, y = cy - 12;
            roundedRect(cr, x, y, 6, 24, 3);
            fillOutline(cr, hex(0xe0b040), kInk, 1);
        }
        return true;
    }
    if (n == "danLoadingTxt.png") {
        text(cr, word("hud.reloading"), w / 2.0, h / 2.0, 20, hex(0xffe060), Align::Center, true, 3, kInk);
        return true;
    }
    static const std::regex hand(R"(^feiji_hand(\d)\.png$)");
    if (std::regex_match(n, m, hand)) {  // the fingertip presses the air-strike button at the centre
        int i = std::stoi(m[1]);
        double tipX = w / 2.0 + (i == 2 ? 2 : 0), tipY = h / 2.0 + (i == 2 ? 4 : 0);
        if (i == 2) {
            cairo_arc(cr, tipX, tipY, 16, 0, 2 * M_PI);
            cairo_set_line_width(cr, 3);
            setColor(cr, hex(0xffe060));
            cairo_stroke(cr);
        }
        cairo_save(cr);
        cairo_translate(cr, tipX, tipY);
        cairo_move_to(cr, -6, 0);
        cairo_curve_to(cr, -7, -6, 7, -6, 6, 0);
        cairo_line_to(cr, 7, 28);
        cairo_curve_to(cr, 24, 24, 32, 32, 32, 44);
        cairo_line_to(cr, 30, 62);
        cairo_line_to(cr, 40, h / 2.0);
        cairo_line_to(cr, 6, h / 2.0);
        cairo_line_to(cr, -6, 66);
        cairo_curve_to(cr, -18, 54, -20, 42, -12, 36);
        cairo_line_to(cr, -6, 28);
        cairo_close_path(cr);
        cairo_restore(cr);
        fillOutline(cr, hex(0xf0c8a0), kInk, 2);
        return true;
    }
    static const std::regex flash(R"(^p1_(zhan|dun)_qianghuo(\d*)\.png$)");
    if (std::regex_match(n, m, flash)) {
        bool crouch = m[1] == "dun";
        int i = m[2].length() ? std::stoi(m[2]) : 1;
        if (!crouch && i == 1) return true;                         // the empty first frame
        double cx = w / 2.0, cy = crouch ? h / 2.0 - 50 : h / 2.0;  // y down: 50 above the centre
        double k = (i % 2) ? 0.7 : 1.0;
        radialGlow(cr, cx, cy, 40 * k, hex(0xffb030), 0.8);
        star(cr, cx, cy, 7 * k, 36 * k, 5, i * 0.6, hex(0xffe27a));
        radialGlow(cr, cx, cy, 12 * k, hex(0xffffff), 1.0);
        return true;
    }
    return false;
}

}  // namespace artgen
