// The contact sheet: every frame, scaled to fit its cell, over a checker board, with its name.
#include "artgen.h"

#include <algorithm>
#include <cmath>

namespace artgen {

bool writeContactSheet(const std::string& file, const std::vector<FrameImage>& frames) {
    const int cell = 150, label = 16, cols = 14;
    // Rounds up so a part-filled last row still gets its space: 15 frames give (15 + 13) / 14 = 2
    // rows.
    int rows = int((frames.size() + cols - 1) / cols);
    int W = cols * cell, H = rows * (cell + label) + 8;
    Surface sheet = newSurface(W, H);
    cairo_t* cr = cairo_create(sheet.get());
    cairo_set_source_rgb(cr, 0.16, 0.17, 0.2);
    cairo_paint(cr);
    for (size_t i = 0; i < frames.size(); ++i) {
        int cx = int(i % cols) * cell, cy = int(i / cols) * (cell + label);
        for (int y = 0; y < cell - 8; y += 8)
            for (int x = 0; x < cell - 8; x += 8) {
                bool dark = ((x + y) / 8) % 2;
                cairo_set_source_rgb(cr, dark ? 0.36 : 0.42, dark ? 0.37 : 0.43, dark ? 0.4 : 0.46);
                cairo_rectangle(cr, cx + 4 + x, cy + 4 + y, 8, 8);
                cairo_fill(cr);
            }
        cairo_surface_t* s = frames[i].surface;
        double w = cairo_image_surface_get_width(s), h = cairo_image_surface_get_height(s);
        // The cap of 1 keeps small frames at their own size; larger ones shrink by the tighter
        // side, so 280 by 140 gives min(0.5, 1) = 0.5.
        double k = std::min(1.0, std::min((cell - 10) / w, (cell - 10) / h));
        cairo_save(cr);
        // Translating before scaling keeps this centring offset in sheet pixels. A 280 by 140
        // frame at 0.5 lands 5 right of and 40 below the cell's corner.
        cairo_translate(cr, cx + 4 + (cell - 8 - w * k) / 2, cy + 4 + (cell - 8 - h * k) / 2);
        cairo_scale(cr, k, k);
        cairo_rectangle(cr, 0, 0, w, h);
        cairo_set_source_rgba(cr, 1, 1, 1, 0.25);
        // The pen is scaled too, so dividing by k keeps the outline one sheet pixel wide.
        cairo_set_line_width(cr, 1 / k);
        cairo_stroke(cr);
        cairo_set_source_surface(cr, s, 0, 0);
        cairo_paint(cr);
        cairo_restore(cr);
        // Drawn after the restore, so the name keeps its size whatever the frame's scale.
        text(cr, frames[i].name, cx + cell / 2.0, cy + cell + label / 2.0 - 4, 10, hex(0xffffff), Align::Center, false,
             0, {0, 0, 0}, cell - 4);
    }
    cairo_destroy(cr);
    return writePng(sheet.get(), file);
}

}  // namespace artgen
