#include "crosshair/Runner.h"

#include <SDL.h>
#include <malloc.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <charconv>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <optional>
#include <sstream>
#include <thread>

#include "ScriptFeed.h"
#include "crosshair/Options.h"
#include "crosshair/Script.h"
#include "crosshair/Session.h"
#include "crosshair/TestScene.h"
#include "crosshair/Trace.h"
#include "crosshair/WindowEvents.h"
#include "crosshair/WindowState.h"
#include "engine/Log.h"
#include "engine/Texture.h"
#include "engine/UserDefault.h"
#include "engine_sdl/SdlAudioBackend.h"
#include "engine_sdl/SdlWindow.h"

#ifdef CROSSHAIR_HAVE_GAME
#include "app/GameApplication.h"
#include "app/MyApp.h"
#include "app/Language.h"
#endif

#ifndef CROSSHAIR_DATA_DIR
#define CROSSHAIR_DATA_DIR ""
#endif

namespace crosshair {

namespace fs = std::filesystem;

namespace {

constexpr int kUsageError = 2;
constexpr int kRunError = 1;
constexpr double kStep = 1.0 / 60.0;
constexpr int kMaxCatchUpSteps = 5;

std::atomic<int> gStopSignals{0};

void onStopSignal(int) {
    // A second signal means "now": the first one already asked the game to leave.
    if (gStopSignals.fetch_add(1) >= 1) _exit(130);
}

void installSignalHandlers() {
    gStopSignals = 0;
    struct sigaction sa {};
    sa.sa_handler = onStopSignal;
    sigemptyset(&sa.sa_mask);
    sigaction(SIGINT, &sa, nullptr);
    sigaction(SIGTERM, &sa, nullptr);
}

int usageError(const std::string& msg) {
    std::fprintf(stderr, "crosshair: %s (try --help)\n", msg.c_str());
    return kUsageError;
}

std::string exeDir() {
    std::error_code ec;
    fs::path p = fs::read_symlink("/proc/self/exe", ec);
    return ec ? std::string() : p.parent_path().string();
}

std::string absolutePath(const std::string& p) {
    std::error_code ec;
    const fs::path a = fs::absolute(p, ec);
    return ec ? p : a.lexically_normal().string();
}

bool makeDirs(const std::string& dir) {
    std::error_code ec;
    fs::create_directories(dir, ec);
    return fs::is_directory(dir, ec);
}

std::string defaultSaveDir() {
    char* p = SDL_GetPrefPath("", "crosshair");
    std::string dir = p ? p : "";
    SDL_free(p);
    if (!dir.empty() && dir.back() == '/') dir.pop_back();
    return dir;
}

constexpr const char* kRecordingHeader = "# crosshair input, recorded with --seed ";

// A recording names its seed in its first line, so replaying it needs no --seed.
std::optional<long> seedOfRecording(const std::string& text) {
    if (text.rfind(kRecordingHeader, 0) != 0) return std::nullopt;
    const size_t start = std::strlen(kRecordingHeader);
    const size_t end = text.find_first_of("\r\n", start);
    const std::string digits = text.substr(start, end == std::string::npos ? std::string::npos : end - start);
    long seed = 0;
    auto [p, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), seed);
    if (ec != std::errc() || p != digits.data() + digits.size() || digits.empty()) return std::nullopt;
    return seed;
}

// The session's input in the script format, one line per event as it is delivered.
class Recorder final {
public:
    bool open(const std::string& path, long seed) {
        out_.open(path, std::ios::out | std::ios::trunc);
        if (!out_) return false;
        out_ << kRecordingHeader << seed << "\n";
        return true;
    }
    bool isOpen() const { return out_.is_open(); }
    void write(const ScriptEvent& e) {
        // Flushed at once: the end of a session is what a crash or a forced stop would lose.
        if (out_.is_open()) out_ << formatScriptEvent(e) << "\n" << std::flush;
        if (out_.is_open() && !out_ && !errno_) errno_ = errno ? errno : EIO;
    }
    // Closes the file; false when a write failed (the reason in `error`).
    bool finish(std::string& error) {
        if (out_.is_open()) {
            out_.close();
            if (!out_ && !errno_) errno_ = errno ? errno : EIO;
        }
        if (errno_) error = std::strerror(errno_);
        return errno_ == 0;
    }

private:
    std::ofstream out_;
    int errno_ = 0;
};

struct Run {
    Options opt;
    std::unique_ptr<Session> session;
    std::unique_ptr<ScriptFeed> feed;
    std::unique_ptr<TraceWriter> trace;
    Recorder recorder;
    WindowState windowed;  // the window's last windowed size and place, stored at exit
    bool scriptGiven = false;
    bool signalHandled = false;

