// The four soldier figures, drawn as outlined puppets facing the player.
//
// Every frame is 180 x 240 points (kSoldierW x kSoldierH), origin bottom-left, and the figure is
// built around the hit boxes the battle tests: the head is drawn inside its kind's and pose's head
// box (filling most of it), the body inside the body box, and the health bar point (66, 140) lies
// above the head. The rifle muzzle is at (52, 96) when standing and (52, 66) when crouching: the
// enemy muzzle flashes of the first battlefield are placed there.
//
//   p2 (kind 1)  rifleman in desert tan with a red beret
//   p1 (kind 2)  rifleman in olive green with a helmet; stands, crouches, advances, walks, jumps
//   p3 (kind 3)  grenade-throwing rifleman in urban grey with a black balaclava and chest grenades
//   p4 (kind 4)  grenadier in charcoal armour with a gas mask and a grenade launcher
#include "artgen.h"
#include "battlefield.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <regex>

namespace artgen {
namespace {

struct Pt {
    double x, y;
};
Pt lerp(Pt a, Pt b, double t) { return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t}; }
Pt operator+(Pt a, Pt b) { return {a.x + b.x, a.y + b.y}; }

enum class Gear { Beret, Helmet, Balaclava, GasMask };

struct Figure {
    Rgb uniform, vest, skin, boots, hat, gunBody, gunWood;
    Gear gear;
    bool launcher;  // fat grenade-launcher barrel
    bool chestGrenades;
    Box standHead, standBody, crouchHead, crouchBody;
};

const Figure& figure(int kind) {
    static const Figure f1{hex(0xb39a68),     hex(0x8a7448),    hex(0xe0b48a),    hex(0x3a2a1e),   hex(0x8a1e1e),
                           hex(0x2a2a2c),     hex(0x6a4426),    Gear::Beret,      false,           false,
                           {51, 100, 30, 29}, {42, 3, 54, 126}, {50, 82, 26, 29}, {35, 6, 60, 105}};
    static const Figure f2{hex(0x5e6c3a),     hex(0x46522c),    hex(0xd8a880),    hex(0x2a2418),  hex(0x48552e),
                           hex(0x262628),     hex(0x7a4a22),    Gear::Helmet,     false,          false,
                           {45, 101, 25, 26}, {38, 8, 62, 116}, {45, 65, 30, 31}, {33, 9, 63, 87}};
    static const Figure f3{hex(0x5a6a80),     hex(0x3e4a5a),    hex(0xd0a07a),    hex(0x222226),  hex(0x18181c),
                           hex(0x222226),     hex(0x3a3a3e),    Gear::Balaclava,  false,          true,
                           {73, 108, 31, 30}, {67, 4, 48, 132}, {45, 65, 30, 31}, {33, 9, 63, 87}};
    static const Figure f4{hex(0x3e4044),     hex(0x2c3a2c),    hex(0xc89a74),    hex(0x1c1c1e),  hex(0x2a2c2e),
                           hex(0x303032),     hex(0x4a4a3a),    Gear::GasMask,    true,           true,
                           {67, 101, 38, 35}, {59, 5, 64, 129}, {66, 64, 33, 35}, {59, 5, 55, 94}};
    return kind == 1 ? f1 : kind == 2 ? f2 : kind == 3 ? f3 : f4;
}

const Rgb kInk = {0.08, 0.07, 0.07};

struct Pose {
    Box head;  // where the head is drawn (inside the head box)
    Pt neck, shL, shR, hipL, hipR;
    Pt kneeL, footL, kneeR, footR;
    Pt elbowL, handL, elbowR, handR;
    Pt stock, muzzle;         // gun from the shoulder to the muzzle
    bool gunAtViewer = true;  // foreshortened toward the player
    bool flash = false;
    bool hurt = false;
    bool eyesClosed = false;
    bool grenadeInHand = false;
    double rot = 0;  // whole-figure rotation in degrees (death), about `pivot`
    Pt pivot{90, 5};
    double squash = 1;
    double lift = 0;   // whole-figure vertical shift (jumps)
    double shift = 0;  // whole-figure sideways shift (falls)
};

// The standing or crouching aiming pose of a kind, built from its boxes.
Pose basePose(int kind, bool crouch) {
    const Figure& f = figure(kind);
    Box hb = crouch ? f.crouchHead : f.standHead;
    Box bb = crouch ? f.crouchBody : f.standBody;
    Pose p;
    p.head = {hb.x + 1, hb.y + 1, hb.w - 2, hb.h - 2};
    if (kind == 3) p.head.h -= 1.5;  // keep the health bar clear of the balaclava
    double tx = bb.x + bb.w * 0.5 + (kind == 2 ? 0 : 0);
    double feet = bb.y + 2, shY = hb.y - 5;
    p.neck = {hb.x + hb.w / 2 + 2, hb.y + 1};
    double sw = std::min(bb.w * 0.78, kind == 4 ? 52.0 : 44.0);
    p.shL = {tx - sw / 2, shY};
    p.shR = {tx + sw / 2, shY};
    p.muzzle = crouch ? Pt{52, 66} : Pt{52, 96};
    if (!crouch) {
        double hipY = feet + (shY - feet) * 0.46;
        p.hipL = {tx - 11, hipY};
        p.hipR = {tx + 11, hipY};
        p.kneeL = {tx - 15, feet + (hipY - feet) * 0.5};
        p.kneeR = {tx + 15, feet + (hipY - feet) * 0.5};
        p.footL = {tx - 17, feet};
        p.footR = {tx + 18, feet};
    } else {
        double hipY = feet + 30;
        p.hipL = {tx - 11, hipY};
        p.hipR = {tx + 11, hipY};
        p.kneeL = {tx - 20, feet + 3};  // kneeling on the left knee
        p.footL = {tx + 4, feet};
        p.kneeR = {tx + 22, feet + 36};  // right knee up
        p.footR = {tx + 24, feet};
    }
    p.stock = {p.shR.x - 6, shY - 4};
    p.handR = {p.stock.x - 8, p.stock.y - 14};
    p.elbowR = {p.shR.x + 8, p.shR.y - 22};
    p.handL = {p.muzzle.x + 12, p.muzzle.y - 7};
    p.elbowL = {p.shL.x - 8, (p.shL.y + p.handL.y) / 2 - 10};
    p.pivot = {tx, feet};
    return p;
}

void drawGun(cairo_t* cr, const Figure& f, const Pose& p) {
    Pt a = p.stock, b = p.muzzle;
    double dx = b.x - a.x, dy = b.y - a.y, len = std::hypot(dx, dy);
    double nx = -dy / len, ny = dx / len;
    double th = f.launcher ? 8 : 6;
    // Receiver tapering toward the player-facing muzzle.
    cairo_move_to(cr, a.x + nx * th, a.y + ny * th);
    cairo_line_to(cr, b.x + nx * (th * 0.8), b.y + ny * (th * 0.8));
    cairo_line_to(cr, b.x - nx * (th * 0.8), b.y - ny * (th * 0.8));
    cairo_line_to(cr, a.x - nx * th, a.y - ny * th);
    cairo_close_path(cr);
    fillOutline(cr, f.gunBody, kInk, 2);
    // Magazine or grenade drum under the middle.
    Pt m = lerp(a, b, 0.45);
    if (f.launcher) {
        cairo_arc(cr, m.x, m.y - 8, 8, 0, 2 * M_PI);
        fillOutline(cr, hex(0x4a4a3a), kInk, 1.5);
    } else {
        cairo_move_to(cr, m.x - 4, m.y - 3);
        cairo_line_to(cr, m.x - 6, m.y - 16);
        cairo_line_to(cr, m.x + 2, m.y - 17);
        cairo_line_to(cr, m.x + 4, m.y - 3);
        cairo_close_path(cr);
        fillOutline(cr, f.gunWood, kInk, 1.5);
    }
    if (p.gunAtViewer) {  // the bore seen from the front, with the front sight above it
        double r = f.launcher ? 6.5 : 4.5;
        cairo_rectangle(cr, b.x - 1.2, b.y + r, 2.4, 5);
        setColor(cr, kInk);
        cairo_fill(cr);
        cairo_arc(cr, b.x, b.y, r + 1.5, 0, 2 * M_PI);
        fillOutline(cr, hex(0x55555a), kInk, 1.5);
        cairo_arc(cr, b.x, b.y, r * 0.55, 0, 2 * M_PI);
        setColor(cr, hex(0x000000));
        cairo_fill(cr);
    }
    if (p.flash) {
        radialGlow(cr, b.x, b.y, 18, hex(0xffd060), 0.8);
        cairo_move_to(cr, b.x, b.y);
        for (int i = 0; i < 8; ++i) {
            double ang = i * M_PI / 4 + 0.3, r = (i % 2) ? 6 : 12;
            cairo_line_to(cr, b.x + std::cos(ang) * r, b.y + std::sin(ang) * r);
        }
        cairo_close_path(cr);
        setColor(cr, hex(0xfff4c0));
        cairo_fill(cr);
    }
}

void drawHead(cairo_t* cr, const Figure& f, const Pose& p) {
    Box h = p.head;
    double r = std::min(h.w, h.h) * 0.45;
    Rgb face = f.gear == Gear::Balaclava ? hex(0x1c1c20) : f.gear == Gear::GasMask ? hex(0x3a3c3a) : f.skin;
    roundedRect(cr, h.x, h.y, h.w, h.h, r);
    fillOutline(cr, face, kInk, 1.6);
    // Shadow on the side away from the sun, and a chin shadow.
    cairo_save(cr);
    roundedRect(cr, h.x, h.y, h.w, h.h, r);
    cairo_clip(cr);
    cairo_rectangle(cr, h.x, h.y, h.w * 0.3, h.h);
    cairo_set_source_rgba(cr, 0, 0, 0, 0.16);
    cairo_fill(cr);
    cairo_rectangle(cr, h.x, h.y, h.w, h.h * 0.14);
    cairo_set_source_rgba(cr, 0, 0, 0, 0.12);
    cairo_fill(cr);
    cairo_restore(cr);
    double cx = h.x + h.w / 2, eyeY = h.y + h.h * 0.52;
    switch (f.gear) {
        case Gear::Beret:  // pulled down to the right, puffed up on the left, with a badge
            cairo_move_to(cr, h.x + 0.8, h.y + h.h * 0.66);
            cairo_curve_to(cr, h.x + 0.8, h.y + h.h - 0.8, h.x + h.w * 0.55, h.y + h.h - 0.8, h.x + h.w - 0.8,
                           h.y + h.h * 0.82);
            cairo_line_to(cr, h.x + h.w - 0.8, h.y + h.h * 0.64);
            cairo_curve_to(cr, h.x + h.w * 0.6, h.y + h.h * 0.7, h.x + h.w * 0.3, h.y + h.h * 0.72, h.x + 0.8,
                           h.y + h.h * 0.66);
            cairo_close_path(cr);
            fillOutline(cr, f.hat, kInk, 1.2);
            cairo_arc(cr, h.x + h.w * 0.7, h.y + h.h * 0.76, 2, 0, 2 * M_PI);
            setColor(cr, hex(0xf0d040));
            cairo_fill(cr);
            break;
        case Gear::Helmet:
            cairo_move_to(cr, h.x + 0.8, h.y + h.h * 0.6);
            cairo_curve_to(cr, h.x + 0.8, h.y + h.h - 0.8, h.x + h.w - 0.8, h.y + h.h - 0.8, h.x + h.w - 0.8,
                           h.y + h.h * 0.6);
            cairo_close_path(cr);
            fillOutline(cr, f.hat, kInk, 1.4);
            cairo_rectangle(cr, h.x + 0.8, h.y + h.h * 0.56, h.w - 1.6, 2.5);
            setColor(cr, shade(f.hat, 0.6));
            cairo_fill(cr);
            break;
        case Gear::Balaclava:  // eye slit shows skin
            roundedRect(cr, h.x + h.w * 0.18, eyeY - 3.5, h.w * 0.64, 7, 3);
            setColor(cr, f.skin);
            cairo_fill(cr);
            break;
        case Gear::GasMask:
            cairo_arc(cr, cx, h.y + h.h * 0.22, h.w * 0.16, 0, 2 * M_PI);  // filter
            fillOutline(cr, hex(0x58584e), kInk, 1.2);
            cairo_move_to(cr, h.x + 0.8, h.y + h.h * 0.74);
            cairo_curve_to(cr, h.x + 2, h.y + h.h - 0.8, h.x + h.w - 2, h.y + h.h - 0.8, h.x + h.w - 0.8,
                           h.y + h.h * 0.74);
            cairo_close_path(cr);
            fillOutline(cr, f.hat, kInk, 1.2);
            break;
    }
    double ex = h.w * 0.2;
    for (int s = -1; s <= 1; s += 2) {
        double x = cx + s * ex, y = eyeY;
        if (f.gear == Gear::GasMask) {
            cairo_arc(cr, x, y, h.w * 0.13, 0, 2 * M_PI);
            fillOutline(cr, p.eyesClosed ? hex(0x303030) : hex(0xb0d8d0), kInk, 1.2);
        } else if (p.eyesClosed) {
            cairo_move_to(cr, x - 2.5, y - 2.5);
            cairo_line_to(cr, x + 2.5, y + 2.5);
            cairo_move_to(cr, x - 2.5, y + 2.5);
            cairo_line_to(cr, x + 2.5, y - 2.5);
            cairo_set_line_width(cr, 1.3);
            setColor(cr, kInk);
            cairo_stroke(cr);
        } else {
            cairo_arc(cr, x, y, 1.7, 0, 2 * M_PI);
            setColor(cr, kInk);
            cairo_fill(cr);
        }
    }
    if (f.gear == Gear::Beret || f.gear == Gear::Helmet) {  // mouth, angry brows
        cairo_move_to(cr, cx - 3, h.y + h.h * 0.25);
        cairo_line_to(cr, cx + 3, h.y + h.h * 0.25);
        cairo_move_to(cr, cx - ex - 3, eyeY + 4);
        cairo_line_to(cr, cx - 1.5, eyeY + 2.5);
        cairo_move_to(cr, cx + ex + 3, eyeY + 4);
        cairo_line_to(cr, cx + 1.5, eyeY + 2.5);
        cairo_set_line_width(cr, 1.2);
        setColor(cr, kInk);
        cairo_stroke(cr);
    }
}

void drawGrenade(cairo_t* cr, Pt c, double r) {
    cairo_arc(cr, c.x, c.y, r, 0, 2 * M_PI);
    fillOutline(cr, hex(0x4a5a2a), kInk, 1.3);
    cairo_rectangle(cr, c.x - r * 0.4, c.y + r * 0.7, r * 0.8, r * 0.6);
    fillOutline(cr, hex(0x70706a), kInk, 1);
}

bool kind4Build(const Figure& f) { return f.launcher; }

void drawFigure(cairo_t* cr, const Figure& f, const Pose& p) {
    cairo_save(cr);
    cairo_translate(cr, p.pivot.x + p.shift, p.pivot.y + p.lift);
    cairo_rotate(cr, p.rot * M_PI / 180);
    cairo_scale(cr, 1, p.squash);
    cairo_translate(cr, -p.pivot.x, -p.pivot.y);
    Rgb trouser = shade(f.uniform, 0.85);
    // Legs and boots.
    double legW = kind4Build(f) ? 15 : 13;
    limb(cr, p.hipL.x, p.hipL.y, p.kneeL.x, p.kneeL.y, p.footL.x, p.footL.y + 5, legW, shade(trouser, 0.85), kInk);
    limb(cr, p.hipR.x, p.hipR.y, p.kneeR.x, p.kneeR.y, p.footR.x, p.footR.y + 5, legW, trouser, kInk);
    for (Pt knee : {p.kneeL, p.kneeR}) {  // knee pads
        cairo_arc(cr, knee.x, knee.y, legW * 0.42, 0, 2 * M_PI);
        fillOutline(cr, shade(f.vest, 0.9), kInk, 1.2);
    }
    for (Pt foot : {p.footL, p.footR}) {
        roundedRect(cr, foot.x - 8.5, foot.y - 1, 17, 9, 3.5);
        fillOutline(cr, f.boots, kInk, 1.5);
        cairo_rectangle(cr, foot.x - 8, foot.y + 5.5, 16, 1.5);
        setColor(cr, shade(f.boots, 1.6));
        cairo_fill(cr);
    }
    // Torso: a tapered block from shoulders to hips with the vest over it.
    cairo_move_to(cr, p.shL.x - 2, p.shL.y + 2);
    cairo_line_to(cr, p.shR.x + 2, p.shR.y + 2);
    cairo_line_to(cr, p.hipR.x + 5, p.hipR.y - 3);
    cairo_line_to(cr, p.hipL.x - 5, p.hipL.y - 3);
    cairo_close_path(cr);
    {
        // Lit from the setting sun on the right.
        cairo_pattern_t* g = cairo_pattern_create_linear(p.shL.x, 0, p.shR.x, 0);
        Rgb a = shade(f.uniform, 0.78), b = shade(f.uniform, 1.15);
        cairo_pattern_add_color_stop_rgb(g, 0, a.r, a.g, a.b);
        cairo_pattern_add_color_stop_rgb(g, 1, b.r, b.g, b.b);
        cairo_set_source(cr, g);
        cairo_fill_preserve(cr);
        cairo_pattern_destroy(g);
        cairo_set_line_width(cr, 2);
        setColor(cr, kInk);
        cairo_stroke(cr);
    }
    Pt vt0 = lerp(p.shL, p.hipL, 0.12), vt1 = lerp(p.shR, p.hipR, 0.12);
    Pt vb0 = lerp(p.shL, p.hipL, 0.8), vb1 = lerp(p.shR, p.hipR, 0.8);
    cairo_move_to(cr, vt0.x + 3, vt0.y);
    cairo_line_to(cr, vt1.x - 3, vt1.y);
    cairo_line_to(cr, vb1.x - 2, vb1.y);
    cairo_line_to(cr, vb0.x + 2, vb0.y);
    cairo_close_path(cr);
    fillOutline(cr, f.vest, kInk, 1.5);
    for (int i = 0; i < 3; ++i) {  // magazine pouches
        Pt c = lerp(lerp(vt0, vb0, 0.62), lerp(vt1, vb1, 0.62), 0.2 + i * 0.3);
        roundedRect(cr, c.x - 4.5, c.y - 5, 9, 11, 2);
        fillOutline(cr, shade(f.vest, 1.18), kInk, 1.1);
    }
    for (Pt sh : {p.shL, p.shR}) {  // shoulder straps
        cairo_move_to(cr, sh.x + (sh.x < p.neck.x ? 5 : -5), sh.y + 1);
        cairo_line_to(cr, sh.x + (sh.x < p.neck.x ? 8 : -8), lerp(sh, p.hipL, 0.35).y);
        cairo_set_line_width(cr, 3);
        setColor(cr, shade(f.vest, 0.7));
        cairo_stroke(cr);
    }
    // Belt.
    Pt b0 = lerp(p.shL, p.hipL, 0.92), b1 = lerp(p.shR, p.hipR, 0.92);
    cairo_move_to(cr, b0.x - 3, b0.y);
    cairo_line_to(cr, b1.x + 3, b1.y);
    cairo_set_line_width(cr, 4);
    setColor(cr, hex(0x2a2218));
    cairo_stroke(cr);
    if (f.chestGrenades)
        for (int i = 0; i < 3; ++i) drawGrenade(cr, lerp(vb0, vb1, 0.25 + i * 0.25) + Pt{0, 7}, 3.6);
    if (p.hurt) {
        Pt c = lerp(lerp(p.shL, p.shR, 0.4), lerp(p.hipL, p.hipR, 0.4), 0.35);
        cairo_arc(cr, c.x, c.y, 6, 0, 2 * M_PI);
        setColor(cr, hex(0xb01010));
        cairo_fill(cr);
    }
    // Neck and head.
    cairo_move_to(cr, p.neck.x, p.neck.y);
    cairo_line_to(cr, (p.shL.x + p.shR.x) / 2, p.shL.y);
    cairo_set_line_width(cr, 8);
    setColor(cr, f.gear == Gear::Beret || f.gear == Gear::Helmet ? f.skin : hex(0x1c1c20));
    cairo_stroke(cr);
    drawHead(cr, f, p);
    // Rounded shoulders so the torso does not read as a box.
    for (Pt sh : {p.shL, p.shR}) {
        cairo_arc(cr, sh.x, sh.y - 3, 7.5, 0, 2 * M_PI);
        fillOutline(cr, sh.x < p.neck.x ? shade(f.uniform, 0.85) : shade(f.uniform, 1.1), kInk, 1.6);
    }
    // Arms and the gun: the trigger arm behind the gun, the support arm in front.
    limb(cr, p.shR.x, p.shR.y, p.elbowR.x, p.elbowR.y, p.handR.x, p.handR.y, 10.5, shade(f.uniform, 1.08), kInk);
    drawGun(cr, f, p);
    limb(cr, p.shL.x, p.shL.y, p.elbowL.x, p.elbowL.y, p.handL.x, p.handL.y, 10.5, shade(f.uniform, 0.9), kInk);
    for (Pt hand : {p.handL, p.handR}) {
        cairo_arc(cr, hand.x, hand.y, 4.2, 0, 2 * M_PI);
        fillOutline(cr, f.skin, kInk, 1.3);
    }
    if (p.grenadeInHand) drawGrenade(cr, p.handR + Pt{0, 6}, 5);
    cairo_restore(cr);
}

double ease(double t) { return t * t * (3 - 2 * t); }

// ---- poses of the animation series -------------------------------------------------------------

Pose firePose(int kind, bool crouch, int i) {
    Pose p = basePose(kind, crouch);
    if (i % 2 == 0) {  // recoil: the shoulder kicks back, the muzzle climbs and flashes
        p.stock = p.stock + Pt{2, 1};
        p.muzzle = p.muzzle + Pt{-1, 3};
        p.handL = p.handL + Pt{0, 2};
        p.handR = p.handR + Pt{2, 1};
        p.shR = p.shR + Pt{1.5, 0};
        p.flash = true;
    }
    return p;
}

Pose reloadPose(int kind, bool crouch, double t) {
    Pose p = basePose(kind, crouch);
    double d = std::sin(M_PI * std::min(1.0, t * 1.15));
    // Gun tips down across the body; the support hand goes to the belt for a fresh magazine.
    p.gunAtViewer = d < 0.3;
    p.muzzle = lerp(p.muzzle, Pt{p.hipL.x - 4, p.hipL.y + 6}, d);
    p.stock = lerp(p.stock, Pt{p.shR.x + 4, p.shR.y - 10}, d);
    Pt belt = lerp(p.hipL, p.hipR, 0.3) + Pt{0, 4};
    double k = std::sin(M_PI * t);
    p.handL = lerp(lerp(p.muzzle, p.stock, 0.5), belt, k > 0.6 ? 1.0 : k / 0.6);
    p.elbowL = lerp(p.shL, p.handL, 0.5) + Pt{-10, 0};
    p.handR = lerp(p.stock, p.muzzle, 0.3) + Pt{0, -4};
    p.elbowR = lerp(p.shR, p.handR, 0.5) + Pt{10, -2};
    return p;
}

Pose walkPose(int kind, double phase, bool hunched) {
    Pose p = basePose(kind, false);
    double s = std::sin(phase), c = std::cos(phase);
    double feet = p.footL.y;
    double stride = 11;
    p.footL = {p.pivot.x - 8 + stride * s, feet + std::max(0.0, c) * 7};
    p.footR = {p.pivot.x + 8 - stride * s, feet + std::max(0.0, -c) * 7};
    p.kneeL = lerp(p.hipL, p.footL, 0.5) + Pt{-4, 4 + std::max(0.0, c) * 5};
    p.kneeR = lerp(p.hipR, p.footR, 0.5) + Pt{4, 4 + std::max(0.0, -c) * 5};
    if (hunched) {
        p.hipL.y -= 8, p.hipR.y -= 8;
        p.kneeL = p.kneeL + Pt{-3, -4};
        p.kneeR = p.kneeR + Pt{3, -4};
    }
    // Rifle held across the chest, muzzle up to the left.
    p.gunAtViewer = false;
    double shY = p.shL.y;
    p.stock = {p.shR.x + 2, shY - 34};
    p.muzzle = {p.shL.x - 10, shY - 4};
    p.handR = lerp(p.stock, p.muzzle, 0.2);
    p.handL = lerp(p.stock, p.muzzle, 0.7);
    p.elbowR = {p.shR.x + 10, shY - 24};
    p.elbowL = {p.shL.x - 6, shY - 24};
    return p;
}

Pose hitPose(int kind, bool crouch) {
    Pose p = basePose(kind, crouch);
    p.hurt = true;
    p.eyesClosed = true;
    p.shL = p.shL + Pt{3, -2};
    p.shR = p.shR + Pt{4, -1};
    p.gunAtViewer = false;
    p.muzzle = {p.shL.x - 14, p.shL.y - 26};
    p.stock = {p.shR.x + 4, p.shR.y - 18};
    p.handL = {p.shL.x - 16, p.shL.y - 34};
    p.elbowL = {p.shL.x - 14, p.shL.y - 16};
    p.handR = lerp(p.stock, p.muzzle, 0.25);
    p.elbowR = {p.shR.x + 10, p.shR.y - 16};
    return p;
}

Pose deathPose(int kind, bool crouch, double t) {
    Pose p = t < 0.15 ? hitPose(kind, crouch) : hitPose(kind, crouch);
    double k = ease(std::min(1.0, t * 1.15));
    p.rot = 80 * k;  // falls over to the left (counter-clockwise in y-up space)
    p.squash = 1 - 0.3 * k;
    p.shift = 58 * k;
    // Knees buckle first.
    double b = std::min(1.0, t * 2.5);
    p.kneeL = p.kneeL + Pt{-6 * b, -6 * b};
    p.kneeR = p.kneeR + Pt{6 * b, -6 * b};
    p.handL = p.handL + Pt{-8 * k, 10 * k};
    p.muzzle = p.muzzle + Pt{-20 * k, -10 * k};
    return p;
}

Pose jumpPose(int kind, double t) {
    Pose p = basePose(kind, false);
    double up = std::sin(M_PI * t);
    double bend = t < 0.2 ? t / 0.2 : t > 0.8 ? (1 - t) / 0.2 : 0.3;
    p.lift = 34 * up - 10 * bend;
    // Legs tucked in the air, bent at take-off and landing.
    double tuck = std::max(up, bend);
    p.kneeL = p.kneeL + Pt{-8 * tuck, 10 * tuck};
    p.kneeR = p.kneeR + Pt{8 * tuck, 10 * tuck};
    p.footL = p.footL + Pt{2 * tuck, 18 * tuck};
    p.footR = p.footR + Pt{-2 * tuck, 18 * tuck};
    p.handL = p.handL + Pt{-10 * up, 6 * up};
    p.elbowL = p.elbowL + Pt{-10 * up, 8 * up};
    return p;
}

Pose throwPose(int kind, bool crouch, double t) {
    Pose p = basePose(kind, crouch);
    // The rifle hangs on its sling; the right arm winds back and throws over the shoulder, on the
    // right of the head so the head box stays clear.
    p.gunAtViewer = false;
    p.muzzle = {p.hipL.x - 8, p.hipL.y + 18};
    p.stock = {p.shR.x - 4, p.shR.y - 12};
    p.handL = lerp(p.stock, p.muzzle, 0.55);
    p.elbowL = {p.shL.x - 10, (p.shL.y + p.handL.y) / 2};
    Box hb = p.head;
    Pt back = {p.shR.x + 22, p.shR.y - 30};
    Pt high = {hb.x + hb.w + 16, hb.y + hb.h + 4};
    Pt release = {hb.x + hb.w + 12, hb.y - 16};
    Pt hand;
    if (t < 0.4)
        hand = lerp(p.shR + Pt{14, -10}, back, ease(t / 0.4));
    else if (t < 0.7)
        hand = lerp(back, high, ease((t - 0.4) / 0.3));
    else
        hand = lerp(high, release, ease((t - 0.7) / 0.3));
    p.handR = hand;
    p.elbowR = {std::max(p.shR.x, hand.x) + 8, (p.shR.y + hand.y) / 2 - 2};
    p.grenadeInHand = t < 0.75;
    return p;
}

Pose advancePose(int kind, double t, int i) {
    Pose p = walkPose(kind, i * M_PI / 2, false);
    Pose aim = basePose(kind, false);
    double k = ease(t);
    // The last steps bring the rifle up to the aim.
    if (k > 0.6) {
        double a = (k - 0.6) / 0.4;
        p.stock = lerp(p.stock, aim.stock, a);
        p.muzzle = lerp(p.muzzle, aim.muzzle, a);
        p.handL = lerp(p.handL, aim.handL, a);
        p.handR = lerp(p.handR, aim.handR, a);
        p.elbowL = lerp(p.elbowL, aim.elbowL, a);
        p.elbowR = lerp(p.elbowR, aim.elbowR, a);
        p.gunAtViewer = a > 0.5;
        p.footL = lerp(p.footL, aim.footL, a);
        p.footR = lerp(p.footR, aim.footR, a);
        p.kneeL = lerp(p.kneeL, aim.kneeL, a);
        p.kneeR = lerp(p.kneeR, aim.kneeR, a);
    }
    return p;
}

// Frame name -> kind, series and index.
bool parse(const std::string& n, int& kind, std::string& series, int& index) {
    static const std::regex rx(R"(^p([1-4])_([a-z_]+?)(\d*)\.png$)");
    std::smatch m;
    if (!std::regex_match(n, m, rx)) return false;
    int figureNo = std::stoi(m[1]);
    kind = figureNo == 1 ? 2 : figureNo == 2 ? 1 : figureNo;
    series = m[2];
    index = m[3].length() ? std::stoi(m[3]) : 1;
    return true;
}

int seriesLength(int kind, const std::string& s) {
    if (s == "zhan_kaiqiang") return kind == 1 ? 4 : 6;
    if (s == "dun_kaiqiang") return kind == 2 ? 5 : 6;
    if (s == "zhan_huandan") return kind == 1 ? 13 : kind == 2 ? 6 : 7;
    if (s == "dun_huandan") return kind == 2 ? 6 : 13;
    if (s == "zhan_daoxia" || s == "dun_daoxia") return kind == 4 ? 7 : 9;
    if (s == "zhan_yidong") return 8;
    if (s == "dun_yidong") return 7;
    if (s == "zhan_tiao") return 8;
    if (s == "tiao") return 14;
    if (s == "zhan_ren") return 9;
    if (s == "zhan_renglei") return 8;
    if (s == "zhan_qianjin") return 9;
    return 1;
}

}  // namespace

