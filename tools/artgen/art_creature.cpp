// The two biochemical creatures.
//
// Red (kind 5), frames 300 x 240, origin bottom-left: a lean, hunched red creature whose head is
// drawn in its head box (114, 127, 74, 34) and body in (121, 11, 70, 153); its claws reach right
// into the health-bar highlight box (152, 7, 132, 228). The health bar sits at (160, 190), above.
// Green (kind 6), frames 320 x 340: a huge green brute. Its death frames 2 to 7 are also its roar
// (rearing back, arms spread) and 2 to 4 its rise, so they read both ways; the slam series strikes
// the ground with the left fist at frame 4 and the right fist at frame 11, where the glow frames
// (160 x 160, shown at twice the size over the creature's centre) light the ground.
#include "artgen.h"

#include <algorithm>
#include <cmath>
#include <regex>

namespace artgen {
namespace {

struct P {
    double x, y;
};
P lerpP(P a, P b, double t) { return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t}; }
const Rgb kInk = {0.08, 0.05, 0.05};
double ease(double t) { return t * t * (3 - 2 * t); }

void claw(cairo_t* cr, P hand, double dir, double len, Rgb c) {
    for (int i = -1; i <= 1; ++i) {
        double a = dir + i * 0.35;
        cairo_move_to(cr, hand.x + std::cos(a + 1.57) * 3, hand.y + std::sin(a + 1.57) * 3);
        cairo_line_to(cr, hand.x + std::cos(a) * len, hand.y + std::sin(a) * len);
        cairo_line_to(cr, hand.x + std::cos(a - 1.57) * 3, hand.y + std::sin(a - 1.57) * 3);
        cairo_close_path(cr);
        fillOutline(cr, c, kInk, 1.2);
    }
}

// ---- red ----

struct RedPose {
    double breathe = 0;  // chest swell 0..1
    P handL{118, 70}, handR{205, 80};
    P elbowL{112, 110}, elbowR{200, 118};
    double crouch = 0;   // 0 standing, 1 coiled
    double mouth = 0.3;  // jaw open 0..1
    double fall = 0;     // death 0..1
    double alpha = 1;
};

void drawRed(cairo_t* cr, const RedPose& p) {
    const Rgb skin = hex(0xb8322a), dark = hex(0x6e1814), bone = hex(0xe8d8b8);
    cairo_save(cr);
    if (p.fall > 0) {  // topples back and sinks into a red pool
        cairo_translate(cr, 156, 12);
        cairo_rotate(cr, -1.25 * ease(p.fall));
        cairo_scale(cr, 1, 1 - 0.35 * p.fall);
        cairo_translate(cr, -156, -12);
    }
    cairo_push_group(cr);
    double c = p.crouch * 14;
    // Legs: bent, clawed feet.
    limb(cr, 140, 78 - c, 122, 44 - c * 0.5, 132, 14, 12, skin, kInk);
    limb(cr, 172, 78 - c, 192, 44 - c * 0.5, 180, 14, 12, skin, kInk);
    for (double fx : {132.0, 180.0}) claw(cr, {fx, 14}, -1.57 + (fx < 150 ? -0.5 : 0.5), 14, bone);
    // Torso: narrow waist, ribs.
    double sw = 36 + p.breathe * 4;
    cairo_move_to(cr, 156 - sw, 120 - c);
    cairo_curve_to(cr, 150 - sw, 150 - c, 162 + sw, 150 - c, 156 + sw, 120 - c);
    cairo_curve_to(cr, 168, 100 - c, 170, 90 - c, 168, 72 - c);
    cairo_line_to(cr, 144, 72 - c);
    cairo_curve_to(cr, 142, 90 - c, 144, 100 - c, 156 - sw, 120 - c);
    cairo_close_path(cr);
    linearFill(cr, 0, 70, 0, 150, dark, skin, true);
    cairo_set_line_width(cr, 2.5);
    setColor(cr, kInk);
    cairo_stroke(cr);
    for (int i = 0; i < 4; ++i) {
        double y = 112 - c - i * 9;
        cairo_move_to(cr, 144 + i, y);
        cairo_curve_to(cr, 150, y + 4, 162, y + 4, 168 - i, y);
        cairo_set_line_width(cr, 1.8);
        setColor(cr, bone, 0.8);
        cairo_stroke(cr);
    }
    // Arms ending in long claws.
    limb(cr, 130, 134 - c, p.elbowL.x, p.elbowL.y - c, p.handL.x, p.handL.y - c, 10, skin, kInk);
    limb(cr, 184, 134 - c, p.elbowR.x, p.elbowR.y - c, p.handR.x, p.handR.y - c, 10, skin, kInk);
    claw(cr, {p.handL.x, p.handL.y - c}, std::atan2(p.handL.y - p.elbowL.y, p.handL.x - p.elbowL.x), 26, bone);
    claw(cr, {p.handR.x, p.handR.y - c}, std::atan2(p.handR.y - p.elbowR.y, p.handR.x - p.elbowR.x), 30, bone);
    // Head: a long skull filling the head box, glowing eyes, a jaw full of teeth.
    double hy = 127 - c * 0.6;
    cairo_move_to(cr, 116, hy + 14);
    cairo_curve_to(cr, 116, hy + 33, 186, hy + 33, 186, hy + 16);
    cairo_curve_to(cr, 186, hy + 6, 176, hy + 1, 151, hy + 1);
    cairo_curve_to(cr, 126, hy + 1, 116, hy + 5, 116, hy + 14);
    cairo_close_path(cr);
    linearFill(cr, 0, hy, 0, hy + 34, dark, shade(skin, 1.15), true);
    cairo_set_line_width(cr, 2);
    setColor(cr, kInk);
    cairo_stroke(cr);
    double jaw = 3 + p.mouth * 10;
    roundedRect(cr, 134, hy + 3, 34, std::min(jaw, 14.0), 4);
    fillOutline(cr, hex(0x2a0606), kInk, 1.5);
    for (int i = 0; i < 6; ++i) {
        double x = 137 + i * 5.2;
        cairo_move_to(cr, x, hy + 3 + std::min(jaw, 14.0));
        cairo_line_to(cr, x + 2.2, hy + std::min(jaw, 14.0) - 1);
        cairo_line_to(cr, x + 4.4, hy + 3 + std::min(jaw, 14.0));
        cairo_close_path(cr);
        setColor(cr, bone);
        cairo_fill(cr);
    }
    for (double ex : {132.0, 170.0}) {
        radialGlow(cr, ex, hy + 23, 7, hex(0xffee40), 0.9);
        cairo_arc(cr, ex, hy + 23, 2.6, 0, 2 * M_PI);
        setColor(cr, hex(0xffffc0));
        cairo_fill(cr);
    }
    cairo_pop_group_to_source(cr);
    cairo_paint_with_alpha(cr, p.alpha);
    cairo_restore(cr);
}

RedPose redFrame(const std::string& series, int i, int n) {
    RedPose p;
    double t = n > 1 ? (i - 1) / double(n - 1) : 0;
    double ph = 2 * M_PI * (i - 1) / n;
    if (series == "huxi") {
        p.breathe = 0.5 + 0.5 * std::sin(ph);
        p.mouth = 0.2 + 0.2 * std::sin(ph);
        p.handL.y += 3 * std::sin(ph);
        p.handR.y += 3 * std::sin(ph);
    } else if (series == "danmianzhua") {  // bounding: coil, spring, swipe with the right claw
        p.crouch = 0.5 + 0.5 * std::cos(ph);
        p.mouth = 0.6;
        double s = 0.5 + 0.5 * std::sin(ph);
        p.handR = lerpP({205, 80}, {268, 170}, s);
        p.elbowR = lerpP({200, 118}, {238, 150}, s);
        p.handL = lerpP({118, 70}, {126, 60}, s);
    } else if (series == "shuamgmianzhua") {  // both claws raised, then slashed down at the player
        double up = t < 0.45 ? ease(t / 0.45) : 1 - ease((t - 0.45) / 0.55);
        p.mouth = 0.4 + 0.6 * up;
        p.handL = lerpP({118, 70}, {156, 205}, up);
        p.elbowL = lerpP({112, 110}, {126, 175}, up);
        p.handR = lerpP({240, 40}, {262, 222}, up);
        p.elbowR = lerpP({214, 96}, {226, 184}, up);
    } else if (series == "daoxia") {
        p.fall = ease(std::min(1.0, t * 1.3));
        p.mouth = 1 - t;
        p.alpha = t > 0.7 ? 1 - (t - 0.7) / 0.3 * 0.8 : 1;
        p.handL = {112, 40};
        p.handR = {214, 50};
    }
    return p;
}

// ---- green ----

struct GreenPose {
    P fistL{70, 60}, fistR{250, 60};
    P elbowL{60, 150}, elbowR{260, 150};
    double rear = 0;  // head thrown back
    double mouth = 0.2;
    double fall = 0;
    double squat = 0;
    double alpha = 1;
};

void drawGreen(cairo_t* cr, const GreenPose& p) {
    const Rgb skin = hex(0x5e9a3a), dark = hex(0x2e5a1e), light = hex(0x9acc5a);
    cairo_save(cr);
    if (p.fall > 0) {  // too big to topple inside its frame: it slumps down into a heap
        double f = ease(p.fall);
        cairo_translate(cr, 160, 10);
        cairo_rotate(cr, 0.28 * f);
        cairo_scale(cr, 1 + 0.15 * f, 1 - 0.62 * f);
        cairo_translate(cr, -160, -10);
    }
    cairo_push_group(cr);
    double s = p.squat * 20;
    // Legs: short, thick.
    limb(cr, 130, 120 - s, 112, 70 - s * 0.5, 108, 16, 34, dark, kInk);
    limb(cr, 190, 120 - s, 208, 70 - s * 0.5, 212, 16, 34, dark, kInk);
    for (double fx : {104.0, 216.0}) {
        roundedRect(cr, fx - 26, 4, 52, 20, 9);
        fillOutline(cr, dark, kInk, 2.5);
    }
    // Torn trousers.
    cairo_move_to(cr, 104, 140 - s);
    cairo_line_to(cr, 216, 140 - s);
    cairo_line_to(cr, 230, 92 - s);
    cairo_line_to(cr, 180, 100 - s);
    cairo_line_to(cr, 160, 80 - s);
    cairo_line_to(cr, 140, 100 - s);
    cairo_line_to(cr, 90, 92 - s);
    cairo_close_path(cr);
    fillOutline(cr, hex(0x3a3050), kInk, 2.5);
    // Huge torso.
    cairo_move_to(cr, 96, 140 - s);
    cairo_curve_to(cr, 60, 200 - s, 70, 270 - s, 120, 282 - s);
    cairo_line_to(cr, 200, 282 - s);
    cairo_curve_to(cr, 250, 270 - s, 260, 200 - s, 224, 140 - s);
    cairo_close_path(cr);
    cairo_pattern_t* g = cairo_pattern_create_radial(150, 240 - s, 20, 160, 210 - s, 130);
    cairo_pattern_add_color_stop_rgb(g, 0, light.r, light.g, light.b);
    cairo_pattern_add_color_stop_rgb(g, 1, dark.r, dark.g, dark.b);
    cairo_set_source(cr, g);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(g);
    cairo_set_line_width(cr, 3);
    setColor(cr, kInk);
    cairo_stroke(cr);
    // Pecs and belly plates.
    for (double sx : {-1.0, 1.0}) {
        cairo_move_to(cr, 160, 250 - s);
        cairo_curve_to(cr, 160 + sx * 30, 258 - s, 160 + sx * 56, 240 - s, 160 + sx * 52, 218 - s);
        cairo_set_line_width(cr, 2);
        setColor(cr, dark);
        cairo_stroke(cr);
    }
    for (int r = 0; r < 3; ++r)
        for (double sx : {-1.0, 1.0}) {
            roundedRect(cr, 160 + (sx < 0 ? -30 : 3), 150 + r * 22 - s, 27, 18, 6);
            setColor(cr, shade(skin, 0.8), 0.8);
            cairo_fill(cr);
        }
    // Glowing veins of the catalyst that made it.
    for (int i = 0; i < 4; ++i) {
        cairo_move_to(cr, 120 + i * 25, 160 - s);
        cairo_curve_to(cr, 110 + i * 28, 190 - s, 135 + i * 20, 220 - s, 125 + i * 24, 250 - s);
        cairo_set_line_width(cr, 2);
        setColor(cr, hex(0xd8ff60), 0.6);
        cairo_stroke(cr);
    }
    // Bone spikes breaking out of the shoulders.
    for (double sx : {-1.0, 1.0})
        for (int k = 0; k < 3; ++k) {
            double bx = 160 + sx * (52 + k * 14), by = 270 - s - k * 8;
            cairo_move_to(cr, bx - 7, by);
            cairo_line_to(cr, bx + sx * (8 + k * 3), by + 26 - k * 4);
            cairo_line_to(cr, bx + 7, by - 2);
            cairo_close_path(cr);
            fillOutline(cr, hex(0xe8e0c0), kInk, 1.8);
        }
    // Arms to giant fists.
    limb(cr, 96, 260 - s, p.elbowL.x, p.elbowL.y - s, p.fistL.x, p.fistL.y - s * 0.5, 36, skin, kInk);
    limb(cr, 224, 260 - s, p.elbowR.x, p.elbowR.y - s, p.fistR.x, p.fistR.y - s * 0.5, 36, skin, kInk);
    for (P f : {P{p.fistL.x, p.fistL.y - s * 0.5}, P{p.fistR.x, p.fistR.y - s * 0.5}}) {
        cairo_arc(cr, f.x, f.y, 28, 0, 2 * M_PI);
        fillOutline(cr, shade(skin, 0.9), kInk, 3);
        for (int k = -1; k <= 1; ++k) {
            cairo_move_to(cr, f.x + k * 10, f.y + 6);
            cairo_line_to(cr, f.x + k * 10, f.y + 20);
        }
        cairo_set_line_width(cr, 2);
        setColor(cr, dark);
        cairo_stroke(cr);
    }
    // Small head sunk between the shoulders.
    double hy = 282 - s + p.rear * 10;
    cairo_arc(cr, 160, hy + 14, 28, 0, 2 * M_PI);
    fillOutline(cr, skin, kInk, 3);
    double jaw = 4 + p.mouth * 18;
    roundedRect(cr, 144, hy - 2 + (1 - p.mouth) * 8, 32, jaw, 6);
    fillOutline(cr, hex(0x1a2a0a), kInk, 2);
    for (int i = 0; i < 4; ++i) {
        cairo_move_to(cr, 147 + i * 7, hy - 2 + (1 - p.mouth) * 8 + jaw);
        cairo_line_to(cr, 150 + i * 7, hy - 8 + (1 - p.mouth) * 8 + jaw);
        cairo_line_to(cr, 153 + i * 7, hy - 2 + (1 - p.mouth) * 8 + jaw);
        cairo_close_path(cr);
        setColor(cr, hex(0xeeeecc));
        cairo_fill(cr);
    }
    for (double ex : {148.0, 172.0}) {
        radialGlow(cr, ex, hy + 24, 8, hex(0xff3020), 0.9);
        cairo_arc(cr, ex, hy + 24, 3, 0, 2 * M_PI);
        setColor(cr, hex(0xffd0a0));
        cairo_fill(cr);
    }
    cairo_move_to(cr, 138, hy + 32);  // heavy brow
    cairo_line_to(cr, 160, hy + 26);
    cairo_line_to(cr, 182, hy + 32);
    cairo_set_line_width(cr, 4);
    setColor(cr, dark);
    cairo_stroke(cr);
    cairo_pop_group_to_source(cr);
    cairo_paint_with_alpha(cr, p.alpha);
    cairo_restore(cr);
}

GreenPose greenFrame(const std::string& series, int i) {
    GreenPose p;
    if (series == "huxi") return p;
    if (series == "daoxia") {
        // 1..7: rearing up with the arms spread wide, roaring; 8..13: collapsing.
        double r = ease(std::min(1.0, (i - 1) / 6.0));
        p.rear = r;
        p.mouth = 0.2 + 0.8 * r;
        p.fistL = lerpP({70, 60}, {26, 250}, r);
        p.elbowL = lerpP({60, 150}, {40, 200}, r);
        p.fistR = lerpP({250, 60}, {294, 250}, r);
        p.elbowR = lerpP({260, 150}, {280, 200}, r);
        if (i > 7) {
            double f = (i - 7) / 6.0;
            p.fall = f;
            p.mouth = 1 - f;
            p.alpha = 1 - 0.5 * f;
        }
        return p;
    }
    if (series == "danmianzha") {
        // How high each fist is raised (0 on the ground, 1 overhead), frame by frame: the left fist
        // comes down at frame 4, the right one at frame 11.
        static const double upL[] = {0, 0.3, 1.0, 0.6, 0, 0, 0.1, 0.1, 0.1, 0.1, 0.1, 0.1, 0.1, 0.1, 0.1, 0.1};
        static const double upR[] = {0, 0.1, 0.1, 0.1, 0.1, 0.1, 0.1, 0.1, 0.4, 1.0, 0.6, 0, 0, 0.1, 0.1, 0.1};
        int k = std::clamp(i, 1, 15);
        p.fistL = lerpP({70, 26}, {40, 300}, upL[k]);
        p.elbowL = lerpP({60, 140}, {40, 230}, upL[k]);
        p.fistR = lerpP({250, 26}, {280, 300}, upR[k]);
        p.elbowR = lerpP({260, 140}, {280, 230}, upR[k]);
        p.squat = (k == 4 || k == 11) ? 1.0 : (k == 5 || k == 12) ? 0.5 : 0;
        p.mouth = 0.4 + 0.6 * std::max(upL[k], upR[k]);
        return p;
    }
    return p;
}

void greenGlow(cairo_t* cr, int i) {
    // Ground shock under the fist: frames 1..3 left, 4..6 right; each grows and fades.
    double x = i <= 3 ? 40 : 120, k = ((i - 1) % 3) / 2.0;
    double rx = 18 + 28 * k, ry = 6 + 8 * k, a = 1 - 0.5 * k;
    cairo_save(cr);
    cairo_translate(cr, x, 12);
    cairo_scale(cr, rx, ry);
    cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
    cairo_restore(cr);
    cairo_set_source_rgba(cr, 0.85, 1.0, 0.4, 0.8 * a);
    cairo_fill(cr);
    radialGlow(cr, x, 14, 40 + 30 * k, hex(0xc8ff50), 0.8 * a);
    for (int r = 0; r < 6; ++r) {  // flying debris
        double ang = 0.4 + r * 0.45;
        double d = 10 + 40 * k;
        cairo_arc(cr, x + std::cos(ang) * d * 1.4 - 20, 12 + std::sin(ang) * d, 2.5, 0, 2 * M_PI);
        setColor(cr, hex(0x6a5a40), a);
        cairo_fill(cr);
    }
}

}  // namespace

bool drawCreature(const std::string& n, cairo_t* cr, int w, int h) {
    static const std::regex rx(R"(^(hong|lv)shenghuaren_([a-z]+?)(\d+)\.png$)");
    std::smatch m;
    if (!std::regex_match(n, m, rx)) return false;
    bool red = m[1] == "hong";
    std::string series = m[2];
    int i = std::stoi(m[3]);
    cairo_save(cr);
    cairo_translate(cr, 0, h);
    cairo_scale(cr, 1, -1);
    if (red) {
        int len = series == "huxi" ? 6 : series == "danmianzhua" ? 13 : series == "shuamgmianzhua" ? 7 : 15;
        cairo_save(cr);
        cairo_translate(cr, 156, 6);
        cairo_scale(cr, 42, 5);
        cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
        cairo_restore(cr);
        cairo_set_source_rgba(cr, 0, 0, 0, 0.3);
        cairo_fill(cr);
        drawRed(cr, redFrame(series, i, len));
    } else if (series == "danmianzhaguang") {
        greenGlow(cr, i);
    } else {
        drawGreen(cr, greenFrame(series, i));
    }
    cairo_restore(cr);
    return w > 0;
}

}  // namespace artgen
