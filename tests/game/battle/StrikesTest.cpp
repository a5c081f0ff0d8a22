// The player's grenades and air strikes in the running game: stocks, the throw, the sweeps that kill
// the field, what they count and what they never do.
#include "BattleFixture.h"
#include "engine/UserDefault.h"
#include "records/Weapon.h"

namespace {

using crosshair::Json;

Json state(crosshair::test::Harness& h) { return h.state()["battle"]; }

TEST_F(BattleTest, AnEmptyGrenadeStockRestocksFiveAndThrowsNothingTheNextPressThrows) {
    quietLevelOne();
    battle()->setShouleiNum(0);
    Weapon* stored = Weapon::getGrenade();
    stored->diffRemainNum(-stored->getRemainNum());
    stored->save();
    h->tap(59, 60);  // the grenade button
    EXPECT_EQ(state(*h)["grenades"], 5);
    EXPECT_EQ(Weapon::getGrenade()->getRemainNum(), 5);
    EXPECT_FALSE(battle()->isGrenadeInHand());
    EXPECT_EQ(h->events("grenade").at(0)["action"], "restock");
    EXPECT_EQ(h->audio().count("playEffect", "sound/button.mp3"), 1u);
    h->step(70);
    EXPECT_EQ(h->count("shot"), 0u);  // the button's touch never fired

    h->tap(59, 60);
    EXPECT_TRUE(battle()->isGrenadeInHand());
    EXPECT_EQ(state(*h)["grenades"], 4);
    EXPECT_EQ(Weapon::getGrenade()->getRemainNum(), 4);
    h->tap(59, 60);  // ignored while the hand throws
    EXPECT_EQ(state(*h)["grenades"], 4);
    ASSERT_TRUE(h->stepUntil([&] { return !battle()->isGrenadeInHand(); }, 70));
    EXPECT_EQ(h->events("grenade").back()["action"], "blast");
    EXPECT_EQ(h->count("vibrate"), 1u);
    EXPECT_EQ(h->audio().count("playEffect", "sound/shoulei.mp3"), 1u);
}

TEST_F(BattleTest, AGrenadeKillsEveryEnemyExposedOrNotAndOneComingOutBetweenTheLastTwoSweeps) {
    quietLevelOne();
    spawn(2, 11);  // still jumping down: not exposed
    spawn(1, 1);
    battle()->runLeiAct(300, 300);  // an enemy grenade in flight
    battle()->runShoulei();
    ASSERT_TRUE(h->stepUntil([&] { return h->count("grenade") > 0; }, 70));  // the blast
    EXPECT_EQ(battle()->getEnemies()->count(), 0u);
    EXPECT_EQ(battle()->getEnemyGrenades()->count(), 0u);
    h->step(54);  // 0.9 s after the blast: between the second and the third sweep
    spawn(3, 4);
    h->step(3);
    EXPECT_EQ(battle()->getEnemies()->count(), 1u);
    h->step(20);
    EXPECT_EQ(battle()->getEnemies()->count(), 0u);
    h->step(60 * 3);
    EXPECT_EQ(h->count("kill"), 3u);
    for (const auto& k : h->events("kill")) EXPECT_EQ(k["how"], "blast");
    EXPECT_EQ(battle()->getKillCount(), 3);
    EXPECT_EQ(battle()->getScore(), 0);
    EXPECT_EQ(battle()->getHitCount(), 0);
    EXPECT_EQ(battle()->getEnemyDieNum(), 3);  // they count towards the level's dead
    EXPECT_EQ(h->count("player_hit"), 0u);     // the enemy grenade went without harm
}

TEST_F(BattleTest, AFreshInstallsFirstAirStrikePressShowsThreeAndTheSecondLaunchesSevenBlasts) {
    startLevel(4);
    ASSERT_EQ(battle()->getHongzaNum(), 0);
    battle()->button_Huoli_callBack(nullptr);
    EXPECT_EQ(state(*h)["hud"]["airStrikes"], "3");
    EXPECT_EQ(h->events("air_strike").at(0)["action"], "restock");
    EXPECT_EQ(h->count("vibrate"), 0u);
    spawn(1, 3);
    battle()->button_Huoli_callBack(nullptr);
    EXPECT_EQ(state(*h)["airStrikes"], 2);
    EXPECT_EQ(engine::UserDefault::shared().getIntegerForKey("hongza", -1), 2);
    EXPECT_EQ(h->count("vibrate"), 1u);
    EXPECT_EQ(battle()->getEnemies()->count(), 0u);
    auto fires = [&] {
        size_t n = 0;
        for (engine::Node* c : battle()->getChildren()) n += dynamic_cast<engine::ParticleSystem*>(c) ? 1 : 0;
        return n;
    };
    h->step(13);  // 0.2 s: the first blast, seven bursts
    EXPECT_EQ(fires(), 7u);
    h->step(60 * 2);
    EXPECT_EQ(h->audio().count("playEffect", "sound/kongxi.mp3"), 1u);
    // A second strike while one runs has its own blasts.
    battle()->button_Huoli_callBack(nullptr);
    battle()->button_Huoli_callBack(nullptr);
    EXPECT_EQ(state(*h)["airStrikes"], 0);
    EXPECT_EQ(h->count("vibrate"), 3u);
}

TEST_F(BattleTest, TheGunChangeButtonWaitsWhileTheHandThrows) {
    quietLevelOne();
    battle()->setShouleiNum(3);
    battle()->button_Shoulei_callBack(nullptr);
    ASSERT_TRUE(battle()->isGrenadeInHand());
    battle()->button_HuanGun_callBack(nullptr);
    EXPECT_FALSE(battle()->isHoldOnShown());
    EXPECT_TRUE(battle()->isVisible());
}

TEST_F(BattleTest, ALevelResetEndsAThrowUnderWay) {
    quietLevelOne();
    battle()->setShouleiNum(3);
    battle()->button_Shoulei_callBack(nullptr);
    h->step(20);
    battle()->rest();
    EXPECT_FALSE(battle()->isGrenadeInHand());
    h->step(120);
    EXPECT_EQ(h->count("vibrate"), 0u);  // it never blew up
    EXPECT_EQ(h->events("grenade").back()["action"], "throw");
}

// A grenade that cancels the reload of an empty magazine (-1) used to leave the pistol and the sniper
// rifle unable to fire until the gun was changed: now the next lifted finger reloads.
TEST_F(BattleTest, AThrowThatCancelsAReloadAtMinusOneLeavesTheNextLiftReloading) {
    quietLevelOne();
    battle()->setGun(3);  // its 1 s animation outlasts its 800 ms interval
    battle()->setShouleiNum(3);
    for (int i = 0; i < 10; ++i) {
        h->tap(300, 100);
        h->step(50);
        closeOneOverlay();  // the aiming tip after the fifth shot
    }
    ASSERT_EQ(battle()->getBulletNum(), 0);
    ASSERT_FALSE(battle()->getIsReloading());
    h->tap(300, 100);  // a shot on the empty magazine before the last animation ends: -1 and a reload
    ASSERT_EQ(battle()->getBulletNum(), -1);
    ASSERT_TRUE(battle()->getIsReloading());
    battle()->button_Shoulei_callBack(nullptr);  // cancels that reload
    ASSERT_FALSE(battle()->getIsReloading());
    ASSERT_TRUE(h->stepUntil([&] { return !battle()->isGrenadeInHand(); }, 70));
    const size_t reloads = h->count("reload");
    h->tap(300, 100);
    EXPECT_EQ(h->count("reload"), reloads + 1);
    ASSERT_TRUE(h->stepUntil([&] { return !battle()->getIsReloading(); }, 60 * 3));
    EXPECT_EQ(battle()->getBulletNum(), 10);
}

TEST_F(BattleTest, TheAreaButtonsDoNothingUnderAResultPanel) {
    startLevel(4);
    battle()->setShouleiNum(3);
    battle()->setHongzaNum(3);
    battle()->setGrenadeHintDue(true);  // even with the grenade hint due
    battle()->hurtXue(100);
    battle()->button_Shoulei_callBack(nullptr);
    battle()->setGrenadeHintDue(false);
    battle()->button_Huoli_callBack(nullptr);
    EXPECT_EQ(battle()->getShouleiNum(), 3);
    EXPECT_EQ(battle()->getHongzaNum(), 3);
    EXPECT_TRUE(state(*h)["frozen"]);
}

}  // namespace
