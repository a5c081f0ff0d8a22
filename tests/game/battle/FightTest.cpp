// The fight in the running game: when each gun fires, the magazine and the reload, what a shot hits
// and what the hit does, the soldiers' timelines, and the player's health.
#include "BattleFixture.h"
#include "screens/BaseUILayer.h"
#include "screens/WeaponsLayer.h"

namespace {

using crosshair::Json;

constexpr float kLift = 87;  // the aim point is this far above the finger

// A lifted finger at the aim point (x, y).
void liftAt(crosshair::test::Harness& h, float x, float y) { h.tap(x, y - kLift); }

Json enemyState(crosshair::test::Harness& h, size_t i) { return h.state()["battle"]["enemies"].at(i); }

// --------------------------------------------------------------------------- when guns fire

TEST_F(BattleTest, ThePistolFiresOnlyWhenTheFingerLiftsAndNotInsideItsInterval) {
    quietLevelOne();
    battle()->setGun(1);
    h->down(300, 100);
    h->step();
    for (int i = 0; i < 20; ++i) {
        h->move(300 + float(i), 100);
        h->step();
    }
    EXPECT_EQ(h->count("shot"), 0u);
    h->up(320, 100);
    h->step();
    EXPECT_EQ(h->count("shot"), 1u);
    EXPECT_EQ(battle()->getBulletNum(), 6);
    h->step(30);  // 0.5 s: inside the pistol's 800 ms
    h->tap(320, 100);
    EXPECT_EQ(h->count("shot"), 1u);  // refused: nothing spent
    EXPECT_EQ(battle()->getBulletNum(), 6);
    h->step(20);
    h->tap(320, 100);
    EXPECT_EQ(h->count("shot"), 2u);
    EXPECT_EQ(h->events("shot")[1]["gun"], 1);
}

TEST_F(BattleTest, TheGatlingGunFiresWhileHeldNoCloserThanItsInterval) {
    quietLevelOne();
    battle()->setGun(4);
    h->down(300, 100);
    h->step();
    for (int i = 0; i < 90; ++i) {
        h->move(300 + float(i % 7), 100);
        h->step();
    }
    h->up(300, 100);
    h->step();
    const auto shots = h->events("shot");
    ASSERT_GE(shots.size(), 10u);
    for (size_t i = 1; i < shots.size(); ++i)
        EXPECT_GT(shots[i]["frame"].get<int>() - shots[i - 1]["frame"].get<int>(), 6) << i;  // > 100 ms
    EXPECT_EQ(h->audio().count("playEffect", "sound/jiatelin.mp3"), shots.size());
}

TEST_F(BattleTest, TheSeventhPistolShotReloadsWhenItsAnimationEnds) {
    quietLevelOne();
    battle()->setGun(1);
    for (int i = 0; i < 7; ++i) {
        h->tap(300, 100);
        h->step(50);
        closeOneOverlay();  // the aiming tip after the fifth shot
    }
    ASSERT_EQ(h->count("shot"), 7u);
    ASSERT_EQ(h->count("reload"), 1u);
    // The seventh shot's animation is five frames of 0.1 s.
    EXPECT_NEAR(double(frameOf("reload") - frameOf("shot", 6)) / 60, 0.5, 0.05);
    EXPECT_EQ(h->state()["battle"]["hud"]["ammo"], "0/7");
    EXPECT_TRUE(battle()->getIsReloading());
    h->stepUntil([&] { return h->frame() >= frameOf("reload") + 60 * 2 + 6 - 3; }, 200);
    h->tap(300, 100);
    EXPECT_EQ(h->count("shot"), 7u);  // still rising
    h->stepUntil([&] { return h->frame() >= frameOf("reload") + 60 * 2 + 6 + 1; }, 200);
    EXPECT_FALSE(battle()->getIsReloading());
    EXPECT_EQ(h->state()["battle"]["hud"]["ammo"], "7/7");
    h->tap(300, 100);
    EXPECT_EQ(h->count("shot"), 8u);
}

// --------------------------------------------------------------------------- what a shot does

TEST_F(BattleTest, SniperBodyHitsKillOnTheSecondAndPistolHitsOnTheFifth) {
    const struct {
        int gun, hitsToKill, firstHitDamage;
    } rows[] = {{3, 2, 50}, {1, 5, 20}};
    quietLevelOne();
    for (const auto& r : rows) {
        battle()->setGun(r.gun);
        ASSERT_NE(spawn(1, 1), nullptr);  // a rifleman who stays in opening 1, exposed at once
        h->step();
        const Json body = enemyState(*h, 0)["body"];
        for (int i = 1; i <= r.hitsToKill; ++i) {
            liftAt(*h, body["x"], body["y"]);
            h->step(60);
        }
        EXPECT_EQ(h->count("hit"), size_t(r.hitsToKill - 1)) << "gun " << r.gun;
        ASSERT_EQ(h->count("kill"), 1u) << "gun " << r.gun;
        EXPECT_EQ(h->events("kill")[0]["how"], "body");
        ASSERT_GE(h->count("hit"), 1u) << "gun " << r.gun;
        EXPECT_EQ(h->events("hit")[0]["damage"], r.firstHitDamage) << "gun " << r.gun;
        EXPECT_EQ(battle()->getScore(), 250);
        EXPECT_EQ(battle()->getHitCount(), r.hitsToKill);
        replayQuiet();
    }
}

TEST_F(BattleTest, HeadshotsInARowAreAnnouncedOneTwoThree) {
    quietLevelOne();
    battle()->setGun(3);
    const char* voices[] = {"sound/Headshot_BL.mp3", "sound/MultiKill_2_BL.mp3", "sound/MultiKill_3_BL.mp3"};
    for (int i = 0; i < 3; ++i) {
        spawn(1, 1);
        h->step();
        const Json head = enemyState(*h, 0)["head"];
        liftAt(*h, head["x"], head["y"]);
        EXPECT_EQ(h->audio().count("playEffect", voices[i]), 1u) << i;
        h->step(60);
    }
    EXPECT_EQ(h->count("kill"), 3u);
    for (const auto& k : h->events("kill")) EXPECT_EQ(k["how"], "head");
    EXPECT_EQ(h->audio().count("playEffect", "sound/baotou.mp3"), 3u);
    EXPECT_EQ(battle()->getHeadshotCount(), 3);
    EXPECT_EQ(battle()->getScore(), 1200);
}

// A new attempt starts a new streak: two headshot kills, Replay, and the next headshot kill is a first
// one again (its voice and its picture), not the third of a streak.
TEST_F(BattleTest, AStreakOfHeadshotsDoesNotSurviveReplay) {
    quietLevelOne();
    battle()->setGun(3);
    auto headshotKill = [this] {
        spawn(1, 1);
        h->step();
        const Json head = enemyState(*h, 0)["head"];
        liftAt(*h, head["x"], head["y"]);
    };
    auto announcements = [this](const char* picture) {
        engine::Texture2D* wanted = engine::TextureCache::shared().addImage(picture);
        int n = 0;
        for (engine::Node* child : battle()->getChildren())
            if (auto* s = dynamic_cast<engine::Sprite*>(child); s && s->getTexture() == wanted) ++n;
        return n;
    };
    headshotKill();
    h->step(60);
    headshotKill();
    ASSERT_EQ(h->audio().count("playEffect", "sound/MultiKill_2_BL.mp3"), 1u);
    h->step(60);
    replayQuiet();
    battle()->setGun(3);
    headshotKill();
    EXPECT_EQ(h->audio().count("playEffect", "sound/Headshot_BL.mp3"), 1u);
    EXPECT_EQ(h->audio().count("playEffect", "sound/MultiKill_3_BL.mp3"), 0u);
    EXPECT_EQ(announcements("play/logoBaotou.png"), 1);
    EXPECT_EQ(announcements("play/logoBaotou2.png"), 0);
}

TEST_F(BattleTest, TheRedCreatureDiesOnTheTenthHitAndCountsNoHit) {
    quietLevelOne();
    battle()->setGun(2);
    ASSERT_NE(spawn(5, 0), nullptr);
    h->step();
    for (int i = 1; i <= 10; ++i) {
        const Json body = enemyState(*h, 0)["body"];  // it leaps at the player: aimed anew each time
        liftAt(*h, body["x"], body["y"]);
        h->step(30);        // the AK47's 300 ms
        closeOneOverlay();  // the aiming tip after the fifth shot
    }
    EXPECT_EQ(h->count("hit"), 9u);
    ASSERT_EQ(h->count("kill"), 1u);
    EXPECT_EQ(h->events("kill")[0]["kind"], 5);
    EXPECT_EQ(h->events("kill")[0]["how"], "body");
    EXPECT_EQ(battle()->getHitCount(), 0);
    EXPECT_EQ(battle()->getScore(), 250);
    h->step(60 * 2);
    ASSERT_EQ(h->count("enemy_gone"), 1u);
    EXPECT_EQ(h->events("enemy_gone")[0]["opening"], 0);
}

TEST_F(BattleTest, ASoldierKilledWhileItsMuzzleFlashShowsLeavesNoFlash) {
    quietLevelOne();
    Enemy* e = spawn(1, 1);
    h->step(70);  // its first burst began at 1 s
    auto effects = [&] {
        size_t n = 0;
        for (engine::Node* c : battle()->getBg()->getChildren())
            if (c->getTag() != engine::Node::kInvalidTag) ++n;
        return n;
    };
    EXPECT_EQ(effects(), 1u);
    battle()->removeEnemy(e);
    EXPECT_EQ(effects(), 0u);
}

TEST_F(BattleTest, ASoldierStillJumpingDownLetsTheShotThrough) {
    quietLevelOne();
    battle()->setGun(3);
    spawn(2, 11);  // jumps down to (627, 254.5): not hittable before the jump ends
    h->step();
    const Json e = enemyState(*h, 0);
    EXPECT_FALSE(e["exposed"]);
    liftAt(*h, e["body"]["x"], e["body"]["y"]);
    EXPECT_EQ(h->count("hit") + h->count("kill"), 0u);
    ASSERT_EQ(h->count("shot"), 1u);
    EXPECT_NE(h->events("shot")[0]["target"], "enemy");
}

TEST_F(BattleTest, AGrenadeShotInFlightDoesNoDamage) {
    quietLevelOne();
    battle()->setGun(3);
    battle()->runLeiAct(400, 300);
    ASSERT_EQ(h->count("enemy_grenade"), 1u);
    h->step(60);  // on its way, grown to about half size
    const engine::Vec2 at = battle()->getEnemyGrenades()->at(0)->getPosition();
    liftAt(*h, at.x, at.y);
    ASSERT_EQ(h->count("shot"), 1u);
    EXPECT_EQ(h->events("shot")[0]["target"], "grenade");
    EXPECT_EQ(battle()->getEnemyGrenades()->count(), 0u);
    h->step(60 * 3);
    EXPECT_EQ(h->count("player_hit"), 0u);
}

// --------------------------------------------------------------------------- soldiers

TEST_F(BattleTest, ARiflemanNeverKilledTakesFourHealthEveryFourPointTwelveSeconds) {
    quietLevelOne();
    const uint64_t start = h->frame();
    spawn(1, 1);
    ASSERT_TRUE(h->stepUntil([&] { return h->count("player_hit") >= 3; }, 60 * 15));
    const auto hits = h->events("player_hit");
    // 1 s before the first burst, 1.44 s of burst; then 1.68 s of reload, 1 s, and the next burst.
    EXPECT_NEAR(double(hits[0]["frame"].get<uint64_t>() - start) / 60, 2.44, 0.05);
    for (size_t i = 1; i < hits.size(); ++i) {
        EXPECT_NEAR(double(hits[i]["frame"].get<int>() - hits[i - 1]["frame"].get<int>()) / 60, 4.12, 0.05);
        EXPECT_EQ(hits[i]["damage"], 4);
    }
}

TEST_F(BattleTest, ASoldierKilledInItsFirstBurstCostsNothing) {
    quietLevelOne();
    Enemy* e = spawn(1, 1);
    h->step(90);  // the burst started at 1 s
    battle()->removeEnemy(e);
    h->step(60 * 6);
    EXPECT_EQ(h->count("player_hit"), 0u);
    EXPECT_EQ(h->count("enemy_gone"), 1u);
}

TEST_F(BattleTest, AFlinchFreezesTheScriptForATenthOfASecond) {
    quietLevelOne();
    const uint64_t start = h->frame();
    Enemy* e = spawn(1, 1);
    h->step(80);
    e->hurt(20);
    e->zhongdan();
    EXPECT_TRUE(e->isFlinching());
    h->step(7);
    EXPECT_FALSE(e->isFlinching());
    EXPECT_EQ(e->getHealth(), 79);
    EXPECT_TRUE(e->getHealthBarFrame()->isVisible());  // for 1 s after the hit
    ASSERT_TRUE(h->stepUntil([&] { return h->count("player_hit") >= 1; }, 60 * 5));
    EXPECT_NEAR(double(frameOf("player_hit") - start) / 60, 2.44 + 0.1, 0.05);
    EXPECT_FALSE(e->getHealthBarFrame()->isVisible());
}

TEST_F(BattleTest, TheSecondGrenadierWaitsInTwoSecondStepsForTheFirstGrenade) {
    quietLevelOne();
    const uint64_t start = h->frame();
    spawn(4, 6);
    spawn(4, 13);  // both crouch at their posts and are ready to throw 1 s later
    ASSERT_TRUE(h->stepUntil([&] { return h->count("enemy_grenade") >= 2; }, 60 * 10));
    const double first = double(frameOf("enemy_grenade", 0) - start) / 60;
    const double second = double(frameOf("enemy_grenade", 1) - start) / 60;
    EXPECT_NEAR(first, 1.2, 0.05);   // thrown at 1 s, released 0.2 s into the throw
    EXPECT_NEAR(second, 5.2, 0.05);  // tried at 1 and 3 s while the first was out, thrown at 5 s
    EXPECT_NEAR(double(frameOf("player_hit") - start) / 60, 1.2 + 2.3, 0.05);
    EXPECT_EQ(h->events("player_hit")[0]["damage"], 15);
}

TEST_F(BattleTest, AWalkingGrenadierEndsItsWalkCrouching) {
    quietLevelOne();
    spawn(4, 8);  // walks to (407, 283)
    h->step();
    EXPECT_TRUE(enemyState(*h, 0)["standing"]);
    EXPECT_TRUE(enemyState(*h, 0)["exposed"]);
    h->step(60);
    EXPECT_FALSE(enemyState(*h, 0)["standing"]);
}

// --------------------------------------------------------------------------- the player's health

TEST_F(BattleTest, LowHealthBreathesOnceAndZeroLosesWithoutTheHitSound) {
    quietLevelOne();
    battle()->setXueNum(31);
    battle()->hurtXue(4);
    battle()->hurtXue(4);
    EXPECT_EQ(h->audio().count("playEffect", "sound/wanjia_chuanxi.mp3"), 1u);
    EXPECT_EQ(h->audio().count("playEffect", "sound/wanjiazhongdan.mp3"), 2u);
    battle()->setXueNum(4);
    battle()->hurtXue(4);
    EXPECT_EQ(h->audio().count("playEffect", "sound/wanjiazhongdan.mp3"), 2u);
    EXPECT_EQ(h->count("lose"), 1u);
    EXPECT_EQ(h->events("player_hit").back()["health"], 0);
    EXPECT_TRUE(battle()->isDimVisible());
}

TEST_F(BattleTest, ARestPutsEveryGunBackAndClearsGrenadesAndBlood) {
    quietLevelOne();
    battle()->setGun(1);
    engine::Sprite* gun = battle()->getGunSprite(1);
    const engine::Vec2 rest = gun->getPosition();
    Enemy* e = spawn(1, 1);
    h->step();
    e->showBlood(true);
    battle()->runLeiAct(400, 300);
    battle()->insteadBullet();
    h->step(30);
    EXPECT_LT(gun->getPositionY(), 0);
    battle()->rest();
    EXPECT_EQ(gun->getPosition(), rest);
    EXPECT_FALSE(battle()->getIsReloading());
    EXPECT_EQ(battle()->getEnemyGrenades()->count(), 0u);
    size_t effects = 0;
    for (engine::Node* c : battle()->getBg()->getChildren())
        if (c->getTag() != engine::Node::kInvalidTag) ++effects;
    EXPECT_EQ(effects, 0u);
    h->step(60 * 5);
    EXPECT_EQ(h->count("player_hit"), 0u);
}

TEST_F(BattleTest, ACancelledReloadKeepsTheMagazineAndItsIndicatorEndsAlone) {
    quietLevelOne();
    battle()->setGun(1);
    for (int i = 0; i < 7; ++i) {
        h->tap(300, 100);
        h->step(50);
        closeOneOverlay();  // the aiming tip after the fifth shot
    }
    ASSERT_TRUE(battle()->getIsReloading());
    battle()->stopInsteadBullet();  // as the player's grenade throw does
    EXPECT_FALSE(battle()->getIsReloading());
    h->step(60 * 3);
    EXPECT_EQ(battle()->getBulletNum(), 0);
    EXPECT_EQ(h->state()["battle"]["hud"]["ammo"], "0/7");
}

TEST_F(BattleTest, AGunPutAwayInItsReloadComesBackInPlace) {
    quietLevelOne();
    battle()->setGun(1);
    engine::Sprite* pistol = battle()->getGunSprite(1);
    const engine::Vec2 rest = pistol->getPosition();
    battle()->insteadBullet();
    h->step(30);  // the pistol is down for the reload
    ASSERT_LT(pistol->getPositionY(), 0);
    battle()->setGun(2);  // as the weapons screen's choice does, the reload still running
    h->step(60 * 3);
    EXPECT_FALSE(battle()->getIsReloading());
    battle()->setGun(1);
    EXPECT_TRUE(pistol->isVisible());
    EXPECT_EQ(pistol->getPosition(), rest);
}

TEST_F(BattleTest, TheGunChangeGoesToTheWeaponsScreenAndTheBattleWaitsUnderTheHoldOnMessage) {
    quietLevelOne();
    spawn(1, 1);      // the enemy is there before the battle freezes
    h->tap(719, 68);  // the change-gun button
    EXPECT_FALSE(battle()->isVisible());
    EXPECT_TRUE(battle()->isHoldOnShown());
    EXPECT_EQ(h->state()["screen"], "weapons");
    EXPECT_EQ(h->count("shot"), 0u) << h->events("shot").front().dump();
    h->step(60 * 5);
    EXPECT_EQ(h->count("player_hit"), 0u);                                             // the battle is frozen meanwhile
    root()->onEvent(root()->getWeaponsLayer(), BaseUILayer::kWeaponsTag, 0, nullptr);  // the screen's Back
    EXPECT_TRUE(battle()->isVisible());
    EXPECT_TRUE(battle()->isHoldOnShown());
    h->tap(400, 240);  // the next lifted finger resumes the battle and fires nothing
    EXPECT_FALSE(battle()->isHoldOnShown());
    EXPECT_FALSE(battle()->isDimVisible());
    EXPECT_EQ(h->count("shot"), 0u);
    ASSERT_TRUE(h->stepUntil([&] { return h->count("player_hit") > 0; }, 60 * 5));
}

}  // namespace
