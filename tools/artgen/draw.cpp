// Drawing helpers shared by all the art: colours, outlined shapes, glows, text and buttons.
#include "artgen.h"

#include <pango/pangocairo.h>

#include "engine_sdl/LineBreak.h"

#include <cmath>
#include <cstdio>
#include <cstring>

namespace artgen {

// Turns numbers and strings into Cairo calls on the caller's context. Shape helpers lay down a
// path and then fill or stroke it, and panels and buttons stack such shapes from back to front.
// Measuring, single labels and paragraphs share one Pango layout builder, so a measured width
// belongs to the same font that gets drawn. Some helpers save and restore the context, while
// others leave their colour and line width set on it, so callers should set both before drawing
// their own shapes.
static const char* kFont = "WenQuanYi Micro Hei";

// The top byte is ignored. 0xd8d2c0 splits into 216, 210 and 192, giving about 0.85, 0.82 and
// 0.75.
Rgb hex(uint32_t rgb) { return {((rgb >> 16) & 255) / 255.0, ((rgb >> 8) & 255) / 255.0, (rgb & 255) / 255.0}; }
// t is not clamped: 0 gives a, 1 gives b, and values outside that range extrapolate past them.
Rgb mix(Rgb a, Rgb b, double t) { return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t}; }
// Darkening multiplies, but lightening moves each channel toward white by f - 1, so even a black
// channel brightens. A channel of 0.4 at f = 1.35 becomes 0.4 + 0.6 * 0.35 = 0.61; f = 2 reaches
// white and the clamp holds anything beyond.
Rgb shade(Rgb c, double f) {
    auto cl = [](double v) { return v < 0 ? 0 : v > 1 ? 1 : v; };
    if (f <= 1) return {c.r * f, c.g * f, c.b * f};
    double t = f - 1;
    return {cl(c.r + (1 - c.r) * t), cl(c.g + (1 - c.g) * t), cl(c.b + (1 - c.b) * t)};
}
void setColor(cairo_t* cr, Rgb c, double a) { cairo_set_source_rgba(cr, c.r, c.g, c.b, a); }

void roundedRect(cairo_t* cr, double x, double y, double w, double h, double r) {
    // Caps the radius at half the short side so that opposite corners cannot overlap: a 100 x 20
    // box asked for 15 gets 10.
    r = std::min(r, std::min(w, h) / 2);
    // Without a new sub-path, cairo_arc would join any current point to the first corner with a
    // stray line.
    cairo_new_sub_path(cr);
    cairo_arc(cr, x + w - r, y + r, r, -M_PI / 2, 0);
    cairo_arc(cr, x + w - r, y + h - r, r, 0, M_PI / 2);
    cairo_arc(cr, x + r, y + h - r, r, M_PI / 2, M_PI);
    cairo_arc(cr, x + r, y + r, r, M_PI, 1.5 * M_PI);
    cairo_close_path(cr);
}

void fillOutline(cairo_t* cr, Rgb fill, Rgb outline, double line) {
    setColor(cr, fill);
    cairo_fill_preserve(cr);
    cairo_set_line_width(cr, line);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    setColor(cr, outline);
    // The stroke is centred on the path, so half of the line width falls outside the filled shape.
    cairo_stroke(cr);
}

// The gradient runs between the two points in user space, and the end colours continue past them.
// With preserve the path survives for a border stroke; otherwise the fill consumes it.
void linearFill(cairo_t* cr, double x0, double y0, double x1, double y1, Rgb a, Rgb b, bool preserve) {
    cairo_pattern_t* p = cairo_pattern_create_linear(x0, y0, x1, y1);
    cairo_pattern_add_color_stop_rgb(p, 0, a.r, a.g, a.b);
    cairo_pattern_add_color_stop_rgb(p, 1, b.r, b.g, b.b);
    cairo_set_source(cr, p);
    if (preserve)
        cairo_fill_preserve(cr);
    else
        cairo_fill(cr);
    // The context holds its own reference to the pattern, so this releases only the one made here.
    cairo_pattern_destroy(p);
}

// Expects an empty path, since the arc would otherwise be joined to the current point and the fill
// would take in the extra area.
void radialGlow(cairo_t* cr, double cx, double cy, double r, Rgb c, double a0, double a1) {
    cairo_pattern_t* p = cairo_pattern_create_radial(cx, cy, 0, cx, cy, r);
    cairo_pattern_add_color_stop_rgba(p, 0, c.r, c.g, c.b, a0);
    cairo_pattern_add_color_stop_rgba(p, 1, c.r, c.g, c.b, a1);
    cairo_set_source(cr, p);
    cairo_arc(cr, cx, cy, r, 0, 2 * M_PI);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
}

