// The end of a level in the running game: the panels and their timing, the figures and medals, the
// result maps and the stored records, and where each panel button leads.
#include <cmath>

#include "BattleFixture.h"
#include "engine/UserDefault.h"
#include "records/Task.h"
#include "screens/WeaponsLayer.h"

namespace {

using crosshair::Json;

Json state(crosshair::test::Harness& h) { return h.state()["battle"]; }

// The menu item `i` of a panel's menu (win: Continue, Replay, Back; lose: Replay, Back).
engine::MenuItem* panelItem(engine::Sprite* panel, size_t i) {
    for (engine::Node* n : panel->getChildren())
        if (auto* menu = dynamic_cast<engine::Menu*>(n))
            return dynamic_cast<engine::MenuItem*>(menu->getChildren().at(i));
    return nullptr;
}

int visibleMedals(engine::Sprite* panel) {
    int n = 0;
    for (int tag = 11; tag <= 13; ++tag) n += panel->getChildByTag(tag)->isVisible() ? 1 : 0;
    return n;
}

class LevelEndTest : public BattleTest {
protected:
    // A headshot kill of a rifleman at opening 1 with the sniper rifle: 400 points.
    void headshotKill() {
        Enemy* e = spawn(1, 1);
        h->step();
        const Json head = h->state()["battle"]["enemies"].back()["head"];
        h->tap(head["x"].get<float>(), head["y"].get<float>() - 87);
        h->step(50);
        ASSERT_FALSE(battle()->getEnemies()->contains(e));
    }
    // The first event of that name: a test without one fails here (and reads an empty event) instead
    // of indexing past the end.
    Json firstEvent(const std::string& name) const {
        const std::vector<Json> all = h->events(name);
        if (all.empty()) {
            ADD_FAILURE() << "no \"" << name << "\" event";
            return Json::object();
        }
        return all.front();
    }
    // showWin, then the slide: the figures are filled 2.3 s later.
    void winNow() {
        battle()->showWin();
        ASSERT_TRUE(h->stepUntil([&] { return battle()->isPanelFilled(); }, 60 * 3));
    }
};

TEST_F(LevelEndTest, TheWinPanelSlidesInTwoSecondsLaterAndItsButtonsWaitForItsFigures) {
    quietLevelOne();
    battle()->setGun(3);
    headshotKill();
    const uint64_t won = h->frame();
    battle()->showWin();
    EXPECT_EQ(state(*h)["panel"], "win");
    EXPECT_FALSE(state(*h)["frozen"]);  // the battle runs during the slide
    h->step(60);
    panelItem(battle()->getWinPanel(), 0)->activate();  // Continue, ignored
    panelItem(battle()->getWinPanel(), 2)->activate();  // Back, ignored
    EXPECT_TRUE(battle()->isVisible());
    EXPECT_EQ(h->count("level"), 0u);
    // A grenade landing during the slide no longer loses the won level.
    battle()->hurtXue(200);
    EXPECT_EQ(h->count("lose"), 0u);
    ASSERT_TRUE(h->stepUntil([&] { return battle()->isPanelFilled(); }, 60 * 3));
    EXPECT_NEAR(double(h->frame() - won) / 60, 2.3, 0.05);
    EXPECT_TRUE(state(*h)["frozen"]);
    EXPECT_TRUE(state(*h)["dim"]);
    EXPECT_FLOAT_EQ(battle()->getWinPanel()->getPositionX(), 438);
    EXPECT_EQ(battle()->panelTexts(true), (std::array<std::string, 4>{"1", "100%", "1", "400"}));
    EXPECT_EQ(visibleMedals(battle()->getWinPanel()), 3);
    ASSERT_EQ(h->count("result"), 1u);
    const Json r = firstEvent("result");
    EXPECT_EQ(r["accuracy"], "100%");
    EXPECT_EQ(r["score"], 400);
    EXPECT_EQ(firstEvent("medals")["n"], 3);
    EXPECT_EQ(h->audio().count("playEffect", "sound/win.mp3"), 1u);

    // Continue after level 1 unlocks task 2 and starts it at once.
    h->clearEvents();
    panelItem(battle()->getWinPanel(), 0)->activate();
    ASSERT_EQ(h->count("level"), 1u);
    EXPECT_EQ(firstEvent("level")["n"], 2);
    EXPECT_FALSE(engine::UserDefault::shared().getBoolForKey("task_2_locked", true));
    EXPECT_TRUE(state(*h)["panel"].is_null());
    EXPECT_FALSE(state(*h)["frozen"]);
}

TEST_F(LevelEndTest, ALostAttemptFreezesAtOnceAndShowsZeroAccuracyWithoutAShot) {
    startLevel(4);
    battle()->hurtXue(100);
    const Json b = state(*h);
    EXPECT_EQ(b["panel"], "lose");
    EXPECT_TRUE(b["frozen"]);
    EXPECT_TRUE(b["panelFilled"]);
    EXPECT_EQ(battle()->panelTexts(false)[1], "0");
    EXPECT_EQ(firstEvent("result")["accuracy"], "0");
    EXPECT_EQ(firstEvent("medals")["n"], 0);
    h->step(19);  // the panel's own slide runs over the frozen battle
    EXPECT_FLOAT_EQ(battle()->getLosePanel()->getPositionX(), 438);
    EXPECT_EQ(h->audio().count("playEffect", "sound/loss.mp3"), 1u);
    EXPECT_EQ(h->audio().count("playEffect", "sound/wanjia_die.mp3"), 1u);
    battle()->showWin();  // nothing wins a lost level
    EXPECT_EQ(state(*h)["panel"], "lose");
    // Replay: the same level again.
    h->clearEvents();
    panelItem(battle()->getLosePanel(), 0)->activate();
    ASSERT_EQ(h->count("level"), 1u);
    EXPECT_EQ(firstEvent("level")["n"], 4);
}

// The result maps hold the latest attempt; the stored record keeps the best of every attempt, raised
// the moment a panel's figures are filled (a later, worse attempt or a killed process loses nothing).
TEST_F(LevelEndTest, AWorseAttemptAfterABetterOneKeepsTheStoredBestAndALostOneWritesOnlyScoreAndMedals) {
    auto& store = engine::UserDefault::shared();
    quietLevelOne();
    battle()->setGun(3);
    headshotKill();
    winNow();
    EXPECT_EQ(store.getIntegerForKey("task_1_score", -1), 400);
    EXPECT_EQ(store.getIntegerForKey("task_1_medal", -1), 3);
    EXPECT_EQ(store.getIntegerForKey("task_1_killNum", -1), 1);
    EXPECT_EQ(store.getIntegerForKey("task_1_headshotNum", -1), 1);
    EXPECT_FLOAT_EQ(store.getFloatForKey("task_1_headshotRate", -1), 1.0f);

    replayQuiet();
    battle()->hurtXue(100);
    EXPECT_EQ(battle()->getFenshu(1), 0);  // the latest attempt
    EXPECT_EQ(battle()->getXunzhang(1), 0);
    EXPECT_EQ(battle()->getDieNum(1), 1);  // kept from the won attempt
    EXPECT_EQ(battle()->getBaotouNum(1), 1);
    EXPECT_FLOAT_EQ(battle()->getBaotouPer(1), 1.0f);
    EXPECT_EQ(store.getIntegerForKey("task_1_score", -1), 400);
    EXPECT_EQ(store.getIntegerForKey("task_1_medal", -1), 3);
}

TEST_F(LevelEndTest, AWinWithoutAKillStoresNoRatioThatIsNotANumber) {
    startLevel(6);
    winNow();
    EXPECT_EQ(battle()->panelTexts(true), (std::array<std::string, 4>{"0", "0%", "0", "0"}));
    EXPECT_FALSE(std::isnan(battle()->getBaotouPer(6)));
    const float stored = engine::UserDefault::shared().getFloatForKey("task_6_headshotRate", 0);
    EXPECT_FALSE(std::isnan(stored));
    EXPECT_EQ(stored, 0);
}

TEST_F(LevelEndTest, ContinueAfterLevelTwoStartsLevelThreeAndAfterLevelFiveOpensTheWeaponsScreen) {
    startLevel(2);
    winNow();
    h->clearEvents();
    panelItem(battle()->getWinPanel(), 0)->activate();
    ASSERT_EQ(h->count("level"), 1u);
    EXPECT_EQ(firstEvent("level")["n"], 3);
    EXPECT_FALSE(Task::getTask(3)->isLocked());

    ASSERT_TRUE(loadingEnds());
    battle()->rest();
    startLevel(5);
    winNow();
    h->clearEvents();
    panelItem(battle()->getWinPanel(), 0)->activate();
    EXPECT_EQ(h->count("level"), 0u);
    EXPECT_FALSE(battle()->isVisible());
    EXPECT_FALSE(Task::getTask(6)->isLocked());
    EXPECT_EQ(root()->getCurrentScreen(), static_cast<BaseUILayer*>(root()->getWeaponsLayer()));
}

TEST_F(LevelEndTest, BackLeavesAWonLevelForTheTasksWithoutUnlockingTheNext) {
    startLevel(4);
    winNow();
    panelItem(battle()->getWinPanel(), 2)->activate();
    EXPECT_FALSE(battle()->isVisible());
    EXPECT_TRUE(Task::getTask(5)->isLocked());
}

}  // namespace
