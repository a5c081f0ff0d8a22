// The battle's inputs through the running game: what a touch that began on a button does when it
// lifts, the talk's close button, and the inputs beyond the touch (a hovering pointer, the reload and
// pause keys, the window losing focus) through the battle layer's own input calls.
#include "BattleFixture.h"

namespace {

using battle::Input;
using crosshair::Json;

Json state(crosshair::test::Harness& h) { return h.state()["battle"]; }

// The centre of the n-th HUD button as the state line lists them (grenade, air strike, change gun,
// pause).
engine::Vec2 buttonCentre(crosshair::test::Harness& h, size_t n) {
    const Json b = h.state()["battle"]["buttons"].at(n);
    return {b["x"].get<float>() + b["w"].get<float>() / 2, b["y"].get<float>() + b["h"].get<float>() / 2};
}
constexpr size_t kGrenadeButton = 0, kAirStrikeButton = 1;

// A touch that begins on a HUD button while the hold-on message or a tip waits for a lifted finger:
// the lift ends the message or the tip (the battle runs again) and aims and fires nothing.
TEST_F(BattleTest, ALiftFromAButtonEndsTheHoldOnMessageOrATipAndNeverShoots) {
    struct Case {
        const char* what;
        void (PlayLayer::*show)();
        const char* stillUp;  // the state's tip flag
    };
    const Case cases[] = {{"hold-on message", &PlayLayer::showTipsHoldon, "holdOn"},
                          {"aim tip", &PlayLayer::showTips_1_gun, "aim"}};
    quietLevelOne();
    for (const Case& c : cases) {
        battle()->setGun(2);
        (battle()->*c.show)();
        ASSERT_TRUE(h->stepUntil(
            [&] { return state(*h)["tips"]["dismissable"].get<bool>() || state(*h)["tips"]["holdOn"].get<bool>(); },
            60 * 5))
            << c.what;
        h->clearEvents();
        const engine::Vec2 at = buttonCentre(*h, kAirStrikeButton);
        h->tap(at.x, at.y);
        const Json b = state(*h);
        EXPECT_FALSE(b["tips"][c.stillUp]) << c.what;
        EXPECT_FALSE(b["dim"]) << c.what;
        EXPECT_FALSE(b["frozen"]) << c.what;
        EXPECT_EQ(h->count("shot"), 0u) << c.what;
    }
}

// The air-strike tip waits for its own button: a lift from another button leaves it up.
TEST_F(BattleTest, TheAirStrikeTipOutlastsALiftFromAnotherButton) {
    quietLevelOne();
    battle()->showTipsForBoom();
    const engine::Vec2 at = buttonCentre(*h, kGrenadeButton);
    h->tap(at.x, at.y);
    const Json b = state(*h);
    EXPECT_TRUE(b["tips"]["airStrike"]);
    EXPECT_TRUE(b["frozen"]);
    EXPECT_EQ(h->count("shot"), 0u);
}

// The talk's close button ends a grant line at once and grants nothing: the touch is the button's and
// never moves the talk on.
TEST_F(BattleTest, TheTalksCloseButtonOnAGrantLineGrantsNothing) {
    quietLevelOne();
    for (int key : {1014, 1018}) {
        const int grenades = battle()->getShouleiNum(), airStrikes = battle()->getHongzaNum();
        battle()->showTalk(key);
        h->step(31);  // the line has faded in: a touch anywhere else would move it on
        h->tap(768, 455);
        const Json b = state(*h);
        EXPECT_TRUE(b["talk"].is_null()) << key;
        EXPECT_FALSE(b["tips"]["airStrike"]) << key;
        EXPECT_EQ(battle()->getShouleiNum(), grenades) << key;
        EXPECT_EQ(battle()->getHongzaNum(), airStrikes) << key;
        EXPECT_EQ(h->count("grenade") + h->count("air_strike"), 0u) << key;
        EXPECT_EQ(h->count("shot"), 0u) << key;
    }
}

// A hovering pointer aims (the dot under it, the gun slides) only while nothing holds the battle,
// and never fires, not even the automatic guns.
TEST_F(BattleTest, AHoverAimsOnlyWhenNothingHoldsTheBattleAndNeverFires) {
    quietLevelOne();
    battle()->setGun(4);
    battle()->onHover({300, 100});
    EXPECT_EQ(battle()->getCrosshair()->getPosition(), engine::Vec2(300, 43));
    battle()->showTalk(1009);
    battle()->onHover({500, 100});
    EXPECT_EQ(battle()->getCrosshair()->getPosition(), engine::Vec2(300, 43));
    battle()->hideTalk();
    battle()->insteadBullet();
    battle()->onHover({500, 100});
    EXPECT_EQ(battle()->getCrosshair()->getPosition(), engine::Vec2(300, 43));
    EXPECT_EQ(h->count("shot"), 0u);
}

// The reload key is the reload button, which waits while a grenade is in hand.
TEST_F(BattleTest, TheReloadKeyReloadsExceptWithAGrenadeInHand) {
    quietLevelOne();
    battle()->setShouleiNum(2);
    battle()->button_Shoulei_callBack(nullptr);
    ASSERT_TRUE(battle()->isGrenadeInHand());
    battle()->onInput(Input::ReloadKey);
    EXPECT_EQ(h->count("reload"), 0u);
    ASSERT_TRUE(h->stepUntil([&] { return !battle()->isGrenadeInHand(); }, 60 * 3));
    battle()->onInput(Input::ReloadKey);
    EXPECT_EQ(h->count("reload"), 1u);
    EXPECT_TRUE(battle()->getIsReloading());
}

// The pause key is the pause button (not over a dimmed overlay); a lost focus pauses a running battle
// and leaves one that a talk holds, where the back key still brings the pause overlay up.
TEST_F(BattleTest, ThePauseKeyAndALostFocusPauseARunningBattleOnly) {
    struct Case {
        Input input;
        bool underTalk;
        bool pauses;
    };
    const Case cases[] = {{Input::PauseKey, false, true},
                          {Input::PauseKey, true, false},
                          {Input::FocusLost, false, true},
                          {Input::FocusLost, true, false},
                          {Input::BackKey, true, true}};
    quietLevelOne();
    for (const Case& c : cases) {
        const std::string what = std::string(battle::inputName(c.input)) + (c.underTalk ? " under a talk" : "");
        if (c.underTalk) battle()->showTalk(1009);
        h->clearEvents();
        h->audio().calls.clear();
        battle()->onInput(c.input);
        EXPECT_EQ(battle()->isStopShown(), c.pauses) << what;
        EXPECT_EQ(h->count("pause"), c.pauses ? 1u : 0u) << what;
        EXPECT_TRUE(state(*h)["frozen"]) << what;
        EXPECT_EQ(h->audio().count("playEffect", "sound/button.mp3"), c.input == Input::PauseKey && c.pauses ? 1u : 0u)
            << what;
        battle()->hideStop();
        if (c.underTalk) battle()->hideTalk();
        EXPECT_FALSE(state(*h)["frozen"]) << what;
    }
}

}  // namespace
