// The two biochemical creatures in the running game: the red one's leap and claws, the green one's
// entrance, strikes and death, and level 3's waves around it.
#include "BattleFixture.h"
#include "HostCalls.h"

namespace {

using crosshair::Json;

Json state(crosshair::test::Harness& h) { return h.state()["battle"]; }

double seconds(uint64_t frames) { return double(frames) / 60; }

TEST_F(BattleTest, TheRedCreatureClawsFirstAtFourPointOneSecondsThenEveryTwoPointSixAndLandsAlikeInEveryView) {
    std::vector<float> landedX;
    for (int view : {1, 2, 3}) {
        startLevel(4);
        battle()->stopAllActions();  // no wave of its own
        battle()->setSwitchView(view);
        h->clearEvents();
        const uint64_t start = h->frame();
        Enemy* red = spawn(5, 0);
        ASSERT_NE(red, nullptr);
        EXPECT_TRUE(battle()->getEnemies()->contains(red));  // hittable in mid-leap
        ASSERT_TRUE(h->stepUntil([&] { return h->count("player_hit") >= 3; }, 60 * 10)) << view;
        const auto hits = h->events("player_hit");
        EXPECT_NEAR(seconds(hits[0]["frame"].get<uint64_t>() - start), 4.1, 0.05) << view;
        for (size_t i = 1; i < 3; ++i) {
            EXPECT_NEAR(seconds(hits[i]["frame"].get<uint64_t>() - hits[i - 1]["frame"].get<uint64_t>()), 2.6, 0.05);
            EXPECT_EQ(hits[i]["damage"], 10);
        }
        landedX.push_back(red->getParent()->convertToWorldSpace(red->getPosition()).x);
        battle()->rest();
    }
    EXPECT_NEAR(landedX[0], landedX[1], 0.5);
    EXPECT_NEAR(landedX[1], landedX[2], 0.5);
}

// One red creature at a time, through the real releases: a wave that draws only red creatures
// releases a soldier of kind 2 at a free opening while the first one lives.
TEST_F(BattleTest, AWaveOfRedCreaturesReleasesASoldierWhileOneLives) {
    launchWithLevel(4, {{3, 0.5f, 0.5f, {0, 0, 0, 0, 1}}});
    startLevel(4);
    spendOncePerRunTips();
    ASSERT_TRUE(h->stepUntil([&] { return h->count("spawn") >= 2; }, 60 * 2));
    const auto spawns = h->events("spawn");
    EXPECT_EQ(spawns[0]["kind"], 5);
    EXPECT_EQ(spawns[0]["opening"], 0);
    EXPECT_EQ(spawns[1]["kind"], 2);
    EXPECT_GT(spawns[1]["opening"].get<int>(), 0);
    EXPECT_EQ(battle()->getRedPeNum(), 1);
    EXPECT_EQ(battle()->getEnemies()->count(), 2u);
}

TEST_F(BattleTest, ARedCreatureKilledInItsLeapOrEarlyInAClawDropsTheStrike) {
    startLevel(4);
    battle()->stopAllActions();
    Enemy* red = spawn(5, 0);
    h->step(60);
    battle()->removeEnemy(red);
    red = spawn(5, 0);
    h->step(int(60 * (2.2 + 1.2 + 0.5)));  // 0.5 s into its first claw
    battle()->removeEnemy(red);
    h->step(60 * 5);
    EXPECT_EQ(h->count("player_hit"), 0u);
}

class GreenTest : public BattleTest {
protected:
    // Level 3 with its waves stopped; the entrance started by hand.
    void entrance() {
        startLevel(3);
        battle()->stopAllActions();
        h->clearEvents();
        battle()->showGreenPeComeout();
    }
    Enemy* green() const {
        for (const auto& e : battle()->getEnemies()->snapshot())
            if (e->getKind() == 6) return e.get();
        return nullptr;
    }
};

TEST_F(GreenTest, TheSilhouetteIsNoEnemyAGrenadeThenFindsNothingAndTheCreatureComesAfterFourSeconds) {
    entrance();
    const uint64_t start = h->frame();
    h->step(60);
    EXPECT_EQ(green(), nullptr);
    battle()->dieOutAllEnemy(battle());  // a blast during the run
    ASSERT_TRUE(h->stepUntil([&] { return h->count("spawn") > 0; }, 60 * 5));
    EXPECT_NEAR(seconds(h->frame() - start), 4.0, 0.05);
    EXPECT_EQ(h->events("spawn")[0]["kind"], 6);
    ASSERT_NE(green(), nullptr);
    EXPECT_TRUE(state(*h)["grenadeHintDue"]);
    EXPECT_TRUE(battle()->getBigZombieShown());
    EXPECT_TRUE(host::isVideoCardShown());  // video 2 over the frozen battle
    EXPECT_TRUE(state(*h)["frozen"]);
}

TEST_F(GreenTest, ItsFirstStrikeComesSixPointEightThreeSecondsOfRunningBattleAfterItsCreationThenEveryFourPointFive) {
    entrance();
    ASSERT_TRUE(h->stepUntil([&] { return h->count("spawn") > 0; }, 60 * 5));
    const uint64_t created = h->frame();
    h->step(60);
    battle()->showStop();  // over the video's freeze: the video's end leaves the battle paused
    ASSERT_TRUE(h->stepUntil([&] { return h->count("video_over") > 0; }, 60 * 5));
    h->step(60);
    EXPECT_TRUE(state(*h)["frozen"]);
    const uint64_t held = h->frame() - created;  // the video, then the pause: not counted
    battle()->hideStop();
    ASSERT_TRUE(h->stepUntil([&] { return h->count("player_hit") >= 2; }, 60 * 20));
    const auto hits = h->events("player_hit");
    EXPECT_NEAR(seconds(hits[0]["frame"].get<uint64_t>() - created - held), 6.83, 0.05);
    EXPECT_NEAR(seconds(hits[1]["frame"].get<uint64_t>() - hits[0]["frame"].get<uint64_t>()), 4.5, 0.05);
    EXPECT_EQ(hits[0]["damage"], 10);
    EXPECT_EQ(h->count("green_creature"), 3u);  // silhouette, created, landed
    // It stands centred on its landing point, in front of the player.
    Enemy* g = nullptr;
    for (const auto& e : battle()->getEnemies()->snapshot()) g = e->getKind() == 6 ? e.get() : g;
    ASSERT_NE(g, nullptr);
    const engine::Rect box = g->boundingBox();
    EXPECT_NEAR(box.midX(), 598, 1);
    EXPECT_NEAR(box.midY(), 209, 1);
}

TEST_F(GreenTest, GunfirePassesThroughItAndAGrenadeKillsItEvenInItsRoar) {
    entrance();
    ASSERT_TRUE(h->stepUntil([&] { return h->count("spawn") > 0; }, 60 * 5));
    host::skipVideoCard();
    Enemy* g = green();
    ASSERT_NE(g, nullptr);
    const engine::Vec2 at = g->getParent()->convertToWorldSpace(g->getPosition());
    EXPECT_TRUE(state(*h)["enemies"][0]["head"].is_null());  // no box to aim at
    battle()->setGun(4);
    h->tap(at.x, at.y - 87);
    h->step(10);
    EXPECT_EQ(h->count("hit") + h->count("kill"), 0u);
    EXPECT_EQ(g->getHealth(), 99);
    const int dead = battle()->getEnemyDieNum();
    const int kills = battle()->getKillCount();
    battle()->dieOutAllEnemy(battle());
    EXPECT_EQ(green(), nullptr);
    // Its death opens the next wave but is not counted among the level's dead; it is one of the
    // player's kills all the same (so level 3's panel shows one kill more than its 29 dead).
    ASSERT_TRUE(h->stepUntil([&] { return h->count("wave") > 0; }, 60 * 5));
    EXPECT_EQ(battle()->getEnemyDieNum(), dead);
    EXPECT_EQ(battle()->getKillCount(), kills + 1);
}

TEST_F(GreenTest, ARestDuringTheEntranceLeavesNoSilhouetteTipHandOrTalkBehind) {
    entrance();
    h->step(60);
    battle()->showTipsForBoom();
    battle()->showTalk(1012);
    const size_t before = battle()->getChildrenCount();
    battle()->rest();
    EXPECT_EQ(battle()->getChildrenCount(), before - 2);  // the silhouette and the hand
    const Json b = state(*h);
    EXPECT_TRUE(b["talk"].is_null());
    EXPECT_FALSE(b["tips"]["airStrike"]);
    EXPECT_FALSE(b["frozen"]);
    h->step(60 * 6);
    EXPECT_EQ(h->count("spawn"), 0u);  // the entrance never ends in a creature
}

// Level 3 as the game plays it: after wave 3 the entrance; the talk when it has landed; wave 4 only
// after a grenade has killed it.
TEST_F(BattleTest, LevelThreesWaveFourWaitsForTheGreenCreaturesDeathByGrenade) {
    startLevel(3);
    auto killSoldiers = [&] {
        for (const auto& e : battle()->getEnemies()->snapshot())
            if (e->getKind() != 6) battle()->removeEnemy(e.get());
    };
    ASSERT_TRUE(h->stepUntil(
        [&] {
            killSoldiers();
            return h->count("green_creature") > 0;
        },
        60 * 400));
    EXPECT_EQ(battle()->getCurrentWave(), 3);
    EXPECT_EQ(h->count("wave"), 3u);
    ASSERT_TRUE(h->stepUntil([&] { return h->count("talk") > 0; }, 60 * 20));
    EXPECT_EQ(h->events("talk")[0]["key"], 1012);
    h->step(60 * 10);
    EXPECT_EQ(h->count("wave"), 3u);
    // The grenade button works through the talk's dim layer while the hint is due.
    battle()->setShouleiNum(1);
    battle()->button_Shoulei_callBack(nullptr);
    ASSERT_TRUE(h->stepUntil([&] { return h->count("wave") == 4; }, 60 * 6));
    EXPECT_EQ(h->events("kill").back()["kind"], 6);
}

}  // namespace
