// The audio switches: what plays and what is left alone.

#include "ShellFixture.h"
#include "app/GameApplication.h"

namespace {

using MyAppTest = ShellFixture;

// Sound is refused in three ways here: by the switch, by an empty path and by a null path. Each
// must give id 0.
TEST_F(MyAppTest, SoundOffOrEmptyPathPlaysNothingAndReturnsZero) {
    MyApp* app = MyApp::sharedInstance();
    app->setSoundEnabled(false);
    EXPECT_EQ(app->playSound("sound/button.mp3"), 0u);
    app->setSoundEnabled(true);
    EXPECT_EQ(app->playSound(""), 0u);
    EXPECT_EQ(app->playSound(static_cast<const char*>(nullptr)), 0u);
    // One count covers all three refused calls, so they must stop before the audio engine and not
    // merely return 0.
    EXPECT_EQ(audio->count("playEffect"), 0u);

    const unsigned id = app->playSound("sound/button.mp3", true);
    EXPECT_NE(id, 0u);
    // The assert also guards the next line, since back() on an empty list of calls is undefined.
    ASSERT_EQ(audio->count("playEffect", "sound/button.mp3"), 1u);
    EXPECT_TRUE(audio->calls.back().loop);
}

TEST_F(MyAppTest, MusicOffLeavesMusicAloneButStopStillStops) {
    MyApp* app = MyApp::sharedInstance();
    app->setMusicEnabled(false);
    app->playMusic("sound/main.mp3", true);
    app->pauseAudio();
    app->resumeAudio();
    EXPECT_EQ(audio->count("playMusic"), 0u);
    EXPECT_EQ(audio->count("pauseMusic"), 0u);
    EXPECT_EQ(audio->count("resumeMusic"), 0u);
    // Sound is still on: effects pause and resume.
    EXPECT_EQ(audio->count("pauseAllEffects"), 1u);
    EXPECT_EQ(audio->count("resumeAllEffects"), 1u);
    // Stopping ignores the music switch, unlike playing, pausing and resuming, so the call still
    // reaches the engine.
    app->stopMusic(true);
    EXPECT_EQ(audio->count("stopMusic"), 1u);
}

TEST_F(MyAppTest, PauseAudioPausesMusicBeforeEffects) {
    MyApp::sharedInstance()->pauseAudio();
    // A fatal check, because the two lines below index the list. Exactly two calls also means
    // nothing else is touched.
    ASSERT_EQ(audio->calls.size(), 2u);
    EXPECT_EQ(audio->calls[0].op, "pauseMusic");
    EXPECT_EQ(audio->calls[1].op, "pauseAllEffects");
}

TEST_F(MyAppTest, SwitchesComeFromStoreWhenTheRootLayerStarts) {
    struct Case {
        bool hasKeys, music, sound;
    };
    // The first case stores nothing and expects both switches on, which is the default. The others
    // store one or both switches as off.
    for (Case c :
         {Case{false, true, true}, Case{true, false, true}, Case{true, true, false}, Case{true, false, false}}) {
        SCOPED_TRACE(testing::Message() << "stored " << c.hasKeys << " music " << c.music << " sound " << c.sound);
        engine::UserDefault::shared().clearInMemory();
        if (c.hasKeys) {
            store(MyApp::Config::music, c.music);
            store(MyApp::Config::sound, c.sound);
        }
        // Both switches are first set to the opposite of what is expected, so a pass proves that
        // create() read the store. This works only while the setters leave the store alone.
        MyApp::sharedInstance()->setMusicEnabled(!c.music);
        MyApp::sharedInstance()->setSoundEnabled(!c.sound);
        ASSERT_NE(GameLayer::create(), nullptr);
        EXPECT_EQ(MyApp::sharedInstance()->isMusicEnabled(), c.music);
        EXPECT_EQ(MyApp::sharedInstance()->isSoundEnabled(), c.sound);
        step();  // drain the pool: the layer goes
    }
}

// "aim_mode" is read at start; a run's own choice (--aim-mode) wins and is never stored.
TEST_F(MyAppTest, AimModeComesFromTheStoreUnlessTheRunChoseOne) {
    using Mode = MyApp::AimMode;
    struct Case {
        int stored;  // -1 none
        // Empty when the run made no choice, so the stored value decides.
        std::optional<Mode> run;
        Mode want;
    };
    // Stored 0 is Mouse and 1 is Touch. A stored 7 matches no mode and falls back to Mouse, as a
    // missing key does. In the last two cases the run's choice beats a stored 1 and fills in for a
    // missing key.
    const Case cases[] = {
        {-1, std::nullopt, Mode::Mouse}, {0, std::nullopt, Mode::Mouse}, {1, std::nullopt, Mode::Touch},
        {7, std::nullopt, Mode::Mouse},  {1, Mode::Mouse, Mode::Mouse},  {-1, Mode::Touch, Mode::Touch},
    };
    MyApp* app = MyApp::sharedInstance();
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "stored " << c.stored << " run " << (c.run ? int(*c.run) : -1));
        engine::UserDefault::shared().clearInMemory();
        if (c.stored >= 0) store(MyApp::Config::aimMode, c.stored);
        app->setAimModeForRun(c.run);
        ASSERT_NE(GameLayer::create(), nullptr);
        EXPECT_EQ(app->getAimMode(), c.want);
        // The key must exist exactly when this case stored it. With nothing stored and a run
        // choice of Touch it must still be absent.
        EXPECT_EQ(engine::UserDefault::shared().hasKey(MyApp::Config::aimMode), c.stored >= 0);
        step();
    }
    // The app object is shared, so a choice left here would override the stored mode in whatever
    // runs next.
    app->setAimModeForRun(std::nullopt);
}

