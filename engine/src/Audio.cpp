/*
 * Passes the game's music and effect requests to a replaceable backend, and supplies a backend
 * that only writes down the calls it gets. AudioEngine turns a file name into a full path through
 * FileUtils, hands both to the backend, and emits a trace event when music or a single effect is
 * started or stopped. With no backend set, playing still resolves the name, hands out ids and
 * traces, but nothing sounds. RecordingAudioBackend keeps its calls in order, under the name and
 * not the full path, so they can be counted afterwards.
 */
#include "engine/Audio.h"

#include "engine/FileUtils.h"
#include "engine/Log.h"
#include "engine/Value.h"

namespace engine {

// --- RecordingAudioBackend ---

void RecordingAudioBackend::preloadMusic(const std::string&, const std::string& name) {
    calls.push_back({"preloadMusic", name, false, 0});
}
void RecordingAudioBackend::playMusic(const std::string&, const std::string& name, bool loop) {
    calls.push_back({"playMusic", name, loop, 0});
    musicPlaying = true;
}
void RecordingAudioBackend::stopMusic(bool /*releaseData*/) {
    calls.push_back({"stopMusic", {}, false, 0});
    musicPlaying = false;
}
// The flag musicPlaying stays as it was: a pause is not a stop.
void RecordingAudioBackend::pauseMusic() { calls.push_back({"pauseMusic", {}, false, 0}); }
void RecordingAudioBackend::resumeMusic() { calls.push_back({"resumeMusic", {}, false, 0}); }
void RecordingAudioBackend::preloadEffect(const std::string&, const std::string& name) {
    calls.push_back({"preloadEffect", name, false, 0});
}
void RecordingAudioBackend::playEffect(unsigned id, const std::string&, const std::string& name, bool loop) {
    calls.push_back({"playEffect", name, loop, id});
}
void RecordingAudioBackend::stopEffect(unsigned id) { calls.push_back({"stopEffect", {}, false, id}); }
void RecordingAudioBackend::pauseAllEffects() { calls.push_back({"pauseAllEffects", {}, false, 0}); }
void RecordingAudioBackend::resumeAllEffects() { calls.push_back({"resumeAllEffects", {}, false, 0}); }
void RecordingAudioBackend::stopAllEffects() { calls.push_back({"stopAllEffects", {}, false, 0}); }

// An empty name matches every entry with that op, so count("playEffect", "") adds up all effects
// played, whatever their file.
size_t RecordingAudioBackend::count(const std::string& op, const std::string& name) const {
    size_t n = 0;
    for (const Call& c : calls)
        if (c.op == op && (name.empty() || c.name == name)) ++n;
    return n;
}

// --- AudioEngine ---

namespace {
// An unknown file is logged but not refused: the empty path goes back to the caller, which still
// passes it on with the name, so a backend must expect an empty path.
std::string resolve(const std::string& name) {
    std::string full = FileUtils::shared().fullPathForFilename(name);
    if (full.empty()) log("%s: sound not found", name.c_str());
    return full;
}
}  // namespace

AudioEngine& AudioEngine::shared() {
    static auto* a = new AudioEngine;
    return *a;
}

void AudioEngine::setBackend(std::shared_ptr<AudioBackend> backend) { backend_ = std::move(backend); }

void AudioEngine::preloadBackgroundMusic(const std::string& path) {
    if (path.empty()) return;
    std::string full = resolve(path);
    if (backend_) backend_->preloadMusic(full, path);
}

void AudioEngine::playBackgroundMusic(const std::string& path, bool loop) {
    if (path.empty()) return;  // an empty name plays nothing
    std::string full = resolve(path);
    if (backend_) backend_->playMusic(full, path, loop);
    trace::emit("music", {{"path", Value(path)}, {"loop", Value(loop)}});
}

void AudioEngine::stopBackgroundMusic(bool releaseData) {
    if (backend_) backend_->stopMusic(releaseData);
    trace::emit("music_stop");
}

void AudioEngine::pauseBackgroundMusic() {
    if (backend_) backend_->pauseMusic();
}

void AudioEngine::resumeBackgroundMusic() {
    if (backend_) backend_->resumeMusic();
}

bool AudioEngine::isBackgroundMusicPlaying() const { return backend_ && backend_->isMusicPlaying(); }

void AudioEngine::preloadEffect(const std::string& path) {
    if (path.empty()) return;
    std::string full = resolve(path);
    if (backend_) backend_->preloadEffect(full, path);
}

void AudioEngine::prefetchEffects(const std::vector<std::string>& paths) {
    if (!backend_) return;
    for (const std::string& path : paths) {
        // Asks FileUtils directly and not through resolve, so a missing file is skipped without a
        // log line.
        std::string full = path.empty() ? std::string() : FileUtils::shared().fullPathForFilename(path);
        if (!full.empty()) backend_->prefetchEffect(full);
    }
}

unsigned AudioEngine::playEffect(const std::string& path, bool loop) {
    // The id is taken before the path is checked, so even an empty path uses one up.
    unsigned id = nextId_++;
    // When the counter wraps past the largest unsigned value it goes on at 1, so the wrap does not
    // yield 0 as an id.
    if (nextId_ == 0) nextId_ = 1;
    if (path.empty()) return id;  // an empty name plays nothing
    std::string full = resolve(path);
    if (backend_) backend_->playEffect(id, full, path, loop);
    trace::emit("sound", {{"path", Value(path)}, {"loop", Value(loop)}, {"id", Value(id)}});
    return id;
}

void AudioEngine::stopEffect(unsigned id) {
    if (backend_) backend_->stopEffect(id);
    trace::emit("sound_stop", {{"id", Value(id)}});
}

void AudioEngine::pauseAllEffects() {
    if (backend_) backend_->pauseAllEffects();
}

void AudioEngine::resumeAllEffects() {
    if (backend_) backend_->resumeAllEffects();
}

void AudioEngine::stopAllEffects() {
    if (backend_) backend_->stopAllEffects();
}

}  // namespace engine
