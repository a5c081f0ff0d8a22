// The battle's heads-up pictures: crosshair, HUD boxes, round buttons and captions, kill logos,
// enemy health bar, grenade, claw marks, the pause menu and the tutorial pictures.
//
// Layout facts these pictures honour (design points, origin bottom-left unless noted):
//   crosshair 104 x 192: the green dot's place (52, 153) is the reticle's centre, 57 above the
//     picture's centre; the finger sits 30 below the centre, at (52, 66);
//   health box 260 x 40: the bar (200 x 14) is centred at (129, 20) in it;
//   ammo, enemy and score boxes: their labels are right-aligned 26 points from the right edge, so
//     the left part of each box carries its icon;
//   tutorial pictures point at what they explain, at the positions the battle shows them.
#include "artgen.h"

#include <cmath>

namespace artgen {
namespace {

const Rgb kInk = {0.06, 0.06, 0.07};

void hudBox(cairo_t* cr, int w, int h) {
    roundedRect(cr, 1.5, 1.5, w - 3, h - 3, h / 2.5);
    cairo_set_source_rgba(cr, 0.05, 0.07, 0.06, 0.72);
    cairo_fill_preserve(cr);
    cairo_set_line_width(cr, 2);
    cairo_set_source_rgba(cr, 0.75, 0.85, 0.6, 0.9);
    cairo_stroke(cr);
}

// The dark badge under a round button's count: the battle centres the count (a 15-point label) at
// 0.85 of the button's width and height from its lower-left corner, so the badge sits there, wholly
// inside the picture, and the white digits read on it whatever lies behind the button.
void countBadge(cairo_t* cr, int w, int h) {
    const double cx = 0.85 * w, cy = h - 0.85 * h, r = 0.15 * w - 1.25;
    cairo_arc(cr, cx, cy, r, 0, 2 * M_PI);
    cairo_set_source_rgba(cr, 0.07, 0.07, 0.08, 0.96);
    cairo_fill_preserve(cr);
    cairo_set_line_width(cr, 1.5);
    setColor(cr, hex(0xd8c890));
    cairo_stroke(cr);
}

void bullet(cairo_t* cr, double x, double y, double s) {
    cairo_move_to(cr, x, y + 12 * s);
    cairo_line_to(cr, x, y + 28 * s);
    cairo_curve_to(cr, x, y + 36 * s, x + 8 * s, y + 36 * s, x + 8 * s, y + 28 * s);
    cairo_line_to(cr, x + 8 * s, y + 12 * s);
    cairo_close_path(cr);
    fillOutline(cr, hex(0xe0b040), kInk, 1);
    cairo_rectangle(cr, x, y, 8 * s, 12 * s);
    fillOutline(cr, hex(0xb08020), kInk, 1);
}

void skull(cairo_t* cr, double cx, double cy, double r, Rgb c) {
    cairo_arc(cr, cx, cy - r * 0.1, r, 0, 2 * M_PI);
    setColor(cr, c);
    cairo_fill(cr);
    cairo_rectangle(cr, cx - r * 0.5, cy + r * 0.6, r, r * 0.5);
    cairo_fill(cr);
    for (int s = -1; s <= 1; s += 2) {
        cairo_arc(cr, cx + s * r * 0.38, cy, r * 0.26, 0, 2 * M_PI);
        setColor(cr, kInk);
        cairo_fill(cr);
    }
}

void grenadeIcon(cairo_t* cr, double cx, double cy, double r) {
    cairo_arc(cr, cx, cy + r * 0.15, r, 0, 2 * M_PI);
    cairo_pattern_t* p = cairo_pattern_create_radial(cx - r * 0.3, cy - r * 0.2, 1, cx, cy, r);
    cairo_pattern_add_color_stop_rgb(p, 0, 0.55, 0.65, 0.35);
    cairo_pattern_add_color_stop_rgb(p, 1, 0.18, 0.24, 0.1);
    cairo_set_source(cr, p);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(p);
    cairo_set_line_width(cr, 2);
    setColor(cr, kInk);
    cairo_stroke(cr);
    for (int k = -1; k <= 1; ++k) {
        cairo_move_to(cr, cx - r * 0.85, cy + r * 0.15 + k * r * 0.4);
        cairo_line_to(cr, cx + r * 0.85, cy + r * 0.15 + k * r * 0.4);
    }
    cairo_set_line_width(cr, 1.2);
    setColor(cr, hex(0x1a2410));
    cairo_stroke(cr);
    cairo_rectangle(cr, cx - r * 0.3, cy - r * 1.15, r * 0.6, r * 0.4);  // y down here: top
    fillOutline(cr, hex(0x9a9a94), kInk, 1.2);
    cairo_move_to(cr, cx + r * 0.3, cy - r * 1.0);  // lever
    cairo_curve_to(cr, cx + r * 0.9, cy - r * 1.0, cx + r * 1.0, cy - r * 0.2, cx + r * 0.8, cy + r * 0.3);
    cairo_set_line_width(cr, 2.5);
    setColor(cr, hex(0x8a8a84));
    cairo_stroke(cr);
    cairo_arc(cr, cx - r * 0.45, cy - r * 1.2, r * 0.22, 0, 2 * M_PI);  // pin ring
    cairo_set_line_width(cr, 1.8);
    setColor(cr, hex(0xd0d0d0));
    cairo_stroke(cr);
}

void plane(cairo_t* cr, double cx, double cy, double s) {
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, s, s);
    cairo_move_to(cr, 0, -30);  // nose up (y down)
    cairo_line_to(cr, 5, -18);
    cairo_line_to(cr, 5, -6);
    cairo_line_to(cr, 30, 6);
    cairo_line_to(cr, 30, 12);
    cairo_line_to(cr, 5, 6);
    cairo_line_to(cr, 4, 20);
    cairo_line_to(cr, 12, 27);
    cairo_line_to(cr, 12, 31);
    cairo_line_to(cr, 0, 27);
    cairo_line_to(cr, -12, 31);
    cairo_line_to(cr, -12, 27);
    cairo_line_to(cr, -4, 20);
    cairo_line_to(cr, -5, 6);
    cairo_line_to(cr, -30, 12);
    cairo_line_to(cr, -30, 6);
    cairo_line_to(cr, -5, -6);
    cairo_line_to(cr, -5, -18);
    cairo_close_path(cr);
    cairo_restore(cr);
    fillOutline(cr, hex(0xd8dce0), kInk, 2);
}

void gunIcon(cairo_t* cr, double cx, double cy, double s) {
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, s, s);
    cairo_move_to(cr, -30, -4);
    cairo_line_to(cr, 22, -4);
    cairo_line_to(cr, 30, -8);
    cairo_line_to(cr, 30, 0);
    cairo_line_to(cr, 10, 2);
    cairo_line_to(cr, 4, 14);
    cairo_line_to(cr, -4, 14);
    cairo_line_to(cr, -2, 2);
    cairo_line_to(cr, -30, 3);
    cairo_close_path(cr);
    cairo_restore(cr);
    fillOutline(cr, hex(0xe8e8e8), kInk, 1.5);
}