    void flushTrace() {
        if (trace) trace->flush();
    }
    bool frameLimitReached() const { return opt.frames && session->frame() >= *opt.frames; }
    // Headless without --frames: the run ends with the script.
    bool lastScriptedFrame() const {
        return !opt.frames && scriptGiven && feed->exhausted() && !session->hasScheduled();
    }
    void requestQuitFromSignal() {
        if (gStopSignals.load() > 0 && !signalHandled) {
            signalHandled = true;
            engine::log("crosshair: asked to stop; leaving the game");
            ScriptEvent q;
            q.frame = session->frame();
            q.action = ScriptAction::Quit;
            session->schedule(q);
        }
    }
};

// How the stored settings fared, taken before the session ends (which lets go of the save folder).
struct SaveOutcome {
    unsigned failedSaves = 0;
    bool pending = false;
    bool saving = true;
    std::string notSavingReason;
};

SaveOutcome saveOutcome() {
    const engine::UserDefault& store = engine::UserDefault::shared();
    return {store.failedSaves(), store.isDirty(), store.saving(), store.notSavingReason()};
}

int reportWriteFailures(Run& r, unsigned failedShots, const SaveOutcome& store) {
    int failures = 0;
    std::string err;
    if (r.trace && !r.trace->finish(&err)) {
        std::fprintf(stderr, "crosshair: writing the trace '%s' failed: %s\n", r.opt.trace.c_str(), err.c_str());
        ++failures;
    }
    if (!r.recorder.finish(err)) {
        std::fprintf(stderr, "crosshair: writing the recording '%s' failed: %s\n", r.opt.record.c_str(), err.c_str());
        ++failures;
    }
    if (failedShots > 0) {
        std::fprintf(stderr, "crosshair: %u screenshot(s) could not be written (see above)\n", failedShots);
        ++failures;
    }
    if (store.failedSaves > 0) {
        std::fprintf(stderr, "crosshair: %u save(s) of the settings failed (see above)%s\n", store.failedSaves,
                     store.pending ? "; this run's last changes are not saved" : "");
        ++failures;
    } else if (!store.saving && store.pending) {
        std::fprintf(stderr, "crosshair: this run's changes to the settings were not saved (%s)\n",
                     store.notSavingReason.c_str());
    }
    return failures;
}

int runHeadless(Run& r) {
    std::string err;
    for (;;) {
        r.requestQuitFromSignal();
        if (!r.feed->fill(
                *r.session, r.session->frame(), true, [&] { r.flushTrace(); }, [] { return gStopSignals.load() > 0; },
                &err))
            return usageError("script " + r.opt.script + ": " + err);
        r.requestQuitFromSignal();
        r.session->processDue();
        if (r.frameLimitReached() || r.session->finished()) break;
        const bool last = r.lastScriptedFrame();
        r.session->step();
        if (r.opt.stats) r.session->drawOffscreen();
        if (r.session->finished() || last) break;
    }
    return 0;
}

// The window's size and place while it is not full screen (the place only where the desktop tells it).
void noteWindowed(engine::sdl::SdlWindow& window, WindowState& state) {
    SDL_GetWindowSize(window.window(), &state.width, &state.height);
    const char* driver = SDL_GetCurrentVideoDriver();
    state.hasPosition = !(driver && std::strcmp(driver, "wayland") == 0);
    if (state.hasPosition) SDL_GetWindowPosition(window.window(), &state.x, &state.y);
}

// True for the window events after which the picture must be drawn again though no step ran.
bool needsRedraw(const SDL_Event& e) {
    if (e.type != SDL_WINDOWEVENT) return false;
    switch (e.window.event) {
        case SDL_WINDOWEVENT_EXPOSED:
        case SDL_WINDOWEVENT_SIZE_CHANGED:
        case SDL_WINDOWEVENT_RESIZED:
        case SDL_WINDOWEVENT_SHOWN:
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_MAXIMIZED: return true;
        default: return false;
    }
}

// The windowed loop: fixed steps of 1/60 s against the wall clock; the picture is drawn once after each
// batch of new steps (or when the window asks for it), never between steps, and the loop sleeps until
// the next step is due, so a display that does not pace (no vsync) costs no more than one that does.
int runWindowed(Run& r, engine::sdl::SdlWindow& window) {
    using namespace engine;
    using Clock = std::chrono::steady_clock;
    View& view = View::shared();
    WindowEvents events(*r.session, view,
                        {[&] {
                             window.syncView(view);
                             r.session->setPixelsPerPoint(window.pixelsPerPoint());
                         },
                         [&] {
                             if (!window.isFullscreen()) noteWindowed(window, r.windowed);
                             window.toggleFullscreen();
                         }});
    std::string err;
    double acc = 0;
    bool redraw = true;  // the first picture
    auto last = Clock::now();
    for (;;) {
        SDL_Event e;
        while (SDL_PollEvent(&e)) {
            redraw = redraw || needsRedraw(e);
            events.handle(e);
        }
        if (gStopSignals.load() > 0) events.askClose();

        const auto now = Clock::now();
        acc += std::chrono::duration<double>(now - last).count();
        last = now;
        if (events.inBackground() && !events.closeAsked()) {
            // A hidden game runs no frames, as on the phone: the clock and the recording stay in step.
            acc = 0;
            SDL_Delay(10);
            continue;
        }
        if (acc > kMaxCatchUpSteps * kStep) acc = kMaxCatchUpSteps * kStep;
        bool done = false, waiting = false;
        int stepped = 0;
        while (acc >= kStep) {
            if (!r.feed->fill(
                    *r.session, r.session->frame(), false, [&] { r.flushTrace(); }, nullptr, &err))
                return usageError("script " + r.opt.script + ": " + err);
            if (!r.feed->ready(r.session->frame()) && !events.closeAsked()) {
                // Waiting for the driver's next line: the picture stays, the game does not go on.
                r.flushTrace();
                acc = 0;
                waiting = true;
                break;
            }
            r.session->processDue();
            if (r.frameLimitReached() || r.session->finished()) {
                done = true;
                break;
            }
            r.session->step();
            ++stepped;
            acc -= kStep;
            if (r.session->finished()) {
                done = true;
                break;
            }
        }
        if (done) break;
        if (stepped > 0 || redraw) {
            const auto t0 = Clock::now();
            window.draw(Director::shared());
            window.present();
            r.session->addDrawTime(std::chrono::duration<double, std::milli>(Clock::now() - t0).count());
            r.session->noteFramePresented();
            redraw = false;
        }
        // The limiter: sleep until the next step is due (a pacing display has already waited in present).
        const double ahead = kStep - (acc + std::chrono::duration<double>(Clock::now() - last).count());
        if (waiting)
            SDL_Delay(1);
        else if (ahead > 0.0005)
            std::this_thread::sleep_for(std::chrono::duration<double>(ahead));
    }
    return 0;
}

}  // namespace

