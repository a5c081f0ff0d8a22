// The program's icon: a gun sight over a dusk battlefield, on a rounded square badge. Line widths
// grow with the picture so the sight still reads at 16 x 16.
#include <cmath>

#include "artgen.h"

namespace artgen {

void drawIcon(cairo_t* cr, int size) {
    const double s = size, c = s / 2;
    const double line = std::max(1.0, s / 24);
    // Badge: dusk sky over a dark ridge.
    roundedRect(cr, s * 0.03, s * 0.03, s * 0.94, s * 0.94, s * 0.18);
    cairo_save(cr);
    cairo_clip_preserve(cr);
    linearFill(cr, 0, 0, 0, s, hex(0x3a4a5c), hex(0xc8763a), true);
    cairo_new_path(cr);
    cairo_move_to(cr, 0, s * 0.72);
    cairo_curve_to(cr, s * 0.25, s * 0.62, s * 0.45, s * 0.78, s * 0.7, s * 0.66);
    cairo_curve_to(cr, s * 0.82, s * 0.61, s * 0.92, s * 0.68, s, s * 0.64);
    cairo_line_to(cr, s, s);
    cairo_line_to(cr, 0, s);
    cairo_close_path(cr);
    setColor(cr, hex(0x1d2318));
    cairo_fill(cr);
    cairo_restore(cr);
    roundedRect(cr, s * 0.03, s * 0.03, s * 0.94, s * 0.94, s * 0.18);
    cairo_set_line_width(cr, line);
    setColor(cr, hex(0x11151a));
    cairo_stroke(cr);

    // The sight: a ring, four posts with a gap at the centre, a red dot.
    const double r = s * 0.30;
    for (int pass = 0; pass < 2; ++pass) {
        // A dark pass under a light one keeps the sight readable on the sky and the ridge.
        const double w = pass == 0 ? line * 2.6 : line * 1.3;
        setColor(cr, pass == 0 ? hex(0x0b0d0f) : hex(0xe8f2e0), pass == 0 ? 0.85 : 1.0);
        cairo_set_line_width(cr, w);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        cairo_new_path(cr);
        cairo_arc(cr, c, c, r, 0, 2 * M_PI);
        cairo_stroke(cr);
        const double in = s * 0.09, out = s * 0.42;
        const double dirs[4][2] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
        for (auto& d : dirs) {
            cairo_move_to(cr, c + d[0] * in, c + d[1] * in);
            cairo_line_to(cr, c + d[0] * out, c + d[1] * out);
        }
        cairo_stroke(cr);
    }
    cairo_new_path(cr);
    cairo_arc(cr, c, c, std::max(1.0, s * 0.045), 0, 2 * M_PI);
    fillOutline(cr, hex(0xe0282a), hex(0x3a0808), std::max(0.5, line * 0.6));
}

}  // namespace artgen