void crosshair(cairo_t* cr, int h) {
    // y down: the dot at (52, 192 - 153) = (52, 39); the finger at (52, 192 - 66) = (52, 126).
    double cx = 52, cy = h - 153.0, fy = h - 66.0;
    const Rgb red = hex(0xff3a2a);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    for (int pass = 0; pass < 2; ++pass) {
        cairo_set_line_width(cr, pass ? 2.2 : 4.5);
        setColor(cr, pass ? red : kInk, pass ? 1 : 0.7);
        cairo_arc(cr, cx, cy, 30, 0, 2 * M_PI);
        cairo_stroke(cr);
        for (int k = 0; k < 4; ++k) {
            double a = k * M_PI / 2;
            cairo_move_to(cr, cx + std::cos(a) * 14, cy + std::sin(a) * 14);
            cairo_line_to(cr, cx + std::cos(a) * 40, cy + std::sin(a) * 40);
        }
        cairo_stroke(cr);
        // The stem down to the finger, so the aim is clearly above the fingertip.
        cairo_move_to(cr, cx, cy + 42);
        cairo_line_to(cr, cx, fy - 16);
        cairo_stroke(cr);
        cairo_arc(cr, cx, fy, 14, 0, 2 * M_PI);
        cairo_stroke(cr);
    }
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_BUTT);
    cairo_arc(cr, cx, fy, 11, 0, 2 * M_PI);
    cairo_set_source_rgba(cr, 1, 0.3, 0.2, 0.18);
    cairo_fill(cr);
}

