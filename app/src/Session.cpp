/*
 * Runs one application on the engine's shared singletons and feeds it input by frame number.
 * Script events wait in a queue until step() hands over those that are due, polls the pad, and
 * then advances the director by one frame. Mouse and pad share a single pointer touch, with held_
 * recording whose it is. start() hooks callbacks that capture the session into the singletons, and
 * the destructor unhooks them, so the session must outlive their use. Drawing and timing calls add
 * to figures that statsReport() turns into text.
 */
#include "crosshair/Session.h"

#include <sys/resource.h>
#include <time.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>

#include "engine/FileUtils.h"
#include "engine/Input.h"
#include "engine/Label.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Texture.h"
#include "engine/UserDefault.h"
#include "engine_sdl/SdlShot.h"
#include "engine_sdl/SdlTextRasterizer.h"

namespace crosshair {

namespace {
double msSince(std::chrono::steady_clock::time_point t0) {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
}
}  // namespace

// CPU time used by the whole process, summed over its threads, so over a stretch of wall time it
// can grow faster than the clock. statsReport() divides the two to get the number of cores busy.
double processCpuSeconds() {
    timespec ts{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
    return double(ts.tv_sec) + double(ts.tv_nsec) * 1e-9;
}
double epochSeconds() {
    timespec ts{};
    clock_gettime(CLOCK_REALTIME, &ts);
    return double(ts.tv_sec) + double(ts.tv_nsec) * 1e-9;
}

// ru_maxrss is no use here: it carries over exec from the process that launched the runner.
long peakRssKb() {
    // kb stays at -1 unless the VmHWM line is found and parsed, and only then does the code fall
    // through to getrusage(). Both sources give kilobytes on Linux.
    if (FILE* f = std::fopen("/proc/self/status", "r")) {
        char line[256];
        long kb = -1;
        while (std::fgets(line, sizeof line, f))
            if (std::sscanf(line, "VmHWM: %ld kB", &kb) == 1) break;
        std::fclose(f);
        if (kb >= 0) return kb;
    }
    rusage ru{};
    getrusage(RUSAGE_SELF, &ru);
    return ru.ru_maxrss;
}

Session::Session(SessionConfig config) : config_(std::move(config)) {}

// Order matters here. Settings are flushed while the application still exists, and only if one was
// created. The callbacks that capture this session are cleared before the members they use go
// away. The trace sink and state provider go before app_, so nothing the application emits while
// being destroyed reaches them.
Session::~Session() {
    if (app_) flushSettings();
    engine::View::shared().setVibrateHandler(nullptr);
    engine::Cursor::setHandler(nullptr);
    engine::PadPointer::hide();
    padMapper_.reset();
    pad_.reset();
    engine::TextureCache::shared().setOnWaited(nullptr);
    engine::trace::setSink(nullptr);
    engine::trace::setStateProvider(nullptr);
    app_.reset();
    engine::Director::shared().resetForTesting();
    engine::AudioEngine::shared().setBackend(nullptr);
    engine::setTextRasterizer(nullptr);
    canvas_.reset();
    text_.reset();
}

// Sets up the singletons first and creates the application last, so that launch already sees the
// search paths, save directory, random seed, text rasterizer and view. On failure the hooks stay
// in place until the destructor removes them. `error` may be null.
bool Session::start(std::string* error) {
    using namespace engine;
    Director::shared().resetForTesting();
    FileUtils::shared().setSearchPaths({config_.dataDir});
    UserDefault::shared().setStorageDirectory(config_.saveDir);
    setPixelsPerPoint(config_.pixelsPerPoint);
    seedGameRandom(config_.seed);
    AudioEngine::shared().setBackend(config_.audio);
    text_ = std::make_shared<sdl::SdlTextRasterizer>(config_.warmUpText);
    setTextRasterizer(text_);
    View::shared().setFrameSize(config_.frameSize.width, config_.frameSize.height);
    Director::shared().setOpenGLView(&View::shared());
    View::shared().setVibrateHandler([this](int ms) {
        // A rumble is counted and traced only when a pad accepted it. shake_ is called in either
        // case, so a pad does not replace it.
        if (pad_ && pad_->rumble(ms)) {
            ++padRumbles_;
            trace::emit("pad_rumble", {{"ms", ms}});
        }
        if (shake_) shake_(ms);
    });
    // The flag passed in is ignored because updateSystemCursor() reads the cursor's visibility
    // itself and combines it with the pad pointer's state.
    Cursor::setHandler([this](bool) { updateSystemCursor(); });
    if (config_.realPads) {
        std::string padError;
        // Failing to start pad support is only logged; the session runs on without a real pad.
        if (!gamepad().start(&padError)) log("pad: %s", padError.c_str());
    }
    if (config_.onTrace) {
        // The sink holds its own copy of the callback rather than reaching into config_ through
        // the session.
        auto out = config_.onTrace;
        trace::setSink([out](const std::string& event, const ValueMap& fields) {
            out(traceEventJson(Director::shared().getFrameCount(), event, fields));
        });
    } else {
        trace::setSink(nullptr);
    }
    if (!config_.makeApp) {
        if (error) *error = "no application to run";
        return false;
    }
    // app_ takes ownership of the object makeApp() returns. A null result is caught on the next
    // line and reported as a failed launch.
    app_.reset(config_.makeApp());
    if (!app_ || !app_->applicationDidFinishLaunching()) {
        if (error) *error = "the application did not launch";
        return false;
    }
    return true;
}

// Chooses the picture set from the pixel density, but falls back to set 1 when the largest texture
// allowed is below 4096. With a limit of 2048 the set is 1 at any density; a limit of 0 or less
// does not restrict the choice. Text keeps the full density either way.
void Session::setPixelsPerPoint(float pixelsPerPoint) {
    constexpr int kLargestLargePicture = 4096;
    int set = engine::TextureCache::contentScaleFor(pixelsPerPoint);
    if (config_.maxTextureSize > 0 && config_.maxTextureSize < kLargestLargePicture) set = 1;
    engine::TextureCache::shared().setContentScaleFactor(set);
    engine::setTextScale(pixelsPerPoint);
}

uint64_t Session::frame() const { return engine::Director::shared().getFrameCount(); }

// A quit counts only once step() has run a frame after it, so the application gets that frame to
// act on the close request.
bool Session::finished() const { return quitStepped_ || engine::Director::shared().hasEnded(); }

// An event whose frame has already passed is moved to the current one. A tap becomes two events
// with touch id 0: given for frame 10 while the session is at frame 12, it goes down at 12 and up
// at 13.
void Session::schedule(const ScriptEvent& e) {
    const uint64_t at = std::max(e.frame, frame());
    if (e.action == ScriptAction::Tap) {
        ScriptEvent down = e, up = e;
        down.action = ScriptAction::Down;
        down.frame = at;
        down.id = 0;
        up.action = ScriptAction::Up;
        up.frame = at + 1;
        up.id = 0;
        queue_.emplace(at, down);
        queue_.emplace(at + 1, up);
        return;
    }
    ScriptEvent copy = e;
    copy.frame = at;
    queue_.emplace(at, std::move(copy));
}

void Session::processDue() {
    const uint64_t now = frame();
    while (!queue_.empty() && queue_.begin()->first <= now) {
        // The event is copied out and erased before it is handled, so the handler never works on
        // an entry still in the queue. Its frame is then set to the current one, which is what
        // onInput receives.
        ScriptEvent e = queue_.begin()->second;
        queue_.erase(queue_.begin());
        e.frame = now;
        handle(e);
    }
}

void Session::handle(const ScriptEvent& e) {
    using engine::Director;
    using Phase = Director::TouchPhase;
    // Input is reported before it takes effect. Screenshots are left out, and a tap shows up as
    // the down and up that schedule() made of it.
    if (e.action != ScriptAction::Shot && config_.onInput) config_.onInput(e);
    switch (e.action) {
        case ScriptAction::Down: Director::shared().queueTouch(Phase::Began, e.id, {e.x, e.y}); break;
        case ScriptAction::Move: Director::shared().queueTouch(Phase::Moved, e.id, {e.x, e.y}); break;
        case ScriptAction::Up: Director::shared().queueTouch(Phase::Ended, e.id, {e.x, e.y}); break;
        case ScriptAction::Tap: break;  // split by schedule()
        case ScriptAction::Back: Director::shared().queueBackKey(); break;
        case ScriptAction::State: engine::trace::emitState(); break;
        case ScriptAction::Shot:
            if (!(config_.shotFolder
                      ? config_.shotFolder->write(e.path, [this](const std::string& p) { return shot(p); })
                      : shot(e.path)))
                ++failedShots_;
            break;
        case ScriptAction::Quit:
            // The application is asked to close once, however many quit events arrive. step()
            // turns quitHandled_ into quitStepped_ after its frame.
            if (!quitHandled_ && app_) app_->applicationCloseRequested();
            quitHandled_ = true;
            break;
        default: handleDevice(e); break;
    }
}

// Creates the pad and its mapper together on first use, so wherever pad_ is set padMapper_ is too;
// pollPad() relies on this.
engine::sdl::Gamepad& Session::gamepad() {
    if (!pad_) {
        pad_ = std::make_unique<engine::sdl::Gamepad>();
        padMapper_ =
            std::make_unique<engine::sdl::PadMapper>([this](const engine::sdl::InputAction& a) { onPadAction(a); });
    }
    return *pad_;
}

void Session::onPadAction(const engine::sdl::InputAction& a) {
    using Kind = engine::sdl::InputAction::Kind;
    engine::Director& director = engine::Director::shared();
    switch (a.kind) {
        case Kind::Key: director.queueGameInput(a.input, a.down); break;
        case Kind::Touch: pointerPress(Holder::Pad, a.phase, a.location); break;
        case Kind::Hover:
            // The stick moved the pointer: a drag while its touch is held, else a hover.
            pointerMoved(Holder::Pad, a.location);
            // This tests for any holder, not just the pad: while the mouse holds the touch, moving
            // the stick drags that same touch.
            if (held_ != Holder::None)
                director.queueTouch(engine::Director::TouchPhase::Moved, 0, a.location, engine::TouchSource::Pointer);
            else
                director.queueHover(a.location);
            break;
        case Kind::Back: break;
    }
}

// The new handler is told the current state at once, without waiting for the next change.
void Session::setSystemCursorHandler(std::function<void(bool)> fn) {
    systemCursor_ = std::move(fn);
    updateSystemCursor();
}

void Session::updateSystemCursor() {
    // While the pad moved last, its own pointer is drawn and the mouse's arrow would only mislead.
    if (systemCursor_) systemCursor_(engine::Cursor::isVisible() && !engine::PadPointer::isShown());
}

// A refused press leaves held_ alone, so the later release from that device is dropped as well. If
// the mouse holds the touch and the pad presses and releases, neither reaches the director, and
// the mouse's own release still ends the touch.
void Session::pointerPress(Holder who, engine::Director::TouchPhase phase, engine::Vec2 at) {
    using Phase = engine::Director::TouchPhase;
    auto& view = engine::View::shared();
    if (phase == Phase::Began) {
        // One touch for the pointer: the device that pressed first holds it; a press on a bar is nothing.
        if (held_ != Holder::None || !view.isInDesignArea(at)) return;
        held_ = who;
    } else if (held_ != who) {
        return;
    } else if (phase == Phase::Ended || phase == Phase::Cancelled) {
        held_ = Holder::None;
    }
    // Only a press has to start inside the design area. A release over a bar is moved to the
    // nearest allowed point, so the touch still ends.
    at = view.clampToDesignArea(at);
    pointerMoved(who, at);
    engine::Director::shared().queueTouch(phase, 0, at, engine::TouchSource::Pointer);
}

// Records where the pointer is and which device moved it last, but queues nothing; callers queue
// the touch or hover themselves. The system cursor is updated only when the pad pointer appears or
// disappears.
void Session::pointerMoved(Holder who, engine::Vec2 at) {
    pointer_ = at;
    const bool padShown = engine::PadPointer::isShown();
    if (who == Holder::Pad)
        engine::PadPointer::show(at);
    else
        engine::PadPointer::hide();
    if (padShown != engine::PadPointer::isShown()) updateSystemCursor();
}

void Session::handleDevice(const ScriptEvent& e) {
    using Phase = engine::Director::TouchPhase;
    engine::Director& director = engine::Director::shared();
    const engine::Vec2 at(e.x, e.y);
    switch (e.action) {
        case ScriptAction::MouseDown: pointerPress(Holder::Mouse, Phase::Began, at); break;
        case ScriptAction::MouseUp: pointerPress(Holder::Mouse, Phase::Ended, at); break;
        case ScriptAction::MouseMove:
            // A mouse move counts only as a drag of the mouse's own touch. Movement without a
            // button held comes in as Hover.
            if (held_ == Holder::Mouse) {
                const engine::Vec2 p = engine::View::shared().clampToDesignArea(at);
                pointerMoved(Holder::Mouse, p);
                director.queueTouch(Phase::Moved, 0, p, engine::TouchSource::Pointer);
            }
            break;
        case ScriptAction::Hover:
            // A pointer over a bar is over nothing; with the touch held it is a drag, not a hover.
            if (!engine::View::shared().isInDesignArea(at) || held_ != Holder::None) break;
            pointerMoved(Holder::Mouse, at);
            director.queueHover(at);
            break;
        case ScriptAction::Key:
            // A key name with no matching game input is ignored. A bare key sends a press and a
            // release at once; otherwise `down` selects just one of them.
            if (auto input = engine::sdl::gameInputForKey(keyFromName(e.name))) {
                if (e.bare || e.down) director.queueGameInput(*input, true);
                if (e.bare || !e.down) director.queueGameInput(*input, false);
            }
            break;
        case ScriptAction::Focus: director.queueFocus(e.down); break;
        case ScriptAction::PadAdd: {
            std::string error;
            // Only adding a pad goes through gamepad() and may create it. The other pad actions
            // test pad_ and create nothing.
            if (!gamepad().addVirtual(&error)) engine::log("pad add: %s", error.c_str());
            break;
        }
        case ScriptAction::PadRemove:
            if (pad_) pad_->removeVirtual();
            break;
        case ScriptAction::PadButton:
            if (!pad_ || !pad_->setVirtualButton(e.name, e.down))
                engine::log("pad %s: no pad plugged in", e.name.c_str());
            break;
        case ScriptAction::PadAxis:
            if (!pad_ || !pad_->setVirtualAxis(e.name, e.value))
                engine::log("pad axis %s: no pad plugged in", e.name.c_str());
            break;
        default: break;
    }
}

void Session::pollPad() {
    if (!pad_) return;
    const engine::sdl::PadState state = pad_->poll();
    // The trace gets a line only when the pad opens or closes, not on each poll.
    if (padOpen_ != pad_->isOpen()) {
        padOpen_ = pad_->isOpen();
        engine::trace::emit("pad", {{"connected", padOpen_}, {"name", pad_->name()}});
    }
    recordPadChanges(state);
    engine::Vec2 p = pointer_;  // the stick moves the pointer from where the last device left it
    padMapper_->step(state, float(engine::Director::shared().getAnimationInterval()), p);
}

// A real pad's changes, written to the recording as the script's pad actions (a virtual pad's came from
// the script and are recorded as they were handled).
void Session::recordPadChanges(const engine::sdl::PadState& now) {
    // padSeen_ is the last real pad state recorded, and it returns to the default state whenever
    // no real pad is open. A pad plugged in with a button held is therefore recorded as an add
    // followed by that button going down.
    const bool real = now.connected && !pad_->isVirtualOpen();
    if (!config_.onInput || (!real && !padSeen_.connected)) {
        padSeen_ = real ? now : engine::sdl::PadState{};
        return;
    }
    auto record = [&](ScriptAction a, const std::string& name = "", bool down = true, int value = 0) {
        ScriptEvent e;
        e.frame = frame();
        e.action = a;
        e.name = name;
        e.down = down;
        e.value = value;
        // Goes straight to onInput and not through handle(), since the pad's state already reaches
        // the game through the mapper.
        config_.onInput(e);
    };
    // The add must come before the buttons and axes: on replay, handleDevice() needs a pad for
    // them to act on.
    if (real != padSeen_.connected) record(real ? ScriptAction::PadAdd : ScriptAction::PadRemove);
    if (real) {
        for (int b = 0; b < SDL_CONTROLLER_BUTTON_MAX; ++b)
            if (now.buttons[size_t(b)] != padSeen_.buttons[size_t(b)])
                record(ScriptAction::PadButton, SDL_GameControllerGetStringForButton(SDL_GameControllerButton(b)),
                       now.buttons[size_t(b)]);
        for (int a = 0; a < SDL_CONTROLLER_AXIS_MAX; ++a)
            if (now.axes[size_t(a)] != padSeen_.axes[size_t(a)])
                record(ScriptAction::PadAxis, SDL_GameControllerGetStringForAxis(SDL_GameControllerAxis(a)), true,
                       now.axes[size_t(a)]);
    }
    padSeen_ = real ? now : engine::sdl::PadState{};
}

// Due events come first so that a virtual pad's changes are seen by this frame's poll, and both
// come before stepFrame() so that the input they queue is there for it. The update time covers
// stepFrame() alone.
void Session::step() {
    processDue();
    pollPad();
    const auto t0 = std::chrono::steady_clock::now();
    engine::Director::shared().stepFrame();
    lastUpdateMs_ = msSince(t0);
    timing_.updateMs.add(lastUpdateMs_);
    if (quitHandled_) quitStepped_ = true;
}

engine::sdl::SoftwareCanvas& Session::canvas() {
    if (!canvas_) canvas_ = std::make_unique<engine::sdl::SoftwareCanvas>(config_.canvasWidth, config_.canvasHeight);
    return *canvas_;
}

// The canvas is created on first use, so the first draw time can include creating it.
void Session::drawOffscreen() {
    const auto t0 = std::chrono::steady_clock::now();
    canvas().drawScene(engine::Director::shared());
    addDrawTime(msSince(t0));
}

// A configured shot function replaces the software canvas entirely. Drawing for a shot is not
// added to the draw times.
bool Session::shot(const std::string& path) {
    if (config_.shot) return config_.shot(path);
    canvas().drawScene(engine::Director::shared());
    return canvas().savePng(path);
}

// Call this after the step() whose picture was drawn, because it adds lastUpdateMs_ to the draw
// time. While switchFramesLeft_ is above zero, each call uses up one frame, and the one that finds
// the full kSwitchFrames counts the switch.
void Session::addDrawTime(double ms) {
    timing_.drawMs.add(ms);
    if (switchFramesLeft_ <= 0) return;
    if (switchFramesLeft_-- == kSwitchFrames) ++switches_;
    // A step of 4 ms and a draw of 9 ms compete as 13 ms. On a tie the earlier frame is kept.
    if (lastUpdateMs_ + ms > worstSwitchMs_) {
        worstSwitchMs_ = lastUpdateMs_ + ms;
        worstSwitchUpdateMs_ = lastUpdateMs_;
        worstSwitchFrame_ = frame();
    }
}

bool Session::flushSettings() { return engine::UserDefault::shared().flush(); }

// Sets the starting points that statsReport() subtracts, so work done before this call stays out
// of the CPU figures. The callback notes each picture a frame waited for, with the frame number;
// the destructor clears it because it captures the session.
void Session::beginTiming() {
    engine::TextureCache::shared().setOnWaited([this](const std::string& name) {
        ++waitedCount_;
        waitedNames_ += " " + name + " (frame " + std::to_string(frame()) + ")";
    });
    cpu0_ = processCpuSeconds();
    wall0_ = epochSeconds();
    frame0_ = frame();
}

// Zero means not yet noted, so each time is set once and later frames leave it alone. The screen's
// time also waits for screenShown_.
void Session::noteFramePresented() {
    const double now = epochSeconds();
    if (firstFrameAt_ == 0) firstFrameAt_ = now;
    if (screenShown_ && screenFrameAt_ == 0) screenFrameAt_ = now;
}

std::string Session::statsReport() const {
    char buf[1024];
    const auto& u = timing_.updateMs;
    const auto& d = timing_.drawMs;
    std::snprintf(
        buf, sizeof buf,
        "frames %llu\nupdate ms: median %.3f p99 %.3f\ndraw ms, present included: median %.3f p99 %.3f (%zu draws)\n"
        "peak RSS %.1f MB\n",
        static_cast<unsigned long long>(frame()), u.percentile(50), u.percentile(99), d.percentile(50),
        d.percentile(99), size_t(d.count()), double(peakRssKb()) / 1024.0);
    std::string out = buf;
    const uint64_t steps = frame() - frame0_;
    // With 3 s of CPU over 600 steps and 10 s of wall time this prints 5.000 ms per frame and 0.30
    // cores. The line is left out if cpu0_ is negative or no frame has passed, which also avoids
    // dividing by zero.
    if (cpu0_ >= 0 && steps > 0) {
        const double cpu = processCpuSeconds() - cpu0_, wall = epochSeconds() - wall0_;
        std::snprintf(buf, sizeof buf, "cpu ms per frame %.3f (%.2f cores busy)\n", cpu * 1000.0 / double(steps),
                      wall > 0 ? cpu / wall : 0.0);
        out += buf;
    }
    out += "renderer " + renderer_ + "\n";
    // The worst of the first frames (step and picture) after each change of screen, and the pictures
    // that kept a frame waiting for their decoding.
    const auto& cache = engine::TextureCache::shared();
    const auto held = cache.residency();
    // The picture's share is not stored; it is the worst total less its step time.
    std::snprintf(buf, sizeof buf,
                  "worst frame at a screen switch ms %.3f (step %.3f, picture %.3f; frame %llu; %u switches)\n"
                  "pictures decoded while drawing %u, "
                  "pictures held back %u frames\npictures resident %zu of %zu (%.1f MiB)\n",
                  worstSwitchMs_, worstSwitchUpdateMs_, worstSwitchMs_ - worstSwitchUpdateMs_,
                  static_cast<unsigned long long>(worstSwitchFrame_), switches_, waitedCount_, heldFrames_,
                  held.resident, held.fromFiles, double(held.residentBytes) / 1048576.0);
    out += buf;
    // Epoch seconds, so a harness that noted the time of exec can tell how long start-up took.
    if (firstFrameAt_ > 0) {
        std::snprintf(buf, sizeof buf, "first frame at %.6f\n", firstFrameAt_);
        out += buf;
    }
    if (screenFrameAt_ > 0) {
        std::snprintf(buf, sizeof buf, "first screen at %.6f\n", screenFrameAt_);
        out += buf;
    }
    // The names are appended to the string directly, as the list can outgrow buf.
    if (!waitedNames_.empty()) out += "pictures decoded while drawing:" + waitedNames_ + "\n";
    return out;
}

}  // namespace crosshair
