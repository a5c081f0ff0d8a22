#pragma once
// The director: the one clock and the running scene.
//
// Each step (stepFrame) of one fixed interval (1/60 s):
//   1. deliver queued input (touches, the back key, key and pad presses, hovers, focus; Input.h), then run the work posted with runOnMainThread,
//      each in the order it came;
//   2. run timers and per-frame updates (Scheduler), then step actions (ActionManager) — both skipped
//      while the director is paused;
//   3. drain the autorelease pool;
//   4. count the frame.
// Drawing happens between steps (drawScene). Every run advances in these fixed steps, so a run is a
// pure function of its seed and its input. The game's millisecond clock counts the steps, never the
// system's clock, so it reads the same in windowed and headless runs.

#include <cstdint>
#include <functional>
#include <mutex>
#include <vector>

#include "engine/Input.h"
#include "engine/Node.h"
#include "engine/Render.h"
#include "engine/Touch.h"
#include "engine/Types.h"

namespace engine {

// The one policy: the design area keeps its shape (Letterbox).
enum class ResolutionPolicy : uint8_t { ShowAll };

// Where the design area lies in a frame: scaled by the same factor on both axes to the largest size that
// fits, centred; what is left over on two sides stays black (bars). Pixels of the frame, origin top left.
struct Letterbox {
    float scale = 1;                  // frame pixels per design point
    float left = 0, top = 0;          // the design area's top-left corner
    float width = 800, height = 480;  // its size
    static Letterbox fit(Size frame, Size design);
};

// The window (or the headless stand-in): the frame size in pixels and how design points map onto it.
// The design area keeps its shape (Letterbox): drawing and input go through the same transform.
class View final {
public:
    static View& shared();
    void setFrameSize(float widthPx, float heightPx);
    Size getFrameSize() const { return frame_; }
    void setDesignResolutionSize(float w, float h, ResolutionPolicy policy);
    Size getDesignResolutionSize() const { return design_; }
    // Window pixels (origin top left, y down) to design points (origin bottom left, y up), and back.
    // A pixel on a bar maps outside the design area.
    Vec2 windowToDesign(Vec2 px) const;
    Vec2 designToWindow(Vec2 pt) const;
    // Whether a design point lies in the design area (edges included).
    bool isInDesignArea(Vec2 pt) const;
    // The nearest point of the design area.
    Vec2 clampToDesignArea(Vec2 pt) const;
    Letterbox getLetterbox() const { return Letterbox::fit(frame_, design_); }
    float getScaleX() const { return getLetterbox().scale; }
    float getScaleY() const { return getLetterbox().scale; }
    // The host's vibration; the backend installs what it does (shake the window).
    void setVibrateHandler(std::function<void(int ms)> h) { vibrate_ = std::move(h); }
    void vibrate(int ms) {
        if (vibrate_) vibrate_(ms);
    }

    // Full screen, for a window: the backend installs how to switch it and how to ask; with none
    // (headless) there is no window to switch, the switch does nothing and the answer is "no".
    void setFullscreenHandlers(std::function<void(bool on)> set, std::function<bool()> query) {
        setFullscreen_ = std::move(set);
        isFullscreen_ = std::move(query);
    }
    bool hasWindow() const { return bool(setFullscreen_); }
    void setFullscreen(bool on) {
        if (setFullscreen_) setFullscreen_(on);
    }
    bool isFullscreen() const { return isFullscreen_ && isFullscreen_(); }

private:
    Size frame_{800, 480};
    Size design_{800, 480};
    std::function<void(int)> vibrate_;
    std::function<void(bool)> setFullscreen_;
    std::function<bool()> isFullscreen_;
};

class Director final {
public:
    static Director& shared();

    void setOpenGLView(View* view) { view_ = view; }
    View* getOpenGLView() const { return view_; }
    // The design size (800 x 480 once set).
    Size getWinSize() const;
    Vec2 getVisibleOrigin() const { return {}; }
    void setDisplayStats(bool) {}
    void setAnimationInterval(double seconds) { interval_ = seconds; }
    double getAnimationInterval() const { return interval_; }

    // Makes `scene` the running scene (it enters at once); a previous scene exits and is released.
    void runWithScene(Scene* scene);
    void replaceScene(Scene* scene) { runWithScene(scene); }
    Scene* getRunningScene() const { return scene_.get(); }

    // One fixed step (see above).
    void stepFrame();
    // Draws the running scene into `sink`.
    void drawScene(RenderSink& sink);
    // The same picture, less what it hides: whatever is drawn before an opaque solid colour that
    // covers the whole design area is left out (the loading screens hide the battle behind them).
    void drawVisible(RenderSink& sink);
    // False when the picture would draw a file picture not in memory yet (those are asked for on the
    // loading pool; a window keeps the last picture a frame longer rather than wait). Looks only while
    // the texture cache is taking pictures in after a change of screen; true otherwise.
    bool readyToDraw();

    // Timers and actions stop while paused; input and main-thread work are still delivered.
    void pause();
    void resume();
    bool isPaused() const { return paused_; }
    // Asks the program to quit at the end of the current frame.
    void end() { ended_ = true; }
    bool hasEnded() const { return ended_; }

    // Steps taken since start.
    uint64_t getFrameCount() const { return frames_; }
    // The game's millisecond clock: steps x interval, in whole milliseconds.
    int64_t getMillis() const;
    // Seconds of game time since start.
    double getTotalTime() const { return double(frames_) * interval_; }

    // Thread-safe: `fn` runs on the main thread at the start of the next step.
    void runOnMainThread(std::function<void()> fn);

    // Input, delivered at the start of the next step. Locations are design points, origin bottom left.
    enum class TouchPhase : uint8_t { Began, Moved, Ended, Cancelled };
    void queueTouch(TouchPhase phase, int id, Vec2 location, TouchSource source = TouchSource::Finger);
    void queueBackKey();
    void queueGameInput(GameInput input, bool down);
    void queueHover(Vec2 location);
    void queueFocus(bool focused);

    // Returns the director and every shared engine object to their start state: no scene, frame 0,
    // not paused or ended, empty caches, no timers, actions, delegates or queued work, and the game's
    // random numbers seeded with kTestSeed. For tests.
    void resetForTesting();
    static constexpr long kTestSeed = 1;

private:
    struct InputEvent {
        enum class Kind : uint8_t { Touch, Back, Pressed, Released, Hover, Focus, Blur };
        Kind kind;
        TouchPhase phase;
        int id;
        Vec2 location;
        TouchSource source = TouchSource::Finger;
        GameInput input = GameInput::Primary;
    };
    void deliver(const InputEvent& e);
    void queue(const InputEvent& e);
    View* view_ = nullptr;
    RefPtr<Scene> scene_;
    double interval_ = 1.0 / 60.0;
    bool paused_ = false;
    bool ended_ = false;
    uint64_t frames_ = 0;
    std::mutex postMutex_;
    std::vector<std::function<void()>> posted_;
    std::vector<InputEvent> input_;
};

// The program's application object. The runner calls these; the game derives from it.
class Application {
public:
    Application();
    virtual ~Application();
    static Application* shared();
    virtual bool applicationDidFinishLaunching() = 0;
    virtual void applicationDidEnterBackground() = 0;
    virtual void applicationWillEnterForeground() = 0;
    // The window was closed or the process was asked to stop: leave as the game's own confirmed exit
    // does. The default ends the director.
    virtual void applicationCloseRequested();
};

}  // namespace engine
