// What stops the battle for a while, in the running game: the pause overlay, the tutorial tips, the
// talks with their grants, and how they stack.
#include "BattleFixture.h"
#include "battle/myDialog.h"
#include "records/Weapon.h"
#include "screens/TaskLayer.h"

namespace {

using crosshair::Json;

Json state(crosshair::test::Harness& h) { return h.state()["battle"]; }

// Level 1 from the start screen, so touches reach the battle through the root layer.
class PauseTest : public BattleTest {
protected:
    // Returns with the opening talk still up and the battle frozen under it; a test that needs a
    // running battle calls closeTalksAndTips() next.
    void startFromMenu() {
        h->tap(400, 101);
        ASSERT_TRUE(loadingEnds());
    }
};

TEST_F(PauseTest, TheOpeningTalkTakesTwoTouchesAfterItsLinesFadeInAndNeverFires) {
    startFromMenu();
    ASSERT_EQ(state(*h)["talk"], 1008);
    EXPECT_TRUE(state(*h)["frozen"]);
    h->tap(400, 300);  // inside the line's 0.5 s fade: nothing
    EXPECT_EQ(state(*h)["talk"], 1008);
    h->step(30);
    h->tap(400, 300);
    EXPECT_EQ(state(*h)["talk"], 1009);  // the player's answer
    EXPECT_EQ(battle()->getTalkDialog()->getTalkKey(), 1009);
    // 31 frames are 0.517 s, just past the 0.5 s fade that the second line goes through as well.
    h->step(31);
    h->tap(400, 300);
    const Json b = state(*h);
    EXPECT_TRUE(b["talk"].is_null());
    EXPECT_FALSE(b["frozen"]);
    EXPECT_FALSE(b["dim"]);
    EXPECT_EQ(h->count("shot"), 0u);  // the touches were the talk's
    // Each line shown reports its own "talk" event, 1008 and then 1009, but the pair ends as one
    // talk with a single "talk_end".
    ASSERT_EQ(h->count("talk"), 2u);
    EXPECT_EQ(h->count("talk_end"), 1u);
    // The first release was held back by the talk and comes only now that the battle runs.
    ASSERT_TRUE(h->stepUntil([&] { return h->count("spawn") == 1; }, 60 * 5));
}

TEST_F(PauseTest, ThePauseButtonWaitsForTheLoadingScreenAndAnyDimmedOverlay) {
    h->tap(400, 101);
    // The handler is called directly rather than tapped, so it is the handler itself that must
    // refuse while the loading screen or the talk is up.
    battle()->button_stop_callBack(nullptr);  // loading screen up
    EXPECT_FALSE(battle()->isStopShown());
    ASSERT_TRUE(loadingEnds());
    battle()->button_stop_callBack(nullptr);  // the talk is up
    EXPECT_FALSE(battle()->isStopShown());
    ASSERT_TRUE(closeTalksAndTips());
    battle()->button_stop_callBack(nullptr);
    EXPECT_TRUE(state(*h)["paused"]);
    EXPECT_TRUE(state(*h)["frozen"]);
    EXPECT_EQ(h->count("pause"), 1u);
    h->tap(400, 296);  // Continue
    EXPECT_FALSE(state(*h)["paused"]);
    EXPECT_FALSE(state(*h)["frozen"]);
    EXPECT_EQ(h->count("resume"), 1u);
}

// The back key during a fade used to freeze the fade with the battle; Continue then left the battle
// paused under a tip that never reached full opacity and could never be dismissed.
TEST_F(PauseTest, TheBackKeyDuringATipsFadeLetsItFinishAndContinueLeavesItDismissable) {
    startFromMenu();
    ASSERT_TRUE(closeTalksAndTips());
    battle()->showTips_1_gun();
    // Half a second in, well inside the 3.5 s during which the tip cannot be dismissed.
    h->step(30);
    h->back();
    h->step();
    ASSERT_TRUE(battle()->isStopShown());
    // Four seconds under the pause overlay outlast the rest of the fade, so full opacity here
    // proves that the fade runs on while the battle stands still.
    h->step(60 * 4);
    EXPECT_EQ(battle()->getAimTip()->getOpacity(), 255);
    h->tap(400, 296);  // Continue: the tip is still up, the battle still frozen
    EXPECT_FALSE(battle()->isStopShown());
    // The pause and the tip each hold the battle: closing the overlay alone must not let it run,
    // and the tap on Continue must not count as the tip's dismissal.
    EXPECT_TRUE(state(*h)["frozen"]);
    EXPECT_TRUE(battle()->getAimTip()->isVisible());
    h->tap(300, 100);  // dismisses the tip, fires nothing
    EXPECT_FALSE(battle()->getAimTip()->isVisible());
    EXPECT_FALSE(state(*h)["frozen"]);
    EXPECT_EQ(h->count("shot"), 0u);
}

TEST_F(PauseTest, TheBackKeyDuringATalkLinesFadeLetsTheLineFinish) {
    startFromMenu();
    // 10 of the fade's 30 frames; the 60 frames after the back key are more than the line needs to
    // finish.
    h->step(10);  // 1008 still fading in
    h->back();
    h->step(60);
    ASSERT_TRUE(battle()->isStopShown());
    EXPECT_FALSE(battle()->getTalkDialog()->isTextFading());
    h->tap(400, 296);  // Continue: the talk stays up over the frozen battle
    EXPECT_EQ(state(*h)["talk"], 1008);
    EXPECT_TRUE(state(*h)["frozen"]);
    // No further wait is needed: the fade ended under the pause, so the first touch after Continue
    // already moves the talk on.
    h->tap(400, 300);
    EXPECT_EQ(state(*h)["talk"], 1009);
}

TEST_F(PauseTest, TipsOneAndTwoCannotBeDismissedInTheirFirstThreeAndAHalfSeconds) {
    startFromMenu();
    ASSERT_TRUE(closeTalksAndTips());
    const struct {
        const char* name;
        void (PlayLayer::*show)();
        // The getter is paired with the show method so that one loop can drive both tips and check
        // the sprite that belongs to each.
        engine::Sprite* (PlayLayer::*tip)() const;
    } tips[] = {{"aim", &PlayLayer::showTips_1_gun, &PlayLayer::getAimTip},
                {"buttons", &PlayLayer::showTips_2_boom, &PlayLayer::getSideButtonsTip}};
    for (const auto& t : tips) {
        (battle()->*t.show)();
        EXPECT_EQ(h->events("tip").back()["name"], t.name);
        // 207 frames fall just short of the 3.5 s limit (210 frames), so this tap must be
        // swallowed; the 6 frames that follow bring the total to at least 213, where the same tap
        // dismisses the tip.
        h->step(60 * 3 + 27);  // 3.45 s
        h->tap(300, 100);
        EXPECT_TRUE((battle()->*t.tip)()->isVisible()) << t.name;
        h->step(6);
        h->tap(300, 100);
        EXPECT_FALSE((battle()->*t.tip)()->isVisible()) << t.name;
        EXPECT_FALSE(state(*h)["frozen"]) << t.name;
    }
    EXPECT_EQ(h->count("shot"), 0u);
}

// The events are not cleared between the attempts, so the tip count is a running total: it stays
// at 1 through the replay of level 1, rises to 2 with the first enemy grenade and stays there for
// the second.
TEST_F(BattleTest, TheHealthAndIncomingGrenadeTipsComeOncePerRunAcrossReplaysAndLevels) {
    startLevel(1);
    battle()->hurtXue(4);
    battle()->hurtXue(4);
    EXPECT_EQ(h->count("tip"), 1u);
    EXPECT_EQ(h->events("tip")[0]["name"], "health");
    EXPECT_FALSE(state(*h)["frozen"]);  // the health tip does not pause
    battle()->rest();
    startLevel(1);
    battle()->hurtXue(4);
    EXPECT_EQ(h->count("tip"), 1u);

    battle()->rest();
    startLevel(4);  // any level
    battle()->runLeiAct(300, 300);
    // 29 frames are 0.483 s and the 2 that follow make 0.517 s, so the two checks close in on the
    // 0.5 s delay from both sides.
    h->step(29);
    EXPECT_EQ(h->count("tip"), 1u);
    h->step(2);  // 0.5 s after the launch
    ASSERT_EQ(h->count("tip"), 2u);
    EXPECT_EQ(h->events("tip")[1]["name"], "enemy_grenade");
    EXPECT_TRUE(state(*h)["frozen"]);
    // The grenade tip freezes the battle, unlike the health tip, and is taken down here before the
    // next attempt starts.
    battle()->hideTips_enemyLei();
    battle()->rest();
    startLevel(4);
    battle()->runLeiAct(300, 300);
    h->step(60);
    EXPECT_EQ(h->count("tip"), 2u);
    EXPECT_FALSE(state(*h)["frozen"]);
}

TEST_F(BattleTest, AGrenadeShotDownBeforeItsTipTakesTheTipAlong) {
    startLevel(4);
    battle()->runLeiAct(300, 300);
    h->step(10);
    // At frame 10 of the 30 that the tip waits; the 60 frames after it run well past the moment
    // when it would have come up.
    battle()->removeAllLeiInArray();
    h->step(60);
    EXPECT_EQ(h->count("tip"), 0u);
    // The flag is used up by showing the tip, not by launching a grenade, so a tip that never
    // appeared remains due.
    EXPECT_TRUE(battle()->getEnemyGrenadeTipDue());  // the next grenade brings it
}

TEST_F(BattleTest, MovingOnFromTheGrenadeLineGrantsFiveAndMeetsTheHintClosingEarlyGrantsNothing) {
    startLevel(3);
    const int stored = Weapon::getGrenade()->getRemainNum();
    const int before = battle()->getShouleiNum();

    battle()->setGrenadeHintDue(true);
    battle()->showTalk(1012);
    h->step(31);
    // Closing leaves the hint due as well as granting nothing, which is why the same talk can be
    // shown again below and still pay out.
    battle()->getTalkDialog()->button_close_callBack(nullptr);
    EXPECT_FALSE(battle()->isTalkShown());
    EXPECT_TRUE(battle()->getGrenadeHintDue());
    EXPECT_EQ(battle()->getShouleiNum(), before);

    battle()->showTalk(1012);
    // Each touch moves one line on, and only the touch on 1014, the last line, ends the talk,
    // grants the grenades and clears the hint. Without the 31 frames the line would still be
    // fading and the touch would do nothing.
    for (int key : {1012, 1013, 1014}) {
        EXPECT_EQ(state(*h)["talk"], key);
        h->step(31);
        battle()->getTalkDialog()->ccTouchBeganTalk(nullptr);
    }
    EXPECT_FALSE(battle()->isTalkShown());
    EXPECT_FALSE(battle()->getGrenadeHintDue());
    EXPECT_FALSE(state(*h)["frozen"]);
    EXPECT_EQ(battle()->getShouleiNum(), before + 5);
    // The grant goes to the battle's own count and to the weapon's stored count alike, so both
    // must rise by the same five.
    EXPECT_EQ(Weapon::getGrenade()->getRemainNum(), stored + 5);
    EXPECT_EQ(h->events("grenade").back()["action"], "grant");
}

TEST_F(BattleTest, TheLowHealthTalkGrantsThreeAirStrikesAndItsTipWaitsForTheButton) {
    startLevel(2);
    // Health falling to 25 is enough to bring up the air-strike talk in this level; no wave or
    // timer is involved.
    battle()->setXueNum(25);
    ASSERT_EQ(state(*h)["talk"], 1018);
    EXPECT_TRUE(state(*h)["airStrikeHintDue"]);
    h->step(31);
    battle()->getTalkDialog()->ccTouchBeganTalk(nullptr);
    // The state is a snapshot, so it has to be read again after each action, as is done after the
    // button below.
    Json b = state(*h);
    EXPECT_TRUE(b["talk"].is_null());
    EXPECT_EQ(b["airStrikes"], 3);
    EXPECT_TRUE(b["tips"]["airStrike"]);
    EXPECT_TRUE(b["frozen"]);
    EXPECT_EQ(h->events("tip").back()["name"], "air_strike");
    battle()->button_Huoli_callBack(nullptr);  // works through the dim layer while the hint is due
    b = state(*h);
    EXPECT_FALSE(b["tips"]["airStrike"]);
    EXPECT_FALSE(b["frozen"]);
    EXPECT_FALSE(b["airStrikeHintDue"]);
    // Three were granted and the launch spends one, which leaves two.
    EXPECT_EQ(b["airStrikes"], 2);
    EXPECT_EQ(h->events("air_strike").back()["action"], "launch");
}

TEST_F(BattleTest, DuringTheGreenCreaturesTalkTheGrenadeButtonResumesTheBattleAndThrows) {
    startLevel(3);
    battle()->setShouleiNum(2);
    // The due hint is what lets the grenade button act through the talk and holds the other
    // buttons back; the grenade button clears it.
    battle()->setGrenadeHintDue(true);
    battle()->showTalk(1012);
    battle()->button_HuanGun_callBack(nullptr);  // the other buttons wait for the grenade
    battle()->button_Huoli_callBack(nullptr);
    EXPECT_FALSE(battle()->isHoldOnShown());
    EXPECT_EQ(h->count("air_strike"), 0u);
    battle()->button_Shoulei_callBack(nullptr);
    const Json b = state(*h);
    // A talk on screen does not imply a frozen battle: here the dim layer and the freeze are
    // lifted while the line remains. Of the 2 grenades one is now in hand, so the count shows 1.
    EXPECT_EQ(b["talk"], 1012);  // the talk stays up
    EXPECT_FALSE(b["dim"]);
    EXPECT_FALSE(b["frozen"]);
    EXPECT_FALSE(b["grenadeHintDue"]);
    EXPECT_TRUE(b["grenadeInHand"]);
    EXPECT_EQ(b["grenades"], 1);
}

TEST_F(BattleTest, QuitFromThePauseMenuInLevelFiveGoesToTheTasksAndTheTalkNeverComes) {
    startLevel(5);
    ASSERT_TRUE(killUntil([&] { return battle()->getCurrentWave() == 6; }, 60 * 300));
    battle()->showStop();
    battle()->button_stopBack_callBack(nullptr);
    EXPECT_FALSE(battle()->isVisible());
    EXPECT_EQ(root()->getCurrentScreen(), static_cast<BaseUILayer*>(root()->getTaskLayer()));
    // Talks from the earlier waves must not be counted. The 3 s that follow are twice the 1.5 s
    // that wave 6 waits before its talk, so a surviving timer would show.
    h->clearEvents();
    h->step(60 * 3);
    EXPECT_EQ(h->count("talk"), 0u);
}

TEST_F(BattleTest, RedHandsComeInPairsLeftAndRightAndFadeWithinOnePointSixSeconds) {
    startLevel(4);
    const size_t before = battle()->getChildrenCount();
    battle()->showRenHands();
    ASSERT_EQ(battle()->getChildrenCount(), before + 2);
    const auto& kids = battle()->getChildren();
    // Other sprites may share z-order 5, so only the last two matches are taken as the new pair,
    // the left hand added before the right.
    std::vector<engine::Sprite*> hands;
    for (engine::Node* n : kids)
        if (n->getZOrder() == 5)
            if (auto* s = dynamic_cast<engine::Sprite*>(n)) hands.push_back(s);
    ASSERT_GE(hands.size(), 2u);
    engine::Sprite* left = hands[hands.size() - 2];
    engine::Sprite* right = hands[hands.size() - 1];
    EXPECT_LT(left->getPositionX(), 200);
    EXPECT_FALSE(left->isFlipY());
    EXPECT_GE(right->getPositionX(), 500);
    EXPECT_TRUE(right->isFlipY());
    // 97 frames are 1.617 s, just past the 1.6 s limit; the child count returning to its old value
    // shows that the hands are removed, not merely invisible.
    h->step(97);
    EXPECT_EQ(battle()->getChildrenCount(), before);
}

}  // namespace
