// Grenade and air-strike stocks, the sweeps, the rows of fire bursts.

#include <gtest/gtest.h>

#include "battle/rules/AreaWeapons.h"

using namespace battle;

namespace {

// Checks the stock rules for grenades and air strikes, the sweep times, and where bursts and
// blasts land. A press takes the current stock and returns the new one with whether it fires, so
// the tests feed one result into the next press.
TEST(GrenadeStock, AnEmptyStockRestocksFiveAndTheNextPressThrows) {
    StockPress p = pressGrenade(0);
    EXPECT_FALSE(p.fires);
    EXPECT_EQ(p.stock, 5);
    p = pressGrenade(p.stock);
    EXPECT_TRUE(p.fires);
    EXPECT_EQ(p.stock, 4);
    // The last grenade still fires and leaves 0; the restock waits for the press after it.
    EXPECT_TRUE(pressGrenade(1).fires);
    EXPECT_EQ(pressGrenade(1).stock, 0);
}

TEST(AirStrikeStock, AFreshInstallsFirstPressShowsThreeAndLaunchesNothing) {
    StockPress p = pressAirStrike(0);
    EXPECT_FALSE(p.fires);
    EXPECT_EQ(p.stock, 3);
    p = pressAirStrike(p.stock);
    EXPECT_TRUE(p.fires);
    EXPECT_EQ(p.stock, 2);
}

TEST(Sweeps, AnEnemyOutBetweenTheSecondAndThirdSweepStillDies) {
    EXPECT_LT(kGrenadeSweeps[1], 1.1f);
    EXPECT_GT(kGrenadeSweeps[2], 1.1f);
    EXPECT_FLOAT_EQ(kGrenadeSweeps[0], 0);
    EXPECT_FLOAT_EQ(kAirStrikeSweeps[0], 0);
    // The last air-strike sweep comes after the seventh blast.
    EXPECT_GT(kAirStrikeSweeps[2], (kAirStrikeBlasts - 1) * kAirStrikeBlastSeconds);
}

TEST(FireBursts, ARowEightPointsApartAroundThePoint) {
    const auto four = fireBurstPoints({100, 50}, 4);
    ASSERT_EQ(four.size(), 4u);
    // Four bursts start two steps left of the point, 100 - 16 = 84, and end at 84 + 24 = 108;
    // seven start three steps left, 400 - 24 = 376.
    EXPECT_FLOAT_EQ(four[0].x, 84);
    EXPECT_FLOAT_EQ(four[3].x, 108);
    EXPECT_FLOAT_EQ(four[3].y, 50);
    const auto seven = fireBurstPoints({400, 0}, 7);
    EXPECT_FLOAT_EQ(seven[0].x, 376);
    EXPECT_FLOAT_EQ(seven[6].x, 424);
    EXPECT_TRUE(fireBurstPoints({0, 0}, 0).empty());
}

TEST(AirStrike, BlastsFallOverTheField) {
    EXPECT_EQ(airStrikeBlastPoint(0, 0), engine::Vec2(100, 80));
    const engine::Vec2 far = airStrikeBlastPoint(0.999, 0.999);
    // Fractions close to 1 keep the blast below 700 across and 280 up.
    EXPECT_LT(far.x, 700);
    EXPECT_LT(far.y, 280);
}

}  // namespace
