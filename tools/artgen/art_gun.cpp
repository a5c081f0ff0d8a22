// The player's guns, seen from behind the right shoulder, pointing up and left into the picture,
// the muzzle flashes and the hand that throws a grenade.
//
// Gun frames keep their muzzle exactly where the battle puts the flash (origin bottom-left):
// pistol 220 x 230 at (40, 169), AK47 400 x 230 at (131.5, 147), AWM 440 x 250 at (10.5, 169),
// Gatling gun 400 x 230 at (21.5, 120). Firing frames kick the gun back along its barrel (recoil);
// the flash itself is the separate "AK47_huo_%d.png" sprite behind the gun ("AK47_huo_3.png" is the
// empty, idle flash).
#include "artgen.h"

#include <cmath>
#include <regex>

namespace artgen {
namespace {

struct V {
    double x, y;
};
V operator+(V a, V b) { return {a.x + b.x, a.y + b.y}; }
V operator-(V a, V b) { return {a.x - b.x, a.y - b.y}; }
V operator*(V a, double k) { return {a.x * k, a.y * k}; }
const Rgb kInk = {0.06, 0.06, 0.07};

// A point along the gun: `t` from the muzzle (0) to the rear (1), `side` across the barrel in
// units of the local half width (positive up).
struct Axis {
    V muzzle, rear;
    double w0, w1;  // half widths at the muzzle and the rear (perspective)
    V at(double t, double side) const {
        V d = rear - muzzle;
        double len = std::hypot(d.x, d.y);
        V n = {-d.y / len, d.x / len};
        if (n.y < 0) n = n * -1;
        double hw = w0 + (w1 - w0) * t;
        return muzzle + d * t + n * (side * hw);
    }
};

void quad(cairo_t* cr, const Axis& a, double t0, double t1, double s0, double s1, Rgb c0, Rgb c1, double line = 2) {
    V p[4] = {a.at(t0, s0), a.at(t1, s0), a.at(t1, s1), a.at(t0, s1)};
    cairo_move_to(cr, p[0].x, p[0].y);
    for (int i = 1; i < 4; ++i) cairo_line_to(cr, p[i].x, p[i].y);
    cairo_close_path(cr);
    V m0 = a.at((t0 + t1) / 2, s0), m1 = a.at((t0 + t1) / 2, s1);
    linearFill(cr, m0.x, m0.y, m1.x, m1.y, c0, c1, true);
    cairo_set_line_width(cr, line);
    setColor(cr, kInk);
    cairo_stroke(cr);
    // A glint along the upper edge, where the dusk light catches it.
    double s = s1 - (s1 - s0) * 0.18;
    V g0 = a.at(t0 + (t1 - t0) * 0.04, s), g1 = a.at(t1 - (t1 - t0) * 0.04, s);
    cairo_move_to(cr, g0.x, g0.y);
    cairo_line_to(cr, g1.x, g1.y);
    cairo_set_line_width(cr, std::max(1.0, std::abs(s1 - s0) * a.w0 * 0.18));
    setColor(cr, shade(c1, 1.5), 0.55);
    cairo_stroke(cr);
}

void sleeveAndHand(cairo_t* cr, V hand, V from, double width, Rgb sleeve) {
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    for (int pass = 0; pass < 2; ++pass) {
        cairo_move_to(cr, from.x, from.y);
        cairo_line_to(cr, hand.x, hand.y);
        cairo_set_line_width(cr, pass ? width : width + 4);
        setColor(cr, pass ? sleeve : kInk);
        cairo_stroke(cr);
    }
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_BUTT);
    // Gloved fist.
    cairo_arc(cr, hand.x, hand.y, width * 0.62, 0, 2 * M_PI);
    fillOutline(cr, hex(0x3a3028), kInk, 2);
    for (int k = -1; k <= 1; ++k) {
        cairo_move_to(cr, hand.x - width * 0.35, hand.y + k * width * 0.22);
        cairo_line_to(cr, hand.x + width * 0.2, hand.y + k * width * 0.22 + 2);
    }
    cairo_set_line_width(cr, 1.5);
    setColor(cr, hex(0x1a1612));
    cairo_stroke(cr);
}

void muzzleRing(cairo_t* cr, V m, double r) {
    cairo_arc(cr, m.x, m.y, r, 0, 2 * M_PI);
    fillOutline(cr, hex(0x3a3a3e), kInk, 1.5);
    cairo_arc(cr, m.x, m.y, r * 0.5, 0, 2 * M_PI);
    setColor(cr, hex(0x000000));
    cairo_fill(cr);
}

const Rgb kSleeve = hex(0x4e5a34);
const Rgb kMetal = hex(0x4a4c52), kMetalLit = hex(0x9a9ea8), kWood = hex(0x8a4e22), kWoodLit = hex(0xc07a3a);

void pistol(cairo_t* cr, double kick, double slide) {
    // A heavy automatic pistol: a chunky slide over the frame, held in the right fist.
    V m = {40, 169};
    Axis a{m, {178, 96}, 15, 30};
    sleeveAndHand(cr, {176, 58}, {260, -40}, 50, kSleeve);
    V g0 = a.at(0.72, -1.0), g1 = a.at(0.98, -1.0);  // grip going down into the fist
    cairo_move_to(cr, g0.x, g0.y);
    cairo_line_to(cr, g1.x, g1.y);
    cairo_line_to(cr, g1.x + 10, g1.y - 56);
    cairo_line_to(cr, g0.x + 2, g0.y - 60);
    cairo_close_path(cr);
    fillOutline(cr, hex(0x2a2420), kInk, 2);
    quad(cr, a, 0.02, 0.98, -1.0, -0.1, kMetal, hex(0x6a6e76));  // frame
    V t0 = a.at(0.55, -1.0), t1 = a.at(0.75, -1.0);              // trigger guard
    cairo_move_to(cr, t0.x, t0.y);
    cairo_curve_to(cr, t0.x, t0.y - 22, t1.x, t1.y - 24, t1.x, t1.y);
    cairo_set_line_width(cr, 4);
    setColor(cr, kInk);
    cairo_stroke(cr);
    quad(cr, a, 0.0 + slide, 1.0 + slide * 0.6, -0.1, 1.0, kMetalLit, hex(0x5e626a));  // slide
    for (double t = 0.7; t < 0.95; t += 0.05) {                                        // serrations
        V p0 = a.at(t + slide, 0.05), p1 = a.at(t + slide, 0.85);
        cairo_move_to(cr, p0.x, p0.y);
        cairo_line_to(cr, p1.x, p1.y);
    }
    cairo_set_line_width(cr, 1.5);
    setColor(cr, kInk);
    cairo_stroke(cr);
    V s0 = a.at(0.9 + slide, 1.0), s1 = a.at(0.04 + slide, 1.0);  // sights
    cairo_rectangle(cr, s0.x - 5, s0.y - 2, 10, 8);
    cairo_rectangle(cr, s1.x - 2, s1.y - 1, 4, 6);
    setColor(cr, kInk);
    cairo_fill(cr);
    muzzleRing(cr, m, 11);
    (void)kick;
}

void ak47(cairo_t* cr) {
    V m = {131.5, 147};
    Axis a{m, {380, 40}, 9, 38};
    sleeveAndHand(cr, {352, 40}, {420, -30}, 50, kSleeve);
    quad(cr, a, 0.0, 0.22, -0.5, 0.5, kMetal, kMetalLit);  // barrel
    quad(cr, a, 0.05, 0.12, 0.5, 1.6, kMetal, kMetalLit);  // front sight
    quad(cr, a, 0.2, 0.5, -1.0, 0.8, kWood, kWoodLit);     // handguard
    quad(cr, a, 0.5, 0.85, -1.0, 1.0, kMetal, kMetalLit);  // receiver
    quad(cr, a, 0.82, 1.0, -0.9, 0.7, kWood, kWoodLit);    // stock
    V mag0 = a.at(0.55, -1.0), mag1 = a.at(0.68, -1.0);    // curved magazine
    cairo_move_to(cr, mag0.x, mag0.y);
    cairo_curve_to(cr, mag0.x - 10, mag0.y - 40, mag0.x + 10, mag0.y - 70, mag0.x + 26, mag0.y - 84);
    cairo_line_to(cr, mag1.x + 30, mag1.y - 70);
    cairo_curve_to(cr, mag1.x + 14, mag1.y - 56, mag1.x + 4, mag1.y - 30, mag1.x, mag1.y);
    cairo_close_path(cr);
    fillOutline(cr, hex(0x5a3a1e), kInk, 2);
    muzzleRing(cr, m, 6);
    sleeveAndHand(cr, a.at(0.38, -1.2), {230, -40}, 38, kSleeve);  // support hand on the handguard
}

void awm(cairo_t* cr, double bolt) {
    V m = {10.5, 169};
    Axis a{m, {425, 55}, 7, 38};
    const Rgb green = hex(0x5a6a3a), greenLit = hex(0x8a9a5a);
    sleeveAndHand(cr, {395, 48}, {460, -30}, 50, kSleeve);
    quad(cr, a, 0.0, 0.35, -0.45, 0.45, kMetal, kMetalLit);  // long barrel
    quad(cr, a, 0.0, 0.04, -0.8, 0.8, kMetal, kMetalLit);    // muzzle brake
    quad(cr, a, 0.3, 0.62, -1.0, 0.6, green, greenLit);      // stock forend
    quad(cr, a, 0.62, 1.0, -1.1, 0.8, green, greenLit);      // butt
    // Scope on top.
    quad(cr, a, 0.38, 0.72, 1.0, 2.1, hex(0x26262a), hex(0x5a5a62));
    V lens = a.at(0.38, 1.55);
    cairo_arc(cr, lens.x, lens.y, 9, 0, 2 * M_PI);
    fillOutline(cr, hex(0x203040), kInk, 2);
    radialGlow(cr, lens.x - 2, lens.y + 2, 6, hex(0x9ad0ff), 0.8);
    // Bolt handle: pulled back along the gun while cycling.
    V b = a.at(0.7 + 0.12 * bolt, 0.2);
    cairo_move_to(cr, b.x, b.y);
    cairo_line_to(cr, b.x + 26, b.y - 18 + 10 * bolt);
    cairo_set_line_width(cr, 6);
    setColor(cr, kInk);
    cairo_stroke(cr);
    cairo_arc(cr, b.x + 26, b.y - 18 + 10 * bolt, 6, 0, 2 * M_PI);
    fillOutline(cr, kMetal, kInk, 1.5);
    muzzleRing(cr, m, 5);
    if (bolt > 0.05)
        sleeveAndHand(cr, {b.x + 30, b.y - 20 + 10 * bolt}, {b.x + 80, -40}, 36, kSleeve);
    else
        sleeveAndHand(cr, a.at(0.5, -1.2), {250, -40}, 36, kSleeve);
}

void gatling(cairo_t* cr, int spin) {
    V m = {21.5, 120};
    Axis a{m, {390, 40}, 16, 62};
    sleeveAndHand(cr, {350, 46}, {420, -30}, 52, kSleeve);
    // Barrel cluster: six barrels turning around the axis.
    for (int k = 0; k < 6; ++k) {
        double ang = (k + spin * 0.5) * M_PI / 3;
        double s = std::cos(ang) * 0.7, depth = std::sin(ang);
        if (depth < 0) quad(cr, a, 0.0, 0.45, s - 0.16, s + 0.16, hex(0x2e2e32), hex(0x5a5a60), 1.5);
    }
    for (int k = 0; k < 6; ++k) {
        double ang = (k + spin * 0.5) * M_PI / 3;
        double s = std::cos(ang) * 0.7, depth = std::sin(ang);
        if (depth >= 0) quad(cr, a, 0.0, 0.45, s - 0.18, s + 0.18, kMetal, kMetalLit, 1.5);
    }
    quad(cr, a, 0.06, 0.1, -0.95, 0.95, hex(0x3a3a40), kMetalLit);  // barrel clamps
    quad(cr, a, 0.3, 0.34, -0.95, 0.95, hex(0x3a3a40), kMetalLit);
    quad(cr, a, 0.45, 0.95, -1.0, 1.0, hex(0x3e4448), hex(0x7a848a));  // housing
    quad(cr, a, 0.55, 0.8, 1.0, 1.5, hex(0x2a2a2e), hex(0x55555c));    // carrying handle
    V box = a.at(0.7, -1.0);                                           // ammunition box and belt
    cairo_rectangle(cr, box.x - 30, box.y - 70, 60, 60);
    fillOutline(cr, hex(0x55603a), kInk, 2);
    for (int i = 0; i < 6; ++i) {
        cairo_rectangle(cr, box.x - 24 + i * 8, box.y - 14, 5, 14);
        fillOutline(cr, hex(0xd0a040), kInk, 1);
    }
    V tip = a.at(0.0, 0);
    cairo_arc(cr, tip.x, tip.y, 13, 0, 2 * M_PI);
    fillOutline(cr, hex(0x3a3a40), kInk, 2);
    for (int k = 0; k < 6; ++k) {
        double ang = (k + spin * 0.5) * M_PI / 3;
        cairo_arc(cr, tip.x + std::cos(ang) * 7.5, tip.y + std::sin(ang) * 7.5, 2.4, 0, 2 * M_PI);
        setColor(cr, hex(0x000000));
        cairo_fill(cr);
    }
    sleeveAndHand(cr, a.at(0.4, -1.15), {190, -40}, 40, kSleeve);  // support hand under the housing
}

// Draws a gun shifted back along its barrel by `kick` points and tipped up by `lift` degrees.
template <class F>
void recoil(cairo_t* cr, V muzzle, V rear, double kick, double lift, F draw) {
    V d = rear - muzzle;
    double len = std::hypot(d.x, d.y);
    cairo_save(cr);
    cairo_translate(cr, d.x / len * kick, d.y / len * kick);
    cairo_translate(cr, rear.x, rear.y);
    cairo_rotate(cr, -lift * M_PI / 180);
    cairo_translate(cr, -rear.x, -rear.y);
    draw();
    cairo_restore(cr);
}

void flash(cairo_t* cr, int i, int w, int h) {
    if (i == 3) return;  // the idle flash is empty
    double cx = w / 2.0, cy = h / 2.0, k = i == 1 ? 1.0 : 0.65;
    radialGlow(cr, cx, cy, 60 * k, hex(0xffb030), 0.85);
    cairo_move_to(cr, cx, cy);
    for (int j = 0; j < 12; ++j) {
        double ang = j * M_PI / 6 + (i == 2 ? 0.25 : 0), r = (j % 2) ? 16 * k : 58 * k;
        cairo_line_to(cr, cx + std::cos(ang) * r, cy + std::sin(ang) * r);
    }
    cairo_close_path(cr);
    setColor(cr, hex(0xffe27a));
    cairo_fill(cr);
    radialGlow(cr, cx, cy, 20 * k, hex(0xffffff), 1.0);
}

// The right hand throwing a grenade: pull the pin low, wind up, throw toward the field, withdraw.
// The frames play on the gun's sprite, whose centre follows 180 points right of the finger: the hand
// keeps to the left half of the frame, where the gun's barrel and body show, so that it stays on the
// screen when the player aims right of centre.
void throwHand(cairo_t* cr, int frame) {
    double i = frame;
    const double left = 100;  // how far the whole throw sits left of the frame's right-hand side
    V from{330 - left, -40};
    V hand;
    double gr = 16;
    if (i <= 3)
        hand = {250 - left - 6 * i, 70 + 4 * i};
    else if (i <= 6)
        hand = {230 - left - (i - 3) * 20, 90 + (i - 3) * 40};
    else if (i <= 8)
        hand = {170 - left - (i - 6) * 20, 210 + (i - 6) * 20};
    else
        hand = {160 - left + (i - 8) * 60, 180 - (i - 8) * 90};
    sleeveAndHand(cr, hand, from, 46, kSleeve);
    if (i <= 7) {  // grenade in the fist
        V g = hand + V{-14, 22};
        cairo_arc(cr, g.x, g.y, gr, 0, 2 * M_PI);
        fillOutline(cr, hex(0x4a5a2a), kInk, 2);
        for (int k = -1; k <= 1; ++k) {
            cairo_move_to(cr, g.x - gr + 3, g.y + k * 6);
            cairo_line_to(cr, g.x + gr - 3, g.y + k * 6);
        }
        cairo_set_line_width(cr, 1.2);
        setColor(cr, hex(0x2a3418));
        cairo_stroke(cr);
        cairo_rectangle(cr, g.x - 5, g.y + gr - 2, 10, 8);
        fillOutline(cr, hex(0x8a8a86), kInk, 1.2);
        if (i <= 2) {  // the pin ring still on
            cairo_arc(cr, g.x + 10, g.y + gr + 6, 5, 0, 2 * M_PI);
            cairo_set_line_width(cr, 2);
            setColor(cr, hex(0xc0c0c0));
            cairo_stroke(cr);
        }
    } else {  // grenade flying away, small
        double k = (i - 7) / 3.0;
        V g = {140 - left - 20 * k, 260 + 20 * k};
        cairo_arc(cr, g.x, g.y, gr * (1 - 0.55 * k), 0, 2 * M_PI);
        fillOutline(cr, hex(0x4a5a2a), kInk, 1.5);
    }
}

}  // namespace

