#pragma once
// Music and sound effects with SDL_mixer.
//
// One music track at a time; effects on mixer channels, each remembered by the id the audio facade gave
// it, so stopping an effect that has ended (and whose channel now plays another) stops nothing.
// Effects stay in their compressed files until needed: the screens ask for theirs to be decoded ahead
// on the loading pool (prefetchEffect), and the decoded ones are held in a cache of at most
// kMaxDecodedBytes, the longest unused let go first (never one that is playing). An effect played
// before it is decoded is decoded on the pool and starts when it is ready (update), a frame or two
// late, never making the frame wait; preloadEffect only says the game will play it. Music is streamed
// from its file by the mixer (Mix_LoadMUS keeps the file open and decodes as it plays), never held
// decoded. Without an audio device every call is a silent no-op, after one log line at start.
//
// "Is the music playing" is the game's view, not the device's: from playMusic until stopMusic, and not
// while paused. It never depends on wall time (a track ending by itself), so a windowed run and a
// headless one (SilentAudioBackend, the same rule) see the same answers.

#include <future>
#include <map>
#include <string>
#include <vector>

#include "engine/Audio.h"

typedef struct Mix_Chunk Mix_Chunk;
typedef struct _Mix_Music Mix_Music;

namespace engine::sdl {

struct DecodedEffect {
    Mix_Chunk* chunk = nullptr;
    std::string error;  // the mixer's message on the worker's thread
};

// No device: plays nothing, answers as if it did.
class SilentAudioBackend final : public AudioBackend {
public:
    void playMusic(const std::string&, const std::string&, bool) override { music_ = true, paused_ = false; }
    void stopMusic(bool) override { music_ = false, paused_ = false; }
    void pauseMusic() override { paused_ = true; }
    void resumeMusic() override { paused_ = false; }
    bool isMusicPlaying() const override { return music_ && !paused_; }

private:
    bool music_ = false, paused_ = false;
};

class SdlAudioBackend final : public AudioBackend {
public:
    // Opens the default audio device.
    SdlAudioBackend();
    ~SdlAudioBackend() override;
    SdlAudioBackend(const SdlAudioBackend&) = delete;
    SdlAudioBackend& operator=(const SdlAudioBackend&) = delete;
    bool isOpen() const { return open_; }

    void preloadMusic(const std::string& fullPath, const std::string& name) override;
    void playMusic(const std::string& fullPath, const std::string& name, bool loop) override;
    void stopMusic(bool releaseData) override;
    void pauseMusic() override;
    void resumeMusic() override;
    bool isMusicPlaying() const override;
    void preloadEffect(const std::string& fullPath, const std::string& name) override;
    void prefetchEffect(const std::string& fullPath) override;
    void playEffect(unsigned id, const std::string& fullPath, const std::string& name, bool loop) override;
    void stopEffect(unsigned id) override;
    void pauseAllEffects() override;
    void resumeAllEffects() override;
    void stopAllEffects() override;
    void setMusicVolume(float volume) override;
    void setEffectsVolume(float volume) override;
    void update() override;

    static constexpr size_t kMaxDecodedBytes = size_t(6) << 20;
    // What is held in memory: the decoded effects' samples, and the music tracks open for streaming.
    size_t decodedEffectBytes() const;
    size_t openMusicTracks() const;
    // Waits for the effects being decoded and starts those played meanwhile (tests).
    void finishDecoding();

private:
    Mix_Music* music(const std::string& fullPath);
    // The decoded effect, or null (not decoded yet: it is on its way; or damaged, said once).
    Mix_Chunk* ready(const std::string& fullPath);
    void take(const std::string& fullPath, struct DecodedEffect d);
    void trim();
    bool isPlaying(const Mix_Chunk* c) const;
    void start(unsigned id, Mix_Chunk* c, bool loop);

    bool open_ = false;
    bool musicOn_ = false, paused_ = false;  // the game's view (see above)
    std::map<std::string, Mix_Music*> music_;
    struct Held {
        Mix_Chunk* chunk = nullptr;  // null: its file could not be decoded
        uint64_t lastUse = 0;
    };
    std::map<std::string, Held> chunks_;
    uint64_t uses_ = 0;
    std::map<std::string, std::future<struct DecodedEffect>> decoding_;  // on the loading pool
    struct Waiting {
        unsigned id;
        std::string fullPath;
        bool loop;
    };
    std::vector<Waiting> waiting_;  // played before they were decoded, in the order played
    bool effectsPaused_ = false;
    std::vector<unsigned> channelOwner_;  // effect id playing on each channel (0: none)
};

}  // namespace engine::sdl
