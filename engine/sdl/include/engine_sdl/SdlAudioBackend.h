#pragma once
// Music and sound effects with SDL_mixer.
//
// One music track at a time; effects on mixer channels, each remembered by the id the audio facade gave
// it, so stopping an effect that has ended (and whose channel now plays another) stops nothing.
// Decoded effects are kept per file (they must start at once); effects may be decoded ahead on the
// loading pool. Music is streamed from its file by the mixer (Mix_LoadMUS keeps the file open and
// decodes as it plays), never held decoded. Without an audio device every call is a silent no-op,
// after one log line at start.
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

    // What is held in memory: the decoded effects' samples, and the music tracks open for streaming.
    size_t decodedEffectBytes() const;
    size_t openMusicTracks() const;

private:
    Mix_Music* music(const std::string& fullPath);
    Mix_Chunk* chunk(const std::string& fullPath);

    bool open_ = false;
    bool musicOn_ = false, paused_ = false;  // the game's view (see above)
    std::map<std::string, Mix_Music*> music_;
    std::map<std::string, Mix_Chunk*> chunks_;
    struct Decoded {
        Mix_Chunk* chunk;
        std::string error;  // the mixer's message on the worker's thread
    };
    std::map<std::string, std::future<Decoded>> decoding_;  // prefetched, not yet asked for
    std::vector<unsigned> channelOwner_;                    // effect id playing on each channel (0: none)
};

}  // namespace engine::sdl
