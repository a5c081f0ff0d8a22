// Levels as the game plays them: the start from the menus, the waves and their releases, deaths, the
// win, a new attempt, the endless battle of the second map, and the pause.
#include <algorithm>
#include <set>

#include "BattleFixture.h"
#include "battle/rules/SpawnRules.h"
#include "engine/UserDefault.h"

namespace {

// Wave 1 of level 1 is released in the middle view of battlefield 1 (level 1's file).
TEST_F(BattleTest, StartOnAFreshSaveLoadsLevelOneAndReleasesItsFirstWave) {
    h->tap(400, 101);  // the start screen's Start
    EXPECT_TRUE(battle()->isVisible());
    EXPECT_TRUE(battle()->isLoadingVisible());
    ASSERT_EQ(h->count("level"), 1u);
    EXPECT_EQ(h->events("level")[0]["n"], 1);
    EXPECT_EQ(h->count("level_start"), 0u);
    const int bullets = battle()->getLoadingLayer()->fullBulletCount();
    h->step(60);
    EXPECT_GT(battle()->getLoadingLayer()->fullBulletCount(), bullets);

    ASSERT_TRUE(loadingEnds());
    EXPECT_EQ(h->count("level_start"), 1u);
    EXPECT_EQ(h->count("wave"), 1u);
    EXPECT_EQ(battle()->getGun(), 3);
    EXPECT_TRUE(engine::UserDefault::shared().getBoolForKey("weapon_2_equip"));
    EXPECT_EQ(h->audio().count("playMusic", "sound/playBg.mp3"), 1u);
    // The opening talk holds the first wave back until it is closed.
    ASSERT_EQ(h->count("talk"), 1u);
    EXPECT_EQ(h->events("talk")[0]["key"], 1008);
    h->step(60 * 15);
    EXPECT_EQ(h->count("spawn"), 0u);
    ASSERT_TRUE(closeTalksAndTips());

    ASSERT_TRUE(h->stepUntil([&] { return h->count("spawn") >= 3; }, 60 * 15));
    for (const auto& s : h->events("spawn")) {
        const int kind = s["kind"], opening = s["opening"];
        EXPECT_TRUE(battle::isKouInView(1, 2, opening)) << "kind " << kind << " at " << opening;
        EXPECT_TRUE(battle()->isOpeningOccupied(opening));
    }
    const auto state = h->state()["battle"];
    EXPECT_EQ(state["wave"], 1);
    EXPECT_EQ(state["enemies"].size(), 3u);
    EXPECT_EQ(state["hud"]["enemies"], "  0 / 16");
}

TEST_F(BattleTest, AWaveReleasesOneEnemyPerGapAndTheNextWaveWaitsForTheLastDeath) {
    startLevel(1);
    const uint64_t start = h->frame();
    ASSERT_TRUE(h->stepUntil([&] { return h->count("spawn") == 3; }, 60 * 15));
    // Wave 1 of level 1: gaps of 2.5 to 4 s, so the third enemy comes between 7.5 and 12 s.
    const double seconds = double(h->frame() - start) / 60;
    EXPECT_GE(seconds, 7.5 - 0.05);
    EXPECT_LE(seconds, 12.0 + 0.05);
    h->step(60 * 10);
    EXPECT_EQ(h->count("spawn"), 3u);
    EXPECT_EQ(h->count("wave"), 1u);

    killAll();
    h->step(60);  // the deaths end
    EXPECT_EQ(h->count("enemy_gone"), 3u);
    EXPECT_EQ(h->count("wave"), 2u);
    EXPECT_EQ(battle()->getViewPos(), 1);  // level 1 turns left for wave 2
    for (const auto& g : h->events("enemy_gone")) EXPECT_FALSE(battle()->isOpeningOccupied(g["opening"]));
}

TEST_F(BattleTest, TheLevelIsWonTheMomentTheDeadCountReachesTheTotal) {
    startLevel(1);
    const int total = battle()->getEnemyTotalNum();
    ASSERT_EQ(total, 16);
    ASSERT_TRUE(killUntil([&] { return h->count("win") > 0; }, 60 * 200));
    EXPECT_EQ(battle()->getEnemyDieNum(), total);
    EXPECT_EQ(h->count("enemy_gone"), size_t(total));
    EXPECT_EQ(h->count("wave"), 4u);
    h->step(60 * 5);
    EXPECT_EQ(h->count("win"), 1u);
    EXPECT_EQ(h->count("spawn"), size_t(total));
}

TEST_F(BattleTest, ARestEndsTheAttemptAndAReplayStartsAtWaveOne) {
    startLevel(1);
    ASSERT_TRUE(h->stepUntil([&] { return h->count("spawn") == 2; }, 60 * 15));
    Enemy* dying = battle()->getEnemies()->at(0);
    battle()->removeEnemy(dying);  // its death is under way
    h->step(5);
    battle()->rest();
    h->step(60);
    EXPECT_EQ(h->count("enemy_gone"), 0u);  // the dying enemy never reports
    EXPECT_EQ(enemyNodesOn(battle()->getBg()), 0u);
    EXPECT_EQ(battle()->getEnemies()->count(), 0u);
    h->step(60 * 20);
    EXPECT_EQ(h->count("spawn"), 2u);  // no pending release survived

    h->clearEvents();
    startLevel(1);
    ASSERT_EQ(h->count("wave"), 1u);
    EXPECT_EQ(h->events("wave")[0]["n"], 1);
    EXPECT_EQ(battle()->getEnemyDieNum(), 0);
    EXPECT_EQ(battle()->getEnemyTotalNum(), 16);
    ASSERT_TRUE(h->stepUntil([&] { return h->count("spawn") == 1; }, 60 * 10));
}

TEST_F(BattleTest, LeavingForTheMenusLeavesNothingRunningInTheHiddenBattle) {
    startLevel(2);
    ASSERT_TRUE(h->stepUntil([&] { return h->count("spawn") >= 1; }, 60 * 15));
    battle()->removeEnemy(battle()->getEnemies()->at(0));
    battle()->button_stopBack_callBack(nullptr);  // the pause menu's Quit
    EXPECT_FALSE(battle()->isVisible());
    h->step(60 * 30);
    EXPECT_EQ(h->count("enemy_gone"), 0u);
    EXPECT_EQ(h->count("spawn"), 1u);
    EXPECT_EQ(h->count("win"), 0u);
}

TEST_F(BattleTest, ReleasesThatFindNoOpeningAreTriedAgainLater) {
    startLevel(1);
    engine::setLogHandler([](const std::string&) {});
    // Twelve releases at once into the ten openings in view (eleven with opening 9, which the rifleman's
    // list has and the random draw lacks): some must wait, and so do the wave's own.
    for (int i = 0; i < 12; ++i) battle()->makeEnemy();
    const size_t placed = h->count("spawn");
    EXPECT_GE(placed, 10u);
    EXPECT_LE(placed, 11u);
    h->step(60 * 3);
    EXPECT_EQ(h->count("spawn"), placed);
    killAll();
    ASSERT_TRUE(h->stepUntil(
        [&] {
            closeOneOverlay();  // the waves that follow bring level 1's second tip
            return h->count("spawn") >= 12;
        },
        60 * 5));
    engine::setLogHandler(nullptr);
}

TEST_F(BattleTest, TheSecondMapReleasesBatchesOfFourWithoutEnd) {
    startLevel(11);
    EXPECT_EQ(h->count("wave"), 0u);
    EXPECT_TRUE(battle()->getBg()->isVisible());
    EXPECT_EQ(h->state()["battle"]["hud"]["enemies"], "  0 / ?");
    h->step(60 * 4 + 1);
    ASSERT_EQ(h->count("spawn"), 4u);
    h->step(60 * 5);
    EXPECT_EQ(h->count("spawn"), 4u);
    for (int batch = 2; batch <= 4; ++batch) {
        killAll();
        ASSERT_TRUE(h->stepUntil([&] { return h->count("spawn") == size_t(4 * batch); }, 60 * 6)) << batch;
    }
    for (const auto& s : h->events("spawn")) {
        const int kind = s["kind"], opening = s["opening"];
        const auto allowed = battle::kindsForKou(opening);
        EXPECT_NE(std::find(allowed.begin(), allowed.end(), kind), allowed.end()) << kind << " at " << opening;
    }
    EXPECT_EQ(h->count("win"), 0u);
    EXPECT_EQ(h->state()["battle"]["hud"]["enemies"], " 12 / ?");
}

TEST_F(BattleTest, APauseFreezesPendingReleasesAndItsMenuStillAnswers) {
    startLevel(1);
    battle()->showStop();
    h->step(60 * 20);
    EXPECT_EQ(h->count("spawn"), 0u);
    h->tap(400, 296);  // Continue
    EXPECT_FALSE(battle()->isStopShown());
    ASSERT_TRUE(h->stepUntil([&] { return h->count("spawn") == 1; }, 60 * 5));
}

TEST_F(BattleTest, TheBackKeyWaitsForTheLoadingScreenAndPausesRightAfterIt) {
    h->tap(400, 101);
    h->back();
    h->step(2);
    EXPECT_FALSE(battle()->isStopShown());
    ASSERT_TRUE(loadingEnds());
    h->back();
    h->step(1);
    EXPECT_TRUE(battle()->isStopShown());
    EXPECT_TRUE(h->state()["battle"]["visible"]);
}

TEST_F(BattleTest, TheLevelFiveTalkTimerDiesWithTheLevel) {
    startLevel(5);
    ASSERT_TRUE(killUntil([&] { return battle()->getCurrentWave() == 6; }, 60 * 300));
    EXPECT_TRUE(battle()->isScheduled("timerForShowTalk"));
    battle()->button_stopBack_callBack(nullptr);
    EXPECT_FALSE(battle()->isScheduled("timerForShowTalk"));
}

// Wave 6 of level 5 brings the air-strike talk after 1.5 s of running battle: not at 1.49 s, at 1.51 s.
TEST_F(BattleTest, TheLevelFiveTalkComesOnePointFiveSecondsIntoWaveSix) {
    startLevel(5);
    spendOncePerRunTips();
    battle()->stopAllActions();  // the waves' releases: this test opens the waves itself
    while (battle()->getCurrentWave() < 6) battle()->makeEnemies();
    h->clearEvents();
    h->step(89);  // 1.483 s
    EXPECT_EQ(h->count("talk"), 0u);
    EXPECT_FALSE(battle()->getAirStrikeHintDue());
    h->step(2);  // 1.517 s
    ASSERT_EQ(h->count("talk"), 1u);
    EXPECT_EQ(h->events("talk")[0]["key"], 1018);
    EXPECT_TRUE(battle()->getAirStrikeHintDue());
}

TEST_F(BattleTest, LevelsOneToThreeForceTheirGunAndTheLaterOnesKeepTheChosenOne) {
    const struct { int level, chosen, gun; } rows[] = {{1, 1, 3}, {2, 1, 2}, {3, 1, 4}, {4, 1, 1}, {7, 2, 2}};
    for (const auto& r : rows) {
        battle()->showLayer(r.level);
        battle()->setGun(r.chosen);  // as the root layer does after the weapons screen
        ASSERT_TRUE(loadingEnds());
        EXPECT_EQ(battle()->getGun(), r.gun) << "level " << r.level;
        battle()->rest();
    }
}

// Every level tells the host's event recorder that it starts, and each of its waves opens in the
// level's starting view until a wave turns it.
TEST_F(BattleTest, EveryLevelRecordsItsStartAndOpensEachWaveInItsView) {
    const struct {
        int level, recordCode;
        std::vector<int> views;  // the view when wave 1, 2, ... starts
    } rows[] = {{1, 10, {2, 1, 3, 3}},       {2, 11, {2, 1, 1}},    {3, 12, {3, 1, 1, 1}},   {4, 15, {2, 2, 1}},
                {5, 18, {2, 3, 3, 3, 3, 3}}, {6, 21, {2, 2, 1, 1}}, {7, 22, {2, 2, 3, 3, 3}}};
    for (const auto& r : rows) {
        battle()->rest();
        h->clearEvents();
        startLevel(r.level);
        const auto records = h->events("record");
        ASSERT_FALSE(records.empty()) << "level " << r.level;
        EXPECT_EQ(records.back()["code"], r.recordCode) << "level " << r.level;
        std::vector<int> seen;
        ASSERT_TRUE(killUntil(
            [&] {
                const int wave = battle()->getCurrentWave();
                if (wave > int(seen.size())) seen.push_back(battle()->getViewPos());
                return h->count("win") > 0;
            },
            60 * 400))
            << "level " << r.level;
        EXPECT_EQ(seen, r.views) << "level " << r.level;
    }
}

}  // namespace
