// The root layer's routing: which screen comes next, which level starts and with which gun.
// Screens are driven by the events they send (onEvent with their tag), as their buttons would.

#include "HostCalls.h"
#include "ShellFixture.h"
#include "records/GameMap.h"
#include "records/Task.h"
#include "records/Weapon.h"
#include "screens/BaseUILayer.h"
#include "screens/MapLayer.h"
#include "screens/StartLayer.h"
#include "screens/TaskLayer.h"
#include "screens/WeaponsLayer.h"

namespace {

// These are passed as screen tags to onEvent and getScreenIfCreated, so the values must agree with
// the tags the screens carry.
enum Tag { kStart = 0, kMap = 1, kTask = 2, kWeapons = 3, kAchievements = 4, kHelp = 5 };

// Sends screen events straight to the root layer and reads back the current and previous screens
// by name, so a failed check prints a word such as map instead of a pointer.
class RoutingTest : public ShellFixture {
protected:
    // Unlocks task 2 and saves it before the launch, since that lock decides whether Start opens
    // the map or goes straight into level 1.
    GameLayer* launchUnlocked() {
        // A player who has won level 1 and pressed Continue.
        Task* second = Task::getTask(2);
        second->setLocked(false);
        second->save();
        return launch();
    }

    // The sender is only looked up, not created, so sending an event cannot bring a screen into
    // being and spoil the checks on which screens exist.
    void send(GameLayer* root, int tag, int code, void* data = nullptr) {
        root->onEvent(root->getScreenIfCreated(tag), tag, code, data);
    }

    // The level travels as a pointer to this function's parameter, which is valid only during the
    // call, so the receiver has to read it before returning.
    void chooseTask(GameLayer* root, int type) { send(root, kTask, 1, &type); }

