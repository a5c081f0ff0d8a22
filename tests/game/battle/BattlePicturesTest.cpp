// The battle as it is drawn, probed pixel by pixel in the software canvas at 800 x 480: a blast burns
// in warm colours, the grenade and air-strike counts read whole on their buttons, the pause overlay's
// quit item says where it leads, and the loading screen's second battlefield shows no flat patches.
#include <algorithm>
#include <cmath>
#include <vector>

#include "BattleFixture.h"
#include "battle/TextPlist.h"
#include "engine_sdl/SdlShot.h"

namespace {

struct Rgb {
    int r, g, b;
    int luminance() const { return int(0.3 * r + 0.59 * g + 0.11 * b); }
};

class BattlePictures : public BattleTest {
protected:
    void draw() { h->session().canvas().drawScene(engine::Director::shared()); }
    // The colour under a design point (origin bottom left).
    Rgb at(float x, float y) {
        const engine::Color4B c = h->session().canvas().pixelAtDesign(x, y);
        return {c.r, c.g, c.b};
    }
};

// A grenade's burst of ten fire emitters at (400, 240), 0.3 s in: its pixels are fire, not a white
// blob.
TEST_F(BattlePictures, ABlastBurnsInWarmColours) {
    quietLevelOne();
    battle()->showFireParticle(400, 240, 10);
    h->step(18);
    draw();
    int warm = 0, white = 0;
    for (int y = 160; y < 420; y += 2)
        for (int x = 260; x < 540; x += 2) {
            const Rgb c = at(float(x), float(y));
            if (c.r > 225 && c.g > 225 && c.b > 225)
                ++white;
            else if (c.r > 150 && c.r - c.b > 90 && c.r >= c.g)
                ++warm;
        }
    EXPECT_GT(warm, 1500) << "too little fire colour in the blast";
    EXPECT_LT(white, warm / 4) << "the blast is a white blob (" << white << " white, " << warm << " warm pixels)";
}

// The counts are 15-point labels centred at 0.85 of their 90 x 90 buttons, which stand at (59, 60)
// and (59, 164). With two digits each, the count's bright glyphs must be whole (as tall as a digit)
// and stand on a dark ground all round, whatever the battlefield behind the button shows.
TEST_F(BattlePictures, TheGrenadeAndAirStrikeCountsReadWholeOnTheirButtons) {
    quietLevelOne();
    battle()->setShouleiNum(10);
    battle()->setHongzaNum(10);
    h->step(2);
    draw();
    struct Count {
        const char* what;
        float x, y;
    };
    for (const Count c :
         {Count{"grenade", 59 - 45 + 76.5f, 60 - 45 + 76.5f}, Count{"air strike", 59 - 45 + 76.5f, 164 - 45 + 76.5f}}) {
        // The glyphs' box: bright pixels near the count's centre (two 15-point digits are about 17
        // points wide and 11 tall).
        int x0 = 99, x1 = -99, y0 = 99, y1 = -99;
        for (int dy = -8; dy <= 8; ++dy)
            for (int dx = -11; dx <= 11; ++dx)
                if (at(c.x + float(dx), c.y + float(dy)).luminance() > 120)
                    x0 = std::min(x0, dx), x1 = std::max(x1, dx), y0 = std::min(y0, dy), y1 = std::max(y1, dy);
        ASSERT_GE(x1, x0) << c.what << ": no count drawn";
        EXPECT_GE(y1 - y0 + 1, 9) << c.what << ": the digits are cut (" << y1 - y0 + 1 << " points tall)";
        EXPECT_GE(x1 - x0 + 1, 9) << c.what << ": two digits should show";
        // The ground round the glyphs' box, two points out (its corners aside: a round badge), past the
        // glyphs' soft edges: dark throughout, so the white digits stand out.
        int ground = 0, sum = 0, lightest = 0;
        for (int dy = y0 - 2; dy <= y1 + 2; ++dy)
            for (int dx = x0 - 2; dx <= x1 + 2; ++dx) {
                if (dx >= x0 - 1 && dx <= x1 + 1 && dy >= y0 - 1 && dy <= y1 + 1) continue;
                if ((dx < x0 || dx > x1) && (dy < y0 || dy > y1)) continue;
                if (dx * dx + dy * dy > 11 * 11) continue;  // the badge is 24 points across
                const int l = at(c.x + float(dx), c.y + float(dy)).luminance();
                ++ground, sum += l, lightest = std::max(lightest, l);
            }
        EXPECT_LT(sum / ground, 45) << c.what << ": the ground round the count is not dark (mean " << sum / ground
                                    << ", box " << x0 << ".." << x1 << " x " << y0 << ".." << y1 << ")";
        EXPECT_LT(lightest, 120) << c.what << ": light patches round the count (" << lightest << ")";
    }
}

// The quit item (the shared close picture, 56 x 56, at (744, 424)) has a caption left of it, in the
// words of the text file.
TEST_F(BattlePictures, ThePauseOverlaysQuitItemSaysWhereItLeads) {
    ASSERT_FALSE(getStringInPlist(1059).empty()) << "the caption's text is missing from text.plist";
    quietLevelOne();
    battle()->showStop();
    h->step(2);
    draw();
    // The veil leaves the battle dark: caption text is the only bright ink left of the item.
    int bright = 0;
    for (int y = 410; y <= 438; ++y)
        for (int x = 560; x <= 712; ++x) bright += at(float(x), float(y)).luminance() > 150 ? 1 : 0;
    EXPECT_GT(bright, 120) << "no caption beside the quit item";
    for (int y = 396; y <= 452; ++y)
        EXPECT_LT(at(714, float(y)).luminance(), 150) << "the caption runs into the quit item at y " << y;
}

// The loading screen shows the second battlefield at two thirds of its size, centred: its gaps behind
// the corner walls (backdrop x 80 to 140 and 1060 to 1120, y 150 to 350) are passages with depth, not
// flat dark rectangles.
TEST_F(BattlePictures, TheSecondBattlefieldsLoadingPictureHasNoFlatPatches) {
    quietLevelOne();  // the start screen out of the way
    battle()->rest();
    battle()->showLayer(2);
    h->step(3);
    ASSERT_TRUE(battle()->isLoadingVisible());
    draw();
    for (float gapLeft : {80.0f, 1060.0f}) {
        std::vector<int> lum;
        for (float by = 160; by <= 340; by += 3)
            for (float bx = gapLeft + 4; bx <= gapLeft + 56; bx += 3)
                lum.push_back(at(400 + (bx - 600) * 2 / 3, 240 + (by - 240) * 2 / 3).luminance());
        double mean = 0, var = 0;
        for (int l : lum) mean += l;
        mean /= double(lum.size());
        for (int l : lum) var += (l - mean) * (l - mean);
        EXPECT_GT(std::sqrt(var / double(lum.size())), 10.0)
            << "a flat patch at backdrop x " << gapLeft << " (spread " << std::sqrt(var / double(lum.size())) << ")";
    }
}

}  // namespace
