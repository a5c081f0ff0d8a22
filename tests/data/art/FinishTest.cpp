// Pictures that must look finished where the screens put them: the four corner flashes of a hurt
// player shade off with no seam, the map tiles' pictures are rounded cards that stay below the title
// bar, and a map tile's score caption and label sit on the card's face, clear of its rim.
#include "ArtTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

using namespace arttest;

namespace {

// A PNG of the data folder; straight reads of its alpha, y measured from the top.
class Png {
public:
    explicit Png(const std::string& relative) : s_(cairo_image_surface_create_from_png(dataPath(relative).c_str())) {}
    ~Png() { cairo_surface_destroy(s_); }
    Png(const Png&) = delete;
    Png& operator=(const Png&) = delete;
    bool ok() const { return cairo_surface_status(s_) == CAIRO_STATUS_SUCCESS; }
    int w() const { return cairo_image_surface_get_width(s_); }
    int h() const { return cairo_image_surface_get_height(s_); }
    uint8_t alpha(int x, int y) const {
        if (x < 0 || y < 0 || x >= w() || y >= h()) return 0;
        return uint8_t(pixel(x, y) >> 24);
    }
    // Luminance of an opaque pixel (0 to 255).
    int luminance(int x, int y) const {
        const uint32_t p = pixel(x, y);
        return int(0.3 * ((p >> 16) & 255) + 0.59 * ((p >> 8) & 255) + 0.11 * (p & 255));
    }

private:
    uint32_t pixel(int x, int y) const {
        const uint8_t* row = cairo_image_surface_get_data(s_) + y * cairo_image_surface_get_stride(s_);
        return reinterpret_cast<const uint32_t*>(row)[x];
    }
    cairo_surface_t* s_;
};

// The flash "blood4.png" (260 x 200) lies in each corner of the 800 x 480 screen, flipped for the
// right and lower ones. Where two pictures' edges meet the middle of the screen (x = 260 and 540,
// y = 200 and 280), the summed alpha along a line across the screen must not jump.
TEST(Finish, CornerFlashesShadeOffWithNoSeam) {
    Atlas atlas("frames/bloodblood.png");
    ASSERT_TRUE(atlas.ok());
    FramePixels f;
    std::string error;
    ASSERT_TRUE(atlas.pixels("blood4.png", f, error)) << error;
    ASSERT_EQ(f.w, 260);
    ASSERT_EQ(f.h, 200);
    // Alpha at screen pixel (x, y), y from the top, with the four corners added up.
    auto at = [&](int x, int y) {
        int sum = 0;
        for (bool right : {false, true})
            for (bool bottom : {false, true}) {
                int u = right ? x - (800 - f.w) : x, v = bottom ? y - (480 - f.h) : y;
                if (u < 0 || v < 0 || u >= f.w || v >= f.h) continue;
                sum += f.at(right ? f.w - 1 - u : u, bottom ? f.h - 1 - v : v);
            }
        return std::min(sum, 255);
    };
    // Probed where a hurt player saw the light band: the rows and columns round the pictures' edges.
    constexpr int kSeamStep = 6;  // out of 255, between neighbouring pixels
    for (int x = 0; x < 800; x += 7)
        for (int y : {199, 200, 201, 279, 280, 281})
            ASSERT_LE(std::abs(at(x, y) - at(x, y - 1)), kSeamStep)
                << "a seam across the screen at x " << x << ", y " << y;
    for (int y = 0; y < 480; y += 7)
        for (int x : {259, 260, 261, 540, 541, 542})
            ASSERT_LE(std::abs(at(x, y) - at(x - 1, y)), kSeamStep)
                << "a seam down the screen at x " << x << ", y " << y;
}

// The map tile places its picture (220 x 160) at (135, 223) in the tile (270 x 315, centred at its
// position); the middle tile stands at (408, 294) and bobs 10 points up; the title bar (800 x 74) is
// centred at (400, 443).
TEST(Finish, MapPicturesAreRoundedCardsBelowTheTitleBar) {
    for (const char* name : {"ui/map_img_01.png", "ui/map_img_02.png", "ui/map_img_03.png"}) {
        Png p(name);
        ASSERT_TRUE(p.ok()) << name;
        ASSERT_EQ(p.w(), 220);
        ASSERT_EQ(p.h(), 160);
        // The card's outermost rows and columns hold opaque picture mid-edge, but its corners are clear.
        int top = 0;
        while (top < p.h() && p.alpha(p.w() / 2, top) < 128) ++top;
        ASSERT_LT(top, p.h()) << name;
        for (int x : {0, p.w() - 1})
            for (int y : {top, p.h() - 1})
                EXPECT_EQ(p.alpha(x, y), 0) << name << ": a square corner at (" << x << ", " << y << ")";
        EXPECT_GT(p.alpha(1, p.h() / 2), 128) << name << ": the card should fill its width";
        if (std::string(name) == "ui/map_img_02.png") {
            const double pictureTop = 294 - 315 / 2.0 + 223 + 10 + 80 - top;  // design y, bobbed up
            Png bar("ui/title_bar.png");
            ASSERT_TRUE(bar.ok());
            int last = bar.h() - 1;  // the bar's lowest row that is mostly opaque, at the tile's x
            while (last >= 0 && bar.alpha(408, last) < 128) --last;
            const double barBottom = 443 + 74 / 2.0 - (last + 1);
            EXPECT_LE(pictureTop, barBottom) << "the middle map's picture runs into the title bar";
        }
    }
}

// On a map tile the caption "text/max_score.png" (90 x 24) is centred at (82, 14) and the score label
// (20 points, anchored at its top left) hangs from (127, 28); the card "ui/map_base_01.png" (250 x 240)
// is centred at (128, 124). The caption's ink and the label's box, with a point to spare, must lie on
// the card's dark face: opaque, and none of it the light rim or a rivet.
TEST(Finish, MapScoreCaptionAndLabelSitOnTheCardFace) {
    Png card("ui/map_base_01.png"), caption("text/max_score.png");
    ASSERT_TRUE(card.ok());
    ASSERT_TRUE(caption.ok());
    const double cardLeft = 128 - 125, cardBottom = 124 - 120;
    // The caption's ink box in tile points (y up).
    int x0 = caption.w(), x1 = -1, y0 = caption.h(), y1 = -1;
    for (int y = 0; y < caption.h(); ++y)
        for (int x = 0; x < caption.w(); ++x)
            if (caption.alpha(x, y) > 64)
                x0 = std::min(x0, x), x1 = std::max(x1, x), y0 = std::min(y0, y), y1 = std::max(y1, y);
    ASSERT_GE(x1, 0) << "the caption is empty";
    struct Box {
        const char* what;
        double left, bottom, right, top;
    };
    const Box boxes[] = {
        {"caption", 82 - 45.0 + x0, 14 + 12.0 - y1 - 1, 82 - 45.0 + x1 + 1, 14 + 12.0 - y0},
        // The label's digits: a 20-point line hanging from y = 28 holds them from 4 to 18 points under it.
        {"score label", 127, 28 - 18, 127 + 56, 28 - 4},
    };
    for (const Box& b : boxes)
        for (double y = b.bottom - 1; y <= b.top + 1; y += 1)
            for (double x = b.left - 1; x <= b.right + 1; x += 1) {
                const int px = int(x - cardLeft), py = card.h() - 1 - int(y - cardBottom);
                ASSERT_EQ(card.alpha(px, py), 255)
                    << b.what << " off the card at tile point (" << x << ", " << y << ")";
                ASSERT_LT(card.luminance(px, py), 110)
                    << b.what << " on the card's rim at tile point (" << x << ", " << y << ")";
            }
}

}  // namespace