void tipPanel(cairo_t* cr, double x, double y, double w, double h) {
    roundedRect(cr, x, y, w, h, 12);
    cairo_set_source_rgba(cr, 0.06, 0.08, 0.1, 0.88);
    cairo_fill_preserve(cr);
    cairo_set_line_width(cr, 3);
    setColor(cr, hex(0xffc840));
    cairo_stroke(cr);
}

void arrow(cairo_t* cr, double x0, double y0, double x1, double y1, Rgb c) {
    double a = std::atan2(y1 - y0, x1 - x0);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_move_to(cr, x0, y0);
    cairo_line_to(cr, x1 - std::cos(a) * 10, y1 - std::sin(a) * 10);
    cairo_set_line_width(cr, 5);
    setColor(cr, c);
    cairo_stroke(cr);
    cairo_move_to(cr, x1, y1);
    cairo_line_to(cr, x1 - std::cos(a - 0.5) * 18, y1 - std::sin(a - 0.5) * 18);
    cairo_line_to(cr, x1 - std::cos(a + 0.5) * 18, y1 - std::sin(a + 0.5) * 18);
    cairo_close_path(cr);
    cairo_fill(cr);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_BUTT);
}

void ring(cairo_t* cr, double cx, double cy, double r) {
    cairo_arc(cr, cx, cy, r, 0, 2 * M_PI);
    cairo_set_line_width(cr, 4);
    setColor(cr, hex(0xffc840));
    cairo_stroke(cr);
    cairo_arc(cr, cx, cy, r + 5, 0, 2 * M_PI);
    cairo_set_line_width(cr, 1.5);
    setColor(cr, hex(0xffe8a0), 0.7);
    cairo_stroke(cr);
}

void fingerHand(cairo_t* cr, double tipX, double tipY, double s) {
    // A pointing hand whose index fingertip is at (tipX, tipY), arm coming from below right.
    cairo_save(cr);
    cairo_translate(cr, tipX, tipY);
    cairo_scale(cr, s, s);
    cairo_move_to(cr, -5, 0);
    cairo_curve_to(cr, -6, -4, 6, -4, 5, 0);
    cairo_line_to(cr, 6, 30);
    cairo_curve_to(cr, 22, 26, 30, 34, 30, 46);
    cairo_line_to(cr, 28, 70);
    cairo_line_to(cr, 40, 100);
    cairo_line_to(cr, 8, 100);
    cairo_line_to(cr, -4, 74);
    cairo_curve_to(cr, -16, 60, -18, 46, -10, 40);
    cairo_line_to(cr, -5, 30);
    cairo_close_path(cr);
    cairo_restore(cr);
    fillOutline(cr, hex(0xf0c8a0), kInk, 2);
}

}  // namespace

