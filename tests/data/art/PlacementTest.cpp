// Pictures whose drawing the battle code places things on: the crosshair's reticle is centred on the
// green dot's place, each gun's muzzle is where its flash is put, and the red creature's head fills
// its head box.
#include "ArtTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

using namespace arttest;

namespace {

uint8_t alphaAt(cairo_surface_t* s, int x, int yUp) {
    int h = cairo_image_surface_get_height(s);
    const uint8_t* row = cairo_image_surface_get_data(s) + (h - 1 - yUp) * cairo_image_surface_get_stride(s);
    return uint8_t(reinterpret_cast<const uint32_t*>(row)[x] >> 24);
}

TEST(Placement, CrosshairRingIsCentredOnTheGreenDot) {
    cairo_surface_t* s = cairo_image_surface_create_from_png(dataPath("play/miaozhun.png").c_str());
    ASSERT_EQ(cairo_surface_status(s), CAIRO_STATUS_SUCCESS);
    ASSERT_EQ(cairo_image_surface_get_width(s), 104);
    ASSERT_EQ(cairo_image_surface_get_height(s), 192);
    const int dotX = 52, dotY = 153;  // 57 above the picture's centre
    EXPECT_LT(alphaAt(s, dotX, dotY), 128) << "the dot's place must stay clear";
    // The nearest ring pixels left, right and above the dot are the same distance away.
    auto reach = [&](int dx, int dy) {
        for (int r = 1; r < 52; ++r)
            if (alphaAt(s, dotX + dx * r, dotY + dy * r) > 127) return r;
        return -1;
    };
    int left = reach(-1, 0), right = reach(1, 0), up = reach(0, 1);
    ASSERT_GT(left, 0);
    EXPECT_NEAR(left, right, 1);
    EXPECT_NEAR(left, up, 1);
    cairo_surface_destroy(s);
}

// Each gun's resting frame, its kick frame (the second) and where the battle puts its flash.
struct GunMuzzle {
    const char* frame;
    const char* kickFrame;
    double x, y;
};
constexpr GunMuzzle kGunMuzzles[] = {{"shouqiang_kaihuo_1.png", "shouqiang_kaihuo_2.png", 40, 169},
                                     {"AK47_kaihuo1.png", "AK47_kaihuo2.png", 131.5, 147},
                                     {"jujiqiang_kaihuo1.png", "jujiqiang_kaihuo2.png", 10.5, 169},
                                     {"jiatelin_kaihuo1.png", "jiatelin_kaihuo2.png", 21.5, 120}};

TEST(Placement, GunMuzzlesSitWhereTheFlashIsPut) {
    Atlas atlas("frames/gunframes.png");
    ASSERT_TRUE(atlas.ok());
    for (const GunMuzzle& c : kGunMuzzles) {
        FramePixels f;
        std::string error;
        ASSERT_TRUE(atlas.pixels(c.frame, f, error)) << c.frame << ": " << error;
        // The muzzle is drawn at the point, and nothing of the gun lies further up and left of it.
        int x = int(c.x), y = f.h - 1 - int(c.y);
        int solid = 0;
        for (int dy = -2; dy <= 2; ++dy)
            for (int dx = -2; dx <= 2; ++dx) solid += f.at(x + dx, y + dy) > 127;
        EXPECT_GE(solid, 20) << c.frame << ": no muzzle at the flash point";
        int beyond = 0;
        for (int yy = 0; yy < y - 14; ++yy)
            for (int xx = 0; xx < x - 14; ++xx) beyond += f.at(xx, yy) > 127;
        EXPECT_EQ(beyond, 0) << c.frame << ": the gun reaches past its muzzle";
    }
}

// The throwing hand takes the gun's place on the gun's own sprite, which sits 180 points right of the
// finger. Aimed at x = 640 the frame's centre is at 820, so only its part left of x = 140 is on the
// screen: every frame of the throw must show some of the hand there (the last one only withdraws it).
TEST(Placement, TheThrowingHandShowsWhenAimedRightOfCentre) {
    Atlas atlas("frames/shouleiframe_ss.png");
    ASSERT_TRUE(atlas.ok());
    for (int i = 1; i <= 9; ++i) {
        const std::string frame = "shoulei_" + std::to_string(i) + ".png";
        FramePixels f;
        std::string error;
        ASSERT_TRUE(atlas.pixels(frame, f, error)) << frame << ": " << error;
        ASSERT_EQ(f.w, 320) << frame;
        int onScreen = 0;
        for (int y = 0; y < f.h; ++y)
            for (int x = 0; x < 140; ++x) onScreen += f.at(x, y) > 127;
        EXPECT_GE(onScreen, 400) << frame << ": the hand is off the right edge of the screen";
    }
}

// The bright flash ("AK47_huo_1.png") always shows with the gun's second frame, its kick: the kicked
// muzzle must stay in the flash's core, or the flash burns in the air beside the barrel.
TEST(Placement, KickedMuzzlesStayInTheirFlash) {
    constexpr double kCore = 32;  // the flash's white core and inner star, as the battle scales it
    Atlas atlas("frames/gunframes.png");
    ASSERT_TRUE(atlas.ok());
    for (const GunMuzzle& c : kGunMuzzles) {
        FramePixels f;
        std::string error;
        ASSERT_TRUE(atlas.pixels(c.kickFrame, f, error)) << c.kickFrame << ": " << error;
        // The gun's tip: its solid pixel furthest up and left (the barrels point that way).
        int tipX = -1, tipY = -1;
        for (int y = 0; y < f.h; ++y)
            for (int x = 0; x < f.w; ++x)
                if (f.at(x, y) > 127 && (tipX < 0 || x + y < tipX + tipY)) tipX = x, tipY = y;
        ASSERT_GE(tipX, 0) << c.kickFrame;
        const double dx = tipX - c.x, dy = (f.h - 1 - tipY) - c.y;
        EXPECT_LE(std::hypot(dx, dy), kCore)
            << c.kickFrame << ": the muzzle is at (" << tipX << ", " << f.h - 1 - tipY << ")";
    }
}

TEST(Placement, RedCreatureHeadFillsItsBox) {
    Atlas atlas("play/shenghuaRed.png");
    ASSERT_TRUE(atlas.ok());
    const int bx = 114, by = 127, bw = 74, bh = 34;
    for (int i = 1; i <= 6; ++i) {
        std::string frame = "hongshenghuaren_huxi" + std::to_string(i) + ".png";
        FramePixels f;
        std::string error;
        ASSERT_TRUE(atlas.pixels(frame, f, error)) << frame << ": " << error;
        int inside = 0;
        for (int y = by; y < by + bh; ++y)
            for (int x = bx; x < bx + bw; ++x) inside += f.at(x, f.h - 1 - y) > 127;
        EXPECT_GE(inside, bw * bh * 6 / 10) << frame;
        int above = 0;
        for (int y = by + bh + 2; y < by + bh + 10; ++y)
            for (int x = bx; x < bx + bw; ++x) above += f.at(x, f.h - 1 - y) > 127;
        EXPECT_LE(above, bw * 8 / 20) << frame << ": the health bar at (160, 190) needs room above the head";
    }
}

// The low-health warning lies behind the health box, centred on it: only what reaches past the box
// is seen, and that must glow red in earnest, not as a faint haze.
TEST(Placement, LowHealthGlowShowsAroundTheHealthBox) {
    cairo_surface_t* glow = cairo_image_surface_create_from_png(dataPath("play/life_sos.png").c_str());
    cairo_surface_t* box = cairo_image_surface_create_from_png(dataPath("play/mylifeBg.png").c_str());
    ASSERT_EQ(cairo_surface_status(glow), CAIRO_STATUS_SUCCESS);
    ASSERT_EQ(cairo_surface_status(box), CAIRO_STATUS_SUCCESS);
    const int gw = cairo_image_surface_get_width(glow), gh = cairo_image_surface_get_height(glow);
    const int bw = cairo_image_surface_get_width(box), bh = cairo_image_surface_get_height(box);
    const int x0 = (gw - bw) / 2, y0 = (gh - bh) / 2;
    int strongest = 0;
    for (int y = 0; y < gh; ++y)
        for (int x = 0; x < gw; ++x) {
            const bool hidden = x >= x0 && x < x0 + bw && y >= y0 && y < y0 + bh;
            if (!hidden) strongest = std::max(strongest, int(alphaAt(glow, x, y)));
        }
    EXPECT_GE(strongest, 220);
    cairo_surface_destroy(glow);
    cairo_surface_destroy(box);
}

}  // namespace
