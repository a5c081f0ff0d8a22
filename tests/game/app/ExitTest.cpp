// Leaving the game: the confirmation the back key opens, and what is stored on the way out.

#include "ShellFixture.h"
#include "app/GameApplication.h"
#include "records/GameMap.h"
#include "records/Task.h"
#include "screens/AlertLayer.h"

namespace {

// The back key puts an AlertLayer on the current screen; its positive button merges the battle
// layer's results into the stored records, writes them out and ends the Director, and closing the
// window stores the results as well. The tests place stored values before launch() and results of
// the run after it. To see what reached the disk they point UserDefault at the save folder again
// and read the records afresh.
class ExitTest : public ShellFixture {
protected:
    // The exit confirmations on the current screen.
    int alertsOn(GameLayer* root) const {
        // Counts the dialogs really attached to the screen, which getExitAlert() cannot show
        // because it gives one at most. With no current screen the count is 0.
        int n = 0;
        if (engine::Node* screen = root->getCurrentScreen())
            for (engine::Node* child : screen->getChildren()) n += dynamic_cast<AlertLayer*>(child) != nullptr;
        return n;
    }
};

TEST_F(ExitTest, BackKeyOpensOneConfirmation) {
    GameLayer* root = launch();
    clearEvents();
    back();
    ASSERT_NE(root->getExitAlert(), nullptr);
    back();
    back();
    EXPECT_EQ(alertsOn(root), 1);
    // Three presses of Back, one event: the two later presses must not show the dialog again, even
    // briefly.
    ASSERT_EQ(count("alert"), 1u);
    EXPECT_EQ(events().back()["message"].get<std::string>(), "确定要退出游戏吗?");
    AlertLayer* alert = root->getExitAlert();
    EXPECT_EQ(alert->getParent(), root->getCurrentScreen());
    ASSERT_NE(alert->getNegativeItem(), nullptr);
    ASSERT_NE(alert->getPositiveItem(), nullptr);
}

TEST_F(ExitTest, NegativeClosesAndBackCanOpenItAgain) {
    GameLayer* root = launch();
    back();
    root->getExitAlert()->getNegativeItem()->activate();
    EXPECT_EQ(root->getExitAlert(), nullptr);
    EXPECT_EQ(alertsOn(root), 0);
    EXPECT_FALSE(engine::Director::shared().hasEnded());
    step();
    back();
    EXPECT_NE(root->getExitAlert(), nullptr);
    EXPECT_EQ(alertsOn(root), 1);
}

TEST_F(ExitTest, PositiveStoresTheBestRecordsAndQuits) {
    // Stored bests from earlier runs; this run's results are held by the battle layer.
    struct Row {
        int level, storedScore, runScore, expectScore;
    };
    // The higher score wins: stored 800 beats 500, 900 replaces 800, and equal scores stay at 300.
    // Level 11 is included because its record is found through levelKey(), not by using the level
    // number as a task number.
    const Row rows[] = {{2, 800, 500, 800}, {3, 800, 900, 900}, {4, 300, 300, 300}, {11, 10, 20, 20}};
    for (const Row& r : rows) {
        Task* task = Task::getTask(PlayLayer::levelKey(r.level));
        task->setScore(r.storedScore);
        task->setHeadshotRate(0.5f);
        task->save();
    }
    GameLayer* root = launch();
    PlayLayer* battle = root->getBattleLayer();
    // After the score come the medal, headshots, kills and headshot rate. The rate is compared by
    // itself, so level 3 takes the new score of 900 and still keeps its stored rate of 0.5.
    for (const Row& r : rows) battle->setLevelRecord(r.level, r.runScore, 2, 3, 9, 0.25f);
    battle->setHongzaNum(7);
    // Drops the records written while launching, so that the exit's own 41 is the only one left to
    // compare.
    clearEvents();
    back();
    root->getExitAlert()->getPositiveItem()->activate();
    EXPECT_TRUE(engine::Director::shared().hasEnded());
    EXPECT_EQ(records(), (std::vector<int>{41}));
    EXPECT_EQ(root->getExitAlert(), nullptr);

    engine::UserDefault::shared().setStorageDirectory(saveDir);  // what the next run reads
    // The default of -1 tells a key that was never written from a stored count.
    EXPECT_EQ(engine::UserDefault::shared().getIntegerForKey("hongza", -1), 7);
    for (const Row& r : rows) {
        SCOPED_TRACE(r.level);
        Task* task = Task::getTask(PlayLayer::levelKey(r.level));
        EXPECT_EQ(task->getScore(), r.expectScore);
        EXPECT_EQ(task->getMedal(), 2);
        EXPECT_EQ(task->getHeadshotNum(), 3);
        EXPECT_EQ(task->getKillNum(), 9);
        EXPECT_FLOAT_EQ(task->getHeadshotRate(), 0.5f);  // 0.25 is not greater
    }
    // A level with no result in this run must not gain a record on the way out.
    EXPECT_EQ(Task::getTask(5)->getScore(), 0);
}

TEST_F(ExitTest, ClosingTheWindowStoresAsTheConfirmedExitDoes) {
    GameLayer* root = launch();
    root->getBattleLayer()->setLevelRecord(1, 1234, 3, 4, 5, 0.8f);
    root->getBattleLayer()->setHongzaNum(2);
    // A second application object, used just for its close request; the game it closes is reached
    // through the shared objects.
    GameApplication app;
    app.applicationCloseRequested();
    EXPECT_TRUE(engine::Director::shared().hasEnded());
    engine::UserDefault::shared().setStorageDirectory(saveDir);
    EXPECT_EQ(Task::getTask(1)->getScore(), 1234);
    EXPECT_EQ(engine::UserDefault::shared().getIntegerForKey("hongza", -1), 2);
}

TEST_F(ExitTest, HandEditedNegativeStocksReachNeitherTheBattleNorTheNextRun) {
    store("XML_is_Have", true);
    store("hongza", -3);
    store("weapon_4_remain", -4);
    GameLayer* root = launch();
    // A negative stored count comes into the battle as 0. The grenades, stored as the remaining
    // count of weapon 4, are checked once play has begun.
    EXPECT_EQ(root->getBattleLayer()->getHongzaNum(), 0);
    root->onEvent(root->getStartLayer(), 0, 0, nullptr);  // first run: into level 1
    root->gotoPlayWithGun(1);
    EXPECT_EQ(root->getBattleLayer()->getShouleiNum(), 0);
    // Leaves by the exit callback, which stores the count the battle holds, so the -3 on disk is
    // replaced by 0.
    root->menuCloseCallback(nullptr);
    engine::UserDefault::shared().setStorageDirectory(saveDir);
    EXPECT_EQ(engine::UserDefault::shared().getIntegerForKey("hongza", -1), 0);
}

TEST_F(ExitTest, BackKeyWithNothingShownDoesNothing) {
    GameLayer* root = launch();
    root->onEvent(root->getStartLayer(), 0, 0, nullptr);  // first run: into level 1
    // Hiding the battle leaves neither a menu screen to carry the dialog nor a battle to pause, so
    // Back has nothing to act on.
    root->getBattleLayer()->hideLayer();
    back();
    EXPECT_EQ(root->getExitAlert(), nullptr);
    EXPECT_FALSE(root->getBattleLayer()->isStopShown());
    EXPECT_FALSE(engine::Director::shared().hasEnded());
}

}  // namespace
