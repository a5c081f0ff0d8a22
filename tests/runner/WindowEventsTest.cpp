// The window's events: lifecycle hooks, the close button, and input that lands in the recording.
#include <gtest/gtest.h>

#include "Harness.h"
#include "crosshair/WindowEvents.h"
#include "engine/engine.h"

using namespace crosshair;

namespace {

// Remembers what reaches the game: touches (frame, design point) and back keys.
struct InputLayer final : engine::Layer {
    // Static because the layer is made inside the application's launch and the tests hold no
    // pointer to it. Statics outlive a test, so the fixture empties them before each one.
    static inline std::vector<std::pair<uint64_t, engine::Vec2>> touches;
    static inline int backs = 0;
    static InputLayer* create() { return engine::createWith<InputLayer>(); }
    bool init() override {
        if (!Layer::init()) return false;
        setTouchEnabled(true);
        setKeypadEnabled(true);
        return true;
    }
    bool touchBegan(engine::Touch* t) override {
        // The frame number is taken at delivery, not when the window event was handled, so a test
        // can tell in which step the touch arrived.
        touches.emplace_back(engine::Director::shared().getFrameCount(), t->getLocation());
        return true;
    }
    void keyBackClicked() override { ++backs; }
};

// Counts the lifecycle calls in statics, since the harness makes the application through a factory
// and the tests read the counts by class name.
struct CountingApp final : engine::Application {
    static inline int background = 0, foreground = 0, close = 0;
    bool applicationDidFinishLaunching() override {
        engine::Scene* scene = engine::Scene::create();
        scene->addChild(InputLayer::create());
        engine::Director::shared().runWithScene(scene);
        return true;
    }
    void applicationDidEnterBackground() override { ++background; }
    void applicationWillEnterForeground() override { ++foreground; }
    void applicationCloseRequested() override {
        ++close;
        // Ending the director is the application's own answer to the close request; the close
        // button test then expects the harness to report that it has finished.
        engine::Director::shared().end();
    }
};

class WindowEventsTest : public ::testing::Test {
protected:
    // The counters are cleared before the harness is built, so that nothing counted by an earlier
    // test remains. Frame and design size start equal at 800 by 480, which makes one window pixel
    // one design point until a test changes the frame.
    WindowEventsTest() {
        CountingApp::background = CountingApp::foreground = CountingApp::close = 0;
        InputLayer::touches.clear();
        InputLayer::backs = 0;
        test::HarnessOptions o;
        o.makeApp = [] { return new CountingApp(); };
        harness = std::make_unique<test::Harness>(o);
        view.setDesignResolutionSize(800, 480, engine::ResolutionPolicy::ShowAll);
        view.setFrameSize(800, 480);
        events = std::make_unique<WindowEvents>(harness->session(), view,
                                                WindowEvents::Hooks{[this] { ++resizes; }, [this] { ++toggles; }});
    }
    static SDL_Event windowEvent(Uint8 what) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = what;
        return e;
    }
    // Members are destroyed in reverse order, so events goes before the harness and the view it
    // was built on. Keep this order.
    engine::View view;
    std::unique_ptr<test::Harness> harness;
    std::unique_ptr<WindowEvents> events;
    int resizes = 0, toggles = 0;
};

// SDL reports one minimise or restore through several events. Each pair must count as one change
// of state, or the game would be paused or resumed twice.
TEST_F(WindowEventsTest, MinimiseAndRestoreCallTheLifecycleHooksOnce) {
    events->handle(windowEvent(SDL_WINDOWEVENT_MINIMIZED));
    events->handle(windowEvent(SDL_WINDOWEVENT_HIDDEN));  // already in the background
    EXPECT_EQ(CountingApp::background, 1);
    EXPECT_TRUE(events->inBackground());
    events->handle(windowEvent(SDL_WINDOWEVENT_SHOWN));
    events->handle(windowEvent(SDL_WINDOWEVENT_RESTORED));
    EXPECT_EQ(CountingApp::foreground, 1);
    events->handle(windowEvent(SDL_WINDOWEVENT_RESTORED));  // never left: nothing
    EXPECT_EQ(CountingApp::foreground, 1);
    // A size change and F11 go to the two hooks given by the fixture, once each, and need no frame
    // step to take effect.
    events->handle(windowEvent(SDL_WINDOWEVENT_SIZE_CHANGED));
    SDL_Event f11{};
    f11.type = SDL_KEYDOWN;
    f11.key.keysym.sym = SDLK_F11;
    events->handle(f11);
    EXPECT_EQ(resizes, 1);
    EXPECT_EQ(toggles, 1);
}

TEST_F(WindowEventsTest, CloseButtonLeavesThroughTheApplicationAfterThatFrame) {
    harness->step(3);
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    events->handle(windowEvent(SDL_WINDOWEVENT_CLOSE));
    events->handle(quit);              // SDL sends both; the game is asked once
    EXPECT_EQ(CountingApp::close, 0);  // at the next frame, like any input
    harness->step();
    EXPECT_EQ(CountingApp::close, 1);
    EXPECT_TRUE(harness->finished());
}

// Handling an event does not call the game directly: the touch list is still empty after both
// events, and the step that follows delivers the touch and the back key together.
TEST_F(WindowEventsTest, MouseAndKeysReachTheGameInTheNextStep) {
    harness->step(2);
    // Changed after WindowEvents was built, so the conversion has to use the view's present size
    // and not the one it started with.
    view.setFrameSize(1600, 960);  // the window is twice the design size
    SDL_Event down{};
    down.type = SDL_MOUSEBUTTONDOWN;
    down.button.button = SDL_BUTTON_LEFT;
    down.button.x = 200;
    down.button.y = 120;
    events->handle(down);
    SDL_Event esc{};
    esc.type = SDL_KEYDOWN;
    esc.key.keysym.sym = SDLK_BACKSPACE;  // the phone's back key (Escape is the game's own input)
    events->handle(esc);
    EXPECT_TRUE(InputLayer::touches.empty());
    harness->step();
    ASSERT_EQ(InputLayer::touches.size(), 1u);
    // The two steps before used frames 0 and 1, so the touch belongs to frame 2.
    EXPECT_EQ(InputLayer::touches[0].first, 2u);
    // The window is scaled by 2, so pixel (200, 120) is design point (100, 60) counted from the
    // top. The game counts y from the bottom: 480 - 60 = 420.
    EXPECT_EQ(InputLayer::touches[0].second, engine::Vec2(100, 420));
    EXPECT_EQ(InputLayer::backs, 1);
}

}  // namespace