bool drawHeroPicture(const std::string& n, cairo_t* cr, int w, int h);

bool drawSoldier(const std::string& n, cairo_t* cr, int w, int h) {
    if (drawHeroPicture(n, cr, w, h)) return true;
    int kind, index;
    std::string s;
    if (w != kSoldierW || h != kSoldierH || !parse(n, kind, s, index)) return false;
    if (s.find("qianghuo") != std::string::npos) return false;  // muzzle flashes are effects
    int len = seriesLength(kind, s);
    double t = len > 1 ? (index - 1) / double(len - 1) : 0;
    Pose p;
    if (s == "zhanqi")
        p = basePose(kind, false);
    else if (s == "zhan_kaiqiang")
        p = firePose(kind, false, index);
    else if (s == "dun_kaiqiang")
        p = firePose(kind, true, index);
    else if (s == "zhan_huandan")
        p = reloadPose(kind, false, t);
    else if (s == "dun_huandan")
        p = reloadPose(kind, true, t);
    else if (s == "zhan_yidong")
        p = walkPose(kind, (index - 1) * 2 * M_PI / len, false);
    else if (s == "dun_yidong")
        p = walkPose(kind, (index - 1) * 2 * M_PI / len, true);
    else if (s == "zhan_zhongqiang")
        p = hitPose(kind, false);
    else if (s == "dun_zhongqiang")
        p = hitPose(kind, true);
    else if (s == "zhan_daoxia")
        p = deathPose(kind, false, t);
    else if (s == "dun_daoxia")
        p = deathPose(kind, true, t);
    else if (s == "zhan_tiao" || s == "tiao")
        p = jumpPose(kind, t);
    else if (s == "zhan_ren")
        p = throwPose(kind, false, t);
    else if (s == "zhan_renglei")
        p = throwPose(kind, true, t);  // the grenadier throws from his crouch
    else if (s == "zhan_qianjin")
        p = advancePose(kind, t, index);
    else
        return false;
    cairo_save(cr);
    cairo_translate(cr, 0, h);
    cairo_scale(cr, 1, -1);
    // A soft contact shadow on the ground.
    if (p.lift < 6) {
        cairo_save(cr);
        cairo_translate(cr, p.pivot.x, 4);
        cairo_scale(cr, 30, 4);
        cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
        cairo_restore(cr);
        cairo_set_source_rgba(cr, 0, 0, 0, 0.3);
        cairo_fill(cr);
    }
    drawFigure(cr, figure(kind), p);
    cairo_restore(cr);
    return true;
}

