#pragma once
// One run of an application on the engine: the set-up the runner and the in-process test harness
// share, the queue of scripted input keyed by frame, and the fixed step.
//
// Order within a frame F: the events scheduled for F are handled in the order they were scheduled
// (touches and the back key are queued for the director, `state` emits its trace line at once, `shot`
// draws the scene as it stands after F steps, `quit` asks the application to close), then the
// director takes step F. A `quit` ends the session after that step.
//
// The session is also the desktop's device edge: the mouse and the gamepad share one pointer, whose
// touch (touch 0, from the pointer) is held by whichever pressed first; the pointer moved with no touch
// held is a hover; the pad is read once a step after the frame's scripted events (its stick moves the
// pointer from wherever the mouse left it: the aim follows the device that moved last); a key by name
// presses the game input of the SDL backend's key table.

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "crosshair/Script.h"
#include "crosshair/ShotFolder.h"
#include "crosshair/TimingHistogram.h"
#include "crosshair/Trace.h"
#include "engine/Audio.h"
#include "engine/Director.h"
#include "engine_sdl/SdlGamepad.h"

namespace engine::sdl {
class SoftwareCanvas;
class SdlTextRasterizer;
}  // namespace engine::sdl

namespace crosshair {

struct SessionConfig {
    std::string dataDir;  // the data search path
    std::string saveDir;  // stored settings
    long seed = 1;        // lrand48
    std::function<engine::Application*()> makeApp;
    std::shared_ptr<engine::AudioBackend> audio;      // null: silent
    std::function<void(const Json&)> onTrace;         // every trace event; null: no trace sink
    std::function<void(const ScriptEvent&)> onInput;  // every event handled (for --record)
    engine::Size frameSize{800, 480};                 // window size, or the headless stand-in
    // Output pixels per design point: above 1.25 the larger picture set is loaded, and text is
    // rasterised at this scale. 1 (the standard set) unless the runner says otherwise.
    float pixelsPerPoint = 1;
    // The drawing backend's largest texture side (0: no limit known). The larger set's biggest atlas is
    // 4096 pixels wide; a backend that cannot hold it keeps the standard set.
    int maxTextureSize = 0;
    // Read the font configuration ahead (a window's first texts); a headless run reads it only if it
    // lays out a text.
    bool warmUpText = true;
    // The software canvas's size in pixels (headless shots and draws).
    int canvasWidth = 800, canvasHeight = 480;
    // Takes a `shot` (the window's own picture); null: the software canvas.
    std::function<bool(const std::string& path)> shot;
    // A script's `shot` paths are taken under this folder, as ShotFolder allows; null: as they are
    // (the in-process harness, whose paths come from the test itself).
    std::shared_ptr<ShotFolder> shotFolder;
    // Pads plugged into the machine are used (a windowed run); otherwise only a script's virtual pad.
    bool realPads = false;
};

struct TimingStats {
    TimingHistogram updateMs, drawMs;  // bounded however long the run
};

class Session final {
public:
    explicit Session(SessionConfig config);
    // Flushes stored settings and returns every shared engine object to its start state.
    ~Session();
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    // Sets up the engine and launches the application; false (and `error`) when it did not launch.
    bool start(std::string* error);
    engine::Application* application() const { return app_.get(); }

    // Queues an event for its frame (a frame already past means "now"). A tap becomes a down at its
    // frame and an up one frame later.
    void schedule(const ScriptEvent& e);
    bool hasScheduled() const { return !queue_.empty(); }
    // Handles the scheduled events whose frame has come.
    void processDue();
    // processDue(), then one fixed step of the director.
    void step();

    // Frames stepped so far (the frame the next step is).
    uint64_t frame() const;
    // A quit was handled and its frame stepped, or the director was ended.
    bool finished() const;

    // The output's pixels per design point changed (a window resized): picks the picture set and the
    // text scale for it. Pictures already loaded are swapped in place; labels draw again.
    void setPixelsPerPoint(float pixelsPerPoint);

    // Draws the scene as it stands into the software canvas (800 x 480 unless configured).
    engine::sdl::SoftwareCanvas& canvas();
    void drawOffscreen();
    bool shot(const std::string& path);

