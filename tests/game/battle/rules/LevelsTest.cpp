// The levels by name and what each sets up when it starts.

#include <gtest/gtest.h>

#include "battle/rules/LevelPlan.h"
#include "battle/rules/Levels.h"

using namespace battle;

namespace {

TEST(Levels, TheSecondMapsBattleIsTheEndlessOneAndKeepsItsResultsUnderKey8) {
    for (int level = 1; level <= 7; ++level) {
        EXPECT_FALSE(isEndless(level)) << level;
        EXPECT_TRUE(isFirstMapLevel(level)) << level;
        EXPECT_EQ(levelKey(level), level) << level;
    }
    EXPECT_TRUE(isEndless(kEndlessLevel));
    EXPECT_FALSE(isFirstMapLevel(kEndlessLevel));
    EXPECT_EQ(levelKey(kEndlessLevel), 8);
}

TEST(Levels, EachLevelSetsUpItsGunViewTalkRecordAndBattlefield) {
    struct Row {
        int level;
        LevelSetup setup;
    };
    // battlefield, forced gun (0: the chosen one stays), start view (0: left alone), opening talk,
    // record code, the wave of the air-strike talk
    const Row rows[] = {
        {1, {1, 3, 2, 1008, 10, 0}}, {2, {2, 2, 2, 1010, 11, 0}}, {3, {2, 4, 3, 0, 12, 0}}, {4, {2, 0, 2, 0, 15, 0}},
        {5, {2, 0, 2, 0, 18, 6}},    {6, {2, 0, 2, 0, 21, 0}},    {7, {2, 0, 2, 0, 22, 0}}, {11, {3, 0, 0, 0, -1, 0}},
    };
    for (const Row& r : rows) {
        const LevelSetup& s = levelSetup(r.level);
        EXPECT_EQ(s.battlefield, r.setup.battlefield) << r.level;
        EXPECT_EQ(battlefieldOf(r.level), r.setup.battlefield) << r.level;
        EXPECT_EQ(s.forcedGun, r.setup.forcedGun) << r.level;
        EXPECT_EQ(s.startView, r.setup.startView) << r.level;
        EXPECT_EQ(s.openingTalk, r.setup.openingTalk) << r.level;
        EXPECT_EQ(s.recordCode, r.setup.recordCode) << r.level;
        EXPECT_EQ(levelStartRecordCode(r.level), r.setup.recordCode) << r.level;
        EXPECT_EQ(s.talkWave, r.setup.talkWave) << r.level;
    }
}

}  // namespace