void vignette(cairo_t* cr, int w, int h, double alpha, double inner, double outer) {
    // The inner radius scales with the height and the outer with the width. For 800 x 480 with 0.5
    // and 0.6, the picture is clear out to 240 and reaches full alpha at 480.
    cairo_pattern_t* p = cairo_pattern_create_radial(w / 2.0, h / 2.0, h * inner, w / 2.0, h / 2.0, w * outer);
    cairo_pattern_add_color_stop_rgba(p, 0, 0, 0, 0, 0);
    cairo_pattern_add_color_stop_rgba(p, 1, 0, 0, 0, alpha);
    cairo_set_source(cr, p);
    cairo_paint(cr);
    cairo_pattern_destroy(p);
}

void ellipseGlow(cairo_t* cr, int w, int h, double inner, Rgb c0, double a0, Rgb c1, double a1) {
    cairo_save(cr);
    cairo_translate(cr, w / 2.0, h / 2.0);
    // Makes the unit circle touch the picture's four sides, so the circular gradient and arc below
    // come out as an ellipse. Both w and h must be nonzero, or the matrix cannot be inverted.
    cairo_scale(cr, w / 2.0, h / 2.0);
    cairo_pattern_t* p = cairo_pattern_create_radial(0, 0, inner, 0, 0, 1);
    cairo_pattern_add_color_stop_rgba(p, 0, c0.r, c0.g, c0.b, a0);
    cairo_pattern_add_color_stop_rgba(p, 1, c1.r, c1.g, c1.b, a1);
    cairo_set_source(cr, p);
    cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
    cairo_restore(cr);
}

void limb(cairo_t* cr, double x0, double y0, double x1, double y1, double x2, double y2, double width, Rgb fill,
          Rgb outline) {
    cairo_save(cr);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    // The whole limb is stroked in the outline colour first and then covered by a stroke 3
    // narrower, leaving 1.5 visible on each side with no seam at the middle joint.
    for (int pass = 0; pass < 2; ++pass) {
        cairo_move_to(cr, x0, y0);
        cairo_line_to(cr, x1, y1);
        cairo_line_to(cr, x2, y2);
        cairo_set_line_width(cr, pass == 0 ? width + 3 : width);
        setColor(cr, pass == 0 ? outline : fill);
        cairo_stroke(cr);
    }
    // Light from the upper right along the limb, kept inside its outline.
    double dx = width * 0.2, dy = width * 0.12;
    // For a width of 20 the highlight is shifted by (4, 2.4), about 4.7, and is 6 wide. It
    // therefore reaches about 7.7 from the centre line, within the fill's 10.
    cairo_move_to(cr, x0 + dx, y0 + dy);
    cairo_line_to(cr, x1 + dx, y1 + dy);
    cairo_line_to(cr, x2 + dx, y2 + dy);
    cairo_set_line_width(cr, width * 0.3);
    setColor(cr, shade(fill, 1.35), 0.55);
    cairo_stroke(cr);
    cairo_restore(cr);
}

// The caller owns the returned layout and must release it with g_object_unref. The text is set as
// plain text, so characters such as & and < are not read as markup.
static PangoLayout* makeLayout(cairo_t* cr, const std::string& s, double size, bool bold) {
    PangoLayout* layout = pango_cairo_create_layout(cr);
    PangoFontDescription* d = pango_font_description_new();
    pango_font_description_set_family(d, kFont);
    pango_font_description_set_weight(d, bold ? PANGO_WEIGHT_BOLD : PANGO_WEIGHT_NORMAL);
    // An absolute size is in device units rather than points, so the font resolution does not
    // change it; Pango wants it multiplied by PANGO_SCALE.
    pango_font_description_set_absolute_size(d, size * PANGO_SCALE);
    pango_layout_set_font_description(layout, d);
    pango_font_description_free(d);
    pango_layout_set_text(layout, s.c_str(), -1);
    return layout;
}

// Uses the logical width, which follows the advances rather than the inked pixels; with line
// breaks it is that of the widest line.
double textWidth(cairo_t* cr, const std::string& s, double size, bool bold) {
    PangoLayout* l = makeLayout(cr, s, size, bold);
    PangoRectangle ink, logical;
    pango_layout_get_pixel_extents(l, &ink, &logical);
    g_object_unref(l);
    return logical.width;
}

