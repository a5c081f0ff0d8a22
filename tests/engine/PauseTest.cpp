// Pausing a node freezes exactly what it has at that moment; the director's pause stops all time.

#include <string>
#include <vector>

#include "EngineTest.h"

using namespace engine;

namespace {
// Checks which timers, actions, posted calls and touches still get through when a node or the
// whole director is paused. mark() and timerMark() append "name@step" to the shared events list,
// so one comparison proves both the order and the exact step of each call. Nodes are set up first,
// then paused, stepped and resumed, at 60 steps a second.
class PauseTest : public enginetest::EngineTest {
protected:
    // The frame count goes up at the end of a step, so a call-back running in the first step still
    // sees 0; adding 1 names the step it is in.
    static int stepNow() { return int(Director::shared().getFrameCount()) + 1; }
    std::vector<std::string> events;
    CallFunc* mark(const std::string& name) {
        return CallFunc::create([this, name] { events.push_back(name + "@" + std::to_string(stepNow())); });
    }
    Node::TimerFn timerMark(const std::string& name) {
        return [this, name](float) { events.push_back(name + "@" + std::to_string(stepNow())); };
    }
};
}  // namespace

TEST_F(PauseTest, ExistingActionsAndTimersFreezeNewOnesRun) {
    Node* n = runningNode();
    n->runAction(Sequence::create({DelayTime::create(1), mark("oldAction")}));
    n->scheduleOnce("old", timerMark("oldTimer"), 1);
    steps(30);
    n->pauseSchedulerAndActions();
    n->runAction(Sequence::create({DelayTime::create(0.5f), mark("newAction")}));
    n->scheduleOnce("new", timerMark("newTimer"), 0.5f);
    steps(60);  // to step 90
    // Pausing at step 30 does not hold what is added afterwards: 0.5 s is 30 steps, so both new
    // ones end at step 60. The timer comes first because timers run before actions within a step.
    EXPECT_EQ(events, (std::vector<std::string>{"newTimer@60", "newAction@60"}));
    n->resumeSchedulerAndActions();
    steps(60);
    // The frozen half second is still owed: they end 30 steps after the resume.
    EXPECT_EQ(events, (std::vector<std::string>{"newTimer@60", "newAction@60", "oldTimer@120", "oldAction@120"}));
}

TEST_F(PauseTest, DirectorPauseStopsTimeButDeliversInputAndPosts) {
    Node* n = runningNode();
    n->runAction(Sequence::create({DelayTime::create(0.5f), mark("action")}));
    n->scheduleOnce("t", timerMark("timer"), 0.5f);
    Director::shared().pause();
    int posted = 0;
    Director::shared().runOnMainThread([&] { ++posted; });
    steps(100);
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(posted, 1);
    EXPECT_EQ(Director::shared().getFrameCount(), 100u);  // frames are still counted
    Director::shared().resume();
    // None of the 100 paused steps counted towards the half second, so both fall due at 100 + 30 =
    // 130.
    steps(30);
    EXPECT_EQ(events, (std::vector<std::string>{"timer@130", "action@130"}));
}

TEST_F(PauseTest, MenuOnAPausedNodeStillWorks) {
    Node* holder = runningNode();
    int activated = 0;
    auto* normal = Sprite::createWithTexture(Texture2D::createWithPixels(40, 20, {}));
    auto* item = MenuItemSprite::create(normal, nullptr, [&](Ref*) { ++activated; });
    item->setPosition(100, 100);
    Menu* menu = Menu::create({item});
    holder->addChild(menu);
    holder->pauseSchedulerAndActions();
    menu->pauseSchedulerAndActions();
    Director::shared().pause();
    Director::shared().queueTouch(Director::TouchPhase::Began, 1, Vec2(100, 100));
    // Same touch id as the press and one point away, still inside the 40 x 20 item, so the pair
    // makes a tap. Both are queued before the single step that delivers them.
    Director::shared().queueTouch(Director::TouchPhase::Ended, 1, Vec2(101, 101));
    steps(1);
    EXPECT_EQ(activated, 1);
}