    void addDrawTime(double ms);
    // What the frame statistics add up: the loop starts (process CPU time and the wall clock from
    // here), a picture reached the screen, the game showed its first screen, which renderer draws.
    void beginTiming();
    void noteFramePresented();
    void noteScreenShown() { screenShown_ = true; }
    bool hasShownScreen() const { return screenShown_; }
    // A change of screen (a menu screen, or the battle's loading ending): the steps and pictures of
    // the next few frames are watched for the worst frame at a switch.
    void noteScreenSwitch() { switchFramesLeft_ = kSwitchFrames; }
    // The window kept its last picture for a frame (pictures still decoding after a switch).
    void noteFrameHeld() { ++heldFrames_; }
    static constexpr int kSwitchFrames = 3;
    void setRendererName(std::string name) { renderer_ = std::move(name); }
    const TimingStats& timing() const { return timing_; }
    std::string statsReport() const;
    bool flushSettings();
    // `shot`s that could not be written.
    unsigned failedShots() const { return failedShots_; }
    void setShotHandler(std::function<bool(const std::string&)> fn) { config_.shot = std::move(fn); }
    // What the host's vibration does besides rumbling the pad (the window shakes).
    void setShakeHandler(std::function<void(int ms)> fn) { shake_ = std::move(fn); }
    // Shows or hides the system's cursor (the window's); the session decides from the game's wish and
    // from which device moved last.
    void setSystemCursorHandler(std::function<void(bool shown)> fn);

    // The shared pointer of the mouse and the pad, design points.
    engine::Vec2 pointer() const { return pointer_; }
    engine::sdl::Gamepad& gamepad();
    // How often the game's vibration rumbled a pad.
    int padRumbles() const { return padRumbles_; }

private:
    enum class Holder : uint8_t { None, Mouse, Pad };
    void handle(const ScriptEvent& e);
    void handleDevice(const ScriptEvent& e);
    // The pointer's touch and moves, from the mouse or the pad.
    void pointerPress(Holder who, engine::Director::TouchPhase phase, engine::Vec2 at);
    void pointerMoved(Holder who, engine::Vec2 at);
    void pollPad();
    void onPadAction(const engine::sdl::InputAction& a);
    void recordPadChanges(const engine::sdl::PadState& now);
    void updateSystemCursor();

    SessionConfig config_;
    std::unique_ptr<engine::Application> app_;
    std::shared_ptr<engine::sdl::SdlTextRasterizer> text_;
    std::unique_ptr<engine::sdl::SoftwareCanvas> canvas_;
    std::multimap<uint64_t, ScriptEvent> queue_;  // equal frames keep their order of scheduling
    bool quitHandled_ = false;
    bool quitStepped_ = false;
    unsigned failedShots_ = 0;
    TimingStats timing_;
    // Frame statistics: CPU and wall clock at beginTiming, first frame and first screen (epoch seconds).
    double cpu0_ = -1, wall0_ = 0;
    uint64_t frame0_ = 0;
    double firstFrameAt_ = 0, screenFrameAt_ = 0;
    bool screenShown_ = false;
    int switchFramesLeft_ = 0;
    double lastUpdateMs_ = 0, worstSwitchMs_ = 0;  // a step and the picture after it
    double worstSwitchUpdateMs_ = 0;
    unsigned switches_ = 0, heldFrames_ = 0;
    uint64_t worstSwitchFrame_ = 0;
    std::string waitedNames_;  // the pictures decoded while drawing, with their frames
    unsigned waitedCount_ = 0;  // how many (from the first frame on, as the names)
    std::string renderer_ = "software canvas";
    // The device edge.
    std::unique_ptr<engine::sdl::Gamepad> pad_;
    std::unique_ptr<engine::sdl::PadMapper> padMapper_;
    engine::sdl::PadState padSeen_;  // a real pad's last state, for --record
    bool padOpen_ = false;           // as last traced
    engine::Vec2 pointer_{400, 240};
    Holder held_ = Holder::None;
    int padRumbles_ = 0;
    std::function<void(int)> shake_;
    std::function<void(bool)> systemCursor_;
};

// Peak resident memory of this process (its own high-water mark, which starts again at exec), in kilobytes.
long peakRssKb();

}  // namespace crosshair
