// Menu screens: backgrounds, title bars and titles, framed buttons with Chinese captions that say
// what they do, map tiles, task cards and their pictures, medals, locks, the weapons screen, the
// alert dialog, the talk box and the result panels.
//
// Pictures whose size places other things keep the sizes the screens assume: the task card frame is
// 344 x 293 with its picture (300 x 220) centred at (173, 127); the map tile base (250 x 240) sits at
// (128, 124) in the 270 x 315 tile; the digit sheet "text/num_task.png" holds the glyphs '1' to '9',
// 26 x 34 each; the result panel is 320 x 270 with its figures' captions left of x = 205 and its
// medals at (81, 218), (157, 211), (233, 218) (origin bottom-left).
#include "artgen.h"

#include <cctype>
#include <cmath>
#include <cstdio>
#include <map>

namespace artgen {

// Draws one menu picture, picked by its file name, into a cairo context w wide and h high with y
// running down. drawUi offers the name to drawMenuScene first, then looks for a captioned button
// under the name without its picture number, and last walks a chain of name tests. It returns true
// once a picture is drawn and false for a name it does not know. The helpers before it hold no
// state between calls, but later shapes cover earlier ones, so the order of calls inside each
// helper is part of the picture. The title screen also borrows battlefield art, which inset
// renders off screen and then scales into place.
bool drawBattlefield(const std::string& name, cairo_t* cr, int w, int h);
bool drawGun(const std::string& name, cairo_t* cr, int w, int h);
// The illustrated pictures: the loading card, level cards, map pictures, achievements and help backdrops.
bool drawMenuScene(const std::string& name, cairo_t* cr, int w, int h);

namespace {

const Rgb kInk = {0.06, 0.06, 0.07};
const Rgb kGold = hex(0xffd24a), kWhite = hex(0xffffff), kGrey = hex(0xdcdcdc);

// Looks at the character just before a four-character extension: in "ui/back_02.png" that is index
// 9 of 14, a '2'. The size test keeps the index in range for very short names. Any name ending in
// 2 passes, "text/map_02.png" too, so call this only for pictures whose number means a state.
bool pressed(const std::string& n) {
    // "_02.png", "2.png" (winlose) or "_2.png" mark the selected picture.
    return n.size() > 5 && n[n.size() - 5] == '2';
}

// Draws picture `name` (drawn by another part of the art) scaled to cover (x, y, w, h).
void inset(cairo_t* cr, const std::string& name, int srcW, int srcH, double x, double y, double w, double h,
           bool fit = false) {
    // The source picture is drawn at its own size on a separate surface, so its code can work in
    // its native coordinates. The surface has to live until the paint below has read it.
    Surface s = newSurface(srcW, srcH);
    cairo_t* c = cairo_create(s.get());
    // The gun art is tried only when the battlefield art returns false for the name.
    if (!drawBattlefield(name, c, srcW, srcH)) drawGun(name, c, srcW, srcH);
    cairo_destroy(c);
    // The larger ratio covers the box and crops the excess, while the smaller one, used with fit,
    // shows the whole picture and leaves margins. For 1200 x 480 into 812 x 488 the ratios are
    // 0.677 and 1.017, so covering draws it 1220 wide.
    double k = fit ? std::min(w / srcW, h / srcH) : std::max(w / srcW, h / srcH);
    cairo_save(cr);
    // Covering spills past the box, so the clip keeps it from painting over its surroundings. The
    // clip, the shift and the scale all end at the restore.
    cairo_rectangle(cr, x, y, w, h);
    cairo_clip(cr);
    // Centres the scaled picture in the box. When covering, the offset is negative on the cropped
    // axis: (812 - 1220) / 2 = -204, so 204 units are lost on each side.
    cairo_translate(cr, x + (w - srcW * k) / 2, y + (h - srcH * k) / 2);
    cairo_scale(cr, k, k);
    cairo_set_source_surface(cr, s.get(), 0, 0);
    cairo_paint(cr);
    cairo_restore(cr);
}

// The text size follows the picture's height: a title 50 high gets 34. The colours are fixed here,
// which is why the red "lost" title in drawUi makes its own text call.
void titleText(cairo_t* cr, int w, int h, const std::string& s) {
    text(cr, s, w / 2.0, h / 2.0, h * 0.68, kGold, Align::Center, true, 5, hex(0x2a1a08), w - 8);
}

// Every measure scales with r. The ribbon starts 1.2 r above cy and the disc, whose centre lies
// 0.25 r below cy, ends 1.05 r below it. With r = 20 that is 24 up and 21 down, which a caller
// must leave room for.
void medal(cairo_t* cr, double cx, double cy, double r) {
    // Ribbon, then a gold star medal (y down).
    cairo_move_to(cr, cx - r * 0.55, cy - r * 1.2);
    cairo_line_to(cr, cx + r * 0.55, cy - r * 1.2);
    cairo_line_to(cr, cx + r * 0.3, cy - r * 0.2);
    cairo_line_to(cr, cx - r * 0.3, cy - r * 0.2);
    cairo_close_path(cr);
    fillOutline(cr, hex(0xc02a2a), kInk, 1.2);
    cairo_arc(cr, cx, cy + r * 0.25, r * 0.8, 0, 2 * M_PI);
    // The small inner circle sits up and to the left of the disc's centre, so the pale gold
    // gathers there like a highlight.
    cairo_pattern_t* p = cairo_pattern_create_radial(cx - r * 0.3, cy, 1, cx, cy + r * 0.25, r);
    cairo_pattern_add_color_stop_rgb(p, 0, 1.0, 0.95, 0.6);
    cairo_pattern_add_color_stop_rgb(p, 1, 0.75, 0.5, 0.1);
    cairo_set_source(cr, p);
    // The path is kept because the rim stroke below uses the same circle. The pattern can be
    // destroyed before that, since the context holds its own reference to its source.
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(p);
    cairo_set_line_width(cr, 1.5);
    setColor(cr, kInk);
    cairo_stroke(cr);
    cairo_move_to(cr, cx, cy + r * 0.25 - r * 0.5);
    // The star has ten corners 36 degrees apart. The path already starts at the top point, so i
    // runs from 1 to 9: odd corners fall on the inner radius 0.22 r, even ones on the outer 0.5 r,
    // and closing the path draws the tenth side.
    for (int i = 1; i < 10; ++i) {
        double a = -M_PI / 2 + i * M_PI / 5, rr = (i % 2) ? r * 0.22 : r * 0.5;
        cairo_line_to(cr, cx + std::cos(a) * rr, cy + r * 0.25 + std::sin(a) * rr);
    }
    cairo_close_path(cr);
    setColor(cr, hex(0xfff0a0));
    cairo_fill(cr);
}

// With y down, the arc from pi to 2 pi is the upper half of the circle and ends on the right,
// where the right leg carries on from it. The left leg needs a move_to of its own. The shackle is
// stroked first so that the body, which starts 2 s above cy, hides the ends of both legs.
void lock(cairo_t* cr, double cx, double cy, double s) {
    cairo_arc(cr, cx, cy - 10 * s, 16 * s, M_PI, 2 * M_PI);
    cairo_line_to(cr, cx + 16 * s, cy);
    cairo_move_to(cr, cx - 16 * s, cy);
    cairo_line_to(cr, cx - 16 * s, cy - 10 * s);
    cairo_set_line_width(cr, 7 * s);
    setColor(cr, hex(0x9a9aa0));
    cairo_stroke(cr);
    roundedRect(cr, cx - 26 * s, cy - 2 * s, 52 * s, 40 * s, 6 * s);
    linearFill(cr, 0, cy, 0, cy + 38 * s, hex(0xf0c040), hex(0x9a6a10), true);
    cairo_set_line_width(cr, 2);
    setColor(cr, kInk);
    cairo_stroke(cr);
    // The keyhole is a disc and then a slot running down from its centre. The slot is filled with
    // the ink colour set for the disc.
    cairo_arc(cr, cx, cy + 14 * s, 5 * s, 0, 2 * M_PI);
    setColor(cr, kInk);
    cairo_fill(cr);
    cairo_rectangle(cr, cx - 2 * s, cy + 14 * s, 4 * s, 12 * s);
    cairo_fill(cr);
}

// The radius comes from the width alone, so the picture should be about square or the circle will
// not fit its height. Callers that draw their own symbol pass an empty glyph and paint over the
// disc afterwards.
void iconButton(cairo_t* cr, int w, int h, bool sel, const std::string& glyph, bool crossed) {
    cairo_arc(cr, w / 2.0, h / 2.0, w / 2.0 - 3, 0, 2 * M_PI);
    // The gold or grey rim is stroked along this same circle, so the fill has to leave the path in
    // place, hence the final true.
    linearFill(cr, 0, 0, 0, h, sel ? hex(0x8a7a3a) : hex(0x5a5a5a), sel ? hex(0x4a3a1a) : hex(0x222226), true);
    cairo_set_line_width(cr, 2.5);
    setColor(cr, sel ? kGold : hex(0xb0b0b0));
    cairo_stroke(cr);
    text(cr, glyph, w / 2.0, h / 2.0, h * 0.48, kWhite, Align::Center, true, 2, kInk);
    if (crossed) {
        cairo_move_to(cr, 12, 12);
        cairo_line_to(cr, w - 12, h - 12);
        cairo_set_line_width(cr, 4);
        setColor(cr, hex(0xe02a2a));
        cairo_stroke(cr);
    }
}

void speaker(cairo_t* cr, double cx, double cy, double s) {
    cairo_move_to(cr, cx - 14 * s, cy - 6 * s);
    cairo_line_to(cr, cx - 6 * s, cy - 6 * s);
    cairo_line_to(cr, cx + 4 * s, cy - 14 * s);
    cairo_line_to(cr, cx + 4 * s, cy + 14 * s);
    cairo_line_to(cr, cx - 6 * s, cy + 6 * s);
    cairo_line_to(cr, cx - 14 * s, cy + 6 * s);
    cairo_close_path(cr);
    fillOutline(cr, kWhite, kInk, 1.5);
    // Two sound waves with radii 7 s and 14 s, each opening 0.7 radians (about 40 degrees) above
    // and below the axis. Each is stroked by itself, because a second arc added to the same path
    // would be joined to the first by a straight line.
    for (int k = 1; k <= 2; ++k) {
        cairo_arc(cr, cx + 4 * s, cy, 7 * s * k, -0.7, 0.7);
        cairo_set_line_width(cr, 2.2);
        setColor(cr, kWhite);
        cairo_stroke(cr);
    }
}

// Both heads are filled as one path. Cairo joins the arcs with a line, but closing the path runs
// back along that line, so it encloses no area and nothing shows between the heads. The stem and
// beam then use the white still set as the source.
void note(cairo_t* cr, double cx, double cy, double s) {
    cairo_arc(cr, cx - 8 * s, cy + 10 * s, 6 * s, 0, 2 * M_PI);
    cairo_arc(cr, cx + 10 * s, cy + 6 * s, 6 * s, 0, 2 * M_PI);
    setColor(cr, kWhite);
    cairo_fill(cr);
    cairo_move_to(cr, cx - 2.5 * s, cy + 10 * s);
    cairo_line_to(cr, cx - 2.5 * s, cy - 14 * s);
    cairo_line_to(cr, cx + 15.5 * s, cy - 18 * s);
    cairo_line_to(cr, cx + 15.5 * s, cy + 6 * s);
    cairo_set_line_width(cr, 3 * s);
    cairo_stroke(cr);
}

// Lays the gradient first and then 60 faint dark blotches over it, which build up where they
// overlap. The seed feeds the blotch positions and sizes, so each background passes its own string
// to get its own pattern.
void dustyBackground(cairo_t* cr, int w, int h, Rgb top, Rgb bottom, const std::string& seed) {
    cairo_rectangle(cr, 0, 0, w, h);
    linearFill(cr, 0, 0, 0, h, top, bottom);
    Rng rng(seed);
    for (int i = 0; i < 60; ++i) {
        radialGlow(cr, rng.range(0, w), rng.range(0, h), rng.range(20, 80), hex(0x000000), 0.12);
    }
}

// The rivets start 10 in from the left and step by 40 while they stay more than 10 short of the
// right edge. A panel 316 wide at x = 2 gets eight of them per row, from 12 to 292. Each pass
// fills the top and bottom rivet together.
void camoPanel(cairo_t* cr, double x, double y, double w, double h) {
    panel(cr, x, y, w, h, 14, hex(0x3a4030), hex(0x1e2218), hex(0xb8a060));
    for (double bx = x + 10; bx < x + w - 10; bx += 40) {  // rivets along the rim
        cairo_arc(cr, bx, y + 8, 2, 0, 2 * M_PI);
        cairo_arc(cr, bx, y + h - 8, 2, 0, 2 * M_PI);
        setColor(cr, hex(0xb8a060));
        cairo_fill(cr);
    }
}

// The shaken version moves the town 6 left and 4 down and adds an orange tint over it. The picture
// is drawn 12 wider than the screen, so the move to the left does not bare the right edge.
void startBackground(cairo_t* cr, int w, int h, bool shake) {
    // The title screen: the second battlefield's town at dusk, darkened at the edges.
    inset(cr, "play/bg2.jpg", 1200, 480, shake ? -6 : 0, shake ? 4 : 0, w + 12, h + 8);
    if (shake) {
        cairo_rectangle(cr, 0, 0, w, h);
        cairo_set_source_rgba(cr, 1, 0.6, 0.3, 0.25);
        cairo_fill(cr);
    }
    // Comes after the tint so that the edges are darkened in both versions. The band below then
    // fades from clear to 80 percent black over the last 90 rows.
    vignette(cr, w, h, 0.75, 0.3, 0.7);
    cairo_rectangle(cr, 0, h - 90, w, 90);
    cairo_pattern_t* p = cairo_pattern_create_linear(0, h - 90, 0, h);
    cairo_pattern_add_color_stop_rgba(p, 0, 0, 0, 0, 0);
    cairo_pattern_add_color_stop_rgba(p, 1, 0, 0, 0, 0.8);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
}

void mapTable(cairo_t* cr, int w, int h) {
    // A war-room table: an old map under a lamp.
    dustyBackground(cr, w, h, hex(0x3a2e22), hex(0x1a140e), "map.jpg");
    // The paper leaves 30 at each side, 70 at the top and 40 at the bottom: 70 + (h - 110) = h -
    // 40, which is also where its gradient ends. Keep the two in step when moving an edge.
    roundedRect(cr, 30, 70, w - 60, h - 110, 6);
    linearFill(cr, 0, 70, 0, h - 40, hex(0xcbb98a), hex(0x9a8658), true);
    cairo_set_line_width(cr, 3);
    setColor(cr, hex(0x5a4a2a));
    cairo_stroke(cr);
    // A second generator, separate from the one in dustyBackground, so a change to the number of
    // blotches there leaves the lines and arrows where they are.
    Rng rng("map-lines");
    for (int i = 0; i < 16; ++i) {  // contour lines and roads
        // The range allows for the 14 units of wobble added to each point. A line at y = 90 rises
        // no higher than 76, below the paper's top at 70, and one at h - 60 stays above h - 46,
        // inside the lower edge at h - 40.
        double y = rng.range(90, h - 60);
        cairo_move_to(cr, 40, y);
        for (double x = 40; x < w - 40; x += 40) cairo_line_to(cr, x, y + rng.range(-14, 14));
        cairo_set_line_width(cr, 1.2);
        setColor(cr, hex(0x7a6a44), 0.6);
        cairo_stroke(cr);
    }
    for (int i = 0; i < 5; ++i) {  // red front-line arrows
        // A stroke reaches 90 right of x and 30 above y, so these limits keep it on the paper: at
        // the furthest right it ends at w - 70. They need a picture wider than 280 and higher than
        // 260, or the ranges turn over.
        double x = rng.range(120, w - 160), y = rng.range(140, h - 120);
        cairo_move_to(cr, x, y);
        cairo_curve_to(cr, x + 30, y - 20, x + 60, y - 10, x + 90, y - 30);
        cairo_set_line_width(cr, 3);
        setColor(cr, hex(0xb02020), 0.7);
        cairo_stroke(cr);
    }
    // The lamp light and the dark edges go on last so that they fall on the table, the paper and
    // its markings alike.
    radialGlow(cr, w / 2.0, h / 2.0, w * 0.6, hex(0xffe8a0), 0.25);
    vignette(cr, w, h, 0.7, 0.3, 0.7);
}

void armoury(cairo_t* cr, int w, int h) {
    dustyBackground(cr, w, h, hex(0x2a2e30), hex(0x121416), "armoury");
    for (double y = 20; y < h; y += 60) {  // steel wall panels
        cairo_rectangle(cr, 0, y, w, 2);
        setColor(cr, hex(0x404448));
        cairo_fill(cr);
    }
    for (double x = 0; x < w; x += 100) {
        cairo_rectangle(cr, x, 0, 2, h);
        setColor(cr, hex(0x383c40));
        cairo_fill(cr);
    }
    // Nine slanted stripes, 100 apart and 40 wide, lean 50 to the right over the last 40 rows. The
    // ninth ends at x = 890, so a wider picture needs a higher count to keep its floor striped.
    for (int i = 0; i < 9; ++i) {  // warning stripes at the floor
        cairo_move_to(cr, i * 100.0, h);
        cairo_line_to(cr, i * 100.0 + 50, h - 40);
        cairo_line_to(cr, i * 100.0 + 90, h - 40);
        cairo_line_to(cr, i * 100.0 + 40, h);
        cairo_close_path(cr);
        setColor(cr, hex(0xc8a020), 0.6);
        cairo_fill(cr);
    }
    vignette(cr, w, h, 0.6, 0.3, 0.7);
}

void appLogo(cairo_t* cr, int w, int h) {
    // A crosshair behind the title, which reads "Operation Crosshair".
    double cx = 70, cy = h / 2.0;
    cairo_arc(cr, cx, cy, 52, 0, 2 * M_PI);
    cairo_set_line_width(cr, 7);
    setColor(cr, hex(0xd02a1a));
    cairo_stroke(cr);
    // Four ticks run from radius 26 to 66, crossing the ring at 52. They share one path and one
    // stroke, and take the red and the width of 7 set for the ring.
    for (int k = 0; k < 4; ++k) {
        double a = k * M_PI / 2;
        cairo_move_to(cr, cx + std::cos(a) * 26, cy + std::sin(a) * 26);
        cairo_line_to(cr, cx + std::cos(a) * 66, cy + std::sin(a) * 66);
    }
    cairo_stroke(cr);
    // The title follows the crosshair because it has to lie over it. Its x is fixed while its y
    // follows the picture's height.
    text(cr, word("logo.title"), 250, cy - 12, 82, kGold, Align::Center, true, 8, hex(0x2a1406), w - 140);
    text(cr, word("logo.subtitle"), 262, cy + 50, 24, kWhite, Align::Center, true, 4, kInk, w - 140);
}

void taskFrame(cairo_t* cr, int w, int h) {
    roundedRect(cr, 2, 2, w - 4, h - 4, 14);
    linearFill(cr, 0, 0, 0, h, hex(0x8a7a52), hex(0x3a3222), true);
    cairo_set_line_width(cr, 3);
    setColor(cr, kInk);
    cairo_stroke(cr);
    // The picture window (300 x 220, centred at (173, 127) from the bottom-left, so y down 166).
    roundedRect(cr, 173 - 154, h - 127 - 114, 308, 228, 6);
    // At h = 293 the window runs from y = 52 to 280. It is 4 larger than the picture on each side,
    // which leaves a dark border around it.
    setColor(cr, hex(0x15120c));
    cairo_fill(cr);
    for (double x : {14.0, w - 14.0})
        for (double y : {14.0, h - 14.0}) {
            cairo_arc(cr, x, y, 4, 0, 2 * M_PI);
            setColor(cr, hex(0xd8c890));
            cairo_fill(cr);
        }
    // Medal sockets (38, 58), (73, 58), (108, 58).
    for (double x : {38.0, 73.0, 108.0}) {
        // At h = 293 the sockets lie at y = 235, inside the window's lower left, so they must be
        // drawn after it. They are 35 apart with radius 13, which leaves 9 between neighbours.
        cairo_arc(cr, x, h - 58.0, 13, 0, 2 * M_PI);
        cairo_set_source_rgba(cr, 0, 0, 0, 0.4);
        cairo_fill(cr);
    }
}

// A map tile's card. The tile's score caption and label sit 2 to 28 points above the tile's foot, and
// the picture begins 4 points above it, so the card runs down to the picture's lower edge with no
// rivets along it: the score reads on the card's face, clear of its rim. The highlight follows the
// card's outline.
void mapTile(cairo_t* cr, int w, int h, bool glow) {
    // The card starts at y = 6 and ends at h - 1.5, that is 238.5 in a tile 240 high, while the
    // sides keep a margin of 6.
    const double x = 6, y = 6, cw = w - 12, ch = h - 7.5;
    if (glow) {
        // The strong line follows the card 2 outside its top and sides, and the paler one runs
        // further out, near the picture's border. Both are derived from the card's box or the
        // picture's size, so a change to the card's margins must be carried over here.
        roundedRect(cr, x - 2, y - 2, cw + 4, ch + 1.5, 18);
        cairo_set_line_width(cr, 6);
        setColor(cr, hex(0xffd040), 0.8);
        cairo_stroke(cr);
        roundedRect(cr, 1.5, 1.5, w - 3, h - 2, 21);
        cairo_set_line_width(cr, 3);
        setColor(cr, hex(0xfff0a0), 0.6);
        cairo_stroke(cr);
        // The highlight picture holds just the two outlines and leaves the rest of the tile
        // untouched.
        return;
    }
    panel(cr, x, y, cw, ch, 14, hex(0x3a4030), hex(0x1e2218), hex(0xb8a060));
    for (double bx = x + 10; bx < x + cw - 10; bx += 40) {  // rivets along the top
        cairo_arc(cr, bx, y + 8, 2, 0, 2 * M_PI);
        setColor(cr, hex(0xb8a060));
        cairo_fill(cr);
    }
}

// Side views of the guns for the weapons screen, drawn in a 340 x 200 box (y down, muzzle right)
// and scaled to the picture.
void poly(cairo_t* cr, std::initializer_list<std::pair<double, double>> pts, Rgb top, Rgb bottom) {
    // The first point opens the path and the others extend it. Meanwhile y0 and y1 collect the top
    // and bottom of the shape, so that the gradient spans exactly this part, however tall it is.
    // The limits start far out of range and need at least one point to become real.
    bool first = true;
    double y0 = 1e9, y1 = -1e9;
    for (auto [x, y] : pts) {
        if (first)
            cairo_move_to(cr, x, y), first = false;
        else
            cairo_line_to(cr, x, y);
        y0 = std::min(y0, y), y1 = std::max(y1, y);
    }
    cairo_close_path(cr);
    linearFill(cr, 0, y0, 0, y1, top, bottom, true);
    cairo_set_line_width(cr, 2.2);
    // Round joins stop the outline from growing spikes at the sharp corners. The setting stays in
    // the context, and it is weaponPicture's restore that ends it.
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    setColor(cr, kInk);
    cairo_stroke(cr);
}

// Parts are painted back to front, so moving a line changes what overlaps what. A type outside 0
// to 3 draws nothing, and weaponPicture handles the higher ones itself. Coordinates belong to the
// 340 x 200 box, not to the picture.
void gunSide(cairo_t* cr, int type) {
    const Rgb steel = hex(0x8a8e96), steelDark = hex(0x3a3c42), wood = hex(0xc07a3a), woodDark = hex(0x6a3a16);
    const Rgb olive = hex(0x8a9a5a), oliveDark = hex(0x4a5a2a), black = hex(0x4a4a50), blackDark = hex(0x1a1a1e);
    switch (type) {
        case 0:  // heavy automatic pistol
            poly(cr, {{112, 140}, {150, 138}, {160, 178}, {126, 182}}, hex(0x4a3a30), hex(0x1e1612));  // grip
            poly(cr, {{100, 100}, {250, 100}, {250, 124}, {158, 124}, {150, 138}, {112, 140}, {100, 124}}, steelDark,
                 hex(0x202226));  // frame
            // With y down, the arc from 0 to pi is the lower half of the circle, which forms the
            // trigger guard under the frame.
            cairo_arc(cr, 166, 138, 12, 0, M_PI);
            cairo_set_line_width(cr, 4);
            setColor(cr, kInk);
            cairo_stroke(cr);
            poly(cr, {{96, 72}, {262, 72}, {268, 80}, {268, 102}, {96, 102}}, steel, steelDark);  // slide
            // Six grooves at x = 104 to 134, from y = 76 to 98, stay inside the slide's 72 to 102.
            // One stroke paints them together.
            for (int i = 0; i < 6; ++i) {
                cairo_move_to(cr, 104 + i * 6, 76);
                cairo_line_to(cr, 104 + i * 6, 98);
            }
            cairo_set_line_width(cr, 1.5);
            setColor(cr, kInk);
            cairo_stroke(cr);
            poly(cr, {{256, 66}, {262, 66}, {262, 72}, {256, 72}}, steelDark, blackDark);
            break;
        case 1:                                                                        // AK47
            poly(cr, {{10, 96}, {92, 86}, {96, 110}, {20, 132}}, wood, woodDark);      // stock
            poly(cr, {{92, 80}, {196, 80}, {196, 108}, {92, 110}}, steel, steelDark);  // receiver
            poly(cr, {{150, 108}, {176, 108}, {186, 160}, {164, 178}, {150, 176}, {160, 150}}, hex(0x8a5a2a),
                 hex(0x4a2a10));                                                                  // curved magazine
            poly(cr, {{118, 108}, {134, 108}, {128, 140}, {114, 140}}, woodDark, hex(0x3a1e0a));  // pistol grip
            poly(cr, {{196, 84}, {262, 86}, {262, 104}, {196, 106}}, wood, woodDark);             // handguard
            poly(cr, {{196, 76}, {290, 78}, {290, 84}, {196, 84}}, steel, steelDark);             // gas tube
            poly(cr, {{262, 90}, {330, 90}, {330, 98}, {262, 98}}, steel, steelDark);             // barrel
            poly(cr, {{300, 76}, {306, 76}, {306, 90}, {300, 90}}, steelDark, blackDark);         // front sight
            break;
        case 2:  // AWM
            poly(cr, {{6, 92}, {120, 88}, {150, 104}, {140, 120}, {100, 116}, {60, 140}, {10, 140}}, olive,
                 oliveDark);                          // stock
            cairo_arc(cr, 92, 118, 10, 0, 2 * M_PI);  // thumbhole
            setColor(cr, kInk);
            cairo_fill(cr);
            poly(cr, {{120, 88}, {230, 88}, {230, 108}, {150, 108}}, olive, oliveDark);  // forend
            poly(cr, {{130, 78}, {200, 78}, {200, 92}, {130, 92}}, black, blackDark);    // action
            poly(cr, {{120, 52}, {210, 52}, {216, 46}, {230, 46}, {230, 70}, {216, 70}, {210, 64}, {120, 64}},
                 hex(0x3a3a40), blackDark);  // scope
            poly(cr, {{150, 64}, {160, 64}, {160, 78}, {150, 78}}, blackDark, blackDark);
            poly(cr, {{180, 64}, {190, 64}, {190, 78}, {180, 78}}, blackDark, blackDark);
            limb(cr, 176, 88, 182, 96, 190, 100, 4, steelDark, kInk);                        // bolt handle
            poly(cr, {{230, 90}, {322, 92}, {322, 100}, {230, 102}}, black, blackDark);      // barrel
            poly(cr, {{318, 86}, {334, 86}, {334, 106}, {318, 106}}, steelDark, blackDark);  // muzzle brake
            // Both legs start at the same point under the barrel and spread to x = 246 and 214 at
            // their feet.
            limb(cr, 228, 106, 240, 140, 246, 164, 3, steelDark, kInk);                      // bipod
            limb(cr, 228, 106, 222, 140, 214, 164, 3, steelDark, kInk);
            break;
        case 3:                                                                                    // Gatling gun
            poly(cr, {{30, 70}, {140, 66}, {150, 130}, {30, 134}}, hex(0x5a646a), hex(0x2a3034));  // housing
            poly(cr, {{60, 40}, {120, 40}, {120, 66}, {110, 66}, {110, 50}, {70, 50}, {70, 66}, {60, 66}}, steelDark,
                 blackDark);                                                                     // handle
            poly(cr, {{70, 134}, {124, 134}, {124, 180}, {70, 180}}, oliveDark, hex(0x2a3418));  // ammo box
            // Six barrels, 9 apart, fill y = 76 to 129. Each is 8 high at the housing and 6 at the
            // muzzle, and every other one is lighter so that they can be told apart.
            for (int i = 0; i < 6; ++i) {
                double y = 76 + i * 9;
                poly(cr, {{146, y}, {326, y + 1}, {326, y + 7}, {146, y + 8}}, i % 2 ? steel : steelDark, steelDark);
            }
            // The two bands go on after the barrels and reach from 70 to 134, a little past the
            // stack on both sides, so they look clamped around it.
            for (double x : {190.0, 290.0})
                poly(cr, {{x, 70}, {x + 10, 70}, {x + 10, 134}, {x, 134}}, steel, steelDark);
            break;
    }
}

// The small version is the bare weapon, with no backdrop, shadow or caption.
void weaponPicture(cairo_t* cr, int w, int h, int type, bool small) {
    if (!small) {
        cairo_rectangle(cr, 0, 0, w, h);
        linearFill(cr, 0, 0, 0, h, hex(0x2e3236), hex(0x101214));
        radialGlow(cr, w / 2.0, h / 2.0, w * 0.5, hex(0xfff0c0), 0.25);
    }
    if (type < 4) {
        // The smaller ratio keeps the whole gun box visible and the translation centres what is
        // left over. A 170 x 80 picture gives min(0.5, 0.4) = 0.4, so the box becomes 136 x 80 and
        // moves 17 to the right.
        double k = std::min(w / 340.0, h / 200.0);
        cairo_save(cr);
        cairo_translate(cr, (w - 340 * k) / 2, (h - 200 * k) / 2);
        cairo_scale(cr, k, k);
        if (!small) {  // a shadow on the bench
            // A unit circle under a 150 by 8 scale gives the flat ellipse. The restore puts the
            // scale back but does not discard the path, so the fill after it still finds the
            // ellipse.
            cairo_save(cr);
            cairo_translate(cr, 170, 186);
            cairo_scale(cr, 150, 8);
            cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
            cairo_restore(cr);
            cairo_set_source_rgba(cr, 0, 0, 0, 0.4);
            cairo_fill(cr);
        }
        gunSide(cr, type);
        cairo_restore(cr);
    } else {  // grenades
        for (int i = 0; i < 3; ++i) {
            // The middle grenade is larger and sits 10 higher than the others. In a 340 x 200
            // picture the centres are at x = 95.2, 170 and 244.8 with radii 48, 60 and 48, so they
            // overlap, and each one covers part of the grenade to its left.
            double cx = w / 2.0 + (i - 1) * w * 0.22, cy = h / 2.0 + (i == 1 ? -4 : 6), r = h * (i == 1 ? 0.3 : 0.24);
            cairo_arc(cr, cx, cy, r, 0, 2 * M_PI);
            cairo_pattern_t* p = cairo_pattern_create_radial(cx - r * 0.3, cy - r * 0.3, 1, cx, cy, r);
            cairo_pattern_add_color_stop_rgb(p, 0, 0.55, 0.65, 0.35);
            cairo_pattern_add_color_stop_rgb(p, 1, 0.18, 0.24, 0.1);
            cairo_set_source(cr, p);
            cairo_fill_preserve(cr);
            cairo_pattern_destroy(p);
            cairo_set_line_width(cr, 2);
            setColor(cr, kInk);
            cairo_stroke(cr);
            // The cap runs from 1.25 r to 0.9 r above the centre, so its lower part overlaps the
            // body and leaves no gap.
            cairo_rectangle(cr, cx - r * 0.25, cy - r * 1.25, r * 0.5, r * 0.35);
            fillOutline(cr, hex(0x9a9a94), kInk, 1.2);
        }
    }
    if (!small) {
        // Types count from 0 but the wording keys from 1, so type 0 reads "weapon.1".
        text(cr, word("weapon." + std::to_string(type + 1)), 12, h - 18, 20, kGold, Align::Left, true, 3, kInk);
    }
}

void winloseBackground(cairo_t* cr, int w, int h) {
    camoPanel(cr, 2, 2, w - 4, h - 4);
    // Captions left of the figures (labels at x = 244 from y = 131 down to 44, from the bottom).
    const char* captions[] = {"result.kills", "result.accuracy", "result.headshots", "result.score"};
    // Runs parallel to captions, so both need the same length and order. The values count up from
    // the bottom and are turned over with h - y: at h = 270 the first row is at y = 139.
    double ys[] = {131, 102, 73, 44};
    for (int i = 0; i < 4; ++i) {
        text(cr, word(captions[i]), 196, h - ys[i], 18, kGrey, Align::Right, true, 0, kInk, 150);
        // The dark box for the figure is centred on its caption's row and starts 6 right of where
        // the caption ends. Rows are 29 apart and boxes 24 high, which leaves 5 between them.
        roundedRect(cr, 202, h - ys[i] - 12, 96, 24, 6);
        cairo_set_source_rgba(cr, 0, 0, 0, 0.4);
        cairo_fill(cr);
    }
    // Medal sockets.
    for (double x : {81.0, 157.0, 233.0}) {
        // The middle socket is larger and 7 lower than its neighbours. Comparing x with 157 is
        // exact, because the list holds that same whole number.
        cairo_arc(cr, x, h - (x == 157 ? 211.0 : 218.0), x == 157 ? 30 : 24, 0, 2 * M_PI);
        cairo_set_source_rgba(cr, 0, 0, 0, 0.35);
        cairo_fill(cr);
    }
}

}  // namespace

// Apart from the captioned buttons and the names tested by prefix, a name must match in full,
// folder and extension included. False tells the caller that the name is not one of these
// pictures.
bool drawUi(const std::string& n, cairo_t* cr, int w, int h) {
    static const std::map<std::string, std::string> captions = {
        {"ui/begin", "button.begin"},           {"ui/my_weapons", "button.my_weapons"},
        {"ui/achievement", "button.achievement"}, {"ui/back", "button.back"},
        {"ui/start_battle", "button.start_battle"}, {"dialog/cancel", "button.cancel"},
        {"dialog/positive", "button.positive"},   {"winlose/butGoon", "button.goon"},
        {"winlose/butRep", "button.replay"},      {"winlose/butRepLose", "button.replay_lose"}};
    // Must have an entry for each key in captions, because the lookup below uses at(), which
    // throws for a missing one. A new captioned button therefore needs a line in both tables.
    static const std::map<std::string, uint32_t> buttonColour = {
        {"ui/begin", 0xb04a1a},          {"ui/my_weapons", 0x4a5a3a},   {"ui/achievement", 0x4a5a3a},
        {"ui/back", 0x5a4a3a},           {"ui/start_battle", 0xb04a1a}, {"dialog/cancel", 0x6a3a3a},
        {"dialog/positive", 0x3a6a3a},   {"winlose/butGoon", 0x3a7a2a}, {"winlose/butRep", 0x7a5a2a},
        {"winlose/butRepLose", 0x7a5a2a}};
    // Asked first, so a name that drawMenuScene accepts never reaches the tests below.
    if (drawMenuScene(n, cr, w, h)) return true;
    // Both numbering styles lead to the same kind of key: "ui/back_02.png" becomes "ui/back" and
    // "winlose/butGoon2.png" becomes "winlose/butGoon". A name without a dot is kept whole, since
    // substr then takes everything.
    std::string stem = n.substr(0, n.find_last_of('.'));
    // Strip the "_01"/"_02"/"1"/"2" picture number to find the button.
    std::string key = stem;
    while (!key.empty() && (std::isdigit(static_cast<unsigned char>(key.back())) || key.back() == '_')) key.pop_back();
    if (auto c = captions.find(key); c != captions.end()) {
        // The wording and colour come from the shortened key, but the state has to come from the
        // full name, as the key has lost its number.
        captionButton(cr, w, h, word(c->second), hex(buttonColour.at(key)), pressed(n));
        return true;
    }
    if (n == "background/main.jpg" || n == "background/main_shake.jpg")
        startBackground(cr, w, h, n != "background/main.jpg");
    else if (n == "background/map.jpg")
        mapTable(cr, w, h);
    else if (n == "background/my_weapons.jpg")
        armoury(cr, w, h);
    else if (n == "ui/app_logo.png")
        appLogo(cr, w, h);
    else if (n == "ui/title_bar.png") {
        // The bar fills the top 52 of its 74 rows (down to y = 428 where the screens put it) and holds
        // the title and the back button; the map tiles' pictures rise to just below it.
        const double bar = h * 52.0 / 74.0;
        // At h = 74 the bar measure is 52: the dark fill ends at 46, the gold edge covers 44 to 48
        // and the shadow fades out from 48 to 54. The fill runs 2 under the gold so that no seam
        // shows, and the rows below 54 stay untouched.
        cairo_rectangle(cr, 0, 0, w, bar - 6);
        linearFill(cr, 0, 0, 0, bar, hex(0x3a3a30), hex(0x14140f));
        cairo_rectangle(cr, 0, bar - 8, w, 4);
        setColor(cr, hex(0xb8a060));
        cairo_fill(cr);
        for (int i = 0; i < 20; ++i) {  // hazard stripes at the ends
            // The first ten stripes step right from 0 to 126 and the other ten step left from w -
            // 14 to w - 140. They stop at bar - 8, where the gold edge begins.
            double x = i < 10 ? i * 14.0 : w - (i - 9) * 14.0;
            cairo_move_to(cr, x, 0);
            cairo_line_to(cr, x + 7, 0);
            cairo_line_to(cr, x + 1, bar - 8);
            cairo_line_to(cr, x - 6, bar - 8);
            cairo_close_path(cr);
            setColor(cr, hex(0xc8a020), 0.7);
            cairo_fill(cr);
        }
        cairo_rectangle(cr, 0, bar - 4, w, 6);  // a soft shadow under the gold edge
        cairo_pattern_t* shade = cairo_pattern_create_linear(0, bar - 4, 0, bar + 2);
        cairo_pattern_add_color_stop_rgba(shade, 0, 0, 0, 0, 0.45);
        cairo_pattern_add_color_stop_rgba(shade, 1, 0, 0, 0, 0);
        cairo_set_source(cr, shade);
        cairo_fill(cr);
        cairo_pattern_destroy(shade);
    } else if (n == "text/achievement.png")
        titleText(cr, w, h, word("title.achievement"));
    else if (n == "text/choose_task.png")
        titleText(cr, w, h, word("title.choose_task"));
    else if (n == "text/help.png")
        titleText(cr, w, h, word("title.help"));
    else if (n == "text/map_select.png")
        titleText(cr, w, h, word("title.map_select"));
    else if (n == "text/my_weapons.png")
        titleText(cr, w, h, word("title.my_weapons"));
    else if (n == "text/map_01.png")
        titleText(cr, w, h, word("map.1"));
    else if (n == "text/map_02.png")
        titleText(cr, w, h, word("map.2"));
    else if (n == "text/map_03.png")
        titleText(cr, w, h, word("map.3"));
    else if (n == "text/max_score.png")
        // clear of the card's rim
        text(cr, word("caption.max_score"), w / 2.0, h / 2.0 - 3, 18, kGrey, Align::Center, true, 2, kInk, w - 4);
    else if (n == "text/task.png")
        text(cr, word("caption.task"), w / 2.0, h / 2.0, 26, kGold, Align::Center, true, 4, kInk, w - 4);
    else if (n == "text/num_task.png") {
        // Each glyph is centred in its own cell 26 wide, so the nine cells need 234. The '5' has i
        // = 4 and its centre at 4 * 26 + 13 = 117. The array's second element ends the
        // one-character string.
        for (int i = 0; i < 9; ++i) {
            char d[2] = {char('1' + i), 0};
            text(cr, d, i * 26 + 13.0, h / 2.0, 30, kGold, Align::Center, true, 3, kInk, 24);
        }
    } else if (n == "ui/begin_light.png") {
        ellipseGlow(cr, w, h, 0.4, Rgb{1, 0.75, 0.3}, 0.9, Rgb{1, 0.5, 0.1}, 0);
    } else if (n == "ui/begin_mask.png") {  // a bright rim drawn over the start button
        roundedRect(cr, 3, 3, w - 6, h - 6, 16);
        cairo_set_line_width(cr, 4);
        setColor(cr, hex(0xffe080), 0.9);
        cairo_stroke(cr);
        // A pale strip along the top left, 40 percent of the width, that reads as a reflection.
        roundedRect(cr, 14, 10, w * 0.4, 8, 4);
        cairo_set_source_rgba(cr, 1, 1, 1, 0.35);
        cairo_fill(cr);
    } else if (n == "ui/close_01.png") {
        // The disc is drawn with no glyph, and the cross is then stroked over it as two separate
        // lines in one path.
        iconButton(cr, w, h, false, "", false);
        cairo_move_to(cr, 18, 18);
        cairo_line_to(cr, w - 18, h - 18);
        cairo_move_to(cr, w - 18, 18);
        cairo_line_to(cr, 18, h - 18);
        cairo_set_line_width(cr, 6);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        setColor(cr, kWhite);
        cairo_stroke(cr);
    } else if (n == "ui/help_01.png" || n == "ui/help_02.png")
        iconButton(cr, w, h, pressed(n), "?", false);
    else if (n.rfind("ui/music_", 0) == 0 || n.rfind("ui/sound_", 0) == 0) {
        // Searching backwards from position 0 can match only at the start, so this is a prefix
        // test. The kind of symbol, the off state and the pressed state are three independent
        // parts of the name.
        bool music = n.rfind("ui/music_", 0) == 0, off = n.find("_off_") != std::string::npos;
        iconButton(cr, w, h, pressed(n), "", false);
        if (music)
            note(cr, w / 2.0 - 3, h / 2.0, 1.0);
        else
            speaker(cr, w / 2.0, h / 2.0, 1.0);
        // The slash comes after the note or speaker so that it crosses over the symbol. The one
        // iconButton can draw would end up beneath it.
        if (off) {
            cairo_move_to(cr, 12, 12);
            cairo_line_to(cr, w - 12, h - 12);
            cairo_set_line_width(cr, 4);
            setColor(cr, hex(0xe02a2a));
            cairo_stroke(cr);
        }
    } else if (n == "ui/left_01.png" || n == "ui/left_02.png" || n == "ui/right_01.png" || n == "ui/right_02.png") {
        // Index 3 is the first letter after "ui/", 'l' or 'r' for the names let in here. x0 is the
        // flat side of the triangle and x1 its tip, so swapping them mirrors the arrow.
        bool left = n[3] == 'l';
        double x0 = left ? w - 6 : 6, x1 = left ? 6 : w - 6;
        cairo_move_to(cr, x0, 6);
        cairo_line_to(cr, x1, h / 2.0);
        cairo_line_to(cr, x0, h - 6);
        cairo_close_path(cr);
        fillOutline(cr, pressed(n) ? hex(0xfff0a0) : kGold, kInk, 2.5);
    } else if (n == "ui/dot.png" || n == "ui/dot_current.png") {
        bool cur = n == "ui/dot_current.png";
        cairo_arc(cr, w / 2.0, h / 2.0, cur ? 6.5 : 5, 0, 2 * M_PI);
        fillOutline(cr, cur ? kGold : hex(0x6a6a6a), kInk, 1.5);
    } else if (n == "ui/flag_equiped.png") {
        roundedRect(cr, 1, 1, w - 2, h - 2, 5);
        fillOutline(cr, hex(0xc02a1a), kInk, 1.5);
        text(cr, word("flag.equipped"), w / 2.0, h / 2.0, 14, kWhite, Align::Center, true, 0, kInk, w - 6);
    } else if (n == "ui/hole_01.png" || n == "ui/hole_02.png" || n == "ui/hole_03.png") {
        // Seeding with the picture's own name gives each of the three holes its own cracks.
        Rng rng(n);
        double cx = w / 2.0, cy = h / 2.0;
        for (int k = 0; k < 9; ++k) {  // cracks in the glass
            double a = rng.range(0, 2 * M_PI), r = rng.range(14, 30);
            cairo_move_to(cr, cx, cy);
            // Each crack bends at half its length, where x is shifted by up to 3, so it does not
            // look ruled. Lengths of 14 to 30 all reach well past the hole of radius 7, which is
            // painted last and hides the point where the cracks meet.
            cairo_line_to(cr, cx + std::cos(a) * r * 0.5 + rng.range(-3, 3), cy + std::sin(a) * r * 0.5);
            cairo_line_to(cr, cx + std::cos(a) * r, cy + std::sin(a) * r);
        }
        cairo_set_line_width(cr, 1.5);
        setColor(cr, hex(0xf0f0f0), 0.85);
        cairo_stroke(cr);
        cairo_arc(cr, cx, cy, 7, 0, 2 * M_PI);
        fillOutline(cr, hex(0x101010), hex(0xd0d0d0), 2);
    } else if (n == "ui/lock_map.png")
        lock(cr, w / 2.0, h / 2.0 - 4, 1.0);
    else if (n == "ui/map_base_01.png")
        mapTile(cr, w, h, false);
    else if (n == "ui/map_base_02.png")
        mapTile(cr, w, h, true);
    else if (n == "ui/medal.png")
        medal(cr, w / 2.0, h / 2.0 - 2, 14);
    else if (n == "winlose/honorSmall.png")
        medal(cr, w / 2.0, h / 2.0 - 2, 20);
    else if (n == "winlose/honorBig.png")
        medal(cr, w / 2.0, h / 2.0 - 2, 26);
    else if (n == "ui/task_frame.png")
        taskFrame(cr, w, h);
    else if (n == "ui/task_mask.png") {
        roundedRect(cr, 0, 0, w, h, 6);
        cairo_set_source_rgba(cr, 0.05, 0.05, 0.06, 0.7);
        cairo_fill(cr);
    } else if (n == "ui/weapon_bg_normal.png" || n == "ui/weapon_bg_selected.png") {
        bool sel = n == "ui/weapon_bg_selected.png";
        roundedRect(cr, 2, 2, w - 4, h - 4, 10);
        linearFill(cr, 0, 0, 0, h, sel ? hex(0x6a5a2a) : hex(0x3a3e40), sel ? hex(0x2a2410) : hex(0x18191a), true);
        cairo_set_line_width(cr, sel ? 4 : 2);
        setColor(cr, sel ? kGold : hex(0x808488));
        cairo_stroke(cr);
    } else if (n == "ui/weapon_detail.png") {
        camoPanel(cr, 2, 2, w - 4, h - 4);
        // The well is 10 wider and 12 higher than the picture and shares its centre: 199 - 175 =
        // 24 across and h - 115 - 106 down. This leaves an edge of 5 at the sides and 6 above and
        // below.
        roundedRect(cr, 24, h - 115 - 106, 350, 212, 8);  // the weapon picture (340 x 200) at (199, 115)
        setColor(cr, hex(0x0a0a0a));
        cairo_fill(cr);
    } else if (n.rfind("weapon/weapon_0", 0) == 0) {
        // The prefix is 15 characters long, so index 15 is the digit after the zero.
        // "weapon/weapon_01.png" gives type 0, a gun, and "weapon/weapon_05.png" gives type 4, the
        // grenades.
        int type = n[15] - '1';
        weaponPicture(cr, w, h, type, n.find("_small") != std::string::npos);
    } else if (n == "winlose/winloseBg.png")
        winloseBackground(cr, w, h);
    else if (n == "winlose/winTit.png")
        titleText(cr, w, h, word("result.won"));
    else if (n == "winlose/loseTit.png") {
        text(cr, word("result.lost"), w / 2.0, h / 2.0, h * 0.68, hex(0xff4a3a), Align::Center, true, 5, hex(0x200808), w - 8);
    } else if (n == "dialog/alert.png") {
        camoPanel(cr, 2, 2, w - 4, h - 4);
        cairo_rectangle(cr, 16, h - 58, w - 32, 3);  // the button strip at the bottom
        setColor(cr, hex(0xb8a060), 0.6);
        cairo_fill(cr);
        text(cr, word("alert.title"), w / 2.0, 22, 20, kGold, Align::Center, true, 0, kInk, w - 40);
    } else if (n == "ui/talk_bg.png") {
        roundedRect(cr, 3, 3, w - 6, h - 6, 18);
        cairo_set_source_rgba(cr, 0.05, 0.07, 0.06, 0.85);
        // The fill keeps the path so that the border follows the same rounded box.
        cairo_fill_preserve(cr);
        cairo_set_line_width(cr, 3);
        setColor(cr, hex(0xb8a060));
        cairo_stroke(cr);
    } else if (n == "ui/arrow_down.png") {
        cairo_move_to(cr, 4, 4);
        cairo_line_to(cr, w - 4, 4);
        cairo_line_to(cr, w / 2.0, h - 4);
        cairo_close_path(cr);
        fillOutline(cr, kGold, kInk, 2);
    } else {
        return false;
    }
    return true;
}

}  // namespace artgen
