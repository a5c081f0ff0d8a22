// A touch that a screen follows when the root layer switches screens must not be left stranded:
// the old screen hears it cancelled, and can follow new touches when it comes back.

#include "ShellFixture.h"
#include "records/GameMap.h"
#include "records/Task.h"
#include "screens/MapLayer.h"
#include "screens/WeaponsLayer.h"

namespace {

class StrandedTouchTest : public ShellFixture {
protected:
    GameLayer* launchAtMap() {
        Task* second = Task::getTask(2);
        second->setLocked(false);
        second->save();
        GameLayer* root = launch();
        root->onEvent(root->getStartLayer(), 0, 0, nullptr);
        return root;
    }
    void touch(engine::Director::TouchPhase phase, int id, engine::Vec2 p) {
        engine::Director::shared().queueTouch(phase, id, p);
        step();
    }
    static constexpr engine::Vec2 kTile0{153, 197};
    using Phase = engine::Director::TouchPhase;
};

TEST_F(StrandedTouchTest, MapScreenLetsGoOfAHeldTileWhenBackLeavesIt) {
    GameLayer* root = launchAtMap();
    auto* map = static_cast<MapLayer*>(root->getCurrentScreen());
    touch(Phase::Began, 1, kTile0);  // the first finger holds tile 0
    ASSERT_EQ(map->getPressedIndex(), 0);
    EXPECT_EQ(root->screenTouchCount(), 1u);

    root->onEvent(map, 1, 0, nullptr);  // a second finger presses Back
    EXPECT_EQ(map->getPressedIndex(), -1);
    EXPECT_EQ(map->getTrackedTouchId(), -1);
    EXPECT_EQ(map->getMapItem(0)->getScale(), 1.0f);
    EXPECT_EQ(root->screenTouchCount(), 0u);
    touch(Phase::Ended, 1, kTile0);  // the first finger lifts over the start screen: nothing

    root->onEvent(root->getStartLayer(), 0, 0, nullptr);  // back to the map
    tap(kTile0, 2);
    EXPECT_EQ(root->screenName(root->getCurrentScreen()), std::string("task"));
}

TEST_F(StrandedTouchTest, EndedAndCancelledTouchesAreForgotten) {
    GameLayer* root = launchAtMap();
    touch(Phase::Began, 1, {700, 50});
    touch(Phase::Began, 2, {600, 50});
    EXPECT_EQ(root->screenTouchCount(), 2u);
    touch(Phase::Ended, 1, {700, 50});
    touch(Phase::Cancelled, 2, {600, 50});
    EXPECT_EQ(root->screenTouchCount(), 0u);
}

TEST_F(StrandedTouchTest, WeaponsScreenFollowsNewTouchesAfterALeave) {
    GameLayer* root = launchAtMap();
    root->onEvent(root->getCurrentScreen(), 1, 2, GameMap::allGameMaps()->at(1));  // second map: weapons
    auto* weapons = static_cast<WeaponsLayer*>(root->getCurrentScreen());
    ASSERT_EQ(root->screenName(weapons), std::string("weapons"));
    const int before = weapons->getSelectedIndex();
    touch(Phase::Began, 1, {150, 100});     // held on a tile
    root->onEvent(weapons, 3, 0, nullptr);  // Back to the map with the finger still down
    touch(Phase::Ended, 1, {150, 100});
    root->onEvent(root->getCurrentScreen(), 1, 2, GameMap::allGameMaps()->at(1));
    ASSERT_EQ(root->getCurrentScreen(), weapons);
    // Tile 1 (second from the left): a new touch is followed and selects it.
    const int tile = before == 1 ? 2 : 1;
    engine::Node* tileNode = weapons->getWeaponTile(tile);
    ASSERT_NE(tileNode, nullptr);
    const engine::Size size = tileNode->getContentSize();
    if (size.width <= 0) GTEST_SKIP() << "tile pictures are missing from the data folder";
    tap(tileNode->convertToWorldSpace({size.width / 2, size.height / 2}), 3);
    EXPECT_EQ(weapons->getSelectedIndex(), weapons->getFirstVisible() + tile);
}

}  // namespace
