#include "engine_sdl/SdlAudioBackend.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <cstring>
#include <mutex>
#include <shared_mutex>

#include "engine/Log.h"
#include "engine/WorkerPool.h"

namespace engine::sdl {

namespace {
constexpr int kChannels = 32;

// SDL_mixer decodes a WAV, Ogg or MP3 effect with decoders it opened at start, and several threads may
// do that at once. Any other file (a damaged or foreign one) makes it look for, load and open another
// decoder, changing state that every decoding thread shares: such a file is decoded alone.
std::shared_mutex& decoderLock() {
    static std::shared_mutex lock;
    return lock;
}

bool hasReadyDecoder(SDL_RWops* file) {
    unsigned char h[4] = {};
    const size_t n = SDL_RWread(file, h, 1, sizeof h);
    SDL_RWseek(file, 0, RW_SEEK_SET);
    if (n < sizeof h) return false;
    if (!std::memcmp(h, "RIFF", 4) || !std::memcmp(h, "WAVE", 4) || !std::memcmp(h, "OggS", 4)) return true;
    return !std::memcmp(h, "ID3", 3) || (h[0] == 0xFF && (h[1] & 0xFE) == 0xFA);  // an MPEG layer III frame
}

Mix_Chunk* decodeEffect(const std::string& path, std::string& error) {
    SDL_RWops* file = SDL_RWFromFile(path.c_str(), "rb");
    if (!file) {
        error = SDL_GetError();  // the error is the calling thread's own
        return nullptr;
    }
    Mix_Chunk* c = nullptr;
    if (hasReadyDecoder(file)) {
        std::shared_lock lock(decoderLock());
        c = Mix_LoadWAV_RW(file, 1);
    } else {
        std::unique_lock lock(decoderLock());
        c = Mix_LoadWAV_RW(file, 1);
    }
    if (!c) error = Mix_GetError();
    return c;
}
}  // namespace

SdlAudioBackend::SdlAudioBackend() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        log("audio: no audio device (%s); playing silently", SDL_GetError());
        return;
    }
    Mix_Init(MIX_INIT_OGG | MIX_INIT_MP3);
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        log("audio: cannot open the audio device (%s); playing silently", Mix_GetError());
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return;
    }
    Mix_AllocateChannels(kChannels);
    channelOwner_.assign(kChannels, 0);
    open_ = true;
}

SdlAudioBackend::~SdlAudioBackend() {
    if (!open_) return;
    Mix_HaltChannel(-1);
    Mix_HaltMusic();
    for (auto& [path, f] : decoding_)
        if (Mix_Chunk* c = f.get().chunk) Mix_FreeChunk(c);
    for (auto& [path, c] : chunks_)
        if (c) Mix_FreeChunk(c);
    for (auto& [path, m] : music_)
        if (m) Mix_FreeMusic(m);
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

Mix_Music* SdlAudioBackend::music(const std::string& fullPath) {
    if (!open_ || fullPath.empty()) return nullptr;
    auto it = music_.find(fullPath);
    if (it != music_.end()) return it->second;
    Mix_Music* m = Mix_LoadMUS(fullPath.c_str());
    if (!m) log("audio: cannot load music %s: %s", fullPath.c_str(), Mix_GetError());
    music_.emplace(fullPath, m);
    return m;
}

Mix_Chunk* SdlAudioBackend::chunk(const std::string& fullPath) {
    if (!open_ || fullPath.empty()) return nullptr;
    auto it = chunks_.find(fullPath);
    if (it != chunks_.end()) return it->second;
    Decoded d{nullptr, {}};
    if (auto pending = decoding_.find(fullPath); pending != decoding_.end()) {
        d = pending->second.get();
        decoding_.erase(pending);
    } else {
        d.chunk = decodeEffect(fullPath, d.error);
    }
    Mix_Chunk* c = d.chunk;
    if (!c) log("audio: cannot load sound %s: %s", fullPath.c_str(), d.error.c_str());
    chunks_.emplace(fullPath, c);
    return c;
}

void SdlAudioBackend::preloadMusic(const std::string& fullPath, const std::string&) { music(fullPath); }

void SdlAudioBackend::playMusic(const std::string& fullPath, const std::string&, bool loop) {
    musicOn_ = true;
    paused_ = false;
    if (Mix_Music* m = music(fullPath)) Mix_PlayMusic(m, loop ? -1 : 1);
}

void SdlAudioBackend::stopMusic(bool releaseData) {
    musicOn_ = false;
    paused_ = false;
    if (!open_) return;
    Mix_HaltMusic();
    if (releaseData) {
        for (auto& [path, m] : music_)
            if (m) Mix_FreeMusic(m);
        music_.clear();
    }
}

void SdlAudioBackend::pauseMusic() {
    paused_ = true;
    if (open_) Mix_PauseMusic();
}

void SdlAudioBackend::resumeMusic() {
    paused_ = false;
    if (open_) Mix_ResumeMusic();
}

bool SdlAudioBackend::isMusicPlaying() const { return musicOn_ && !paused_; }

void SdlAudioBackend::preloadEffect(const std::string& fullPath, const std::string&) { chunk(fullPath); }

void SdlAudioBackend::prefetchEffect(const std::string& fullPath) {
    if (!open_ || fullPath.empty() || chunks_.count(fullPath) || decoding_.count(fullPath)) return;
    decoding_.emplace(fullPath, WorkerPool::shared().run([fullPath] {
        Decoded d{nullptr, {}};
        d.chunk = decodeEffect(fullPath, d.error);
        return d;
    }));
}

void SdlAudioBackend::playEffect(unsigned id, const std::string& fullPath, const std::string&, bool loop) {
    Mix_Chunk* c = chunk(fullPath);
    if (!c) return;
    const int channel = Mix_PlayChannel(-1, c, loop ? -1 : 0);
    if (channel >= 0 && size_t(channel) < channelOwner_.size()) channelOwner_[size_t(channel)] = id;
}

void SdlAudioBackend::stopEffect(unsigned id) {
    if (!open_ || id == 0) return;
    for (size_t ch = 0; ch < channelOwner_.size(); ++ch)
        if (channelOwner_[ch] == id) {
            Mix_HaltChannel(int(ch));
            channelOwner_[ch] = 0;
        }
}

void SdlAudioBackend::pauseAllEffects() {
    if (!open_) return;
    // SDL_mixer marks a channel paused with the clock's milliseconds at the pause, and a mark of 0 reads
    // as "not paused": a pause in the clock's first millisecond (just after start-up, and for one
    // millisecond each time its 32-bit count wraps, every 49.7 days) would be lost. Wait it out.
    while (SDL_GetTicks() == 0) SDL_Delay(1);
    Mix_Pause(-1);
}

void SdlAudioBackend::resumeAllEffects() {
    if (open_) Mix_Resume(-1);
}

void SdlAudioBackend::stopAllEffects() {
    if (!open_) return;
    Mix_HaltChannel(-1);
    channelOwner_.assign(channelOwner_.size(), 0);
}

size_t SdlAudioBackend::decodedEffectBytes() const {
    size_t n = 0;
    for (const auto& [path, c] : chunks_)
        if (c) n += c->alen;
    return n;
}

size_t SdlAudioBackend::openMusicTracks() const {
    size_t n = 0;
    for (const auto& [path, m] : music_) n += m != nullptr;
    return n;
}

}  // namespace engine::sdl
