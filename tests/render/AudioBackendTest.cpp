// The SDL_mixer backend on SDL's dummy audio device: effects by id, and the game's view of the music.
#include <gtest/gtest.h>

#include <SDL_mixer.h>
#include <stdlib.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>

#include "engine_sdl/SdlAudioBackend.h"

using engine::sdl::SdlAudioBackend;
namespace fs = std::filesystem;

namespace {

// Half a second of a quiet tone, 16-bit mono PCM.
void writeWav(const fs::path& p) {
    const uint32_t rate = 22050, n = rate / 2;
    std::ofstream f(p, std::ios::binary);
    auto u32 = [&](uint32_t v) { f.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](uint16_t v) { f.write(reinterpret_cast<const char*>(&v), 2); };
    f.write("RIFF", 4);
    u32(36 + n * 2);
    f.write("WAVEfmt ", 8);
    u32(16), u16(1), u16(1), u32(rate), u32(rate * 2), u16(2), u16(16);
    f.write("data", 4);
    u32(n * 2);
    for (uint32_t i = 0; i < n; ++i) u16(uint16_t(int16_t((i % 50 < 25) ? 800 : -800)));
}

class AudioBackendTest : public ::testing::Test {
protected:
    void SetUp() override {
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        audio = std::make_unique<SdlAudioBackend>();
        if (!audio->isOpen()) GTEST_SKIP() << "no dummy audio device in this SDL";
        wav = fs::temp_directory_path() / ("crosshair-audio-" + std::to_string(getpid()) + ".wav");
        writeWav(wav);
    }
    void TearDown() override {
        audio.reset();
        std::error_code ec;
        fs::remove(wav, ec);
    }
    std::unique_ptr<SdlAudioBackend> audio;
    fs::path wav;
};

TEST_F(AudioBackendTest, EffectsAreStoppedByTheirOwnIdOnly) {
    audio->playEffect(1, wav.string(), "a.wav", true);
    audio->playEffect(2, wav.string(), "a.wav", true);
    EXPECT_EQ(Mix_Playing(-1), 2);
    audio->stopEffect(1);
    EXPECT_EQ(Mix_Playing(-1), 1);
    audio->stopEffect(1);  // already stopped: the other goes on
    audio->stopEffect(99);
    EXPECT_EQ(Mix_Playing(-1), 1);
    audio->pauseAllEffects();
    EXPECT_EQ(Mix_Paused(-1), 1);
    audio->resumeAllEffects();
    EXPECT_EQ(Mix_Paused(-1), 0);
    audio->stopAllEffects();
    EXPECT_EQ(Mix_Playing(-1), 0);
}

TEST_F(AudioBackendTest, MissingFilesPlayNothingAndMusicStateIsTheGames) {
    audio->playEffect(1, "", "missing.wav", false);
    audio->playEffect(2, "/no/such/file.wav", "gone.wav", false);
    EXPECT_EQ(Mix_Playing(-1), 0);
    EXPECT_FALSE(audio->isMusicPlaying());
    audio->playMusic(wav.string(), "m.wav", false);
    EXPECT_TRUE(audio->isMusicPlaying());
    audio->pauseMusic();
    EXPECT_FALSE(audio->isMusicPlaying());
    audio->resumeMusic();
    EXPECT_TRUE(audio->isMusicPlaying());
    audio->stopMusic(true);
    EXPECT_FALSE(audio->isMusicPlaying());
}

}  // namespace
