// The player's health: hits, the loss at 0, the won level, the breathing loop, the bar's figure and
// the corner flashes.

#include <gtest/gtest.h>

#include <ostream>

#include <string>

#include "battle/rules/PlayerHealth.h"

using namespace battle;

namespace {

// Checks the player's health rules as plain function calls, with no scene. A table of hits goes
// through hitPlayer, and the breathing test feeds the health it returns into breathingChange,
// since the loop depends on both the new health and whether it already plays. The talk checks pass
// the already-shown flag in the same way. The rules are handed their state by the caller, so the
// cases can run in any order.
struct HitCase {
    const char* name;
    friend std::ostream& operator<<(std::ostream& os, const HitCase& c) { return os << c.name; }
    int health;
    int damage;
    bool won;
    int after;
    bool lost;
    bool sound;
};
class PlayerHitTest : public testing::TestWithParam<HitCase> {};
TEST_P(PlayerHitTest, AHitLowersHealthAndAtZeroLoses) {
    const HitCase& c = GetParam();
    const PlayerHit hit = hitPlayer(c.health, c.damage, c.won);
    EXPECT_EQ(hit.health, c.after);
    EXPECT_EQ(hit.lost, c.lost);
    EXPECT_EQ(hit.hitSound, c.sound);
}
// The grenade rows fix the damage at 15: health 16 leaves 1 and health 15 leaves exactly 0. A hit
// past zero, 5 - 8, is clamped to 0 and not shown as -3. The hit sound belongs only to a hit the
// player survives, so both losing rows expect none.
INSTANTIATE_TEST_SUITE_P(PlayerHealth, PlayerHitTest,
                         testing::Values(HitCase{"Burst", 100, 4, false, 96, false, true},
                                         HitCase{"LeavesOne", 16, kEnemyGrenadeDamage, false, 1, false, true},
                                         HitCase{"ExactlyZeroLosesSilently", 15, kEnemyGrenadeDamage, false, 0, true,
                                                 false},
                                         HitCase{"BelowZeroShowsZero", 5, 8, false, 0, true, false},
                                         HitCase{"WonLevelTakesNothing", 5, 15, true, 5, false, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Breathing, StartsOnceWhenHealthFallsTo30OrBelowAndStopsAbove) {
    // 31 - 4 gives 27, so the loop starts. The next hit, to 23, must answer Keep because the loop
    // already plays.
    const int after = hitPlayer(31, 4, false).health;
    EXPECT_EQ(breathingChange(after, false), Breathing::Start);
    EXPECT_EQ(breathingChange(hitPlayer(after, 4, false).health, true), Breathing::Keep);
    EXPECT_EQ(breathingChange(30, false), Breathing::Start);
    EXPECT_EQ(breathingChange(31, false), Breathing::Keep);
    EXPECT_EQ(breathingChange(100, true), Breathing::Stop);  // a level restart
    EXPECT_EQ(breathingChange(0, true), Breathing::Keep);
}

TEST(HealthBar, FullShowsJustUnder100AndZeroJumps) {
    // Only the full bar is held back a little; 99 already maps to exactly 99.
    EXPECT_FLOAT_EQ(healthBarPercent(100), 99.999f);
    EXPECT_FLOAT_EQ(healthBarPercent(99), 99);
    EXPECT_FLOAT_EQ(healthBarPercent(1), 1);
    EXPECT_FLOAT_EQ(healthBarPercent(0), 0);
    EXPECT_TRUE(healthBarJumps(0));
    EXPECT_FALSE(healthBarJumps(1));
}

TEST(Talks, TheLowHealthTalkComesInLevel2OnceAndTheTipInLevel1Once) {
    EXPECT_TRUE(lowHealthTalkDue(2, 30, false));
    EXPECT_FALSE(lowHealthTalkDue(2, 31, false));
    EXPECT_FALSE(lowHealthTalkDue(2, 30, true));
    EXPECT_FALSE(lowHealthTalkDue(3, 10, false));
    EXPECT_TRUE(healthTipDue(1, false));
    EXPECT_FALSE(healthTipDue(1, true));
    EXPECT_FALSE(healthTipDue(2, false));
}

// The picture is 200 by 150, so its edges lie 100 and 75 from the centre. For tag 1, right and
// top, the centre must be (700, 405): 700 + 100 = 800 and 405 + 75 = 480. The vertical axis grows
// upwards, so the top corners sit at 480 and only the bottom ones are flipped vertically.
TEST(CornerFlash, EachTouchesItsCornerFlippedTowardsIt) {
    const engine::Size picture(200, 150);
    struct Corner {
        bool right, top;
    } corners[] = {{false, true}, {true, true}, {false, false}, {true, false}};
    for (int tag = 0; tag < 4; ++tag) {
        SCOPED_TRACE(tag);
        const CornerFlash f = cornerFlash(tag, picture);
        const float edgeX = corners[tag].right ? f.centre.x + 100 : f.centre.x - 100;
        const float edgeY = corners[tag].top ? f.centre.y + 75 : f.centre.y - 75;
        EXPECT_FLOAT_EQ(edgeX, corners[tag].right ? 800 : 0);
        EXPECT_FLOAT_EQ(edgeY, corners[tag].top ? 480 : 0);
        EXPECT_EQ(f.flipX, corners[tag].right);
        EXPECT_EQ(f.flipY, !corners[tag].top);
    }
}

}  // namespace
