// The SDL_mixer backend on SDL's dummy audio device: effects by id, and the game's view of the music.
#include <gtest/gtest.h>

#include <SDL_mixer.h>
#include <malloc.h>
#include <stdlib.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine_sdl/SdlAudioBackend.h"

using engine::sdl::SdlAudioBackend;
namespace fs = std::filesystem;

namespace {

// `seconds` of a quiet tone, 16-bit mono PCM (half a second unless told).
void writeWav(const fs::path& p, double seconds = 0.5) {
    const uint32_t rate = 22050, n = uint32_t(rate * seconds);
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
    audio->finishDecoding();  // played before it was decoded: both start once it is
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

namespace {

size_t heapInUse() {
    const struct mallinfo2 m = mallinfo2();
    return m.uordblks + m.hblkhd;
}

TEST_F(AudioBackendTest, MusicStreamsFromItsFileWhileEffectsAreDecoded) {
    // Two tracks of a minute and of forty seconds: decoded for the device (44.1 kHz, 16-bit stereo)
    // the first would take over 10 MB.
    const fs::path menu = fs::path(wav).replace_extension(".menu.wav");
    const fs::path battle = fs::path(wav).replace_extension(".battle.wav");
    writeWav(menu, 60);
    writeWav(battle, 40);
    const size_t decodedMenu = size_t(60 * 44100) * 4;
    const size_t before = heapInUse();
    audio->preloadMusic(menu.string(), "menu.wav");
    audio->preloadMusic(battle.string(), "battle.wav");
    audio->playMusic(menu.string(), "menu.wav", true);
    EXPECT_LT(heapInUse() - std::min(heapInUse(), before), decodedMenu / 8) << "a track was decoded whole";
    EXPECT_EQ(audio->openMusicTracks(), 2u);
    EXPECT_EQ(audio->decodedEffectBytes(), 0u);
    EXPECT_EQ(Mix_PlayingMusic(), 1);
    EXPECT_NEAR(Mix_MusicDuration(nullptr), 60.0, 0.1);

    // Switching plays the other track from its own file; the first stays open for later.
    audio->playMusic(battle.string(), "battle.wav", true);
    EXPECT_NEAR(Mix_MusicDuration(nullptr), 40.0, 0.1);
    EXPECT_EQ(audio->openMusicTracks(), 2u);

    // An effect asked for ahead is held decoded, ready to start at once.
    audio->preloadEffect(wav.string(), "a.wav");
    EXPECT_EQ(audio->decodedEffectBytes(), 0u);  // kept in its file until a screen asks for it
    audio->prefetchEffect(wav.string());
    audio->finishDecoding();
    EXPECT_NEAR(double(audio->decodedEffectBytes()), 0.5 * 44100 * 4, 0.5 * 44100 * 4 * 0.05);

    audio->stopMusic(false);
    EXPECT_EQ(Mix_PlayingMusic(), 0);
    EXPECT_EQ(audio->openMusicTracks(), 2u);
    audio->stopMusic(true);  // releasing the data closes the tracks
    EXPECT_EQ(audio->openMusicTracks(), 0u);
    audio->playMusic(menu.string(), "menu.wav", false);  // and a later play opens its file again
    EXPECT_EQ(Mix_PlayingMusic(), 1);
    EXPECT_EQ(audio->openMusicTracks(), 1u);
    audio.reset();
    std::error_code ec;
    fs::remove(menu, ec);
    fs::remove(battle, ec);
}

// Decoded effects are held up to a bound, the longest unused let go first but never one playing; an
// effect played before it is decoded starts when it is, unless it was stopped meanwhile.
TEST_F(AudioBackendTest, DecodedEffectsStayWithinTheirBoundAndStartWhenReady) {
    const fs::path dir = fs::temp_directory_path() / ("crosshair-audio-bound-" + std::to_string(getpid()));
    fs::create_directories(dir);
    const size_t each = size_t(3 * 44100) * 4;  // three seconds decoded for the device
    const size_t fit = SdlAudioBackend::kMaxDecodedBytes / each;
    std::vector<std::string> files;
    for (size_t i = 0; i < fit + 3; ++i) {
        files.push_back((dir / ("e" + std::to_string(i) + ".wav")).string());
        writeWav(files.back(), 3);
    }
    audio->playEffect(1, files[0], "e0.wav", true);  // plays throughout
    audio->playEffect(2, files[1], "e1.wav", false);
    audio->stopEffect(2);  // stopped before it was decoded: never starts
    audio->finishDecoding();
    EXPECT_EQ(Mix_Playing(-1), 1);
    for (size_t i = 2; i < files.size(); ++i) audio->prefetchEffect(files[i]);
    audio->finishDecoding();
    EXPECT_LE(audio->decodedEffectBytes(), SdlAudioBackend::kMaxDecodedBytes);
    EXPECT_GE(audio->decodedEffectBytes(), (fit - 1) * each);
    EXPECT_EQ(Mix_Playing(-1), 1);  // the playing one was kept
    audio->stopAllEffects();
    audio.reset();
    std::error_code ec;
    fs::remove_all(dir, ec);
}

// Effects are decoded on the loading pool. A damaged file sends SDL_mixer looking for another decoder,
// which once corrupted the heap of threads decoding beside it (a crash in one start of a dozen with one
// garbage effect): garbage and good effects decoded together, in fresh mixers, always decode the good.
TEST_F(AudioBackendTest, GarbageEffectsDecodedBesideGoodOnesHarmNothing) {
    const fs::path dir = fs::temp_directory_path() / ("crosshair-audio-mix-" + std::to_string(getpid()));
    fs::create_directories(dir);
    std::vector<std::string> good, bad;
    for (int i = 0; i < 12; ++i) {
        good.push_back((dir / ("good" + std::to_string(i) + ".wav")).string());
        fs::copy_file(wav, good.back(), fs::copy_options::overwrite_existing);
        bad.push_back((dir / ("bad" + std::to_string(i) + ".mp3")).string());
        std::ofstream f(bad.back(), std::ios::binary);
        for (int b = 0; b < 4096; ++b) f.put(char((b * 131 + i * 7) & 0xff));
    }
    for (int round = 0; round < 25; ++round) {
        audio = std::make_unique<SdlAudioBackend>();  // a fresh mixer has every other decoder to find again
        ASSERT_TRUE(audio->isOpen());
        for (int i = 0; i < 12; ++i) {
            audio->prefetchEffect(bad[size_t(i)]);
            audio->prefetchEffect(good[size_t(i)]);
        }
        audio->finishDecoding();
        EXPECT_NEAR(double(audio->decodedEffectBytes()), 12 * 0.5 * 44100 * 4, 12 * 0.5 * 44100 * 4 * 0.05)
            << "round " << round;
        audio.reset();
    }
    std::error_code ec;
    fs::remove_all(dir, ec);
}

}  // namespace
