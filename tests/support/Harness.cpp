/*
 * Drives a Session frame by frame for a test and keeps the JSON trace objects it reports. The
 * input helpers put script events on the session, stamped with its current frame, and these take
 * effect when the session is stepped or its due events are processed. Trace objects come back
 * through the onTrace callback into events_, which the state and event queries search.
 */
#include "Harness.h"

#include <cstdlib>
#include <filesystem>

#include "crosshair/Runner.h"
#include "engine/Log.h"

namespace crosshair::test {

namespace fs = std::filesystem;

Harness::Harness(HarnessOptions o) {
    // The game's tests read its own words: the C locale picks Chinese whatever the machine's is.
    ::setenv("LC_ALL", "C", 1);
    audio_ = std::make_shared<engine::RecordingAudioBackend>();
    saveDir_ = o.saveDir;
    if (saveDir_.empty()) {
        std::string tmpl = (fs::temp_directory_path() / "crosshair-test-XXXXXX").string();
        // mkdtemp fills in the X's in place, hence the writable string. If it fails, saveDir_
        // stays empty and the destructor deletes nothing.
        if (char* d = mkdtemp(tmpl.data())) saveDir_ = d;
        ownSaveDir_ = true;
    }
    SessionConfig cfg;
    cfg.dataDir = o.dataDir.empty() ? buildDataDir() : o.dataDir;
    cfg.saveDir = saveDir_;
    cfg.seed = o.seed;
    cfg.makeApp = o.makeApp;
    cfg.audio = audio_;
    cfg.onTrace = [this](const Json& j) { events_.push_back(j); };
    session_ = std::make_unique<Session>(cfg);
    std::string err;
    ok_ = session_->start(&err);
    if (!ok_) engine::log("harness: %s", err.c_str());
}

Harness::~Harness() {
    // Ended by hand before the folder goes and while events_ still exists: events_ is declared
    // after session_, so it would otherwise be destroyed first, though the trace callback writes
    // to it.
    session_.reset();
    if (ownSaveDir_ && !saveDir_.empty()) {
        std::error_code ec;
        fs::remove_all(saveDir_, ec);
    }
}

engine::Application* Harness::application() const { return session_->application(); }

void Harness::step(int frames) {
    for (int i = 0; i < frames; ++i) session_->step();
}

bool Harness::stepUntil(const std::function<bool()>& done, int maxFrames) {
    for (int i = 0; i < maxFrames; ++i) {
        if (done()) return true;
        session_->step();
    }
    // One last check, so a condition met by the final step counts; with maxFrames 0 nothing is
    // stepped.
    return done();
}

uint64_t Harness::frame() const { return session_->frame(); }
bool Harness::finished() const { return session_->finished(); }

void Harness::schedule(ScriptAction a, float x, float y, int id) {
    ScriptEvent e;
    e.frame = session_->frame();
    e.action = a;
    e.x = x;
    e.y = y;
    e.id = id;
    session_->schedule(e);
}

void Harness::down(float x, float y, int id) { schedule(ScriptAction::Down, x, y, id); }
void Harness::move(float x, float y, int id) { schedule(ScriptAction::Move, x, y, id); }
void Harness::up(float x, float y, int id) { schedule(ScriptAction::Up, x, y, id); }
void Harness::back() { schedule(ScriptAction::Back); }

bool Harness::input(const std::string& action) {
    ScriptEvent e;
    std::string error;
    // The script form begins with a frame number, so at frame 12 "focus out" is parsed as "12
    // focus out".
    if (parseScriptLine(std::to_string(session_->frame()) + " " + action, e, error) != LineKind::Event) {
        engine::log("harness input '%s': %s", action.c_str(), error.c_str());
        return false;
    }
    session_->schedule(e);
    return true;
}
void Harness::quit() { schedule(ScriptAction::Quit); }

void Harness::tap(float x, float y) {
    schedule(ScriptAction::Tap, x, y);
    step(2);
}

Json Harness::state() {
    schedule(ScriptAction::State);
    session_->processDue();
    return lastState();
}

Json Harness::peekState() {
    const size_t before = events_.size();
    Json s = state();
    // Pops only when the list grew and ends in a state event, so an older state is never dropped.
    if (events_.size() > before && events_.back().value("event", std::string()) == "state") events_.pop_back();
    return s;
}

Json Harness::lastState() const {
    for (auto it = events_.rbegin(); it != events_.rend(); ++it)
        if (it->value("event", std::string()) == "state") return *it;
    return nullptr;
}

std::vector<Json> Harness::events(const std::string& name) const {
    std::vector<Json> out;
    for (const auto& e : events_)
        if (e.value("event", std::string()) == name) out.push_back(e);
    return out;
}

size_t Harness::count(const std::string& name) const { return events(name).size(); }

bool Harness::shot(const std::string& path) { return session_->shot(path); }

}  // namespace crosshair::test