// The player's side, drawn with the same puppet at a larger scale: the hero of the title screen, the
// talk portraits and the figures beside the result panels.
bool drawHeroPicture(const std::string& n, cairo_t* cr, int w, int h) {
    static const Figure player{hex(0x3e4a5e),     hex(0x2a3444),    hex(0xe0b08a),    hex(0x1e1e22),  hex(0x36404e),
                               hex(0x26262a),     hex(0x6a4426),    Gear::Helmet,     false,          false,
                               {45, 101, 25, 26}, {38, 8, 62, 116}, {45, 65, 30, 31}, {33, 9, 63, 87}};
    static const Figure commander{hex(0x5a5e3a),     hex(0x4a4e2e),    hex(0xd8a880),    hex(0x2a2418),   hex(0x2e5a2e),
                                  hex(0x26262a),     hex(0x6a4426),    Gear::Beret,      false,           false,
                                  {51, 100, 30, 29}, {42, 3, 54, 126}, {50, 82, 26, 29}, {35, 6, 60, 105}};
    const Figure* f = nullptr;
    Pose p;
    double scale = 1, cx = 0, baseY = 0;  // figure point (cx, baseY) goes to the picture's bottom centre
    if (n == "ui/role_01.png") {          // rifle held across the chest, ready
        f = &player, p = walkPose(2, 0, false), scale = 3.3, cx = 68, baseY = 4;
        Pose stand = basePose(2, false);
        p.footL = stand.footL, p.footR = stand.footR, p.kneeL = stand.kneeL, p.kneeR = stand.kneeR;
        p.hipL = stand.hipL, p.hipR = stand.hipR;
    } else if (n == "ui/role_player.png") {
        f = &player, p = basePose(2, false), scale = 4.2, cx = 64, baseY = 52;
        p.gunAtViewer = false, p.muzzle = {30, 120}, p.stock = {86, 80};
        p.handL = {44, 104}, p.handR = {78, 86}, p.elbowL = {40, 80}, p.elbowR = {92, 76};
    } else if (n == "ui/role_commander.png") {
        f = &commander, p = basePose(1, false), scale = 4.2, cx = 69, baseY = 52;
        p.gunAtViewer = false, p.muzzle = {70, 20}, p.stock = {74, 60};  // rifle slung, hands on the hips
        p.handL = {50, 62}, p.handR = {90, 62}, p.elbowL = {34, 80}, p.elbowR = {106, 80};
    } else if (n == "winlose/winLady.png") {
        f = &player, p = basePose(2, false), scale = 2.4, cx = 68, baseY = 4;
        p.handR = {96, 150}, p.elbowR = {94, 118};  // fist raised
        p.gunAtViewer = false, p.stock = {70, 40}, p.muzzle = {40, 110}, p.handL = {52, 84};
    } else if (n == "winlose/loseMan.png") {
        f = &player, p = hitPose(2, true), scale = 2.4, cx = 66, baseY = 4;
    } else {
        return false;
    }
    cairo_save(cr);
    cairo_translate(cr, w / 2.0, h);
    cairo_scale(cr, scale, -scale);
    cairo_translate(cr, -cx, -baseY);
    drawFigure(cr, *f, p);
    cairo_restore(cr);
    return true;
}

}  // namespace artgen