bool drawHud(const std::string& n, cairo_t* cr, int w, int h) {
    const Rgb white = hex(0xffffff), yellow = hex(0xffd84a);
    if (n == "play/miaozhun.png") {
        crosshair(cr, h);
    } else if (n == "play/miaozhun_green.png") {
        radialGlow(cr, w / 2.0, h / 2.0, w / 2.0, hex(0x60ff60), 0.9);
        cairo_arc(cr, w / 2.0, h / 2.0, 3.5, 0, 2 * M_PI);
        setColor(cr, hex(0xd0ffd0));
        cairo_fill(cr);
    } else if (n == "play/zidandi.png") {
        hudBox(cr, w, h);
        for (int i = 0; i < 3; ++i) bullet(cr, 12 + i * 11, 9, 0.9);
    } else if (n == "play/diren.png") {
        hudBox(cr, w, h);
        skull(cr, 22, h / 2.0, 11, hex(0xe8e4d8));
    } else if (n == "play/fenshuBg.png") {
        hudBox(cr, w, h);
        text(cr, word("hud.score"), 12, h / 2.0, 16, yellow, Align::Left, true, 2, kInk, 48);
    } else if (n == "play/mylifeBg.png") {
        hudBox(cr, w, h);
        // Heart on the left, the trough of the bar centred at (129, 20) from the bottom.
        cairo_move_to(cr, 14, 14);
        cairo_curve_to(cr, 6, 4, -2, 20, 14, 30);
        cairo_curve_to(cr, 30, 20, 22, 4, 14, 14);
        fillOutline(cr, hex(0xe02a2a), kInk, 1.5);
        roundedRect(cr, 27, h - 20 - 9, 204, 18, 6);
        fillOutline(cr, hex(0x201010), hex(0x907060), 1.5);
    } else if (n == "play/mylife.png") {
        roundedRect(cr, 0, 0, w, h, 5);
        linearFill(cr, 0, 0, 0, h, hex(0x9aff6a), hex(0x2a9a1a));
        cairo_rectangle(cr, 4, 2, w - 8, 3);
        cairo_set_source_rgba(cr, 1, 1, 1, 0.35);
        cairo_fill(cr);
    } else if (n == "play/life_sos.png") {
        // It lies behind the health box: full red out to the box's edges, so the rim that shows glows.
        ellipseGlow(cr, w, h, 0.6, Rgb{1, 0.1, 0.1}, 1.0, Rgb{1, 0.1, 0.1}, 0);
    } else if (n == "play/xuecaoBg.png") {
        roundedRect(cr, 0.5, 0.5, w - 1, h - 1, 3);
        fillOutline(cr, hex(0x201818), hex(0xe8e8e8), 1);
    } else if (n == "play/xuecao.png") {
        cairo_rectangle(cr, 0, 0, w, h);
        linearFill(cr, 0, 0, 0, h, hex(0xff6050), hex(0xb01010));
    } else if (n == "play/shoulei_1.png") {
        roundButton(cr, w / 2.0, h / 2.0, w / 2.0 - 4, hex(0x4a5a3a));
        grenadeIcon(cr, w / 2.0, h / 2.0 + 4, 20);
        countBadge(cr, w, h);
    } else if (n == "play/huoli_1.png") {
        roundButton(cr, w / 2.0, h / 2.0, w / 2.0 - 4, hex(0x7a3a2a));
        plane(cr, w / 2.0, h / 2.0, 1.0);
        countBadge(cr, w, h);
    } else if (n == "play/huanGunBut.png") {
        roundButton(cr, w / 2.0, h / 2.0, w / 2.0 - 4, hex(0x3a4a6a));
        gunIcon(cr, w / 2.0, h / 2.0 - 8, 1.0);
        for (int s = -1; s <= 1; s += 2) {  // two turning arrows: change
            cairo_arc(cr, w / 2.0, h / 2.0 + 4, 26, s < 0 ? 0.2 : M_PI + 0.2, s < 0 ? 1.2 : M_PI + 1.2);
            cairo_set_line_width(cr, 3.5);
            setColor(cr, yellow);
            cairo_stroke(cr);
        }
    } else if (n == "play/txt_1.png" || n == "play/txt_2.png" || n == "play/txt_3.png") {
        const std::string& label = word(n == "play/txt_1.png"   ? "hud.grenade"
                                         : n == "play/txt_2.png" ? "hud.airstrike"
                                                                 : "hud.change_gun");
        // Short enough to stay clear of the count badge of the button below the air strike's caption.
        roundedRect(cr, 8, 1, w - 16, h - 2, h / 2.0 - 1);
        cairo_set_source_rgba(cr, 0, 0, 0, 0.65);
        cairo_fill(cr);
        text(cr, label, w / 2.0, h / 2.0, 17, white, Align::Center, true, 2.5, kInk, w - 20);
    } else if (n == "play/logoBaotou.png" || n == "play/logoBaotou2.png" || n == "play/logoDie.png") {
        bool die = n == "play/logoDie.png", multi = n == "play/logoBaotou2.png";
        const std::string& label = word(die ? "banner.kill" : multi ? "banner.multi" : "banner.headshot");
        skull(cr, 40, h / 2.0, 24, die ? hex(0xe8e4d8) : hex(0xffd84a));
        if (!die) {  // a bullet hole through the skull
            cairo_arc(cr, 40, h / 2.0 - 14, 5, 0, 2 * M_PI);
            setColor(cr, hex(0xc01010));
            cairo_fill(cr);
        }
        text(cr, label, 78, h / 2.0 - 6, die ? 44 : 46, die ? white : hex(0xff4a2a), Align::Left, true, 6, kInk,
             w - 84);
        text(cr, word(die ? "banner.kill_sub" : multi ? "banner.multi_sub" : "banner.headshot_sub"), 80, h - 16, 14,
             yellow, Align::Left, true, 3, kInk);
    } else if (n == "play/redHand.png") {
        for (int k = 0; k < 4; ++k) {  // four bleeding claw slashes
            double x = 30 + k * 42;
            cairo_move_to(cr, x, 20);
            cairo_curve_to(cr, x + 18, 70, x + 30, 120, x + 26 + k * 4, 185);
            cairo_curve_to(cr, x + 14, 120, x + 6, 70, x, 20);
            setColor(cr, hex(0xb00808), 0.9);
            cairo_fill(cr);
            cairo_move_to(cr, x + 6, 40);
            cairo_curve_to(cr, x + 18, 80, x + 24, 120, x + 24, 160);
            cairo_set_line_width(cr, 2);
            setColor(cr, hex(0xff5a4a), 0.6);
            cairo_stroke(cr);
        }
    } else if (n == "play/shoulei.png") {
        grenadeIcon(cr, w / 2.0, h / 2.0 + 3, w * 0.34);
    } else if (n == "play/renglei_intro.png") {
        tipPanel(cr, 4, 4, w - 8, h - 8);
        arrow(cr, 60, h / 2.0, 12, h / 2.0, hex(0xffc840));
        text(cr, word("tip.incoming"), 150, 30, 20, yellow, Align::Center, true, 0, kInk, w - 80);
        text(cr, word("tip.incoming_body"), 150, 60, 17, white, Align::Center, false, 0, kInk, w - 80);
    } else if (n == "stopBut/stopBut_1.png" || n == "stopBut/stopBut_2.png") {
        roundButton(cr, w / 2.0, h / 2.0, w / 2.0 - 3, n[n.size() - 5] == '2' ? hex(0x8a7a3a) : hex(0x4a4a4a));
        for (int s = -1; s <= 1; s += 2) {
            roundedRect(cr, w / 2.0 + s * 7 - 4, h / 2.0 - 11, 8, 22, 2);
            fillOutline(cr, white, kInk, 1.5);
        }
    } else if (n.rfind("stopBut/stopGoonBut_", 0) == 0) {
        captionButton(cr, w, h, word("pause.resume"), hex(0x3a7a2a), n[n.size() - 5] == '2', 28);
    } else if (n.rfind("stopBut/stopReplay_", 0) == 0) {
        captionButton(cr, w, h, word("pause.replay"), hex(0x7a5a2a), n[n.size() - 5] == '2', 28);
    } else if (n == "tips/miaozhun_intro.png") {
        tipPanel(cr, 4, 4, w - 8, h - 8);
        text(cr, word("tip.aim"), w / 2.0, 34, 28, yellow, Align::Center, true, 0, kInk);
        // A little crosshair above a fingertip: drag to aim, lift to fire.
        double cx = 130, cy = 150;
        cairo_arc(cr, cx, cy, 30, 0, 2 * M_PI);
        cairo_set_line_width(cr, 3);
        setColor(cr, hex(0xff3a2a));
        cairo_stroke(cr);
        cairo_arc(cr, cx, cy, 4, 0, 2 * M_PI);
        setColor(cr, hex(0x60ff60));
        cairo_fill(cr);
        fingerHand(cr, cx, cy + 80, 1.0);
        arrow(cr, cx + 40, cy + 60, cx + 110, cy + 60, hex(0xffc840));
        paragraph(cr, word("tip.aim_body"), 250, 80, w - 270, 18, white, 1.3);
        text(cr, word("tip.tap_on"), w / 2.0, h - 24, 16, hex(0xa0a0a0), Align::Center, false);
    } else if (n == "tips/zuoce_intro.png") {
        // Shown at (152, 119.5): its lower-left corner is the screen point (2, 0). The grenade
        // button (59, 60) and the air-strike button (59, 164) sit at (57, 60) and (57, 164) in it.
        double gy = h - 60.0, ay = h - 164.0;
        ring(cr, 57, gy, 48);
        ring(cr, 57, ay, 48);
        tipPanel(cr, 118, 30, w - 122, h - 60);
        arrow(cr, 126, ay, 104, ay, hex(0xffc840));
        arrow(cr, 126, gy, 104, gy, hex(0xffc840));
        text(cr, word("tip.airstrike"), 128, ay - 14, 17, yellow, Align::Left, true, 0, kInk, w - 136);
        paragraph(cr, word("tip.airstrike_body"), 128, ay - 2, w - 136, 15, white);
        text(cr, word("tip.grenade"), 128, gy - 16, 17, yellow, Align::Left, true, 0, kInk, w - 136);
        paragraph(cr, word("tip.grenade_body"), 128, gy - 4, w - 136, 15, white);
    } else if (n == "tips/huanqiang_intro.png") {
        // Shown at (629, 88): the gun-change button (719, 68) is at (240, 55) from its lower left.
        double bx = 240, by = h - 55.0;
        ring(cr, bx, by, 48);
        tipPanel(cr, 4, 8, 180, h - 16);
        arrow(cr, 176, by, 190, by, hex(0xffc840));
        text(cr, word("tip.change_gun"), 94, 36, 24, yellow, Align::Center, true, 0, kInk, 164);
        paragraph(cr, word("tip.change_gun_body"), 26, 58, 150, 17, white);
    } else if (n == "tips/blood_intro.png") {
        // Shown at (395.5, 419): the health bar lies up and to the left of it.
        tipPanel(cr, 40, 8, w - 44, h - 16);
        arrow(cr, 48, 24, 8, 4, hex(0xffc840));
        text(cr, word("tip.hurt"), 60, 30, 20, hex(0xff5a4a), Align::Left, true, 0, kInk);
        text(cr, word("tip.hurt_body"), 60, 56, 16, white, Align::Left, false, 0, kInk, w - 70);
    } else if (n == "tips/loadingDan_1.png" || n == "tips/loadingDan_2.png") {
        bool full = n == "tips/loadingDan_1.png";
        cairo_save(cr);
        cairo_translate(cr, 0, h);
        cairo_scale(cr, 1, -1);
        cairo_move_to(cr, 3, 2);
        cairo_line_to(cr, 3, 38);
        cairo_curve_to(cr, 3, 52, 21, 52, 21, 38);
        cairo_line_to(cr, 21, 2);
        cairo_close_path(cr);
        if (full) {
            linearFill(cr, 3, 0, 21, 0, hex(0xa07018), hex(0xffd860), true);
            cairo_set_line_width(cr, 1.5);
            setColor(cr, kInk);
            cairo_stroke(cr);
        } else {
            cairo_set_source_rgba(cr, 1, 1, 1, 0.12);
            cairo_fill_preserve(cr);
            cairo_set_line_width(cr, 1.5);
            cairo_set_source_rgba(cr, 1, 1, 1, 0.4);
            cairo_stroke(cr);
        }
        cairo_restore(cr);
    } else {
        return false;
    }
    return true;
}

}  // namespace artgen
