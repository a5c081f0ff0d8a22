// Medals at their thresholds, the accuracy label on both panels, the figures, and Continue.

#include <gtest/gtest.h>

#include <ostream>

#include <cmath>
#include <string>

#include "battle/rules/Results.h"

using namespace battle;

namespace {

// Checks what the end-of-level panels show, from raw counts to finished text. The medal and
// accuracy tables test the single rules at their limits, then panelFigures is checked as the place
// where those rules meet in one set of labels. The panel kind is passed along because winning and
// losing differ in the text without shots and in what gets stored.
struct MedalCase {
    const char* name;
    friend std::ostream& operator<<(std::ostream& os, const MedalCase& c) { return os << c.name; }
    int headshots;
    int kills;
    int medals;
};
class MedalTest : public testing::TestWithParam<MedalCase> {};
TEST_P(MedalTest, FromTheHeadshotRatio) {
    EXPECT_EQ(medals(GetParam().headshots, GetParam().kills), GetParam().medals);
}
// The limits are strict: a ratio above 0.5 gives three medals, above 0.25 two, above 0.05 one. So
// 5 of 10 stays at two and 1 of 4 at one, while 26 of 100 already gives two. Without a kill there
// is no ratio to form, and the answer is 0.
INSTANTIATE_TEST_SUITE_P(Results, MedalTest,
                         testing::Values(MedalCase{"SixOfTen", 6, 10, 3}, MedalCase{"HalfIsTwo", 5, 10, 2},
                                         MedalCase{"ThreeOfTen", 3, 10, 2}, MedalCase{"TwoOfTen", 2, 10, 1},
                                         MedalCase{"NoneOfTen", 0, 10, 0}, MedalCase{"NoKill", 0, 0, 0},
                                         MedalCase{"QuarterIsOne", 1, 4, 1}, MedalCase{"JustAboveQuarter", 26, 100, 2},
                                         MedalCase{"OneTwentiethIsNone", 1, 20, 0},
                                         MedalCase{"JustAboveOneTwentieth", 6, 100, 1},
                                         MedalCase{"JustAboveHalf", 51, 100, 3}, MedalCase{"AllHeadshots", 7, 7, 3}),
                         [](const auto& info) { return std::string(info.param.name); });

// Picture tags 11 to 13 stand for the first to third medal: a tag shows once the medal count
// reaches tag - 10. With two medals, 11 and 12 show and 13 does not. Tag 10 is outside the range
// and stays hidden even with three.
TEST(Medals, ThePicturesShownAreTheFirstOnes) {
    EXPECT_FALSE(medalShown(11, 0));
    EXPECT_TRUE(medalShown(11, 1));
    EXPECT_FALSE(medalShown(12, 1));
    EXPECT_TRUE(medalShown(12, 2));
    EXPECT_FALSE(medalShown(13, 2));
    EXPECT_TRUE(medalShown(13, 3));
    EXPECT_FALSE(medalShown(10, 3));
}

struct AccuracyCase {
    const char* name;
    friend std::ostream& operator<<(std::ostream& os, const AccuracyCase& c) { return os << c.name; }
    int hits;
    int shots;
    Panel panel;
    const char* text;
};
class AccuracyTest : public testing::TestWithParam<AccuracyCase> {};
TEST_P(AccuracyTest, AsThePanelShowsIt) {
    const AccuracyCase& c = GetParam();
    EXPECT_EQ(accuracyText(c.hits, c.shots, c.panel), c.text);
}
// The percentage is cut, not rounded: 2 of 3 is 66.67 and shows 66%. The 53 and 59 of 100 rows
// guard against a binary fraction landing just below the whole number and losing one when cut. In
// the largest row, hits times 100 would not fit in 32 bits; the right answer is 95.2, cut to 95.
// Without shots the two panels differ, "0%" on Win and a bare "0" on Lose.
INSTANTIATE_TEST_SUITE_P(Results, AccuracyTest,
                         testing::Values(AccuracyCase{"ThirtyOfForty", 30, 40, Panel::Win, "75%"},
                                         AccuracyCase{"OneOfThree", 1, 3, Panel::Lose, "33%"},
                                         AccuracyCase{"TwoOfThreeTruncates", 2, 3, Panel::Win, "66%"},
                                         AccuracyCase{"FiftyThreeOfHundredExactly", 53, 100, Panel::Win, "53%"},
                                         AccuracyCase{"FiftyNineOfHundredExactly", 59, 100, Panel::Lose, "59%"},
                                         AccuracyCase{"NoHit", 0, 7, Panel::Lose, "0%"},
                                         AccuracyCase{"EveryShotHitWin", 5, 5, Panel::Win, "100%"},
                                         AccuracyCase{"EveryShotHitLose", 5, 5, Panel::Lose, "100%"},
                                         AccuracyCase{"NoShotWin", 0, 0, Panel::Win, "0%"},
                                         AccuracyCase{"NoShotLose", 0, 0, Panel::Lose, "0"},
                                         AccuracyCase{"ManyShotsDoNotOverflow", 2000000000, 2100000000, Panel::Win,
                                                      "95%"}),
                         [](const auto& info) { return std::string(info.param.name); });

// The input order is kills, hits, shots, headshots, score, so 30 of 40 gives 75% and 6 of 10 gives
// the ratio 0.6 and three medals. An empty input counts as all zeros.
TEST(PanelFigures, FillsEveryLabelAndHasNoRatioWithoutAKill) {
    const PanelFigures won = panelFigures({10, 30, 40, 6, 3500}, Panel::Win);
    EXPECT_EQ(won.kills, "10");
    EXPECT_EQ(won.accuracy, "75%");
    EXPECT_EQ(won.headshots, "6");
    EXPECT_EQ(won.score, "3500");
    EXPECT_EQ(won.medals, 3);
    // The ratio is optional, so its presence is asserted before it is read; without a kill it is
    // absent, not 0.
    ASSERT_TRUE(won.ratio);
    EXPECT_FLOAT_EQ(*won.ratio, 0.6f);

    const PanelFigures lost = panelFigures({}, Panel::Lose);
    EXPECT_EQ(lost.kills, "0");
    EXPECT_EQ(lost.accuracy, "0");
    EXPECT_EQ(lost.medals, 0);
    EXPECT_FALSE(lost.ratio);
    EXPECT_FALSE(headshotRatio(0, 0));
}

TEST(Results, ALostAttemptKeepsTheLastWonKillsAndHeadshots) {
    EXPECT_TRUE(writesKillsAndHeadshots(Panel::Win));
    EXPECT_FALSE(writesKillsAndHeadshots(Panel::Lose));
}

// Levels 1 and 2 lead straight on, the tested levels from 3 to 6 pass through the weapons screen,
// and both 7 and 11 return to the map.
TEST(Continue, NextLevelAtOnceThenThroughTheWeaponsScreenThenTheMap) {
    EXPECT_EQ(continueAfter(1), ContinueTo::NextLevel);
    EXPECT_EQ(continueAfter(2), ContinueTo::NextLevel);
    EXPECT_EQ(continueAfter(3), ContinueTo::WeaponsScreen);
    EXPECT_EQ(continueAfter(5), ContinueTo::WeaponsScreen);
    EXPECT_EQ(continueAfter(6), ContinueTo::WeaponsScreen);
    EXPECT_EQ(continueAfter(7), ContinueTo::MapScreen);
    EXPECT_EQ(continueAfter(11), ContinueTo::MapScreen);
}

}  // namespace