void text(cairo_t* cr, const std::string& s, double x, double cy, double size, Rgb color, Align align, bool bold,
          double stroke, Rgb strokeColor, double maxWidth) {
    // Shrinks the font in proportion: text 200 wide at size 20 with a limit of 150 is drawn at 15.
    // The stroke is not counted, and a limit of zero or less means no limit.
    if (maxWidth > 0) {
        double w = textWidth(cr, s, size, bold);
        if (w > maxWidth) size *= maxWidth / w;
    }
    PangoLayout* l = makeLayout(cr, s, size, bold);
    PangoRectangle ink, logical;
    pango_layout_get_pixel_extents(l, &ink, &logical);
    double left = align == Align::Left ? x : align == Align::Center ? x - logical.width / 2.0 : x - logical.width;
    double top = cy - logical.height / 2.0;
    cairo_save(cr);
    cairo_move_to(cr, left, top);
    // Takes the glyphs as a path instead of showing them, so that the same outlines can be stroked
    // and then filled.
    pango_cairo_layout_path(cr, l);
    if (stroke > 0) {
        cairo_set_line_width(cr, stroke);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        setColor(cr, strokeColor);
        // Stroked before the fill, which covers the inner half of the line and keeps the glyphs at
        // full weight; a stroke of 3 shows 1.5 around them.
        cairo_stroke_preserve(cr);
    }
    setColor(cr, color);
    cairo_fill(cr);
    cairo_restore(cr);
    g_object_unref(l);
}

double paragraph(cairo_t* cr, const std::string& s, double x, double y, double w, double size, Rgb color,
                 double lineSpacing) {
    // Broken where the game's own labels break (Unicode line breaking, balanced lines), then drawn
    // line by line as Pango lays out text with explicit line ends.
    const engine::sdl::LineWidth width = [&](const std::string& line) {
        // Measures in the regular weight that the final layout uses. Widths round up here while
        // the available width is rounded down below, so rounding never favours an overlong line.
        return int(std::ceil(textWidth(cr, line, size, false)));
    };
    std::string broken;
    bool first = true;
    for (size_t start = 0;;) {
        const size_t nl = s.find('\n', start);
        const std::string para = s.substr(start, nl == std::string::npos ? std::string::npos : nl - start);
        for (const std::string& line : engine::sdl::breakParagraph(para, int(std::floor(w)), 0, width)) {
            // The separator goes before each line except the first, so no trailing break adds an
            // empty line to the returned height.
            broken += (first ? "" : "\n") + line;
            first = false;
        }
        if (nl == std::string::npos) break;
        start = nl + 1;
    }
    // No wrap width is set on this layout, so Pango keeps the breaks chosen above.
    PangoLayout* l = makeLayout(cr, broken, size, false);
    pango_layout_set_line_spacing(l, float(lineSpacing));
    PangoRectangle ink, logical;
    pango_layout_get_pixel_extents(l, &ink, &logical);
    cairo_save(cr);
    cairo_move_to(cr, x, y);
    setColor(cr, color);
    pango_cairo_show_layout(cr, l);
    cairo_restore(cr);
    g_object_unref(l);
    return logical.height;
}

// Pango quietly substitutes another font for a missing family, which would change glyphs and
// widths, so the family name is looked up explicitly and must match exactly.
bool checkFont() {
    PangoFontMap* map = pango_cairo_font_map_get_default();
    PangoFontFamily** families = nullptr;
    int n = 0;
    pango_font_map_list_families(map, &families, &n);
    bool found = false;
    for (int i = 0; i < n; ++i)
        if (std::strcmp(pango_font_family_get_name(families[i]), kFont) == 0) found = true;
    // Only the array belongs to the caller; the families in it stay with the font map.
    g_free(families);
    if (!found)
        std::fprintf(stderr,
                     "artgen: the font \"%s\" is not installed; install the Debian package fonts-wqy-microhei "
                     "(scripts/setup does)\n",
                     kFont);
    return found;
}

void panel(cairo_t* cr, double x, double y, double w, double h, double r, Rgb top, Rgb bottom, Rgb border) {
    roundedRect(cr, x, y, w, h, r);
    // Keeps the path so that the border follows the same edge; being 3 wide, it extends 1.5 beyond
    // the given rectangle.
    linearFill(cr, 0, y, 0, y + h, top, bottom, true);
    cairo_set_line_width(cr, 3);
    setColor(cr, border);
    cairo_stroke(cr);
    roundedRect(cr, x + 4, y + 4, w - 8, h - 8, std::max(0.0, r - 3));
    cairo_set_line_width(cr, 1);
    setColor(cr, shade(top, 1.35), 0.5);
    cairo_stroke(cr);
}

