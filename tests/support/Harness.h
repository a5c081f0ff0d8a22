#pragma once
// An in-process harness for scenario tests: runs an application on the engine with headless backends
// (no window; a recording audio backend; the SDL_ttf text rasteriser, so text measures as in the
// program), a fresh temporary save folder, the build's data folder and a fixed seed. A test steps
// frames, touches the screen and presses the back key in design points (origin bottom left), and
// reads the trace events as JSON objects, so it can react to what it sees without re-running a script.
// It drives the runner's own Session, so the order within a frame is the program's: input given
// before step() is delivered before that frame's update.
//
//   #include "Harness.h"
//   #include "app/GameApplication.h"
//
//   TEST(Battle, ShootsTheFirstEnemy) {
//       crosshair::test::Harness h({.makeApp = [] { return new GameApplication(); }, .seed = 7});
//       h.tap(400, 240);                                    // start
//       ASSERT_TRUE(h.stepUntil([&] { return !h.events("enemy_spawn").empty(); }, 600));
//       auto enemy = h.events("enemy_spawn").front();
//       h.tap(enemy["x"].get<float>(), enemy["y"].get<float>() - 87);
//       h.step(2);
//       EXPECT_EQ(h.state()["kills"], 1);
//       EXPECT_EQ(h.audio().count("playEffect", "sound/deagle.mp3"), 1u);
//   }
//
// One harness at a time: the engine's objects are shared. The destructor returns them to their start
// state and deletes the save folder.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "crosshair/Session.h"
#include "crosshair/Trace.h"
#include "engine/Audio.h"
#include "engine/Director.h"

namespace crosshair::test {

struct HarnessOptions {
    std::function<engine::Application*()> makeApp;  // required
    long seed = 1;
    std::string dataDir;  // "" = the build's data folder
    std::string saveDir;  // "" = a fresh temporary folder, deleted afterwards
};

class Harness final {
public:
    explicit Harness(HarnessOptions options);
    ~Harness();
    Harness(const Harness&) = delete;
    Harness& operator=(const Harness&) = delete;

    // Whether the application launched (tests should ASSERT_TRUE(h.ok())).
    bool ok() const { return ok_; }
    engine::Application* application() const;

    // Runs `frames` fixed steps of 1/60 s.
    void step(int frames = 1);
    // Steps until `done()` is true (checked before each step) or `maxFrames` have run; returns done().
    bool stepUntil(const std::function<bool()>& done, int maxFrames);
    uint64_t frame() const;
    bool finished() const;

    // Input for the next step (design points, origin bottom left).
    void down(float x, float y, int id = 0);
    void move(float x, float y, int id = 0);
    void up(float x, float y, int id = 0);
    // Down before the next step, up before the one after; runs both steps.
    void tap(float x, float y);
    void back();
    // Any script action for the next step, written as in a script without its frame: "key Escape",
    // "mouse down 400 240", "hover 10 20", "focus out", "pad add", "pad axis leftx 32767". False (and
    // a log line) when it does not parse.
    bool input(const std::string& action);
    // The application's close hook, as the window's close button.
    void quit();

    // Emits a state event now and returns its object.
    Json state();
    // As state(), but the event is not kept: a player that looks every frame would otherwise keep
    // one state per frame.
    Json peekState();
    // The last state event seen (null when none).
    Json lastState() const;
    const std::vector<Json>& events() const { return events_; }
    std::vector<Json> events(const std::string& name) const;
    size_t count(const std::string& name) const;
    void clearEvents() { events_.clear(); }

    engine::RecordingAudioBackend& audio() { return *audio_; }
    const std::string& saveDir() const { return saveDir_; }
    // Draws the scene as it stands and writes a PNG (for looking at a failing scenario).
    bool shot(const std::string& path);
    Session& session() { return *session_; }

private:
    void schedule(ScriptAction a, float x = 0, float y = 0, int id = 0);

    std::shared_ptr<engine::RecordingAudioBackend> audio_;
    std::unique_ptr<Session> session_;
    std::vector<Json> events_;
    std::string saveDir_;
    bool ownSaveDir_ = false;
    bool ok_ = false;
};

}  // namespace crosshair::test
