// The desktop's devices in the battle, through the runner's own script actions: the mouse aims under
// the pointer, the automatic guns fire while held, the keys press their buttons, a gamepad plugged in
// mid-battle aims and fires, a lost focus pauses, and the system cursor hides over the running battle.
#include "BattleFixture.h"
#include "app/MyApp.h"
#include "battle/rules/Guns.h"

namespace {

using crosshair::Json;

Json battleState(crosshair::test::Harness& h) { return h.state()["battle"]; }

engine::Vec2 aimOf(const Json& battle) { return {battle["aim"]["x"].get<float>(), battle["aim"]["y"].get<float>()}; }

engine::Vec2 shotAt(const Json& shot) { return {shot["x"].get<float>(), shot["y"].get<float>()}; }

// The frames (counted from the call) on which a shot was traced while `frames` steps ran.
std::vector<int> shotFrames(crosshair::test::Harness& h, int frames) {
    std::vector<int> at;
    for (int f = 0; f < frames; ++f) {
        const size_t before = h.count("shot");
        h.step();
        for (size_t n = before; n < h.count("shot"); ++n) at.push_back(f);
    }
    return at;
}

// The touch-style aim mode for one test, the run's default again afterwards.
struct TouchStyleAim {
    TouchStyleAim() { MyApp::sharedInstance()->setAimModeForRun(MyApp::AimMode::Touch); }
    ~TouchStyleAim() { MyApp::sharedInstance()->setAimModeForRun(std::nullopt); }
};

// A hovering mouse puts the aim point exactly under the pointer (the crosshair's dot, not the picture
// 87 points above a finger), and a click fires the pistol there when the button comes up.
TEST_F(BattleTest, TheMouseAimsUnderThePointerAndFiresWhereItPoints) {
    quietLevelOne();
    battle()->setGun(battle::kPistol);
    ASSERT_TRUE(h->input("hover 300 200"));
    h->step();
    EXPECT_EQ(aimOf(battleState(*h)), engine::Vec2(300, 200));
    EXPECT_EQ(battle()->getCrosshair()->getPosition(), engine::Vec2(300, 143));
    EXPECT_EQ(h->count("shot"), 0u);  // a hover never fires

    ASSERT_TRUE(h->input("mouse down 520 260"));
    h->step();
    EXPECT_EQ(h->count("shot"), 0u);  // the pistol waits for the button to come up
    ASSERT_TRUE(h->input("mouse up 520 260"));
    h->step();
    ASSERT_EQ(h->count("shot"), 1u);
    EXPECT_EQ(shotAt(h->events("shot")[0]), engine::Vec2(520, 260));
    EXPECT_EQ(aimOf(battleState(*h)), engine::Vec2(520, 260));
}

// In the touch-style mode the mouse is a finger: a hover does nothing and the shot lands 87 points above
// the pointer. A finger keeps the finger rules in the mouse mode too.
TEST_F(BattleTest, TheTouchStyleModeAndFingersKeepTheOffset) {
    quietLevelOne();
    battle()->setGun(battle::kPistol);
    {
        TouchStyleAim touchStyle;
        const engine::Vec2 before = aimOf(battleState(*h));
        ASSERT_TRUE(h->input("hover 300 200"));
        h->step();
        EXPECT_EQ(aimOf(battleState(*h)), before);
        ASSERT_TRUE(h->input("mouse down 300 100"));
        h->step();
        ASSERT_TRUE(h->input("mouse up 300 100"));
        h->step();
        ASSERT_EQ(h->count("shot"), 1u);
        EXPECT_EQ(shotAt(h->events("shot")[0]), engine::Vec2(300, 187));
    }
    h->step(60);  // past the pistol's interval
    h->tap(500, 100);
    ASSERT_EQ(h->count("shot"), 2u);
    EXPECT_EQ(shotAt(h->events("shot")[1]), engine::Vec2(500, 187));
    EXPECT_EQ(aimOf(battleState(*h)), engine::Vec2(500, 187));
}

// Held still, the AK47 fires at its interval (0.3 s: every 19th frame at 60 frames a second) for a
// finger and the mouse alike, and stops when the touch lifts or the pause overlay comes up.
TEST_F(BattleTest, AHeldAk47FiresAtItsIntervalWithoutMoving) {
    struct Case {
        const char* what;
        const char* down;
        const char* up;
    };
    const Case cases[] = {{"finger", "down 400 200", "up 400 200"},
                          {"mouse", "mouse down 400 300", "mouse up 400 300"}};
    quietLevelOne();
    for (const Case& c : cases) {
        replayQuiet();  // a fresh attempt: its fifth shot would bring level 1's aiming tip up
        battle()->setGun(battle::kAK47);
        h->step(30);
        h->clearEvents();
        ASSERT_TRUE(h->input(c.down));
        const std::vector<int> frames = shotFrames(*h, 60);
        EXPECT_EQ(frames, (std::vector<int>{0, 19, 38, 57})) << c.what;
        EXPECT_EQ(battle()->getBulletNum(), 26) << c.what;
        ASSERT_TRUE(h->input(c.up));
        EXPECT_TRUE(shotFrames(*h, 40).empty()) << c.what;  // the lift came inside the interval
    }
    // A hold of the battle ends the hold of the trigger, and Continue does not take it up again.
    replayQuiet();
    battle()->setGun(battle::kAK47);
    h->step(30);
    h->clearEvents();
    ASSERT_TRUE(h->input("down 400 200"));
    h->step();
    ASSERT_EQ(h->count("shot"), 1u);
    ASSERT_TRUE(h->input("key p"));
    h->step(30);
    ASSERT_TRUE(h->input("key Escape"));
    EXPECT_TRUE(shotFrames(*h, 60).empty());
    EXPECT_EQ(h->count("resume"), 1u);
}

// The gun changes under a held touch: the new gun does not fire until a touch aims with it.
TEST_F(BattleTest, AHeldTouchStopsFiringWhenTheGunChanges) {
    quietLevelOne();
    battle()->setGun(battle::kGatling);
    h->step(30);
    h->clearEvents();
    ASSERT_TRUE(h->input("down 400 200"));
    h->step(3);
    ASSERT_GE(h->count("shot"), 1u);
    battle()->setGun(battle::kAK47);
    EXPECT_TRUE(shotFrames(*h, 40).empty());
}

// Each key against what it does in a running battle. The keys are their buttons: the reload also on a
// full magazine; Return and Space do nothing where no overlay has a primary button.
TEST_F(BattleTest, EachKeyInTheRunningBattle) {
    struct Case {
        const char* key;
        std::function<bool(GameLayer*, PlayLayer*, crosshair::test::Harness&)> effect;
    };
    const auto nothing = [](GameLayer* root, PlayLayer* b, crosshair::test::Harness& h) {
        return !b->isStopShown() && !root->getCurrentScreen() && h.count("shot") == 0 && h.count("reload") == 0;
    };
    const Case cases[] = {
        {"r", [](GameLayer*, PlayLayer* b, crosshair::test::Harness& h) { return h.count("reload") == 1 && b->getIsReloading(); }},
        {"g", [](GameLayer*, PlayLayer* b, crosshair::test::Harness&) { return b->isGrenadeInHand(); }},
        {"f", [](GameLayer*, PlayLayer*, crosshair::test::Harness& h) {
             const auto e = h.events("air_strike");
             return e.size() == 1 && e[0]["action"] == "launch";
         }},
        {"q", [](GameLayer* root, PlayLayer* b, crosshair::test::Harness&) {
             return b->isHoldOnShown() && std::string(root->screenName(root->getCurrentScreen())) == "weapons";
         }},
        {"p", [](GameLayer*, PlayLayer* b, crosshair::test::Harness&) { return b->isStopShown(); }},
        {"Escape", [](GameLayer*, PlayLayer* b, crosshair::test::Harness&) { return b->isStopShown(); }},
        {"Return", nothing},
        {"Space", nothing},
        {"Left", nothing},
    };
    for (const Case& c : cases) {
        launch();
        quietLevelOne();
        battle()->setShouleiNum(2);
        battle()->setHongzaNum(2);
        h->clearEvents();
        ASSERT_EQ(battle()->getBulletNum(), battle::gunById(battle()->getGun())->magazine) << c.key;
        ASSERT_TRUE(h->input(std::string("key ") + c.key));
        h->step();
        EXPECT_TRUE(c.effect(root(), battle(), *h)) << c.key;
    }
}

// Over the pause overlay Return, Space and Escape are its Continue; a filled lose panel's primary
// button is Replay, a filled win panel's Go on (and nothing while it slides in).
TEST_F(BattleTest, ThePrimaryKeyAndEscapeOnThePauseOverlayAndThePanels) {
    quietLevelOne();
    for (const char* key : {"Return", "Space", "Escape"}) {
        ASSERT_TRUE(h->input("key p"));
        h->step();
        ASSERT_TRUE(battle()->isStopShown()) << key;
        ASSERT_TRUE(h->input(std::string("key ") + key));
        h->step();
        EXPECT_FALSE(battle()->isStopShown()) << key;
        EXPECT_FALSE(battleState(*h)["frozen"]) << key;
    }

    battle()->showLose();
    ASSERT_TRUE(h->stepUntil([&] { return battle()->isPanelFilled(); }, 60 * 5));
    ASSERT_TRUE(h->input("key Return"));
    h->step();
    EXPECT_EQ(h->count("level"), 1u);  // Replay: the level starts again
    ASSERT_TRUE(loadingEnds());
    ASSERT_TRUE(closeTalksAndTips());

    battle()->showWin();
    ASSERT_TRUE(h->input("key Return"));  // while the win panel slides in the battle runs on
    h->step();
    EXPECT_EQ(root()->getCurrentScreen(), nullptr);
    EXPECT_FALSE(battle()->isPanelFilled());
    ASSERT_TRUE(h->stepUntil([&] { return battle()->isPanelFilled(); }, 60 * 6));
    h->clearEvents();
    ASSERT_TRUE(h->input("key Space"));
    h->step();
    const auto levels = h->events("level");  // Go on: level 2 follows level 1
    ASSERT_EQ(levels.size(), 1u);
    EXPECT_EQ(levels[0]["n"], 2);
}

// A pad plugged in in the middle of a battle: the stick sweeps the aim point, A fires where it is.
TEST_F(BattleTest, APadPluggedInMidBattleAimsWithTheStickAndFires) {
    quietLevelOne();
    battle()->setGun(battle::kPistol);
    ASSERT_TRUE(h->input("hover 100 240"));
    h->step();
    ASSERT_TRUE(h->input("pad add"));
    h->step();
    ASSERT_EQ(h->count("pad"), 1u);
    ASSERT_TRUE(h->input("pad axis leftx 32767"));
    h->step(30);
    ASSERT_TRUE(h->input("pad axis leftx 0"));
    h->step();
    const engine::Vec2 aim = aimOf(battleState(*h));
    EXPECT_GT(aim.x, 250);  // half a second at full tilt: near half the width
    EXPECT_LT(aim.x, 550);
    EXPECT_FLOAT_EQ(aim.y, 240);
    EXPECT_EQ(h->count("shot"), 0u);
    ASSERT_TRUE(h->input("pad a down"));
    h->step();
    ASSERT_TRUE(h->input("pad a up"));
    h->step();
    ASSERT_EQ(h->count("shot"), 1u);
    EXPECT_EQ(shotAt(h->events("shot")[0]), aim);
    ASSERT_TRUE(h->input("pad start down"));
    h->step();
    EXPECT_TRUE(battle()->isStopShown());
}

// The window losing the focus pauses a running battle; the menus are left as they are. The system
// cursor is hidden over the running battle only.
TEST_F(BattleTest, FocusOutPausesTheBattleAndTheCursorShowsOverWhatHoldsIt) {
    EXPECT_TRUE(h->state()["battle"]["cursor"]);  // the start screen
    ASSERT_TRUE(h->input("focus out"));
    h->step();
    EXPECT_EQ(std::string(h->state()["screen"]), "start");
    ASSERT_TRUE(h->input("focus in"));
    h->step();

    quietLevelOne();
    h->step();
    EXPECT_FALSE(battleState(*h)["cursor"]);
    ASSERT_TRUE(h->input("focus out"));
    h->step();
    EXPECT_TRUE(battle()->isStopShown());
    EXPECT_TRUE(battleState(*h)["cursor"]);
    ASSERT_TRUE(h->input("focus in"));
    h->step();
    EXPECT_TRUE(battle()->isStopShown());  // back in focus, the overlay waits for the player
    battle()->hideStop();
    battle()->showTalk(1009);
    h->step();
    EXPECT_TRUE(battleState(*h)["cursor"]);
}

}  // namespace