// The layers are inset unevenly to leave the shadow showing below. With y = 0 and h = 60, the
// shadow spans 3 to 60, the rim 1 to 57, the face 4 to 54 and the gloss 6 to 27.
void buttonBody(cairo_t* cr, double x, double y, double w, double h, Rgb base, bool pressed, double radius) {
    Rgb top = pressed ? shade(base, 1.35) : shade(base, 1.12);
    Rgb bottom = pressed ? shade(base, 0.85) : shade(base, 0.6);
    // Drop shadow, metal rim, face.
    roundedRect(cr, x + 1, y + 3, w - 2, h - 3, radius);
    cairo_set_source_rgba(cr, 0, 0, 0, 0.45);
    cairo_fill(cr);
    roundedRect(cr, x + 1, y + 1, w - 2, h - 4, radius);
    linearFill(cr, 0, y, 0, y + h, hex(0xd8d2c0), hex(0x5a5448));
    roundedRect(cr, x + 4, y + 4, w - 8, h - 10, radius - 2);
    linearFill(cr, 0, y + 4, 0, y + h - 6, top, bottom, true);
    cairo_set_line_width(cr, 1.5);
    cairo_set_source_rgba(cr, 0, 0, 0, 0.6);
    cairo_stroke(cr);
    // Gloss on the upper half.
    roundedRect(cr, x + 7, y + 6, w - 14, (h - 10) * 0.42, radius - 4);
    cairo_set_source_rgba(cr, 1, 1, 1, pressed ? 0.28 : 0.16);
    cairo_fill(cr);
    if (pressed) {
        // Drawn last so that the yellow ring lies over the rim and marks the selected state.
        roundedRect(cr, x + 2, y + 2, w - 4, h - 6, radius);
        cairo_set_line_width(cr, 2.5);
        cairo_set_source_rgba(cr, 1.0, 0.85, 0.3, 0.9);
        cairo_stroke(cr);
    }
}

void captionButton(cairo_t* cr, int w, int h, const std::string& caption, Rgb base, bool pressed, double size) {
    buttonBody(cr, 0, 0, w, h, base, pressed, std::min(12.0, h / 3.0));
    // Zero or less picks a size from the height, so a button 60 high gets 25.2. The caption is
    // then shrunk if needed to leave 8 free at each side.
    if (size <= 0) size = h * 0.42;
    text(cr, caption, w / 2.0, h / 2.0 - 2, size, pressed ? hex(0xfff3b0) : hex(0xffffff), Align::Center, true, 3,
         hex(0x201a10), w - 16);
}

void roundButton(cairo_t* cr, double cx, double cy, double r, Rgb base) {
    // The shadow's centre is 3 lower and its radius 2 larger, so it reaches 5 below the rim,
    // fading to nothing there.
    radialGlow(cr, cx, cy + 3, r + 2, hex(0x000000), 0.5, 0.0);
    cairo_arc(cr, cx, cy, r, 0, 2 * M_PI);
    linearFill(cr, 0, cy - r, 0, cy + r, hex(0xe0dccf), hex(0x4d4a43));
    cairo_arc(cr, cx, cy, r - 5, 0, 2 * M_PI);
    // The light spot sits up and to the left, half a radius from the centre: for r = 40 the offset
    // is (-12, -16), a distance of 20. The gradient ends at r but the face stops at r - 5, so the
    // darkest tone is not quite reached.
    cairo_pattern_t* p = cairo_pattern_create_radial(cx - r * 0.3, cy - r * 0.4, 2, cx, cy, r);
    Rgb a = shade(base, 1.3), b = shade(base, 0.55);
    cairo_pattern_add_color_stop_rgb(p, 0, a.r, a.g, a.b);
    cairo_pattern_add_color_stop_rgb(p, 1, b.r, b.g, b.b);
    cairo_set_source(cr, p);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(p);
    cairo_set_line_width(cr, 1.5);
    cairo_set_source_rgba(cr, 0, 0, 0, 0.7);
    cairo_stroke(cr);
}

void drawPlaceholder(const std::string& name, cairo_t* cr, int w, int h) {
    roundedRect(cr, 1, 1, w - 2, h - 2, std::min(8, std::min(w, h) / 4));
    cairo_set_source_rgba(cr, 0.3, 0.3, 0.35, 0.8);
    cairo_fill_preserve(cr);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.8);
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
    // Without a slash, find_last_of returns npos, and adding 1 wraps to 0, so the whole name is
    // kept.
    std::string base = name.substr(name.find_last_of('/') + 1);
    // The size is 0.3 of the height held between 6 and 14: a box 30 high gets 9, and one 100 high
    // gets 14.
    text(cr, base, w / 2.0, h / 2.0, std::max(6.0, std::min(14.0, h * 0.3)), hex(0xffffff), Align::Center, false, 0,
         {0, 0, 0}, w - 4);
}

}  // namespace artgen
