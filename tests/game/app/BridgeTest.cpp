// The bridge to the host app on the desktop: the native entry points and the stand-ins.

#include <climits>
#include <thread>

#include "HostCalls.h"
#include "NativeEntries.h"
#include "ShellFixture.h"
#include "records/GameMap.h"

namespace {

using BridgeTest = ShellFixture;

// The sum wraps in 32 bits: INT_MAX + 1 is INT_MIN, so INT_MAX + 10 comes out as INT_MIN + 9.
// INT_MAX - 10 is the largest input that does not wrap, and lands exactly on INT_MAX.
TEST_F(BridgeTest, HelloAddsTenWrappingAsJavaDoes) {
    struct Case {
        jint a, expect;
    };
    for (Case c : {Case{5, 15}, Case{-10, 0}, Case{INT_MAX, INT_MIN + 9}, Case{INT_MAX - 10, INT_MAX}}) {
        EXPECT_EQ(Java_com_ulo_jni_NativeInterface_hello(nullptr, nullptr, c.a), c.expect) << c.a;
    }
    // Has only to return when given a null environment and object; nothing is checked afterwards.
    Java_com_ulo_jni_NativeInterface_installOver(nullptr, nullptr);
}

TEST_F(BridgeTest, VideoOverFromAnotherThreadRunsOnTheNextStep) {
    GameLayer* root = launch();
    clearEvents();
    std::thread host([] { Java_com_ulo_jni_NativeInterface_playVideoOver(nullptr, nullptr, 3); });
    // Joining first means the call has fully returned before the checks, so the missing event
    // shows that the work was put off to the main loop and not merely still running.
    host.join();
    EXPECT_EQ(count("video_over"), 0u);
    EXPECT_FALSE(root->getBattleLayer()->isVisible());
    step();
    EXPECT_EQ(count("video_over"), 1u);
    // The end of video 3 writes record 58 and opens level 11; the tests below rely on the same
    // pair.
    EXPECT_EQ(records(), (std::vector<int>{58}));
    EXPECT_TRUE(root->getBattleLayer()->isVisible());
    EXPECT_EQ(root->getBattleLayer()->getLevelNumber(), 11);
    EXPECT_EQ(audio->count("resumeMusic"), 1u);
}

// The call is made from another thread and from this one, since both ways in must drop it while no
// game exists.
TEST_F(BridgeTest, VideoOverBeforeTheGameIsBuiltIsDropped) {
    engine::Director::shared().runWithScene(GameLayer::scene());
    std::thread host([] { Java_com_ulo_jni_NativeInterface_playVideoOver(nullptr, nullptr, 1); });
    host.join();
    Java_com_ulo_jni_NativeInterface_playVideoOver(nullptr, nullptr, 1);
    // Waits up to 30 frames for the game to be built, then runs three more, so a call that had
    // been queued instead of dropped would have time to show itself.
    for (int i = 0; i < 30 && !GameLayer::isGameBuilt(); ++i) step();
    step(3);
    EXPECT_EQ(count("video_over"), 0u);
    EXPECT_FALSE(GameLayer::existingGameLayer()->getBattleLayer()->isVisible());
}

TEST_F(BridgeTest, SharedGameLayerIsNeverBuiltOffTheMainThread) {
    GameLayer::setMainThread();
    // Starts as a pointer that is neither null nor real, so finding null afterwards proves that
    // the thread stored the result of its call.
    GameLayer* seen = reinterpret_cast<GameLayer*>(1);
    std::thread other([&seen] { seen = GameLayer::sharedGameLayer(); });
    other.join();
    EXPECT_EQ(seen, nullptr);
    // existingGameLayer() looks without building, so it can confirm that the refused call left
    // nothing behind.
    EXPECT_EQ(GameLayer::existingGameLayer(), nullptr);
    GameLayer* made = GameLayer::sharedGameLayer();
    EXPECT_NE(made, nullptr);
    EXPECT_EQ(GameLayer::sharedGameLayer(), made);
}

TEST_F(BridgeTest, VideoOverCallbackByNumber) {
    GameLayer* root = launch();
    PlayLayer* battle = root->getBattleLayer();
    struct Case {
        int n;
        bool visible;
        int level;
        std::vector<int> recs;
    };
    // Video 1 leads to level 1 with no record, video 3 to level 11 with record 58. Video 4 has no
    // follow-up: the battle stays hidden at level 0, yet the music still resumes once.
    for (const Case& c : {Case{1, true, 1, {}}, Case{3, true, 11, {58}}, Case{4, false, 0, {}}}) {
        SCOPED_TRACE(c.n);
        // Showing level 0 between two hides resets the level number. Otherwise the 11 left by case
        // 3 would still be there when case 4 expects 0.
        battle->hideLayer();
        battle->showLayer(0);
        battle->hideLayer();
        clearEvents();
        audio->calls.clear();
        root->playVideoOverCallback(c.n);
        EXPECT_EQ(battle->isVisible(), c.visible);
        EXPECT_EQ(battle->getLevelNumber(), c.level);
        EXPECT_EQ(records(), c.recs);
        EXPECT_EQ(audio->count("resumeMusic"), 1u);
    }
}

TEST_F(BridgeTest, VideoTwoPausesTheBattleUntilItEnds) {
    GameLayer* root = launch();
    root->onEvent(root->getStartLayer(), 0, 0, nullptr);
    PlayLayer* battle = root->getBattleLayer();
    int ticks = 0;
    // Interval 0 runs the probe on each frame the battle is running. Because it is scheduled on
    // the battle layer, its count stands still exactly while that layer is paused.
    battle->schedule(
        "probe", [&ticks](float) { ++ticks; }, 0);
    step(2);
    // Read after two frames of play, so the ten frames under the card are compared with a probe
    // that has already had the chance to run.
    const int before = ticks;
    root->playVideo(2);
    EXPECT_TRUE(host::isVideoCardShown());
    step(10);
    EXPECT_EQ(ticks, before);
    host::skipVideoCard();
    step(2);
    EXPECT_GT(ticks, before);
    EXPECT_EQ(count("video_over"), 1u);
}

TEST_F(BridgeTest, DesktopVideoCardTakesInputAndEndsAfterItsFrames) {
    GameLayer* root = launch();
    clearEvents();
    root->playVideo(3);
    ASSERT_TRUE(host::isVideoCardShown());
    EXPECT_EQ(host::videoCardNumber(), 3);
    EXPECT_EQ(count("video"), 1u);
    EXPECT_EQ(events()[0]["n"].get<int>(), 3);
    EXPECT_EQ(audio->count("pauseMusic"), 1u);

    back();  // the card keeps the back key
    EXPECT_EQ(root->getExitAlert(), nullptr);
    // The point is the start button, which would react if the card let the touch through.
    engine::Director::shared().queueTouch(engine::Director::TouchPhase::Began, 4, {400, 101});
    step();
    EXPECT_EQ(root->screenTouchCount(), 0u);  // the card takes every touch

    // Brackets the end of the card without fixing the exact frame: it is still up after
    // kVideoCardFrames - 3 more frames and gone two frames later. The input checks above have
    // already used up part of its time, so adding a step there shifts this window.
    step(host::kVideoCardFrames - 3);
    EXPECT_TRUE(host::isVideoCardShown());
    step(2);
    EXPECT_FALSE(host::isVideoCardShown());
    EXPECT_EQ(count("video_over"), 1u);
    EXPECT_TRUE(root->getBattleLayer()->isVisible());
    EXPECT_EQ(root->getBattleLayer()->getLevelNumber(), 11);
    // The back key was held by the card; key dispatch has to be on again once the card is gone.
    EXPECT_TRUE(engine::KeypadDispatcher::shared().isDispatchEvents());
}

TEST_F(BridgeTest, AClickSkipsTheCard) {
    GameLayer* root = launch();
    root->playVideo(3);
    tap({10, 10}, 5);
    EXPECT_FALSE(host::isVideoCardShown());
    // The tap closes the card, but its follow-up is checked only after another frame. Skipping
    // leads to level 11 just as letting the card run out does.
    step();
    EXPECT_EQ(count("video_over"), 1u);
    EXPECT_EQ(root->getBattleLayer()->getLevelNumber(), 11);
}

TEST_F(BridgeTest, DesktopRecordAndVibrate) {
    int vibrated = 0;
    // The handler holds a reference to a local of this test on a View that outlives it, so it has
    // to be removed before the test returns, as the last line does.
    engine::View::shared().setVibrateHandler([&vibrated](int ms) { vibrated += ms; });
    GameLayer* root = launch();
    clearEvents();
    root->dateRec(10, -1);
    root->vibrate(1000);
    ASSERT_EQ(events().size(), 2u);
    EXPECT_EQ(events()[0]["event"], "record");
    EXPECT_EQ(events()[0]["code"].get<int>(), 10);
    EXPECT_EQ(events()[0]["value"].get<int>(), -1);
    EXPECT_EQ(events()[1]["event"], "vibrate");
    EXPECT_EQ(events()[1]["ms"].get<int>(), 1000);
    EXPECT_EQ(vibrated, 1000);
    engine::View::shared().setVibrateHandler(nullptr);
}

TEST_F(BridgeTest, StateSnapshot) {
    GameLayer* root = launch();
    clearEvents();
    engine::trace::emitState();
    ASSERT_EQ(events().size(), 1u);
    const Json& s = events()[0];
    EXPECT_EQ(s["screen"], "start");
    EXPECT_TRUE(s["alert"].is_null());
    EXPECT_FALSE(s["battle"]["visible"].get<bool>());
    EXPECT_EQ(s["battle"]["level"], 0);
    EXPECT_TRUE(s["settings"].is_object());

    // Stored so that the second snapshot has a known key to look for: settings carries stored
    // values by key name.
    store("music", false);
    root->onEvent(root->getStartLayer(), 0, 0, nullptr);  // first run: into level 1
    root->getBattleLayer()->hideLayer();
    root->goTaskLayer(1);
    back();  // the exit confirmation on the task screen
    clearEvents();
    engine::trace::emitState();
    const Json& t = events()[0];
    EXPECT_EQ(t["alert"], "确定要退出游戏吗?");
    ASSERT_TRUE(t["settings"].contains("music"));
    EXPECT_FALSE(t["settings"]["music"].get<bool>());
    EXPECT_EQ(t["screen"], "task");
    // The level number outlives the hidden battle: the snapshot gives the task screen and level 1
    // together.
    EXPECT_EQ(t["battle"]["level"], 1);
}

}  // namespace
