// For each soldier kind and pose, every frame shown while the soldier can be hit draws its head in
// the head box the battle tests shots against: the head fills most of the box and does not spill
// over its top or sides, the health bar point (66, 140) is above it, and the figure stays inside its
// body and head boxes.
#include "ArtTestSupport.h"

#include <gtest/gtest.h>

#include <cstdio>

using namespace arttest;

namespace {

// Measures soldier frames by counting solid pixels in and around hand-kept boxes. The table in
// cases() ties a pose to its atlas, its frame names and its two boxes, and gtest runs both tests
// once per pose. One test looks at the head box and the bands around it, the other at the whole
// figure against both boxes. Boxes count y upwards while the pixels are stored from the top row
// down, so the lookups go through solid(), which flips y.
struct Box {
    int x, y, w, h;  // lower-left corner, y up, in the 180 x 240 frame
};

// One pair of boxes serves all the frames of a case, so a frame whose head sits elsewhere needs a
// case of its own.
struct PoseCase {
    const char* name;
    const char* atlas;
    std::vector<std::string> frames;
    Box head, body;
};

// The pattern must hold exactly one int conversion. Both ends are included, so 1 to 4 gives four
// names; a from above to gives none.
std::vector<std::string> series(const char* pattern, int from, int to) {
    std::vector<std::string> out;
    for (int i = from; i <= to; ++i) {
        char b[64];
        std::snprintf(b, sizeof b, pattern, i);
        out.push_back(b);
    }
    return out;
}

std::vector<std::string> join(std::initializer_list<std::vector<std::string>> parts) {
    std::vector<std::string> out;
    for (const auto& p : parts) out.insert(out.end(), p.begin(), p.end());
    return out;
}

// Built on the first call, so it is ready whenever gtest asks for the parameters. Frames are
// grouped by the boxes they are held to, not by their names: the p2_dun_yidong frames are in a
// standing case and the p4_zhan_renglei frames in a crouching one.
const std::vector<PoseCase>& cases() {
    static const std::vector<PoseCase> c = {
        {"kind1_standing",
         "frames/pe2_ss.png",
         join({{"p2_zhanqi.png", "p2_zhan_zhongqiang.png"},
               series("p2_zhan_kaiqiang%d.png", 1, 4),
               series("p2_zhan_huandan%d.png", 1, 13),
               series("p2_dun_yidong%d.png", 1, 7)}),
         {51, 100, 30, 29},
         {42, 3, 54, 126}},
        {"kind1_crouching", "frames/pe2_ss.png", {"p2_dun_zhongqiang.png"}, {50, 82, 26, 29}, {35, 6, 60, 105}},
        {"kind2_standing",
         "frames/p1_s.png",
         join({{"p1_zhan_zhongqiang.png"},
               series("p1_zhan_kaiqiang%d.png", 1, 6),
               series("p1_zhan_huandan%d.png", 1, 6),
               series("p1_zhan_yidong%d.png", 1, 8)}),
         {45, 101, 25, 26},
         {38, 8, 62, 116}},
        {"kind2_crouching",
         "frames/p1_s.png",
         join({{"p1_dun_zhongqiang.png"}, series("p1_dun_kaiqiang%d.png", 1, 5), series("p1_dun_huandan%d.png", 1, 6)}),
         {45, 65, 30, 31},
         {33, 9, 63, 87}},
        {"kind3_standing",
         "frames/p3_s.png",
         join({{"p3_zhan_zhongqiang.png"},
               series("p3_zhan_kaiqiang%d.png", 1, 6),
               series("p3_zhan_huandan%d.png", 1, 7),
               series("p3_zhan_ren%d.png", 1, 9)}),
         {73, 108, 31, 30},
         {67, 4, 48, 132}},
        {"kind4_standing",
         "frames/p4_s.png",
         join({{"p4_zhan_zhongqiang.png"}, series("p4_zhan_yidong%d.png", 1, 8)}),
         {67, 101, 38, 35},
         {59, 5, 64, 129}},
        {"kind4_crouching",
         "frames/p4_s.png",
         join({{"p4_dun_zhongqiang.png"},
               series("p4_dun_kaiqiang%d.png", 1, 6),
               series("p4_dun_huandan%d.png", 1, 13),
               series("p4_zhan_renglei%d.png", 1, 8)}),
         {66, 64, 33, 35},
         {59, 5, 55, 94}},
    };
    return c;
}

void PrintTo(const PoseCase& c, std::ostream* os) { *os << c.name; }

class SoldierHead : public ::testing::TestWithParam<PoseCase> {};

// Opaque: more than half covered.
bool solid(const FramePixels& f, int x, int yUp) { return f.at(x, f.h - 1 - yUp) > 127; }

TEST_P(SoldierHead, HeadFillsItsBoxAndStaysInside) {
    const PoseCase& c = GetParam();
    Atlas atlas(c.atlas);
    ASSERT_TRUE(atlas.ok()) << c.atlas;
    const Box hb = c.head;
    for (const std::string& frame : c.frames) {
        FramePixels f;
        std::string error;
        ASSERT_TRUE(atlas.pixels(frame, f, error)) << frame << ": " << error;
        int inside = 0;
        for (int y = hb.y; y < hb.y + hb.h; ++y)
            for (int x = hb.x; x < hb.x + hb.w; ++x) inside += solid(f, x, y);
        EXPECT_GE(inside, hb.w * hb.h * 6 / 10) << frame << ": the head covers too little of its box";
        // Nothing right above the box, where the health bar goes.
        int above = 0, band = 0;
        // Skips the row touching the box, then takes seven rows, three columns wider on each side.
        // For kind1_standing that is rows 130 to 136 and 36 columns, 252 pixels, of which at most
        // 7 may be solid.
        for (int y = hb.y + hb.h + 1; y < hb.y + hb.h + 8; ++y)
            for (int x = hb.x - 3; x < hb.x + hb.w + 3; ++x) above += solid(f, x, y), ++band;
        EXPECT_LE(above, band * 3 / 100) << frame << ": the head spills over the top of its box";
        // Little beside the upper part of the head (the shoulders below are allowed).
        int beside = 0, sideBand = 0;
        // Starts two fifths of the way up the box. For kind1_standing that is rows 111 to 128 with
        // six columns per side, 216 pixels, of which at most 21 may be solid.
        for (int y = hb.y + hb.h * 2 / 5; y < hb.y + hb.h; ++y)
            for (int dx = 1; dx <= 6; ++dx) {
                beside += solid(f, hb.x - dx, y) + solid(f, hb.x + hb.w - 1 + dx, y);
                sideBand += 2;
            }
        EXPECT_LE(beside, sideBand / 10) << frame << ": the head spills over the sides of its box";
        // The band check tolerates a few stray pixels. This one finds the highest solid row within
        // the box's columns and tolerates none at 140 or higher.
        int top = -1;
        for (int y = f.h - 1; y >= 0 && top < 0; --y)
            for (int x = hb.x; x < hb.x + hb.w; ++x)
                if (solid(f, x, y)) top = y;
        EXPECT_LT(top, 140) << frame << ": the health bar at (66, 140) would sit on the head";
    }
}

TEST_P(SoldierHead, FigureStaysInItsBoxes) {
    const PoseCase& c = GetParam();
    Atlas atlas(c.atlas);
    ASSERT_TRUE(atlas.ok()) << c.atlas;
    // Both boxes grow by this much on all four sides: the body of kind1_standing then takes x 30
    // to 107 and y up to 140.
    const int margin = 12;
    auto in = [&](const Box& b, int x, int y) {
        return x >= b.x - margin && x < b.x + b.w + margin && y >= b.y - margin && y < b.y + b.h + margin;
    };
    for (const std::string& frame : c.frames) {
        FramePixels f;
        std::string error;
        ASSERT_TRUE(atlas.pixels(frame, f, error)) << frame << ": " << error;
        int total = 0, held = 0;
        for (int y = 0; y < f.h; ++y)
            for (int x = 0; x < f.w; ++x)
                if (solid(f, x, y)) ++total, held += in(c.head, x, y) || in(c.body, x, y);
        // An empty frame would pass the share test below, as 0 >= 0, so it has to stop here.
        ASSERT_GT(total, 500) << frame << " is nearly empty";
        EXPECT_GE(held, total * 9 / 10) << frame << ": the figure reaches far outside its hit boxes";
    }
}

// gtest builds the test names from this, so case names must be unique and hold only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Poses, SoldierHead, ::testing::ValuesIn(cases()),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
