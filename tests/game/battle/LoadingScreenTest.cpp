// The battle's loading screen: the preview, the level's name, the walk through the hints, the bullets.
#include "BattleFixture.h"
#include "battle/TextPlist.h"

namespace {

// The hint keys run from 1031 to 1042 and then start over. Thirteen showings are enough to meet
// the wrap: starting from 1031, the eleventh shows 1042 and the twelfth shows 1031 again.
TEST_F(BattleTest, ConsecutiveShowingsWalkThroughTheHintsInACycle) {
    myLoading* loading = battle()->getLoadingLayer();
    int previous = loading->getHintKey();
    bool wrapped = false;
    for (int i = 0; i < 13; ++i) {
        battle()->rest();
        battle()->showLayer(2);
        const int key = loading->getHintKey();
        EXPECT_EQ(key, previous == 1042 ? 1031 : previous + 1);
        EXPECT_EQ(loading->getHintText(), getStringInPlist(key));
        wrapped = wrapped || previous == 1042;
        previous = key;
        ASSERT_TRUE(loadingEnds());
    }
    EXPECT_TRUE(wrapped);
}

TEST_F(BattleTest, EachLevelShowsItsBattlefieldAndName) {
    const struct {
        int level;
        float scale;
        int nameKey;
    } rows[] = {{1, 0.6666667f, 1051}, {4, 0.6666667f, 1054}, {7, 0.6666667f, 1057}, {11, 1.0f, 1058}};
    for (const auto& r : rows) {
        battle()->showLayer(r.level);
        myLoading* loading = battle()->getLoadingLayer();
        // The backdrop exists only during loading, so its scale has to be read before
        // loadingEnds() runs the screen out.
        ASSERT_NE(loading->getPreviewBackdrop(), nullptr);
        EXPECT_FLOAT_EQ(loading->getPreviewBackdrop()->getScale(), r.scale) << r.level;
        EXPECT_EQ(loading->getLevelName(), getStringInPlist(r.nameKey)) << r.level;
        EXPECT_FALSE(loading->getLevelName().empty());
        ASSERT_TRUE(loadingEnds());
        EXPECT_EQ(loading->getPreviewBackdrop(), nullptr);
        battle()->rest();
    }
}

TEST_F(BattleTest, TheLevelWaitsForTheLastBullet) {
    battle()->showLayer(1);
    myLoading* loading = battle()->getLoadingLayer();
    EXPECT_EQ(loading->fullBulletCount(), 1);
    const uint64_t start = h->frame();
    int shown = 1;
    // The cap of 700 frames, about 11.7 s, lies beyond the longest load accepted below (0.15 + 17
    // * 0.65 + 0.05 = 11.25 s), so a stuck screen fails the checks instead of looping forever.
    while (battle()->isLoadingVisible() && h->frame() - start < 700) {
        h->step();
        const int now = loading->fullBulletCount();
        // The step that takes the screen down also opens wave 1, so the no-wave check below would
        // fail on it.
        if (!battle()->isLoadingVisible()) break;
        EXPECT_GE(now, shown);
        EXPECT_LE(now, shown + 1);  // one bullet at a time
        shown = now;
        EXPECT_EQ(h->count("wave"), 0u);
    }
    const double seconds = double(h->frame() - start) / 60;
    // One bullet is full at the start and 18 at the end, hence 17 waits of 0.05 to 0.65 s each.
    EXPECT_GE(seconds, 0.15 + 17 * 0.05 - 0.05);
    EXPECT_LT(seconds, 0.15 + 17 * 0.65 + 0.05);
    EXPECT_EQ(shown, 18);
    EXPECT_EQ(h->count("wave"), 1u);
}

}  // namespace
