#pragma once
// The audio engine: one background music track and sound effects with ids.
//
// AudioEngine is the facade the game calls. It resolves names through the file search path, sends
// each call to the installed backend (SDL_mixer on the desktop, a silent one headless, a recording one in
// tests) and emits trace events: "sound" {path, loop, id}, "sound_stop" {id}, "music" {path, loop},
// "music_stop" {}. Paths in traces and in the recording backend are the names the game used.

#include <memory>
#include <string>
#include <vector>

namespace engine {

class AudioBackend {
public:
    virtual ~AudioBackend() = default;
    // `fullPath` is the resolved file ("" when not found: play nothing); `name` the game's name for it.
    virtual void preloadMusic(const std::string& /*fullPath*/, const std::string& /*name*/) {}
    virtual void playMusic(const std::string& /*fullPath*/, const std::string& /*name*/, bool /*loop*/) {}
    virtual void stopMusic(bool /*releaseData*/) {}
    virtual void pauseMusic() {}
    virtual void resumeMusic() {}
    virtual bool isMusicPlaying() const { return false; }
    virtual void preloadEffect(const std::string& /*fullPath*/, const std::string& /*name*/) {}
    // May start decoding the effect in the background, so that a later preload or play finds it ready.
    // Changes nothing the game can see.
    virtual void prefetchEffect(const std::string& /*fullPath*/) {}
    // `id` is chosen by the facade.
    virtual void playEffect(unsigned /*id*/, const std::string& /*fullPath*/, const std::string& /*name*/,
                            bool /*loop*/) {}
    virtual void stopEffect(unsigned /*id*/) {}
    virtual void pauseAllEffects() {}
    virtual void resumeAllEffects() {}
    virtual void stopAllEffects() {}
    // Loudness of the music and of every effect, 0 (silent) to 1 (full); they last until changed.
    virtual void setMusicVolume(float /*volume*/) {}
    virtual void setEffectsVolume(float /*volume*/) {}
    // Once a frame on the main thread: effects decoded in the background start. Never waits.
    virtual void update() {}
};

// What tests read: every call, in order.
class RecordingAudioBackend final : public AudioBackend {
public:
    struct Call {
        std::string op;  // "preloadMusic", "playMusic", "stopMusic", "pauseMusic", "resumeMusic",
                         // "preloadEffect", "playEffect", "stopEffect", "pauseAllEffects",
                         // "resumeAllEffects", "stopAllEffects"
        std::string name;
        bool loop = false;
        unsigned id = 0;
    };
    std::vector<Call> calls;
    bool musicPlaying = false;
    void preloadMusic(const std::string&, const std::string& name) override;
    void playMusic(const std::string&, const std::string& name, bool loop) override;
    void stopMusic(bool releaseData) override;
    void pauseMusic() override;
    void resumeMusic() override;
    bool isMusicPlaying() const override { return musicPlaying; }
    void preloadEffect(const std::string&, const std::string& name) override;
    void playEffect(unsigned id, const std::string&, const std::string& name, bool loop) override;
    void stopEffect(unsigned id) override;
    void pauseAllEffects() override;
    void resumeAllEffects() override;
    void stopAllEffects() override;
    // The last volumes set (not calls: a volume is a level, not an event).
    float musicVolume = 1, effectsVolume = 1;
    void setMusicVolume(float volume) override { musicVolume = volume; }
    void setEffectsVolume(float volume) override { effectsVolume = volume; }
    // Calls with that op (and name, when given).
    size_t count(const std::string& op, const std::string& name = {}) const;
    // The files asked to be decoded ahead, in order (full paths; not calls: nothing is heard).
    std::vector<std::string> prefetched;
    void prefetchEffect(const std::string& fullPath) override { prefetched.push_back(fullPath); }
};

class AudioEngine final {
public:
    static AudioEngine& shared();
    // Installs a backend (null: silent).
    void setBackend(std::shared_ptr<AudioBackend> backend);
    AudioBackend* getBackend() const { return backend_.get(); }

    void preloadBackgroundMusic(const std::string& path);
    void playBackgroundMusic(const std::string& path, bool loop = false);
    void stopBackgroundMusic(bool releaseData = false);
    void pauseBackgroundMusic();
    void resumeBackgroundMusic();
    bool isBackgroundMusicPlaying() const;
    void preloadEffect(const std::string& path);
    // Lets the backend decode these effects on the loading pool; preloadEffect and playEffect are still
    // what makes them part of the game (nothing is traced or logged here; missing names are skipped).
    void prefetchEffects(const std::vector<std::string>& paths);
    // Returns the effect's id (never 0).
    unsigned playEffect(const std::string& path, bool loop = false);
    void stopEffect(unsigned id);
    void pauseAllEffects();
    void resumeAllEffects();
    void stopAllEffects();
    // 0 to 1 (clamped); kept here too, so a backend installed later starts at them. Not traced.
    void setMusicVolume(float volume);
    void setEffectsVolume(float volume);
    float getMusicVolume() const { return musicVolume_; }
    float getEffectsVolume() const { return effectsVolume_; }
    // Once a frame (the director's step).
    void update();
    void resetIdsForTesting() { nextId_ = 1; }

private:
    std::shared_ptr<AudioBackend> backend_;
    unsigned nextId_ = 1;
    float musicVolume_ = 1, effectsVolume_ = 1;
};

}  // namespace engine
