// The battle as it is drawn, probed pixel by pixel in the software canvas at 800 x 480: a blast burns
// in warm colours as a round fireball, the grenade and air-strike counts read whole on their
// buttons, the pause overlay's quit item says where it leads, and the loading screen's second
// battlefield shows no flat patches.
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

// A grenade's blast, 0.3 s in, reads as a fireball: its hot pixels (yellow-orange and brighter than
// the same battlefield without it) fill a round, ragged patch, not their bounding box; no side of the
// patch runs straight for 50 points (the flat foot and flanks of a saturated block did); and no
// column of it changes brightness sharply over half its height where the battlefield does not (a
// seam where one emitter's block ends).
TEST_F(BattlePictures, ABlastIsARoundFireballWithNoStraightEdgeOrSeam) {
    quietLevelOne();
    const int x0 = 200, x1 = 600, y0 = 60, y1 = 470, w = x1 - x0, hgt = y1 - y0;
    auto grab = [&] {
        draw();
        std::vector<Rgb> px;
        px.reserve(size_t(w * hgt));
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) px.push_back(at(float(x), float(y)));
        return px;
    };
    const std::vector<Rgb> before = grab();
    battle()->showFireParticle(400, 190, 10);
    h->step(18);
    const std::vector<Rgb> after = grab();
    // Lit: the blast's hot body, burning yellow-orange where the battlefield was not.
    auto lit = [&](int x, int y) {
        const size_t i = size_t((y - y0) * w + x - x0);
        const Rgb a = after[i], b = before[i];
        return a.r >= 235 && a.g >= 130 && a.luminance() - b.luminance() > 30;
    };
    int bx0 = x1, bx1 = x0 - 1, by0 = y1, by1 = y0 - 1, area = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x)
            if (lit(x, y))
                ++area, bx0 = std::min(bx0, x), bx1 = std::max(bx1, x), by0 = std::min(by0, y), by1 = std::max(by1, y);
    ASSERT_GT(area, 4000) << "the blast lights too little";
    ASSERT_LT(bx1, x1 - 1) << "the blast runs out of the probed area";
    const int bw = bx1 - bx0 + 1, bh = by1 - by0 + 1;
    EXPECT_LT(double(area) / (bw * bh), 0.8) << "the lit area fills its " << bw << " x " << bh << " box: a block";
    // The longest straight stretch of the outline: seen from each side of the box, the lit area's
    // first point on each row (or column) stays within 4 points of one line. A round, ragged
    // outline turns away from any line well before a block's flat side ends.
    struct Side {
        const char* name;
        bool rows, fromLow;
    };
    for (const Side side : {Side{"left", true, true}, Side{"right", true, false}, Side{"lower", false, true},
                            Side{"upper", false, false}}) {
        std::vector<int> first;  // per row or column crossing the lit area
        const int n = side.rows ? bh : bw, depth = side.rows ? bw : bh;
        for (int k = 0; k < n; ++k) {
            int d = 0;
            for (; d < depth; ++d) {
                const int along = side.fromLow ? d : depth - 1 - d;
                if (side.rows ? lit(bx0 + along, by0 + k) : lit(bx0 + k, by0 + along)) break;
            }
            first.push_back(d);
        }
        int longest = 0;
        for (size_t i = 0; i < first.size(); ++i) {
            int lo = first[i], hi = first[i];
            size_t j = i;
            while (j < first.size() && first[j] < depth && std::max(hi, first[j]) - std::min(lo, first[j]) <= 4)
                lo = std::min(lo, first[j]), hi = std::max(hi, first[j]), ++j;
            longest = std::max(longest, int(j - i));
        }
        EXPECT_LT(longest, 50) << "a straight " << side.name << " edge " << longest << " points long";
    }
    for (int x = bx0; x < bx1; ++x) {
        int jumps = 0;
        for (int y = by0; y <= by1; ++y) {
            const size_t i = size_t((y - y0) * w + x - x0);
            // A jump the battlefield itself has there (a door post) does not count.
            jumps += lit(x, y) && lit(x + 1, y) && std::abs(after[i + 1].luminance() - after[i].luminance()) > 24 &&
                     std::abs(before[i + 1].luminance() - before[i].luminance()) < 12;
        }
        EXPECT_LT(jumps, bh / 2) << "a seam at x " << x;
    }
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
