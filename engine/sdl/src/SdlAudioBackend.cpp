#include "engine_sdl/SdlAudioBackend.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <chrono>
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
    // SDL chooses its sample converters the first time any conversion is built, and that choice is not
    // safe to make on several threads at once: effects decoded side by side raced on it (one then failed
    // with "No conversion from source format to float available" and never played). Made here, once.
    SDL_AudioCVT cvt;
    SDL_BuildAudioCVT(&cvt, AUDIO_S16SYS, 1, 22050, AUDIO_F32SYS, 2, 44100);
    open_ = true;
}

SdlAudioBackend::~SdlAudioBackend() {
    if (!open_) return;
    Mix_HaltChannel(-1);
    Mix_HaltMusic();
    for (auto& [path, f] : decoding_)
        if (Mix_Chunk* c = f.get().chunk) Mix_FreeChunk(c);
    for (auto& [path, h] : chunks_)
        if (h.chunk) Mix_FreeChunk(h.chunk);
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

Mix_Chunk* SdlAudioBackend::ready(const std::string& fullPath) {
    if (!open_ || fullPath.empty()) return nullptr;
    auto it = chunks_.find(fullPath);
    if (it != chunks_.end()) {
        it->second.lastUse = ++uses_;
        return it->second.chunk;
    }
    auto pending = decoding_.find(fullPath);
    if (pending == decoding_.end()) {
        prefetchEffect(fullPath);
        return nullptr;
    }
    if (pending->second.wait_for(std::chrono::seconds(0)) != std::future_status::ready) return nullptr;
    DecodedEffect d = pending->second.get();
    decoding_.erase(pending);
    take(fullPath, std::move(d));
    return chunks_[fullPath].chunk;
}

void SdlAudioBackend::take(const std::string& fullPath, DecodedEffect d) {
    if (!d.chunk) log("audio: cannot load sound %s: %s", fullPath.c_str(), d.error.c_str());
    chunks_[fullPath] = Held{d.chunk, ++uses_};
    trim();
}

bool SdlAudioBackend::isPlaying(const Mix_Chunk* c) const {
    for (int ch = 0; ch < int(channelOwner_.size()); ++ch)
        if (Mix_Playing(ch) && Mix_GetChunk(ch) == c) return true;
    return false;
}

// The longest unused decoded effects are let go while the cache is over its bound (a damaged file's
// entry stays: it is not decoded again).
void SdlAudioBackend::trim() {
    while (decodedEffectBytes() > kMaxDecodedBytes) {
        auto oldest = chunks_.end();
        for (auto it = chunks_.begin(); it != chunks_.end(); ++it)
            if (it->second.chunk && !isPlaying(it->second.chunk) &&
                (oldest == chunks_.end() || it->second.lastUse < oldest->second.lastUse))
                oldest = it;
        if (oldest == chunks_.end()) return;  // all of them are playing
        Mix_FreeChunk(oldest->second.chunk);
        chunks_.erase(oldest);
    }
}

void SdlAudioBackend::start(unsigned id, Mix_Chunk* c, bool loop) {
    const int channel = Mix_PlayChannel(-1, c, loop ? -1 : 0);
    if (channel < 0 || size_t(channel) >= channelOwner_.size()) return;
    channelOwner_[size_t(channel)] = id;
    if (effectsPaused_) Mix_Pause(channel);
}

void SdlAudioBackend::update() {
    if (!open_ || waiting_.empty()) return;
    std::vector<Waiting> still;
    for (Waiting& w : waiting_) {
        if (Mix_Chunk* c = ready(w.fullPath))
            start(w.id, c, w.loop);
        else if (!chunks_.count(w.fullPath))
            still.push_back(std::move(w));  // still decoding (a damaged one plays nothing)
    }
    waiting_.swap(still);
}

void SdlAudioBackend::finishDecoding() {
    for (auto& [path, f] : decoding_) f.wait();
    update();
    for (auto it = decoding_.begin(); it != decoding_.end();) {
        DecodedEffect d = it->second.get();
        const std::string path = it->first;
        it = decoding_.erase(it);
        take(path, std::move(d));
    }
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

// The game will play it: it stays compressed until a screen asks for it ahead or it is first played.
void SdlAudioBackend::preloadEffect(const std::string&, const std::string&) {}

void SdlAudioBackend::prefetchEffect(const std::string& fullPath) {
    if (!open_ || fullPath.empty() || decoding_.count(fullPath)) return;
    if (auto it = chunks_.find(fullPath); it != chunks_.end()) {
        it->second.lastUse = ++uses_;  // wanted again: the last to be let go
        return;
    }
    decoding_.emplace(fullPath, WorkerPool::shared().run([fullPath] {
        DecodedEffect d;
        d.chunk = decodeEffect(fullPath, d.error);
        return d;
    }));
}

void SdlAudioBackend::playEffect(unsigned id, const std::string& fullPath, const std::string&, bool loop) {
    if (!open_ || fullPath.empty()) return;
    if (Mix_Chunk* c = ready(fullPath))
        start(id, c, loop);
    else if (!chunks_.count(fullPath))
        waiting_.push_back({id, fullPath, loop});  // decoding: starts in update()
}

void SdlAudioBackend::stopEffect(unsigned id) {
    if (!open_ || id == 0) return;
    for (auto it = waiting_.begin(); it != waiting_.end(); ++it)
        if (it->id == id) {
            waiting_.erase(it);
            break;
        }
    for (size_t ch = 0; ch < channelOwner_.size(); ++ch)
        if (channelOwner_[ch] == id) {
            Mix_HaltChannel(int(ch));
            channelOwner_[ch] = 0;
        }
}

void SdlAudioBackend::pauseAllEffects() {
    effectsPaused_ = true;
    if (!open_) return;
    // SDL_mixer marks a channel paused with the clock's milliseconds at the pause, and a mark of 0 reads
    // as "not paused": a pause in the clock's first millisecond (just after start-up, and for one
    // millisecond each time its 32-bit count wraps, every 49.7 days) would be lost. Wait it out.
    while (SDL_GetTicks() == 0) SDL_Delay(1);
    Mix_Pause(-1);
}

void SdlAudioBackend::resumeAllEffects() {
    effectsPaused_ = false;
    if (open_) Mix_Resume(-1);
}

void SdlAudioBackend::stopAllEffects() {
    if (!open_) return;
    waiting_.clear();
    Mix_HaltChannel(-1);
    channelOwner_.assign(channelOwner_.size(), 0);
}

void SdlAudioBackend::setMusicVolume(float volume) {
    if (open_) Mix_VolumeMusic(int(volume * MIX_MAX_VOLUME + 0.5f));
}

void SdlAudioBackend::setEffectsVolume(float volume) {
    if (open_) Mix_Volume(-1, int(volume * MIX_MAX_VOLUME + 0.5f));
}

size_t SdlAudioBackend::decodedEffectBytes() const {
    size_t n = 0;
    for (const auto& [path, h] : chunks_)
        if (h.chunk) n += h.chunk->alen;
    return n;
}

size_t SdlAudioBackend::openMusicTracks() const {
    size_t n = 0;
    for (const auto& [path, m] : music_) n += m != nullptr;
    return n;
}

}  // namespace engine::sdl