bool drawGun(const std::string& n, cairo_t* cr, int w, int h) {
    static const std::regex rx(
        R"(^(shouqiang_kaihuo_|AK47_kaihuo|jujiqiang_kaihuo|jiatelin_kaihuo|AK47_huo_|shoulei_)(\d+)\.png$)");
    std::smatch m;
    if (!std::regex_match(n, m, rx)) return false;
    std::string s = m[1];
    int i = std::stoi(m[2]);
    cairo_save(cr);
    cairo_translate(cr, 0, h);
    cairo_scale(cr, 1, -1);
    if (s == "shouqiang_kaihuo_") {
        // 1 rest, 2 kick with the slide back, 3 coming down, 4-5 settle.
        double kick[] = {0, 0, 12, 6, 2, 0}, lift[] = {0, 0, 9, 4, 1, 0}, slide[] = {0, 0, 0.12, 0.06, 0, 0};
        recoil(cr, {40, 169}, {178, 96}, kick[i], lift[i], [&] { pistol(cr, kick[i], slide[i]); });
    } else if (s == "AK47_kaihuo") {
        recoil(cr, {131.5, 147}, {380, 40}, i == 2 ? 9 : 0, i == 2 ? 3 : 0, [&] { ak47(cr); });
    } else if (s == "jujiqiang_kaihuo") {
        // 1 rest, 2 heavy kick, 3-4 recovering, 5-9 working the bolt, 10 ready. The long barrel lifts
        // little: its muzzle must stay in the flash, which shows with the kick.
        double kick[] = {0, 0, 16, 8, 3, 0, 0, 0, 0, 0, 0}, lift[] = {0, 0, 3, 1.5, 0.5, 0, 0, 0, 0, 0, 0};
        double bolt[] = {0, 0, 0, 0, 0, 0.4, 1.0, 1.0, 0.6, 0.2, 0};
        recoil(cr, {10.5, 169}, {425, 55}, kick[i], lift[i], [&] { awm(cr, bolt[i]); });
    } else if (s == "jiatelin_kaihuo") {
        recoil(cr, {21.5, 120}, {390, 40}, i == 2 ? 5 : 0, 0, [&] { gatling(cr, i); });
    } else if (s == "AK47_huo_") {
        flash(cr, i, w, h);
    } else {
        throwHand(cr, i);
    }
    cairo_restore(cr);
    return true;
}

}  // namespace artgen
