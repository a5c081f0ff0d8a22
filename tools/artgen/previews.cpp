// Review pictures: each battlefield with its cover and a soldier at every opening (in drawing order,
// with the opening numbers and the shot rectangles marked), and the main screens laid out the way
// the game builds them. They are written under preview/ in the data folder and are not game data.
#include "artgen.h"
#include "battlefield.h"

#include <algorithm>
#include <cstdio>
#include <functional>
#include <map>

namespace artgen {

namespace {
using E = Move;
}  // namespace

// ---- previews ---------------------------------------------------------------------------------

namespace {

// The map, task and weapons screens laid out as their screens build them, for review.
bool writeMenuScreens(const std::string& outDir, const std::function<cairo_surface_t*(const std::string&)>& get) {
    // Gathers the result of every file. Each step below calls writePng before testing `ok`, so one
    // failed file does not keep the later screens from being written.
    bool ok = true;
    // The helpers below hold this context by reference, and each screen points it at its own
    // surface. They may be called only between a screen's cairo_create and cairo_destroy.
    cairo_t* cr = nullptr;
    // Gives 0 by 0 for an unknown picture, so positions worked out from the size fall back to the
    // picture's centre point.
    auto sz = [&](const std::string& n) {
        cairo_surface_t* s = get(n);
        return s ? std::pair<double, double>{double(cairo_image_surface_get_width(s)),
                                             double(cairo_image_surface_get_height(s))}
                 : std::pair<double, double>{0, 0};
    };
    // Draws `n` with its anchor point (ax, ay) at (x, y), y up, scaled about that point.
    auto put = [&](const std::string& n, double x, double y, double s = 1, double ax = 0.5, double ay = 0.5) {
        cairo_surface_t* p = get(n);
        // An unknown picture is left out and the rest of the screen is still drawn.
        if (!p) return;
        auto [w, h] = sz(n);
        cairo_save(cr);
        // Turns the y-up layout into Cairo's y-down one. Moving to the anchor before scaling keeps
        // that point fixed at any scale.
        cairo_translate(cr, x, 480 - y);
        cairo_scale(cr, s, s);
        // The anchor is measured from the lower-left corner, hence 1 - ay. An 800 x 480 backdrop
        // put at (0, 0) with anchor (0, 0) starts 480 above the bottom edge and so fills the
        // screen.
        cairo_set_source_surface(cr, p, -w * ax, -h * (1 - ay));
        cairo_paint(cr);
        cairo_restore(cr);
    };
    auto label = [&](const std::string& s, double x, double y, double size, Rgb c) {
        text(cr, s, x, 480 - y, size, c, Align::Left, false);
    };
    // Map selection.
    Surface map = newSurface(800, 480);
    cr = cairo_create(map.get());
    put("background/map.jpg", 0, 0, 1, 0, 0);
    put("ui/title_bar.png", 400, 443);
    put("text/map_select.png", 400, 461);
    // Tile centres with y up. The first one gives the lower-left corner (18, 39.5), from which all
    // the parts of that tile are placed.
    const double tiles[][2] = {{153, 197}, {408, 294}, {659, 222}};
    for (int i = 0; i < 3; ++i) {
        double ox = tiles[i][0] - 135, oy = tiles[i][1] - 157.5;  // the 270 x 315 tile's lower-left corner
        char img[32], name[32];
        std::snprintf(img, sizeof img, "ui/map_img_0%d.png", i + 1);
        std::snprintf(name, sizeof name, "text/map_0%d.png", i + 1);
        put("ui/map_base_01.png", ox + 128, oy + 124);
        // Only the first tile gets this second base and a score; the other two are shown locked.
        if (i == 0) put("ui/map_base_02.png", ox + 128, oy + 124);
        put(img, ox + 135, oy + 223);
        put(name, ox + 125, oy + 50);
        if (i > 0)
            put("ui/lock_map.png", ox + 129, oy + 155);
        else {
            put("text/max_score.png", ox + 82, oy + 14);
            label("12500", ox + 127, oy + 28 - 10, 20, hex(0xffd800));
        }
    }
    put("ui/back_01.png", 52, 453);
    cairo_destroy(cr);
    ok = writePng(map.get(), outDir + "/preview/map_screen.png") && ok;

    // Task selection: the first card centred, the second beside it at its scale.
    Surface task = newSurface(800, 480);
    cr = cairo_create(task.get());
    put("background/map.jpg", 0, 0, 1, 0, 0);
    put("ui/title_bar.png", 400, 443);
    put("text/choose_task.png", 400, 461);
    for (int i = 0; i < 2; ++i) {
        // The second card sits at x 774 with scale 0.7195, which puts its lower-left corner at
        // about (650.2, 158.6).
        double s = i == 0 ? 1.0 : 0.7195, cx = 400 + 374 * i, cy = 264;
        double ox = cx - 172 * s, oy = cy - 146.5 * s;
        put("ui/task_frame.png", ox, oy, s, 0, 0);
        char img[32];
        std::snprintf(img, sizeof img, "task/task_0%d.jpg", i + 1);
        // Offsets inside a card are multiplied by its scale along with the picture, otherwise the
        // contents would slide off the smaller frame.
        put(img, ox + 173 * s, oy + 127 * s, s);
        if (i == 1) {
            put("ui/task_mask.png", ox + 173 * s, oy + 127 * s, s);
            put("ui/lock_map.png", ox + 180 * s, oy + 126 * s, s);
        } else {
            // These offsets need no scale because only the first card, at scale 1, reaches this
            // branch.
            for (double mx : {38.0, 73.0}) put("ui/medal.png", ox + mx, oy + 58);
        }
    }
    put("text/task.png", 386, 97);
    put("text/num_task.png", 427, 95, 1, 0, 0.5);  // the whole sheet; the label shows one glyph
    // Seven page dots 29 points apart, from x 305.5 to 479.5, with the first marked as current.
    for (int k = 0; k < 7; ++k) put(k ? "ui/dot.png" : "ui/dot_current.png", 305.5 + 29 * k, 30);
    put("ui/back_01.png", 52, 453);
    cairo_destroy(cr);
    ok = writePng(task.get(), outDir + "/preview/task_screen.png") && ok;

    // Weapons: the AK47 selected and equipped.
    Surface weapons = newSurface(800, 480);
    cr = cairo_create(weapons.get());
    put("background/my_weapons.jpg", 0, 0, 1, 0, 0);
    put("ui/title_bar.png", 400, 443);
    put("text/my_weapons.png", 400, 461);
    put("ui/weapon_detail.png", 400, 304);
    auto [dw, dh] = sz("ui/weapon_detail.png");
    // The panel's lower-left corner, worked out from the picture's real size, so the weapon and
    // its figures follow if the panel is redrawn at another size.
    double dx0 = 400 - dw / 2, dy0 = 304 - dh / 2;
    put("weapon/weapon_02.jpg", dx0 + 199, dy0 + 115);
    const char* lines[] = {"威力： 中等", "装弹数： 30发", "射速： 180发/分", "后座力： 中"};
    // Heights matched by index to the text lines above, 34 points apart; the two arrays must stay
    // the same length as the loop.
    const double ly[] = {200, 166, 132, 98};
    for (int k = 0; k < 4; ++k) label(lines[k], dx0 + 418, dy0 + ly[k] - 12, 20, hex(0xdcdcdc));
    for (int k = 0; k < 4; ++k) {
        // The cards start at x 75, 237, 399 and 561. Card 1 is the selected one and its file is
        // number 02, the same weapon as the large picture.
        double x = 75 + 162 * k, y = 80;
        put(k == 1 ? "ui/weapon_bg_selected.png" : "ui/weapon_bg_normal.png", x, y, 1, 0, 0);
        char img[40];
        std::snprintf(img, sizeof img, "weapon/weapon_0%d_small.png", k + 1);
        put(img, x + 79, y + 52);
        if (k == 1) put("ui/flag_equiped.png", x + 110, y + 74);
    }
    put("ui/right_01.png", 765, 130);
    put("ui/start_battle_01.png", 702, 37);
    put("ui/back_01.png", 44, 453);
    cairo_destroy(cr);
    ok = writePng(weapons.get(), outDir + "/preview/weapons_screen.png") && ok;

    // A story talk over the dimmed battle, and the exit question over the start screen.
    Surface talk = newSurface(800, 480);
    cr = cairo_create(talk.get());
    // Centred at x 600, so the backdrop lies 200 points further right than in the battle screen
    // and shows more of its left side.
    put("play/bg.jpg", 600, 240);
    // Black at about 78 percent over the whole surface. It must come after the backdrop and before
    // the panels, which stay bright.
    cairo_set_source_rgba(cr, 0, 0, 0, 200 / 255.0);
    cairo_paint(cr);
    put("ui/role_commander.png", 207, 293);
    put("ui/talk_bg.png", 400, 89);
    auto [tw, th] = sz("ui/talk_bg.png");
    // The x sum comes to 400 - 0.45 * tw, which is 5 percent of the panel's width in from its left
    // edge: 40 for a panel 800 wide. The y is already flipped, because the text helpers take
    // Cairo's downward y.
    paragraph(cr, "士兵，敌人占领了城镇！拖动准星瞄准，松开手指射击。", 400 - tw / 2 + tw * 0.3 - tw * 0.25,
              480 - 89 - th * 0.3, tw * 0.5, 22, hex(0xffffff));
    put("ui/arrow_down.png", 731, 60);
    put("ui/close_01.png", 768, 455);
    cairo_destroy(cr);
    ok = writePng(talk.get(), outDir + "/preview/talk.png") && ok;

    Surface alert = newSurface(800, 480);
    cr = cairo_create(alert.get());
    put("background/main.jpg", 0, 0, 1, 0, 0);
    cairo_set_source_rgba(cr, 0, 0, 0, 200 / 255.0);
    cairo_paint(cr);
    put("dialog/alert.png", 400, 271);
    auto [aw, ah] = sz("dialog/alert.png");
    double ax0 = 400 - aw / 2, ay0 = 271 - ah / 2;
    // The text is centred 210 points right of the panel's left edge, and its y lies 120 points
    // below the panel's top.
    text(cr, "确定要退出游戏吗?", ax0 + 15 + 195, 480 - (ay0 + ah - 30 - 90), 22, hex(0xdcdcdc), Align::Center, true);
    put("dialog/cancel_01.png", 273, 105);
    put("dialog/positive_01.png", 494, 105);
    cairo_destroy(cr);
    ok = writePng(alert.get(), outDir + "/preview/alert.png") && ok;
    return ok;
}

// The 800 x 480 battle screen of a level on battlefield 2 in the middle view, with the HUD, the AK47
// firing and the crosshair, as the battle layer lays them out.
bool writeBattleScreen(const std::string& outDir, const std::map<std::string, cairo_surface_t*>& all) {
    Surface out = newSurface(800, 480);
    cairo_t* cr = cairo_create(out.get());
    auto get = [&](const std::string& n) -> cairo_surface_t* {
        // An unknown name gives null, which the helpers below turn into a skipped picture or a
        // size of 0 by 0.
        auto it = all.find(n);
        return it == all.end() ? nullptr : it->second;
    };
    // Places a picture by its centre at a point with y up, on the screen or inside a parent.
    auto place = [&](const std::string& n, double x, double y, double scale = 1.0) {
        cairo_surface_t* s = get(n);
        if (!s) return;
        double w = cairo_image_surface_get_width(s), h = cairo_image_surface_get_height(s);
        cairo_save(cr);
        // The same flip to y down as in the menu screens, but always about the picture's centre,
        // so no anchor is needed.
        cairo_translate(cr, x, 480 - y);
        cairo_scale(cr, scale, scale);
        cairo_set_source_surface(cr, s, -w / 2, -h / 2);
        cairo_paint(cr);
        cairo_restore(cr);
    };
    auto size = [&](const std::string& n) {
        cairo_surface_t* s = get(n);
        return s ? std::pair<double, double>{double(cairo_image_surface_get_width(s)),
                                             double(cairo_image_surface_get_height(s))}
                 : std::pair<double, double>{0, 0};
    };
    const Battlefield& f = battlefield(2);
    const double dx = -200;  // the middle view puts the backdrop's centre at (400, 240)
    // Drawn first, since each later picture covers the earlier ones. Everything given in
    // battlefield coordinates needs the same `dx`, while the HUD uses screen coordinates.
    place(f.backdrop, 600 + dx, 240);
    struct Soldier {
        int opening;
        const char* frame;
    } soldiers[] = {{5, "p2_zhan_kaiqiang2.png"},
                    {6, "p4_dun_kaiqiang1.png"},
                    {8, "p1_zhan_kaiqiang1.png"},
                    {9, "p3_zhan_kaiqiang1.png"}};
    for (const Soldier& s : soldiers) {
        // Opening numbers count from 1, so this relies on the openings being listed in number
        // order with at least nine of them.
        const Opening& o = f.openings[s.opening - 1];
        // Uses the point (tx, ty), where the soldier ends up after his move, and not the one he
        // starts from.
        place(s.frame, o.tx + dx, o.ty, o.scale);
    }
    // The cover goes over all four soldiers in list order; its z value is not consulted here,
    // unlike in the battlefield previews.
    for (const CoverPiece& c : f.cover) place(c.picture, c.x + dx, c.y);
    place("hongshenghuaren_huxi1.png", 350, 150, 1.0);
    // Crosshair with its dot at (52, 153), 57 above the picture's centre.
    place("play/miaozhun.png", 430, 250);
    // Comes to (430, 307): the crosshair's centre less half its size, 52 and 96, is its lower-left
    // corner, and the dot's own position is added to that.
    place("play/miaozhun_green.png", 430 - 52 + 52, 250 - 96 + 153);
    // The AK47 at the bottom right with its flash at (131.5, 147), scaled 1.3, behind it.
    auto [gw, gh] = size("AK47_kaihuo2.png");
    // Puts the gun's right edge on the screen's right edge and sinks its bottom 8 points below the
    // screen. A 400 x 200 picture would be centred at (600, 92).
    double gx = 800 - gw / 2, gy = gh / 2 - 8;
    place("AK47_huo_1.png", gx - gw / 2 + 131.5, gy - gh / 2 + 147, 1.3);
    place("AK47_kaihuo2.png", gx, gy);
    // HUD.
    place("play/zidandi.png", 568, 47);
    auto [lw, lh] = size("play/mylifeBg.png");
    place("play/mylifeBg.png", 196, 452);
    // Placed from the lower-left corner of the bar's background, so it must use the same centre,
    // (196, 452), as the line above.
    place("play/mylife.png", 196 - lw / 2 + 129, 452 - lh / 2 + 20);
    place("play/diren.png", 454, 452);
    place("play/fenshuBg.png", 694, 452);
    place("play/shoulei_1.png", 59, 60);
    place("play/huoli_1.png", 59, 164);
    place("play/huanGunBut.png", 719, 68);
    place("play/txt_1.png", 51, 19);
    place("play/txt_2.png", 51, 105);
    place("play/txt_3.png", 720, 29);
    auto [pw, ph] = size("stopBut/stopBut_1.png");
    // A centre 0.6 of the button's size from the left and top edges leaves a gap of a tenth of its
    // size on both sides.
    place("stopBut/stopBut_1.png", 0.6 * pw, 480 - 0.6 * ph);
    place("play/logoBaotou.png", 400, 180, 1.0);
    // The counters are right-aligned, so they end at x 617, 503 and 753 however many digits they
    // have.
    text(cr, "30/30", 568 + 75 - 26, 480 - 47, 22, hex(0xffffff), Align::Right, true);
    text(cr, "  3 / 40", 454 + 75 - 26, 480 - 452, 22, hex(0xffffff), Align::Right, true);
    text(cr, "1250", 694 + 85 - 26, 480 - 452, 22, hex(0xffffff), Align::Right, true);
    cairo_destroy(cr);
    bool ok = writePng(out.get(), outDir + "/preview/battle_screen.png");

    // The title screen after its intro, every widget at its place.
    Surface start = newSurface(800, 480);
    // `place` holds the context by reference, so this assignment sends its drawing to the new
    // surface.
    cr = cairo_create(start.get());
    place("background/main.jpg", 400, 240);
    place("ui/role_01.png", 542, 232);
    place("ui/app_logo.png", 261, 391);
    const double holes[][2] = {{110, 410}, {181, 419}, {219, 375}, {283, 401}, {368, 433}};
    // Matched by index to the positions above; the last three holes share one picture.
    const char* holePics[] = {"ui/hole_01.png", "ui/hole_02.png", "ui/hole_03.png", "ui/hole_03.png", "ui/hole_03.png"};
    for (int i = 0; i < 5; ++i) place(holePics[i], holes[i][0], holes[i][1]);
    place("ui/begin_light.png", 400, 101);
    place("ui/begin_01.png", 400, 101);
    place("ui/my_weapons_01.png", 50, 94);
    place("ui/achievement_01.png", 50, 32);
    place("ui/help_01.png", 770, 32);
    place("ui/options_01.png", 770, 450);
    place("ui/music_on_01.png", 770, 156);
    place("ui/sound_on_01.png", 770, 94);
    // Painted last so that it lies over both the button and its light.
    place("ui/begin_mask.png", 400, 101);
    cairo_destroy(cr);
    ok = writePng(start.get(), outDir + "/preview/start_screen.png") && ok;

    // The result panel of a won level, with its figures.
    Surface win = newSurface(800, 480);
    cr = cairo_create(win.get());
    place("play/bg2.jpg", 400, 240);
    cairo_set_source_rgba(cr, 0, 0, 0, 200 / 255.0);
    cairo_paint(cr);
    auto [bw, bh] = size("winlose/winloseBg.png");
    double px = 438 - bw / 2, py = 243 - bh / 2;  // the panel's lower-left corner
    // The figure goes before the panel, which covers her wherever the two overlap.
    place("winlose/winLady.png", px - 80, py + bh / 2 - 17);
    place("winlose/winloseBg.png", 438, 243);
    place("winlose/honorSmall.png", px + 81, py + 218);
    place("winlose/honorBig.png", px + 157, py + 211);
    place("winlose/honorSmall.png", px + 233, py + 218);
    place("winlose/winTit.png", px + 0.45 * bw, py + bh + 35);
    place("winlose/butGoon1.png", px + 250, py - 35);
    place("winlose/butRepLose1.png", px + 80, py - 35);
    place("ui/back_01.png", px - 200, py + 330);
    const char* figures[] = {"30", "69%", "18", "3500"};
    // One height for each figure, 29 points apart, measured up from the panel's lower edge.
    const double ys[] = {131, 102, 73, 44};
    for (int i = 0; i < 4; ++i)
        text(cr, figures[i], px + 244 - 39, 480 - (py + ys[i]), 18, hex(0x78ff00), Align::Left, true);
    cairo_destroy(cr);
    ok = writePng(win.get(), outDir + "/preview/win_panel.png") && ok;
    // The menu screens come first in the expression, so they are written even if a file above
    // failed.
    return writeMenuScreens(outDir, get) && ok;
}

}  // namespace

// Draws each whole battlefield at its own size, then hands over to the screen previews. A soldier
// or cover picture that is not in `all` is skipped, but an absent backdrop ends the run at once
// with false, before any later preview is made.
bool writePreviews(const std::string& outDir, const std::map<std::string, cairo_surface_t*>& all) {
    // One standing-in frame for each soldier kind. The lookup below throws for a kind not listed
    // here, so a new kind needs an entry.
    static const std::map<int, std::string> firstFrame = {
        {1, "p2_zhanqi.png"}, {2, "p1_zhan_kaiqiang1.png"}, {3, "p3_zhan_kaiqiang1.png"}, {4, "p4_dun_kaiqiang1.png"}};
    bool ok = true;
    for (int id = 1; id <= 3; ++id) {
        const Battlefield& f = battlefield(id);
        auto bg = all.find(f.backdrop);
        if (bg == all.end()) return false;
        Surface out = newSurface(f.width, f.height);
        cairo_t* cr = cairo_create(out.get());
        cairo_set_source_surface(cr, bg->second, 0, 0);
        cairo_paint(cr);
        // Drawing is put off until all items are known, because soldiers and cover have to be
        // mixed by their z value.
        struct Item {
            int z, order;
            std::function<void()> draw;
        };
        std::vector<Item> items;
        // Flips y with the battlefield's own height instead of 480, and takes an alpha so that a
        // second position can be shown faintly.
        auto place = [&](cairo_surface_t* s, double x, double y, double scale, double alpha) {
            double sw = cairo_image_surface_get_width(s), sh = cairo_image_surface_get_height(s);
            cairo_save(cr);
            cairo_translate(cr, x, f.height - y);
            cairo_scale(cr, scale, scale);
            cairo_set_source_surface(cr, s, -sw / 2, -sh / 2);
            cairo_paint_with_alpha(cr, alpha);
            cairo_restore(cr);
        };
        int order = 0;
        for (const Opening& o : f.openings) {
            // Each opening shows a single soldier: its first kind, or its last one if soldiers
            // there crouch. The list of kinds must not be empty.
            int kind = o.kinds.front();
            if (o.entry == E::Crouch) kind = o.kinds.back();
            std::string frame = firstFrame.at(kind);
            // The table holds a standing frame for kind 2, so a crouching opening swaps in the
            // crouched one.
            if (o.entry == E::Crouch && kind == 2) frame = "p1_dun_kaiqiang1.png";
            auto s = all.find(frame);
            if (s == all.end()) continue;
            cairo_surface_t* surf = s->second;
            // The closure copies the opening and the surface pointer but refers to `place`. That
            // holds because the items are drawn within this same pass of the loop.
            items.push_back({o.z, order++, [=, &place] { place(surf, o.x, o.y, o.scale, 1.0); }});
            // If the soldier moves, a second copy at 55 percent marks where he ends up; for equal
            // points it would only cover the first.
            if (o.tx != o.x || o.ty != o.y)
                items.push_back({o.z, order++, [=, &place] { place(surf, o.tx, o.ty, o.scale, 0.55); }});
        }
        for (const CoverPiece& c : f.cover) {
            auto s = all.find(c.picture);
            if (s == all.end()) continue;
            cairo_surface_t* surf = s->second;
            items.push_back({c.z, order++, [=, &place] { place(surf, c.x, c.y, 1.0, 1.0); }});
        }
        // Lower z is painted first. The sort has to be stable: with equal z, cover was added after
        // the soldiers and so still hides them.
        std::stable_sort(items.begin(), items.end(), [](const Item& a, const Item& b) { return a.z < b.z; });
        for (auto& it : items) it.draw();
        // Opening numbers and the shot rectangles, for review.
        for (const Opening& o : f.openings) {
            char label[8];
            std::snprintf(label, sizeof label, "%d", o.id);
            // The number sits above the opening's centre by 60 times the scale plus 10, so 40
            // points at scale 0.5. It is drawn after the sorted items, so no cover can hide it.
            text(cr, label, o.x, f.height - o.y - 60 * o.scale - 10, 12, hex(0xffff60), Align::Center, true, 3,
                 hex(0x000000));
        }
        for (const Box& b : f.shotRects) {
            // The box is kept by its lower-left corner with y up, while Cairo wants the top edge:
            // for height 480, y 100 and h 50 that is 330.
            cairo_rectangle(cr, b.x, f.height - b.y - b.h, b.w, b.h);
            cairo_set_source_rgba(cr, 0.2, 1, 0.3, 0.9);
            cairo_set_line_width(cr, 1);
            cairo_stroke(cr);
        }
        cairo_destroy(cr);
        char file[64];
        std::snprintf(file, sizeof file, "/preview/battlefield%d.png", id);
        ok = writePng(out.get(), outDir + file) && ok;
    }
    // Called before `ok` is tested, so the screens are still written when saving a battlefield
    // picture failed.
    return writeBattleScreen(outDir, all) && ok;
}

}  // namespace artgen
