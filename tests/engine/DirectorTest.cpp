// The director's clock, queues, scenes and the reset tests rely on.

#include <algorithm>
#include <iterator>
#include <thread>

#include "EngineTest.h"

using namespace engine;

namespace {
// Exercises the engine's shared state: the director's frame clock, work and touches queued until a
// step, scene replacement and reset, then the view's window mapping and the trace output. The
// fixture resets the director before each test, so the clock and frame count start from zero.
// Tests change state through the singletons, move time on with steps() where frames matter, and
// read the result back.
class DirectorTest : public enginetest::EngineTest {};
}  // namespace

TEST_F(DirectorTest, MillisecondClockCountsSteps) {
    auto& d = Director::shared();
    EXPECT_EQ(d.getMillis(), 0);
    steps(1);
    // A step is 1/60 s, so one gives 16.67 ms, cut to 16. Three give 50 and sixty give 1000;
    // adding a rounded 16 per step would reach just 48 and 960.
    EXPECT_EQ(d.getMillis(), 16);
    steps(2);
    EXPECT_EQ(d.getMillis(), 50);
    steps(57);
    EXPECT_EQ(d.getMillis(), 1000);
    EXPECT_DOUBLE_EQ(d.getTotalTime(), 1.0);
}

TEST_F(DirectorTest, WorkPostedFromAnotherThreadRunsAtTheNextStep) {
    int ran = 0;
    std::thread t([&] { Director::shared().runOnMainThread([&] { ++ran; }); });
    // Joining first means the post has already happened, so ran still being 0 shows that posting
    // queues the work instead of running it.
    t.join();
    EXPECT_EQ(ran, 0);
    steps(1);
    EXPECT_EQ(ran, 1);
    // A second step shows that the queued work was dropped once it had run.
    steps(1);
    EXPECT_EQ(ran, 1);
}

TEST_F(DirectorTest, QueuedTouchesArriveAtTheStartOfTheNextStep) {
    struct L : Layer {
        std::vector<Vec2> at;
        bool touchBegan(Touch* t) override {
            at.push_back(t->getLocation());
            return true;
        }
        void touchEnded(Touch* t) override { at.push_back(t->getLocation()); }
    };
    auto* l = new L;
    l->init();
    l->autorelease();
    scene()->addChild(l);
    l->setTouchEnabled(true);
    Director::shared().queueTouch(Director::TouchPhase::Began, 3, {1, 2});
    Director::shared().queueTouch(Director::TouchPhase::Ended, 3, {5, 6});
    EXPECT_TRUE(l->at.empty());
    steps(1);
    EXPECT_EQ(l->at, (std::vector<Vec2>{{1, 2}, {5, 6}}));
}

TEST_F(DirectorTest, ReplacingTheSceneExitsAndCleansTheOldOne) {
    Scene* first = scene();
    // Holds the old scene, and through it n, for the checks made after the director has let go of
    // it.
    RefPtr<Scene> keep(first);
    Node* n = Node::create();
    first->addChild(n);
    n->schedule(
        "t", [](float) {}, 1);
    Scene* second = Scene::create();
    Director::shared().replaceScene(second);
    EXPECT_FALSE(first->isRunning());
    EXPECT_FALSE(n->isScheduled("t"));
    EXPECT_TRUE(second->isRunning());
    EXPECT_EQ(second->getContentSize(), Size(800, 480));
}

TEST_F(DirectorTest, ResetForTestingReseedsTheGameRandomNumbers) {
    Director::shared().resetForTesting();
    const long first[3] = {lrand48(), lrand48(), lrand48()};
    // Moves the generator to another sequence, so equal draws can come only from the second reset
    // seeding it again.
    seedGameRandom(12345);
    Director::shared().resetForTesting();
    const long again[3] = {lrand48(), lrand48(), lrand48()};
    EXPECT_TRUE(std::equal(std::begin(first), std::end(first), std::begin(again)));
}

TEST_F(DirectorTest, EndAndPauseFlags) {
    auto& d = Director::shared();
    EXPECT_FALSE(d.hasEnded());
    d.end();
    EXPECT_TRUE(d.hasEnded());
    // Sets the pause flag as well, so the reset has both flags to clear.
    d.pause();
    d.resetForTesting();
    EXPECT_FALSE(d.hasEnded());
    EXPECT_FALSE(d.isPaused());
    EXPECT_EQ(d.getFrameCount(), 0u);
    EXPECT_EQ(d.getRunningScene(), nullptr);
}

TEST_F(DirectorTest, TheDesignAreaKeepsItsShapeWithBarsAboveAndBelow) {
    View& v = View::shared();
    v.setFrameSize(1600, 1200);  // 1600 x 960 in the middle, bars of 120 above and below
    EXPECT_EQ(v.windowToDesign({0, 120}), Vec2(0, 480));
    EXPECT_EQ(v.windowToDesign({1600, 1080}), Vec2(800, 0));
    // The scale is 2, and window y runs down while design y runs up: (600 - 120) / 2 = 240 from
    // the top is 480 - 240 = 240 from the bottom.
    EXPECT_EQ(v.windowToDesign({400, 600}), Vec2(200, 240));
    EXPECT_EQ(v.designToWindow({200, 240}), Vec2(400, 600));
    // Window y 60 lies in the upper bar and maps to 480 - (60 - 120) / 2 = 510, above the design
    // height of 480.
    EXPECT_FALSE(v.isInDesignArea(v.windowToDesign({400, 60})));
}

TEST_F(DirectorTest, TraceStateUsesTheProvider) {
    std::vector<std::string> events;
    trace::emitState();  // no sink: nothing
    trace::setSink(
        [&](const std::string& e, const ValueMap& f) { events.push_back(e + ":" + Value(f)["hp"].asString()); });
    trace::setStateProvider([] { return ValueMap{{"hp", Value(3)}}; });
    EXPECT_TRUE(trace::enabled());
    trace::emitState();
    EXPECT_EQ(events, std::vector<std::string>{"state:3"});
}
