// Aim point, views and the shakes' resting point.

#include <gtest/gtest.h>

#include "battle/rules/Aiming.h"

using namespace battle;
using engine::Vec2;

namespace {

TEST(Aiming, TheShotLands87PointsAboveTheFingerAtTheCrosshairsGreenDot) {
    const Vec2 finger(300, 100);
    EXPECT_EQ(aimPoint(finger), Vec2(300, 187));
    // A crosshair picture whose dot sits 57 points above its centre puts the spark on the aim point.
    const engine::Size picture(104, 192);
    EXPECT_EQ(sparkPoint(crosshairPoint(finger), picture), aimPoint(finger));
    EXPECT_FLOAT_EQ(gunX(300), 480);
}

// A mouse pointer aims with no lift: the shot and the spark land under it.
TEST(Aiming, APointerAimsUnderItself) {
    const Vec2 pointer(300, 100);
    EXPECT_EQ(aimPoint(pointer, kAimAbovePointer), pointer);
    EXPECT_EQ(sparkPoint(crosshairPoint(pointer, kAimAbovePointer), engine::Size(104, 192)), pointer);
}

TEST(Views, EachHigherViewMovesTheBackdrop200PointsLeft) {
    EXPECT_EQ(viewCentre(1), Vec2(600, 240));
    EXPECT_EQ(viewCentre(2), Vec2(400, 240));
    EXPECT_EQ(viewCentre(3), Vec2(200, 240));
    EXPECT_FALSE(viewCentre(0));
    EXPECT_FALSE(viewCentre(4));
}

TEST(Views, ShakesRestOnTheViewExceptAboveLevel7) {
    EXPECT_EQ(shakeRest(3, 3), Vec2(200, 240));
    EXPECT_EQ(shakeRest(1, 1), Vec2(600, 240));
    EXPECT_EQ(shakeRest(11, 1), Vec2(400, 240));
}

TEST(Drift, StaysWithinTenPointsOfTheAim) {
    const Vec2 aim(400, 250);
    for (double r : {0.0, 0.5, 0.9999}) {
        const Vec2 p = driftTarget(aim, r, r);
        EXPECT_GE(p.x, 390);
        EXPECT_LT(p.x, 410);
        EXPECT_GE(driftSeconds(r), 0.4f);
        EXPECT_LT(driftSeconds(r), 0.7f);
    }
}

}  // namespace