bool haveGame() {
#ifdef CROSSHAIR_HAVE_GAME
    return true;
#else
    return false;
#endif
}

std::function<engine::Application*()> applicationFactory(bool testScene) {
#ifdef CROSSHAIR_HAVE_GAME
    if (!testScene) return [] { return static_cast<engine::Application*>(new GameApplication()); };
#endif
    (void)testScene;
    return [] { return static_cast<engine::Application*>(new TestSceneApplication()); };
}

std::string buildDataDir() { return CROSSHAIR_DATA_DIR; }

std::string resolveDataDir(const std::string& option) {
    // Made absolute once here, so no later lookup resolves a relative folder a second time.
    if (!option.empty()) return absolutePath(option);
    std::error_code ec;
    const std::string exe = exeDir();
    if (!exe.empty()) {
        fs::path installed = fs::path(exe) / ".." / "share" / "crosshair" / "data";
        if (fs::is_directory(installed, ec)) return fs::weakly_canonical(installed, ec).string();
    }
    return buildDataDir();
}

int runCrosshair(int argc, char** argv) {
    std::vector<std::string> args;
    for (int i = 1; i < argc; ++i) args.emplace_back(argv[i]);
    return runCrosshair(args);
}

int runCrosshair(const std::vector<std::string>& args) {
    // Pictures are decoded into large buffers on the loading pool and freed on the main thread once
    // uploaded. A fixed threshold keeps every such buffer in its own mapping, given back to the system
    // when freed; glibc would otherwise raise the threshold after the first free and keep them.
    mallopt(M_MMAP_THRESHOLD, 256 * 1024);
    OptionsResult parsed = parseOptions(args);
    if (!parsed.ok) return usageError(parsed.error);
    Run r;
    r.opt = parsed.options;
    const Options& o = r.opt;
    engine::setVerboseLog(o.verbose);
    if (o.help) {
        std::fputs(usageText().c_str(), stdout);
        return 0;
    }
    if (o.version) {
        // With the data folder it would use, so an installed copy can be seen to find its own.
        std::printf("%s\ndata %s\n", versionText().c_str(), resolveDataDir(o.dataDir).c_str());
        return 0;
    }

    const std::string dataDir = resolveDataDir(o.dataDir);
    std::error_code ec;
    if (!o.dataDir.empty() && !fs::is_directory(o.dataDir, ec))
        return usageError("bad --data '" + o.dataDir + "': no such folder");
    std::string saveDir = o.saveDir.empty() ? defaultSaveDir() : absolutePath(o.saveDir);
    if (saveDir.empty() || !makeDirs(saveDir))
        return usageError("bad --save-dir '" + saveDir + "': cannot make that folder");
    if (!o.shotDir.empty() && !fs::is_directory(o.shotDir, ec))
        return usageError("bad --shot-dir '" + o.shotDir + "': no such folder");

    // The script is checked whole before anything runs, then read again line by line as the frames
    // come, so its length costs no memory.
    std::optional<long> recordedSeed;
    if (o.script == "-") {
        r.feed = ScriptFeed::fromStdin();
    } else if (!o.script.empty()) {
        std::error_code ec;
        if (std::filesystem::is_directory(o.script, ec))
            return usageError("cannot read script '" + o.script + "': it is a folder");
        std::string error, firstLine;
        // A pipe (as from the shell's <(...)) can be read only once: it is streamed like standard
        // input, each line checked as it comes.
        if (fs::is_regular_file(o.script, ec)) {
            if (!ScriptFeed::checkFile(o.script, error, firstLine)) {
                if (error == "cannot be read") return usageError("cannot read script '" + o.script + "'");
                return usageError("script " + o.script + ":" + error);
            }
            recordedSeed = seedOfRecording(firstLine);
        } else if (!std::ifstream(o.script)) {
            return usageError("cannot read script '" + o.script + "'");
        }
        r.feed = ScriptFeed::fromFile(o.script);
    } else {
        r.feed = std::make_unique<ScriptFeed>();
    }
    r.scriptGiven = !o.script.empty();

    if (!o.trace.empty()) {
        r.trace = std::make_unique<TraceWriter>(o.trace);
        if (!r.trace->ok()) return usageError("cannot write trace '" + o.trace + "'");
    }
    const long seed = o.seed ? *o.seed : recordedSeed ? *recordedSeed : long(std::time(nullptr)) ^ long(getpid());
    if (!o.seed && recordedSeed) engine::logVerbose("crosshair: seed %ld, from the recording", seed);
    if (!o.record.empty() && !r.recorder.open(o.record, seed))
        return usageError("cannot write recording '" + o.record + "'");
    if (!o.seed && !recordedSeed)
        engine::logVerbose("crosshair: seed %ld (pass --seed %ld to play this run again)", seed, seed);

    SessionConfig cfg;
    cfg.dataDir = dataDir;
    cfg.saveDir = saveDir;
    cfg.seed = seed;
    cfg.makeApp = applicationFactory(o.testScene);
#ifdef CROSSHAIR_HAVE_GAME
    MyApp::sharedInstance()->setAimModeForRun(o.aimMode ? std::optional(MyApp::aimModeFromSetting(*o.aimMode))
                                                        : std::nullopt);
    Language::setRunLanguage(o.language);
#endif
    cfg.realPads = !o.headless;
    cfg.shotFolder =
        std::make_shared<ShotFolder>(o.shotDir.empty() ? "." : o.shotDir, std::vector<std::string>{dataDir, saveDir});
    if (r.trace) cfg.onTrace = [t = r.trace.get()](const Json& j) { t->write(j); };
    if (o.stats) {
        // The statistics note when the game first shows a screen (the start screen, for the game).
        auto inner = cfg.onTrace;
        cfg.onTrace = [&r, inner](const Json& j) {
            if (r.session && j.value("event", "") == "screen") r.session->noteScreenShown();
            if (inner) inner(j);
        };
    }
    if (r.recorder.isOpen()) cfg.onInput = [&r](const ScriptEvent& e) { r.recorder.write(e); };

    std::unique_ptr<engine::sdl::SdlWindow> window;
    if (!o.headless) {
        // The window comes back as it was left, unless the command line says otherwise.
        const bool video = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
        engine::UserDefault::shared().setStorageDirectory(saveDir);
        r.windowed = chooseWindow(o, loadWindowState(engine::UserDefault::shared()),
                                  video ? displayAreas() : std::vector<DisplayArea>{});
        engine::sdl::SdlWindow::Options wo;
        wo.width = r.windowed.width;
        wo.height = r.windowed.height;
        wo.hasPosition = r.windowed.hasPosition;
        wo.x = r.windowed.x;
        wo.y = r.windowed.y;
        wo.fullscreen = r.windowed.fullscreen;
        std::string werr;
        window = engine::sdl::SdlWindow::open(wo, &werr);
        if (video) SDL_QuitSubSystem(SDL_INIT_VIDEO);  // the window holds its own
        if (!window) {
            std::fprintf(stderr, "crosshair: %s (use --headless to run without a window)\n", werr.c_str());
            return kRunError;
        }
        int w = 0, h = 0;
        SDL_GetWindowSize(window->window(), &w, &h);
        cfg.frameSize = engine::Size(float(w), float(h));
        cfg.pixelsPerPoint = window->pixelsPerPoint();
        cfg.maxTextureSize = window->maxTextureSize();
        if (o.mute) {
            engine::logVerbose("audio: muted (--mute); every sound call is silent");
        } else {
            auto audio = std::make_shared<engine::sdl::SdlAudioBackend>();
            if (audio->isOpen()) cfg.audio = audio;
        }
    }
    if (!cfg.audio) cfg.audio = std::make_shared<engine::sdl::SilentAudioBackend>();
    if (o.headless && o.windowGiven) {
        // A headless review at a window's size: shots that size, with the pictures and text for it.
        cfg.frameSize = engine::Size(float(o.windowWidth), float(o.windowHeight));
        cfg.canvasWidth = o.windowWidth;
        cfg.canvasHeight = o.windowHeight;
        cfg.pixelsPerPoint = std::min(float(o.windowWidth) / 800.0f, float(o.windowHeight) / 480.0f);
    }

    struct UploadHookGuard {
        ~UploadHookGuard() { engine::TextureCache::shared().setOnAdded(nullptr); }
    } uploadHookGuard;  // declared after the window: unhooked before the window goes
    if (window) {
        // The window is the one renderer: pictures go up as they are loaded (not on first draw) and
        // their CPU copies are freed then.
        engine::sdl::SdlRenderSink* sink = &window->sink();
        sink->setReleasePixelsAfterUpload(true);
        engine::TextureCache::shared().setOnAdded([sink](engine::Texture2D* t) { sink->textureFor(t); });
    }
    r.session = std::make_unique<Session>(cfg);
    std::string err;
    if (!r.session->start(&err)) {
        std::fprintf(stderr, "crosshair: %s\n", err.c_str());
        return kRunError;
    }
    if (window) {
        engine::sdl::SdlWindow* w = window.get();
        r.session->setShakeHandler([w](int ms) { w->shake(ms); });
        r.session->setSystemCursorHandler([](bool shown) { SDL_ShowCursor(shown ? SDL_ENABLE : SDL_DISABLE); });
        r.session->setShotHandler(
            [w](const std::string& path) { return w->capture(engine::Director::shared(), path); });
        window->syncView(engine::View::shared());
        r.session->setRendererName(w->rendererDescription());
    }
    installSignalHandlers();
    r.session->beginTiming();

    int rc = window ? runWindowed(r, *window) : runHeadless(r);

    if (window) {
        if (!window->isFullscreen()) noteWindowed(*window, r.windowed);
        r.windowed.fullscreen = window->isFullscreen();
        storeWindowState(engine::UserDefault::shared(), r.windowed);
    }
    r.session->flushSettings();
    if (o.stats) {
        const std::string report = r.session->statsReport();
        std::fputs(report.c_str(), o.trace == "-" ? stderr : stdout);
    }
    const unsigned failedShots = r.session->failedShots();
    const SaveOutcome saved = saveOutcome();
    r.session.reset();
    window.reset();
    // Whatever this run could not write is said here, and the exit status is not 0.
    const int failures = reportWriteFailures(r, failedShots, saved);
    return rc == 0 && failures > 0 ? kRunError : rc;
}

}  // namespace crosshair
