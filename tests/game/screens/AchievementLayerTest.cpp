// The achievements screen: totals, the three placings and the medal placing table, and the raising of
// stored records to the battle layer's.

#include "ScreenFixture.h"
#include "screens/AchievementLayer.h"

using engine::Vec2;

namespace {

// Each test fills the store first and then calls enter(), so that the labels are worked out from
// the prepared records.
class AchievementLayerTest : public ScreenTest {
protected:
    AchievementLayer* enter() {
        AchievementLayer* screen = show(AchievementLayer::create(), BaseUILayer::kAchievementTag);
        // Brings the screen in as the game would; the step lets that take effect, and the sounds
        // it made are dropped so they cannot count in a test.
        screen->leftInScreen();
        step();
        clearSounds();
        return screen;
    }
    // Starts at 2 because the first level is open in a new installation; unlockUpTo(1) therefore
    // writes nothing.
    void unlockUpTo(int lastOpen) {
        for (int t = 2; t <= lastOpen; ++t) store().setBoolForKey("task_" + std::to_string(t) + "_locked", false);
    }
    // Spreads `medals` over the levels, three at most each.
    void storeMedals(int medals) {
        // Fills levels from the first on: 8 medals become 3, 3 and 2. Eight levels hold 24 at
        // most, and anything above that would be left out.
        for (int t = 1; t <= 8 && medals > 0; ++t) {
            const int here = std::min(medals, 3);
            store().setIntegerForKey("task_" + std::to_string(t) + "_medal", here);
            medals -= here;
        }
    }
};

// The placings are not blank or zero without results; each has a starting figure of its own. The
// weapon list ends with its separator, which the comparison includes.
TEST_F(AchievementLayerTest, FreshInstall) {
    AchievementLayer* screen = enter();
    EXPECT_EQ(screen->getHeadshotNumLabel()->getString(), "0");
    EXPECT_EQ(screen->getKillNumLabel()->getString(), "0");
    EXPECT_EQ(screen->getHeadshotRateLabel()->getString(), "0%");
    EXPECT_EQ(screen->getHeadshotRankLabel()->getString(), "95%");
    EXPECT_EQ(screen->getMedalNumLabel()->getString(), "0");
    EXPECT_EQ(screen->getMedalRankLabel()->getString(), "93%");
    EXPECT_EQ(screen->getBestScoreLabel()->getString(), "0");
    EXPECT_EQ(screen->getScoreRankLabel()->getString(), "96%");
    EXPECT_EQ(screen->getWeaponsLabel()->getString(), "沙漠之鹰, AK47, AWM, 加特林机枪, ");
}

// `lastOpen` is the highest unlocked level; the two totals are stored on level 1 alone.
struct PlacingCase {
    int lastOpen;
    int headshots;
    int bestScore;
    const char* headshotPlacing;
    const char* scorePlacing;
};

// Gives failures a readable description of the inputs in place of raw bytes.
void PrintTo(const PlacingCase& c, std::ostream* os) {
    *os << "last open " << c.lastOpen << ", " << c.headshots << " headshots, best score " << c.bestScore;
}

// WithParamInterface adds the parameter to the existing fixture. TestWithParam would bring in a
// second ::testing::Test base.
class AchievementPlacingTest : public AchievementLayerTest, public ::testing::WithParamInterface<PlacingCase> {};

TEST_P(AchievementPlacingTest, PlacingsFollowProgressAndTotals) {
    const PlacingCase& c = GetParam();
    // All three inputs must be stored before enter(), which is where the placings are read from
    // them.
    unlockUpTo(c.lastOpen);
    store().setIntegerForKey("task_1_headshotNum", c.headshots);
    store().setIntegerForKey("task_1_score", c.bestScore);
    AchievementLayer* screen = enter();
    EXPECT_EQ(screen->getHeadshotRankLabel()->getString(), c.headshotPlacing);
    EXPECT_EQ(screen->getScoreRankLabel()->getString(), c.scorePlacing);
}

// The first eight rows open one more level each: the headshot placing falls steadily from 90% to
// 8%, while the score placing moves up and down between 25% and 32%. The last two rows set one
// total to zero at level 3, which gives the fresh-install figure, 95% or 96%, despite the
// progress.
INSTANTIATE_TEST_SUITE_P(Progress, AchievementPlacingTest,
                         ::testing::Values(PlacingCase{1, 1, 10, "90%", "25%"}, PlacingCase{2, 1, 10, "85%", "28%"},
                                           PlacingCase{3, 4, 10, "76%", "30%"}, PlacingCase{4, 1, 10, "68%", "29%"},
                                           PlacingCase{5, 1, 10, "50%", "32%"}, PlacingCase{6, 1, 10, "33%", "30%"},
                                           PlacingCase{7, 1, 10, "16%", "28%"}, PlacingCase{8, 1, 10, "8%", "27%"},
                                           PlacingCase{3, 0, 10, "95%", "30%"}, PlacingCase{3, 4, 0, "76%", "96%"}),
                         [](const ::testing::TestParamInfo<PlacingCase>& info) {
                             const PlacingCase& c = info.param;
                             // All three inputs are in the name because rows share values; the
                             // third becomes Open3Headshots4Score10.
                             return "Open" + std::to_string(c.lastOpen) + "Headshots" + std::to_string(c.headshots) +
                                    "Score" + std::to_string(c.bestScore);
                         });

// `medals` is the total over all levels, which storeMedals() spreads out.
struct MedalCase {
    int medals;
    const char* placing;
};

void PrintTo(const MedalCase& c, std::ostream* os) { *os << c.medals << " medals"; }

class AchievementMedalTest : public AchievementLayerTest, public ::testing::WithParamInterface<MedalCase> {};

TEST_P(AchievementMedalTest, MedalPlacingTable) {
    // A total of 17 is stored as five levels with 3 and a sixth with 2, so the medal label also
    // checks the sum.
    storeMedals(GetParam().medals);
    AchievementLayer* screen = enter();
    EXPECT_EQ(screen->getMedalNumLabel()->getString(), std::to_string(GetParam().medals));
    EXPECT_EQ(screen->getMedalRankLabel()->getString(), GetParam().placing);
}

// Neighbouring totals such as 8, 9, 10 and 16, 17 pin down where the placing changes; 22 and 24
// share the last figure.
INSTANTIATE_TEST_SUITE_P(Medals, AchievementMedalTest,
                         ::testing::Values(MedalCase{0, "93%"}, MedalCase{1, "78%"}, MedalCase{3, "73%"},
                                           MedalCase{8, "60%"}, MedalCase{9, "55%"}, MedalCase{10, "52%"},
                                           MedalCase{16, "34%"}, MedalCase{17, "25%"}, MedalCase{19, "15%"},
                                           MedalCase{21, "5%"}, MedalCase{22, "2%"}, MedalCase{24, "2%"}),
                         [](const ::testing::TestParamInfo<MedalCase>& info) {
                             return "Medals" + std::to_string(info.param.medals);
                         });

// Headshots and kills are added up (2 + 5 and 3 + 40), but the score is the highest one, 4000. The
// rate is the best level's: 0.666 shows as 66%, neither rounded to 67 nor worked out from the
// totals, where 7 of 43 would give 16%.
TEST_F(AchievementLayerTest, TotalsSumTheLevelsAndTheRateDropsItsFraction) {
    store().setIntegerForKey("task_1_headshotNum", 2);
    store().setIntegerForKey("task_1_killNum", 3);
    store().setFloatForKey("task_1_headshotRate", 0.666f);
    store().setIntegerForKey("task_8_headshotNum", 5);
    store().setIntegerForKey("task_8_killNum", 40);
    store().setFloatForKey("task_8_headshotRate", 0.125f);
    store().setIntegerForKey("task_2_score", 900);
    store().setIntegerForKey("task_8_score", 4000);
    AchievementLayer* screen = enter();
    EXPECT_EQ(screen->getHeadshotNumLabel()->getString(), "7");
    EXPECT_EQ(screen->getKillNumLabel()->getString(), "43");
    EXPECT_EQ(screen->getHeadshotRateLabel()->getString(), "66%");
    EXPECT_EQ(screen->getBestScoreLabel()->getString(), "4000");
}

// The first kill count is already the largest int, so adding 5 must stop there instead of wrapping
// to a negative number. A ratio far above 1 shows as 100%.
TEST_F(AchievementLayerTest, HandEditedHugeRecordsShowCappedFigures) {
    store().setIntegerForKey("task_1_killNum", 2147483647);
    store().setIntegerForKey("task_2_killNum", 5);
    store().setIntegerForKey("task_1_headshotNum", 2147483647);
    store().setIntegerForKey("task_3_headshotNum", 2147483647);
    store().setFloatForKey("task_1_headshotRate", 1e30f);
    AchievementLayer* screen = enter();
    EXPECT_EQ(screen->getKillNumLabel()->getString(), "2147483647");
    EXPECT_EQ(screen->getHeadshotNumLabel()->getString(), "2147483647");
    EXPECT_EQ(screen->getHeadshotRateLabel()->getString(), "100%");
}

// The battle's record is merged value by value: 12 kills replace 10, while the stored 700 stays
// above the new 500. The labels show the merged values, so the merge has to come before the
// totals.
TEST_F(AchievementLayerTest, BetterBattleResultsAreStoredBeforeTheTotalsAndWorseOnesNeverLower) {
    store().setIntegerForKey("task_2_killNum", 10);
    store().setIntegerForKey("task_2_score", 700);
    holdRecord(2, 500, 2, 4, 12, 0.5f);  // a better kill count, a worse score
    AchievementLayer* screen = enter();
    EXPECT_EQ(store().getIntegerForKey("task_2_killNum"), 12);
    EXPECT_EQ(store().getIntegerForKey("task_2_score"), 700);
    EXPECT_EQ(store().getIntegerForKey("task_2_medal"), 2);
    EXPECT_EQ(store().getIntegerForKey("task_2_headshotNum"), 4);
    EXPECT_FLOAT_EQ(store().getFloatForKey("task_2_headshotRate"), 0.5f);
    EXPECT_FALSE(store().isDirty()) << "the raised record is saved";
    EXPECT_EQ(screen->getKillNumLabel()->getString(), "12");
    EXPECT_EQ(screen->getBestScoreLabel()->getString(), "700");
    EXPECT_EQ(screen->getHeadshotRateLabel()->getString(), "50%");

    // Coming in again re-reads everything.
    store().setIntegerForKey("task_5_killNum", 8);
    // The same screen object is brought in from the other side; 12 kills from level 2 and the new
    // 8 from level 5 make 20.
    screen->rightInScreen();
    EXPECT_EQ(screen->getKillNumLabel()->getString(), "20");
}

}  // namespace