    std::string current(GameLayer* root) const { return root->screenName(root->getCurrentScreen()); }
    std::string previous(GameLayer* root) const { return root->screenName(root->getPreviousScreen()); }
};

TEST_F(RoutingTest, BuildingTheGame) {
    GameLayer* root = launch();
    ASSERT_NE(root, nullptr);
    // The whole list is compared, so an extra record or another order fails as well.
    EXPECT_EQ(records(), (std::vector<int>{47, 48}));
    EXPECT_EQ(root->getChildByTag(GameLayer::kLoadingTag), nullptr);
    ASSERT_NE(root->getBattleLayer(), nullptr);
    // The battle is built along with the game but stays hidden until a level starts.
    EXPECT_FALSE(root->getBattleLayer()->isVisible());
    EXPECT_EQ(current(root), "start");
    EXPECT_TRUE(root->getStartLayer()->isVisible());
    EXPECT_EQ(screens(), (std::vector<std::string>{"start"}));
    EXPECT_EQ(audio->count("playMusic", "sound/main.mp3"), 1u);
    // An exact count: adding a sound to the preloaded ones, or dropping one, means changing this
    // number.
    EXPECT_EQ(audio->count("preloadEffect"), 51u);
    EXPECT_EQ(audio->count("preloadMusic"), 2u);
}

TEST_F(RoutingTest, LoadingPictureStaysForATenthOfASecond) {
    // Runs the scene by hand, because launch() returns only when the game is built and the loading
    // picture has gone.
    engine::Director::shared().runWithScene(GameLayer::scene());
    GameLayer* root = GameLayer::existingGameLayer();
    ASSERT_NE(root, nullptr);
    // At sixty steps a second 5 steps are 0.083 s and 7 are 0.117 s, so the two checks stand on
    // either side of a tenth of a second.
    step(5);
    EXPECT_NE(root->getChildByTag(GameLayer::kLoadingTag), nullptr);
    EXPECT_FALSE(GameLayer::isGameBuilt());
    step(2);
    EXPECT_TRUE(GameLayer::isGameBuilt());
    EXPECT_EQ(root->getChildByTag(GameLayer::kLoadingTag), nullptr);
}

TEST_F(RoutingTest, FirstRunStartGoesStraightIntoLevelOne) {
    GameLayer* root = launch();
    // Drops the launch's own records and its switch to the start screen, so the lists below hold
    // only what Start caused.
    clearEvents();
    send(root, kStart, 0);
    EXPECT_EQ(records(), (std::vector<int>{57, 42}));
    EXPECT_TRUE(root->getBattleLayer()->isVisible());
    EXPECT_EQ(root->getBattleLayer()->getLevelNumber(), 1);
    EXPECT_EQ(root->getCurrentScreen(), nullptr);
    EXPECT_EQ(previous(root), "start");
    EXPECT_FALSE(root->getStartLayer()->isVisible());
    // The player skipped the map and task screens, and neither may be built on the way.
    EXPECT_EQ(root->getScreenIfCreated(kMap), nullptr);
    EXPECT_EQ(root->getScreenIfCreated(kTask), nullptr);
    EXPECT_EQ(screens(), (std::vector<std::string>{"none"}));
}

TEST_F(RoutingTest, FirstRunPauseBackThenBackTwiceReachesStart) {
    GameLayer* root = launch();
    send(root, kStart, 0);
    back();  // the pause menu
    root->getBattleLayer()->button_stopBack_callBack(nullptr);
    EXPECT_EQ(current(root), "task");
    // Leaving the battle built the task screen only. The map has to be made when Back first needs
    // it.
    EXPECT_EQ(root->getScreenIfCreated(kMap), nullptr);
    send(root, kTask, 0);
    EXPECT_EQ(current(root), "map");  // created now
    send(root, kMap, 0);
    EXPECT_EQ(current(root), "start");
    EXPECT_TRUE(root->getStartLayer()->isVisible());
    // Nothing was cleared, so this is the whole trip from the launch on; none stands for the
    // battle, which is not a screen.
    EXPECT_EQ(screens(), (std::vector<std::string>{"start", "none", "task", "map", "start"}));
}

TEST_F(RoutingTest, StartOpensTheMapOnceTaskTwoIsOpen) {
    GameLayer* root = launchUnlocked();
    send(root, kStart, 0);
    EXPECT_EQ(current(root), "map");
    EXPECT_EQ(previous(root), "start");
    EXPECT_FALSE(root->getBattleLayer()->isVisible());
    EXPECT_FALSE(root->getStartLayer()->isVisible());
    EXPECT_TRUE(root->getScreenIfCreated(kMap)->isVisible());
}

// Each row: how to reach a screen from the start screen, the Back event it sends, and where Back leads.
TEST_F(RoutingTest, BackFromEachScreen) {
    struct Row {
        std::vector<std::pair<int, int>> path;  // (tag, code) events from the start screen
        int backTag, backCode;
        const char* at;
        const char* after;
    };
    // The code for Back differs: 0 for the map and the weapons screen, 1 for achievements and
    // help.
    const Row rows[] = {
        {{{kStart, 0}}, kMap, 0, "map", "start"},
        {{{kStart, 1}}, kWeapons, 0, "weapons", "start"},
        {{{kStart, 2}}, kAchievements, 1, "achievements", "start"},
        {{{kStart, 3}}, kHelp, 1, "help", "start"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.at);
        GameLayer* root = launchUnlocked();
        for (auto [tag, code] : row.path) send(root, tag, code);
        ASSERT_EQ(current(root), row.at);
        send(root, row.backTag, row.backCode);
        EXPECT_EQ(current(root), row.after);
        // The screen just left becomes the previous one, even when the move was a step back.
        EXPECT_EQ(previous(root), row.at);
        EXPECT_FALSE(root->getCurrentScreen() == nullptr);
        EXPECT_TRUE(root->getCurrentScreen()->isVisible());
        EXPECT_FALSE(root->getScreenIfCreated(row.backTag)->isVisible());
        // Every row ends with a fresh set-up, the last one too, which leaves the framework's own
        // tear-down something to take down.
        TearDown();
        SetUp();
    }
}

TEST_F(RoutingTest, BackCodesOfOtherScreensAreIgnored) {
    GameLayer* root = launchUnlocked();
    send(root, kStart, 2);
    send(root, kAchievements, 0);  // the achievements screen's back is code 1
    // Code 0 means Back on the map, so this shows that a code is read together with the tag of its
    // screen.
    EXPECT_EQ(current(root), "achievements");
}

TEST_F(RoutingTest, RecordsOfTheStartMenu) {
    GameLayer* root = launchUnlocked();
    clearEvents();
    send(root, kStart, 1);
    send(root, kWeapons, 0);
    send(root, kStart, 2);
    send(root, kAchievements, 1);
    send(root, kStart, 3);
    // Five events give exactly these two records, so most visits and returns leave none.
    EXPECT_EQ(records(), (std::vector<int>{1, 30}));
}

TEST_F(RoutingTest, WeaponsFromTheStartScreenHaveNoStartBattleButton) {
    GameLayer* root = launchUnlocked();
    send(root, kStart, 1);
    auto* weapons = static_cast<WeaponsLayer*>(root->getScreenIfCreated(kWeapons));
    ASSERT_NE(weapons, nullptr);
    // The button must exist but be hidden; it is shown when the same screen is reached on the way
    // to a battle.
    ASSERT_NE(weapons->getStartBattleButton(), nullptr);
    EXPECT_FALSE(weapons->getStartBattleButton()->isVisible());
}

TEST_F(RoutingTest, FirstMapTaskScreenAndBack) {
    GameLayer* root = launchUnlocked();
    send(root, kStart, 0);
    GameMap* first = GameMap::allGameMaps()->at(0);
    send(root, kMap, 1, first);
    EXPECT_EQ(current(root), "task");
    EXPECT_EQ(previous(root), "map");
    // The entry mode is 1 for the first map and 2 for the second, and Back from the weapons screen
    // depends on it.
    EXPECT_EQ(root->getEntryMode(), 1);
    send(root, kTask, 0);
    EXPECT_EQ(current(root), "map");
    EXPECT_EQ(previous(root), "task");
    // Tile 2 (the third map) is never routed.
    send(root, kMap, 3, GameMap::allGameMaps()->at(2));
    // The event for the third map leaves the player where they were.
    EXPECT_EQ(current(root), "map");
}

TEST_F(RoutingTest, LevelsOneToThreeStartFromTheTaskScreen) {
    for (int level : {1, 2, 3}) {
        SCOPED_TRACE(level);
        GameLayer* root = launchUnlocked();
        send(root, kStart, 0);
        send(root, kMap, 1, GameMap::allGameMaps()->at(0));
        // Clears what the launch and the way through the map recorded, so that only the choice of
        // the level counts below.
        clearEvents();
        chooseTask(root, level);
        EXPECT_EQ(root->getCurrentScreen(), nullptr);
        EXPECT_EQ(previous(root), "task");
        EXPECT_FALSE(root->getScreenIfCreated(kTask)->isVisible());
        EXPECT_TRUE(root->getBattleLayer()->isVisible());
        EXPECT_EQ(root->getBattleLayer()->getLevelNumber(), level);
        // Only level 1 leaves a record here. Started from the first run's Start button it comes
        // after a 57, which is missing on this path.
        EXPECT_EQ(records(), level == 1 ? std::vector<int>{42} : std::vector<int>{});
        // These levels go straight from the task screen to the battle, so the weapons screen is
        // not even built.
        EXPECT_EQ(root->getScreenIfCreated(kWeapons), nullptr);
        TearDown();
        SetUp();
    }
}

TEST_F(RoutingTest, LevelsFourToSevenGoThroughTheWeaponsScreen) {
    GameLayer* root = launchUnlocked();
    send(root, kStart, 0);
    send(root, kMap, 1, GameMap::allGameMaps()->at(0));
    chooseTask(root, 5);
    EXPECT_EQ(current(root), "weapons");
    EXPECT_EQ(previous(root), "task");
    auto* weapons = static_cast<WeaponsLayer*>(root->getScreenIfCreated(kWeapons));
    EXPECT_TRUE(weapons->getStartBattleButton()->isVisible());
    EXPECT_FALSE(root->getBattleLayer()->isVisible());

    // Equipped after the screen has opened, because the screen equips the pistol on entry.
    Weapon::setEquipedWeapon(Weapon::kAWM);
    Weapon* grenade = Weapon::getGrenade();
    grenade->diffRemainNum(4);
    grenade->save();
    send(root, kWeapons, 1);
    EXPECT_EQ(root->getCurrentScreen(), nullptr);
    EXPECT_FALSE(weapons->isVisible());
    PlayLayer* battle = root->getBattleLayer();
    EXPECT_TRUE(battle->isVisible());
    EXPECT_EQ(battle->getLevelNumber(), 5);
    // The battle numbers its guns in its own way: the AWM is gun 3 and the Gatling is gun 4, while
    // no equipped gun gives 1.
    EXPECT_EQ(battle->getGun(), 3);
    // The stock starts at zero, so the 4 added above is all the battle gets.
    EXPECT_EQ(battle->getShouleiNum(), 4);
}

// The same Back event leads to two places. After a level chosen on the task screen it returns
// there; after the second map, which skips the task screen, it returns to the map.
TEST_F(RoutingTest, WeaponsBackLeadsToWhereThePlayerCameFrom) {
    GameLayer* root = launchUnlocked();
    send(root, kStart, 0);
    send(root, kMap, 1, GameMap::allGameMaps()->at(0));
    chooseTask(root, 4);
    send(root, kWeapons, 0);
    EXPECT_EQ(current(root), "task");
    send(root, kTask, 0);
    send(root, kMap, 2, GameMap::allGameMaps()->at(1));
    EXPECT_EQ(current(root), "weapons");
    EXPECT_EQ(root->getEntryMode(), 2);
    send(root, kWeapons, 0);
    EXPECT_EQ(current(root), "map");
}

TEST_F(RoutingTest, StartBattleWithNoGunEquippedGivesGunOne) {
    GameLayer* root = launchUnlocked();
    send(root, kStart, 0);
    send(root, kMap, 1, GameMap::allGameMaps()->at(0));
    chooseTask(root, 6);
    // The screen equips the pistol on entry; a store without any flag must still give gun 1.
    for (int t = 0; t < 5; ++t) store(Weapon::equipKey(t), false);
    // Set to another gun first, so that the 1 below must come from starting the battle and cannot
    // be left over.
    root->getBattleLayer()->setGun(4);
    send(root, kWeapons, 1);
    EXPECT_EQ(root->getBattleLayer()->getGun(), 1);
    EXPECT_EQ(root->getBattleLayer()->getLevelNumber(), 6);
}

TEST_F(RoutingTest, SecondMapStartsAfterVideoThree) {
    GameLayer* root = launchUnlocked();
    send(root, kStart, 0);
    send(root, kMap, 2, GameMap::allGameMaps()->at(1));
    clearEvents();
    send(root, kWeapons, 1);
    // Only 23 is recorded so far. The 58 must wait for the end of the video.
    EXPECT_EQ(records(), (std::vector<int>{23}));
    EXPECT_EQ(count("video"), 1u);
    EXPECT_FALSE(root->getBattleLayer()->isVisible());  // not before the video ends
    EXPECT_EQ(root->getCurrentScreen(), nullptr);
    // One step more than the video card lasts, so its end has been handled and the battle has
    // started.
    step(host::kVideoCardFrames + 1);
    EXPECT_EQ(count("video_over"), 1u);
    EXPECT_EQ(records(), (std::vector<int>{23, 58}));
    EXPECT_TRUE(root->getBattleLayer()->isVisible());
    // The second map's levels start at 11.
    EXPECT_EQ(root->getBattleLayer()->getLevelNumber(), 11);
}

TEST_F(RoutingTest, GunChangeInABattleAndBothWaysBack) {
    // Code 0 is Back and 1 is the start button. Both must resume the battle, and both must hand it
    // the newly equipped gun.
    for (int code : {0, 1}) {
        SCOPED_TRACE(code == 0 ? "back" : "start battle");
        GameLayer* root = launch();
        send(root, kStart, 0);  // level 1
        PlayLayer* battle = root->getBattleLayer();
        battle->setVisible(false);  // the gun-change button hides the battle first
        root->gotoWeaponsWithplay();
        EXPECT_EQ(current(root), "weapons");
        // There is no screen behind this one because it was opened from the battle, so the flag
        // checked next is what remembers the way back.
        EXPECT_EQ(root->getPreviousScreen(), nullptr);
        EXPECT_TRUE(root->isWeaponsFromBattle());
        auto* weapons = static_cast<WeaponsLayer*>(root->getScreenIfCreated(kWeapons));
        EXPECT_TRUE(weapons->getStartBattleButton()->isVisible());
        Weapon::setEquipedWeapon(Weapon::kGatlingGun);
        send(root, kWeapons, code);
        EXPECT_EQ(root->getCurrentScreen(), nullptr);
        EXPECT_FALSE(root->isWeaponsFromBattle());
        EXPECT_FALSE(weapons->isVisible());
        EXPECT_TRUE(battle->isVisible());
        EXPECT_EQ(battle->getLevelNumber(), 1);  // the same battle, not a new level
        // Level 1 begins with the AWM, gun 3, so a 4 shows that the change reached the running
        // battle.
        EXPECT_EQ(battle->getGun(), 4);
        TearDown();
        SetUp();
    }
}

TEST_F(RoutingTest, ContinueAfterLevelsThreeToSixOpensWeaponsThenTheTaskScreen) {
    for (int level : {3, 4, 5, 6}) {
        SCOPED_TRACE(level);
        GameLayer* root = launch();
        send(root, kStart, 0);  // first run: the task screen is never created
        ASSERT_EQ(root->getScreenIfCreated(kTask), nullptr);
        // Takes the next level: after level 3 the weapons screen opens for level 4, which is also
        // the level kept as chosen.
        root->goOnToWeaponsLayer(level + 1);
        EXPECT_EQ(current(root), "weapons");
        // The player has never seen the task screen in this run. It is created hidden and named as
        // previous, so that Back from the weapons screen has somewhere to lead.
        EXPECT_EQ(previous(root), "task");
        EXPECT_FALSE(root->getBattleLayer()->isVisible());
        EXPECT_FALSE(root->getScreenIfCreated(kTask)->isVisible());
        EXPECT_EQ(root->getChosenLevel(), level + 1);
        send(root, kWeapons, 0);
        EXPECT_EQ(current(root), "task");
        EXPECT_TRUE(root->getScreenIfCreated(kTask)->isVisible());
        TearDown();
        SetUp();
    }
}

TEST_F(RoutingTest, LeavingABattleForTheTaskScreenUnlocksTheSecondMapFromLevelThree) {
    // Levels 1 and 2 leave the second map locked and 3 is the first to open it. Level 7 and the
    // second map's 11 check that later levels do so too.
    for (int level : {1, 2, 3, 7, 11}) {
        SCOPED_TRACE(level);
        GameLayer* root = launch();
        root->getBattleLayer()->showLayer(level);
        // The launch has already played the main theme, so its calls are dropped and the single
        // one counted below belongs to the return.
        audio->calls.clear();
        root->goTaskLayer(level);
        EXPECT_EQ(current(root), "task");
        EXPECT_EQ(root->getPreviousScreen(), nullptr);
        EXPECT_FALSE(root->getBattleLayer()->isVisible());
        // Locked for levels 1 and 2, open for 3, 7 and 11.
        EXPECT_EQ(GameMap::getGameMap(GameMap::kMap1)->isLocked(), level < 3);
        EXPECT_EQ(audio->count("playMusic", "sound/main.mp3"), 1u);
        TearDown();
        SetUp();
    }
}

TEST_F(RoutingTest, AfterTheSecondMapBackLeadsToTheFirstMapsTasks) {
    GameLayer* root = launchUnlocked();
    send(root, kStart, 0);
    send(root, kMap, 2, GameMap::allGameMaps()->at(1));
    send(root, kWeapons, 1);
    step(host::kVideoCardFrames + 1);
    ASSERT_EQ(root->getBattleLayer()->getLevelNumber(), 11);
    root->getBattleLayer()->button_stopBack_callBack(nullptr);  // the pause menu's Back
    EXPECT_EQ(current(root), "task");
    chooseTask(root, 5);
    send(root, kWeapons, 1);
    // The second map's entry must not stick: choosing level 5 has to start 5, not 11 again.
    EXPECT_EQ(root->getBattleLayer()->getLevelNumber(), 5);
    // Still the one video from the second map's start, as nothing was cleared since.
    EXPECT_EQ(count("video"), 1u);
}

TEST_F(RoutingTest, ContinueAfterLevelSevenShowsTheMap) {
    GameLayer* root = launch();
    root->getBattleLayer()->showLayer(7);
    // Unlike levels 3 to 6, level 7 is followed by the map and not by the weapons screen.
    root->goOnPlayGame(7);
    EXPECT_EQ(current(root), "map");
    EXPECT_TRUE(root->getScreenIfCreated(kMap)->isVisible());
    EXPECT_FALSE(root->getBattleLayer()->isVisible());
    EXPECT_FALSE(GameMap::getGameMap(GameMap::kMap1)->isLocked());
}

TEST_F(RoutingTest, BackKeyInABattlePauses) {
    GameLayer* root = launch();
    send(root, kStart, 0);
    back();  // the battle's loading screen is up: nothing happens
    EXPECT_FALSE(root->getBattleLayer()->isStopShown());
    // The limit of 700 steps makes a loading screen that never ends fail at the next line instead
    // of hanging the test.
    for (int i = 0; i < 700 && root->getBattleLayer()->isLoadingVisible(); ++i) step();
    ASSERT_FALSE(root->getBattleLayer()->isLoadingVisible());
    back();
    EXPECT_TRUE(root->getBattleLayer()->isStopShown());
    // In a battle the key pauses and does not bring up the question about leaving the game.
    EXPECT_EQ(root->getExitAlert(), nullptr);
    root->getBattleLayer()->button_stopGoon_callBack(nullptr);
    EXPECT_FALSE(root->getBattleLayer()->isStopShown());
}

TEST_F(RoutingTest, TouchesGoToTheBattleOnlyWhileItIsShown) {
    GameLayer* root = launch();
    send(root, kStart, 0);
    engine::Touch touch(7, {100, 100});
    EXPECT_TRUE(root->touchBegan(&touch));
    root->getBattleLayer()->hideLayer();
    // The same touch as before, so only the hidden battle can account for the different answer.
    EXPECT_FALSE(root->touchBegan(&touch));
}

}  // namespace
