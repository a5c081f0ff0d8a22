// The creatures' timelines and paths: strikes at 4.1 s then every 2.6 s (red), 6.83 s then every
// 4.5 s (green); the red leap lands on one screen spot in every view.

#include <gtest/gtest.h>

#include "battle/rules/Creatures.h"

using namespace battle;

namespace {

// Strikes count from 1, so the n-th falls at 4.1 + (n - 1) * 2.6 s; the fifth shows the steps add
// up without drift: 4.1 + 4 * 2.6 = 14.5.
TEST(RedCreature, StrikesFirstAt4Point1SecondsThenEvery2Point6) {
    EXPECT_NEAR(redStrikeSeconds(1), 4.1f, 1e-4);
    EXPECT_NEAR(redStrikeSeconds(2), 6.7f, 1e-4);
    EXPECT_NEAR(redStrikeSeconds(5), 14.5f, 1e-4);
}

TEST(RedCreature, ItsLeapLastsAsLongAsItsLeapAnimation) {
    float seconds = 0;
    // Steps run one after another, so the waits count towards the leap's length as much as the
    // moves do.
    for (const LeapStep& s : redLeap(577, 300, 2, 0)) seconds += s.moveSeconds + s.waitSeconds;
    EXPECT_NEAR(seconds, redLeapAnimation().seconds(), 1e-5);
    EXPECT_NEAR(seconds, 2.2f, 1e-5);
}

TEST(RedCreature, LandsOnTheSameScreenSpotInEveryView) {
    // The backdrop's centre is at 600, 400, 200 in views 1, 2, 3: a backdrop x shows at x - 200 (v - 1)
    // further left in each higher view.
    const float width = 300;
    float screenX[3];
    for (int view = 1; view <= 3; ++view) {
        const auto leap = redLeap(577, width, view, 0);
        EXPECT_FLOAT_EQ(leap.back().to.y, 150);
        EXPECT_FLOAT_EQ(leap.back().scale, 1);
        screenX[view - 1] = leap.back().to.x - 200 * (view - 1);
    }
    // With width 300 this is 150 + 200 = 350, so in view 3 the leap has to end at backdrop x 750
    // to show at 350 as well.
    EXPECT_FLOAT_EQ(screenX[0], width / 2 + 200);
    EXPECT_FLOAT_EQ(screenX[1], screenX[0]);
    EXPECT_FLOAT_EQ(screenX[2], screenX[0]);
}

TEST(RedCreature, BoundsAreEvenAndGrowToFullSize) {
    const auto leap = redLeap(577, 300, 1, 0);
    // A quarter of the way from the start at 577 to the fourth landing; the first three landings
    // must then lie at 577 plus one, two and three times d.
    const float d = (leap[3].to.x - 577) / 4;
    for (int i = 0; i < 3; ++i) EXPECT_FLOAT_EQ(leap[i].to.x, 577 + (i + 1) * d);
    for (int i = 1; i < 4; ++i) EXPECT_GT(leap[i].scale, leap[i - 1].scale);
    EXPECT_GT(leap[0].scale, kRedStartScale);
}

TEST(RedCreature, MoreListedRedsLandFurtherRightUpToFour) {
    const float base = redLeap(577, 300, 2, 0).back().to.x;
    EXPECT_FLOAT_EQ(redLeap(577, 300, 2, 4).back().to.x, base + 600);
    // A fifth listed red drops the offset altogether rather than holding it at 600.
    EXPECT_FLOAT_EQ(redLeap(577, 300, 2, 5).back().to.x, base);
}

TEST(RedCreature, ClawMarksOneLeftAndOneRight) {
    // 0.999 stands for the top of a draw that stays below 1, hence the strict upper limits on the
    // positions.
    for (double r : {0.0, 0.5, 0.999}) {
        const RedHands h = redHands(r, r, r, r);
        EXPECT_GE(h.first.x, 100);
        EXPECT_LT(h.first.x, 200);
        EXPECT_GE(h.second.x, 500);
        EXPECT_LT(h.second.x, 600);
        EXPECT_GE(h.first.y, 80);
        EXPECT_LT(h.second.y, 280);
    }
    // Marks that are gone within 1.6 s cannot still be up when the next strike comes 2.6 s later.
    EXPECT_LE(kRedHandsWaitSeconds + kRedHandsFadeSeconds, 1.6f);
}

TEST(GreenCreature, StrikesFirstAt6Point83SecondsThenEvery4Point5) {
    EXPECT_NEAR(greenStrikeSeconds(1), 6.83f, 1e-4);
    // The n-th strike is at 6.83 + (n - 1) * 4.5 s, here 6.83 + 4.5 = 11.33.
    EXPECT_NEAR(greenStrikeSeconds(2), 11.33f, 1e-4);
    EXPECT_NEAR(greenStrikeSeconds(3), 15.83f, 1e-4);
}

TEST(GreenCreature, TheSilhouetteRunLastsFourSecondsAndItsFlashMatchesTheSlam) {
    EXPECT_FLOAT_EQ(silhouetteRunSeconds(), 4.0f);
    EXPECT_FLOAT_EQ(slamFlashAnimation().seconds(), greenSlamAnimation().seconds());
    EXPECT_EQ(slamFlashAnimation().frames.front(), kSlamFlashFrame);
    EXPECT_FLOAT_EQ(greenRoarAnimation().seconds(), 3.0f);
    EXPECT_FLOAT_EQ(greenRiseAnimation().seconds(), 0.45f);
}

}  // namespace