TEST_F(MyAppTest, PointInNodeUsesTheNodesOwnBox) {
    engine::Node* node = engine::Node::create();
    node->setContentSize(engine::Size(270, 315));
    node->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    node->setPosition(153, 197);
    struct Case {
        engine::Vec2 p;
        bool inside;
    };
    // With a centred anchor the box spans x 153 ± 135, so 18 to 288, and y 197 ± 157.5, so 39.5 to
    // 354.5. The corners count as inside; x 17 and y 355 fall just outside.
    for (Case c : {Case{{153, 197}, true}, Case{{18, 39.5f}, true}, Case{{288, 354.5f}, true}, Case{{17, 197}, false},
                   Case{{153, 355}, false}}) {
        EXPECT_EQ(MyApp::isPointInNode(c.p, node), c.inside) << c.p.x << "," << c.p.y;
    }
    node->setScale(0.5f);  // the box shrinks about the anchor
    // At half scale x spans 85.5 to 220.5, so 30 is now outside although the unscaled box held it.
    EXPECT_FALSE(MyApp::isPointInNode({30, 197}, node));
    EXPECT_FALSE(MyApp::isPointInNode({153, 197}, nullptr));
}

TEST_F(MyAppTest, EnteringTheBackgroundFlushesTheStore) {
    GameApplication app;
    store(MyApp::Config::music, false);
    // Makes sure there is something to flush, or the later check for a clean store would prove
    // nothing.
    ASSERT_TRUE(engine::UserDefault::shared().isDirty());
    app.applicationDidEnterBackground();
    EXPECT_TRUE(engine::Director::shared().isPaused());
    EXPECT_FALSE(engine::UserDefault::shared().isDirty());
    // A new process would read the switch back.
    engine::UserDefault::shared().setStorageDirectory(saveDir);
    // The default passed is true, so false can only come from what was written out.
    EXPECT_FALSE(engine::UserDefault::shared().getBoolForKey(MyApp::Config::music, true));
    app.applicationWillEnterForeground();
    EXPECT_FALSE(engine::Director::shared().isPaused());
}

}  // namespace
