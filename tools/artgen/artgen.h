// artgen: draws the game's pictures, sprite frames, atlases and particle files at build time.
//
// Every picture is drawn with Cairo into an ARGB32 image surface whose size is the one the manifest
// gives. Drawing functions never read the clock or an unseeded generator: the same manifest gives
// the same bytes on every run.
#pragma once

#include <cairo.h>

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace artgen {

// ---- manifest ---------------------------------------------------------------------------------

struct Entry {
    std::string kind;   // picture, atlas, frame, particle, sound, music, data, scale, language
    std::string path;   // file path under the data folder, or the frame name
    std::string atlas;  // frames: the atlas texture path; language: the language's code
    int w = 0, h = 0;   // pictures and frames: size in points (0 when not given); scale: w is the factor
                        // and path the folder of the larger set
    int line = 0;
};

// Reads the manifest; on a malformed line prints "FILE:LINE: message" and returns false.
bool readManifest(const std::string& file, std::vector<Entry>& out);

// ---- words (words.cpp) ------------------------------------------------------------------------

// The words the pictures show, one table per language (tools/artgen/words/CODE.tsv: "key<TAB>text" a
// line, "\n" for a line break, '#' starts a comment line). Drawing code names keys, never sentences.
using Words = std::map<std::string, std::string>;
// Reads a table; on a malformed line prints "FILE:LINE: message" and returns false.
bool readWords(const std::string& file, Words& out);
// The text of `key` in the table of the picture being drawn on this thread (see WordScope), else in
// the fallback table (with a note on stderr); marks the picture as one with words.
const std::string& word(const std::string& key);
// The same with one "%d" in the text filled with `n`.
std::string wordf(const std::string& key, int n);
// While alive, word() on this thread reads `words` (then `fallback`), and notes whether it was asked.
class WordScope {
public:
    WordScope(const Words* words, const Words* fallback);
    ~WordScope();
    WordScope(const WordScope&) = delete;
    WordScope& operator=(const WordScope&) = delete;
    bool used() const;
};

// ---- surfaces ---------------------------------------------------------------------------------

struct SurfaceDeleter {
    void operator()(cairo_surface_t* s) const { cairo_surface_destroy(s); }
};
using Surface = std::unique_ptr<cairo_surface_t, SurfaceDeleter>;

Surface newSurface(int w, int h);

// ---- deterministic chance ---------------------------------------------------------------------

// A small seeded generator (splitmix64); seeds come from names, so every picture has its own stream.
class Rng {
public:
    explicit Rng(uint64_t seed) : s_(seed) {}
    explicit Rng(const std::string& name);
    uint64_t next();
    double uniform() { return double(next() >> 11) * (1.0 / 9007199254740992.0); }  // [0, 1)
    double range(double a, double b) { return a + (b - a) * uniform(); }
    int below(int n) { return int(uniform() * n); }

private:
    uint64_t s_;
};

// ---- drawing helpers (draw.cpp) ---------------------------------------------------------------

struct Rgb {
    double r, g, b;
};
Rgb hex(uint32_t rgb);
Rgb mix(Rgb a, Rgb b, double t);
Rgb shade(Rgb c, double f);  // f < 1 darker, > 1 lighter
void setColor(cairo_t* cr, Rgb c, double a = 1.0);

void roundedRect(cairo_t* cr, double x, double y, double w, double h, double r);
// Fills the current path with `fill` and strokes it with a dark outline of width `line`.
void fillOutline(cairo_t* cr, Rgb fill, Rgb outline, double line);
void linearFill(cairo_t* cr, double x0, double y0, double x1, double y1, Rgb a, Rgb b, bool preserve = false);
void radialGlow(cairo_t* cr, double cx, double cy, double r, Rgb c, double a0, double a1 = 0.0);
// Darkens the picture's edges: clear inside `inner` x h of the centre, `alpha` black at `outer` x w.
void vignette(cairo_t* cr, int w, int h, double alpha, double inner, double outer);
// A soft glow filling the picture's ellipse: colour `c0` (alpha a0) at `inner` of the radius fading
// to `c1` (alpha a1) at the rim.
void ellipseGlow(cairo_t* cr, int w, int h, double inner, Rgb c0, double a0, Rgb c1, double a1);
// A thick stroked limb from p0 through p1 to p2 (round joints), outlined.
void limb(cairo_t* cr, double x0, double y0, double x1, double y1, double x2, double y2, double width, Rgb fill,
          Rgb outline);

enum class Align { Left, Center, Right };
// Draws UTF-8 text with the game's Chinese font at pixel size `size`, centred vertically on `cy`;
// `x` is the left edge, centre or right edge by `align`. `stroke` > 0 draws an outline first.
void text(cairo_t* cr, const std::string& s, double x, double cy, double size, Rgb color, Align align = Align::Center,
          bool bold = true, double stroke = 0, Rgb strokeColor = {0, 0, 0}, double maxWidth = -1);
// Width in pixels of `s` at `size`.
double textWidth(cairo_t* cr, const std::string& s, double size, bool bold = true);
// Word-wrapped paragraph inside (x, y, w) starting at the top y; returns the height used.
double paragraph(cairo_t* cr, const std::string& s, double x, double y, double w, double size, Rgb color,
                 double lineSpacing = 1.25);
// Fails the run with a clear message when the Chinese font is missing.
bool checkFont();

// A framed button body with a caption: `pressed` draws the selected (lit, sunk) look.
void buttonBody(cairo_t* cr, double x, double y, double w, double h, Rgb base, bool pressed, double radius = 10);
void captionButton(cairo_t* cr, int w, int h, const std::string& caption, Rgb base, bool pressed, double size = 0);
// A round HUD button (grenade, air strike, gun change).
void roundButton(cairo_t* cr, double cx, double cy, double r, Rgb base);
// A metal panel with a bevel, used by dialogs and boxes.
void panel(cairo_t* cr, double x, double y, double w, double h, double r, Rgb top, Rgb bottom, Rgb border);

// ---- the art (art_*.cpp) ----------------------------------------------------------------------

// Each returns true when it knows `name` and has drawn it into `cr` (a w x h surface, cleared).
bool drawUi(const std::string& name, cairo_t* cr, int w, int h);
bool drawBattlefield(const std::string& name, cairo_t* cr, int w, int h);
bool drawHud(const std::string& name, cairo_t* cr, int w, int h);
bool drawSoldier(const std::string& name, cairo_t* cr, int w, int h);
bool drawCreature(const std::string& name, cairo_t* cr, int w, int h);
bool drawGun(const std::string& name, cairo_t* cr, int w, int h);
bool drawEffect(const std::string& name, cairo_t* cr, int w, int h);
// A labelled box for anything the art does not know yet, so that no file is ever missing.
void drawPlaceholder(const std::string& name, cairo_t* cr, int w, int h);

// ---- outputs ----------------------------------------------------------------------------------

bool writePng(cairo_surface_t* s, const std::string& file);
bool writeJpeg(cairo_surface_t* s, const std::string& file, int quality);
bool makeDirsFor(const std::string& file);

struct FrameImage {
    std::string name;
    cairo_surface_t* surface;  // untrimmed, source size
};
// One picture set's copy of an atlas's frames: drawn `scale` pixels a point, written under `folder`
// ("" for the standard set, "hd/" for the larger one). Every set lists the same frames in one order.
struct AtlasSet {
    int scale = 1;
    std::string folder;
    const std::vector<FrameImage>* frames = nullptr;
};
// Trims, packs and writes the atlas texture `pngPath` and its frame list beside it, once per set,
// all sets with one layout in points (the first set's frames give the points). `allowRotation` lets
// tall frames be stored turned 90 degrees clockwise.
bool writeAtlas(const std::string& outDir, const std::string& pngPath, const std::vector<AtlasSet>& sets,
                bool allowRotation);
// The same with the layout of `layoutSets` (another language's atlas keeps the standard one): false,
// with a message, when a frame of `sets` draws outside the box its layout gives it.
bool writeAtlasLike(const std::string& outDir, const std::string& pngPath, const std::vector<AtlasSet>& sets,
                    const std::vector<AtlasSet>& layoutSets, bool allowRotation);

bool writeParticle(const std::string& outDir, const std::string& path);

// Contact sheet of every frame with its name.
bool writeContactSheet(const std::string& file, const std::vector<FrameImage>& frames);
// The program's icon, a size x size picture (size in pixels).
void drawIcon(cairo_t* cr, int size);
// Battlefield previews: backdrop, cover pieces and a soldier at every opening, in drawing order.
bool writePreviews(const std::string& outDir, const std::map<std::string, cairo_surface_t*>& pictures);

}  // namespace artgen
