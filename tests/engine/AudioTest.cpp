// The audio facade: what reaches the backend and the trace.

#include <string>
#include <vector>

#include "EngineTest.h"

using namespace engine;

namespace {
// Drives the shared audio engine against a recording backend and compares two records of it: the
// calls the backend received and the lines sent to the trace. Both are set up anew before each
// test, and the engine is then used as a game would use it. The two records differ on purpose,
// since some calls reach the backend without being traced.
class AudioTest : public enginetest::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        backend = std::make_shared<RecordingAudioBackend>();
        AudioEngine::shared().setBackend(backend);
        trace::setSink([this](const std::string& e, const ValueMap& f) {
            std::string line = e;
            // Fields are joined in the order the map gives them, and the expected lines rely on
            // that being id, loop, path.
            for (auto& [k, v] : f) line += " " + k + "=" + v.asString();
            traced.push_back(line);
        });
        // One byte is enough, as the files only have to exist; a name without a file would add a
        // log line.
        writeFile("bang.ogg", "x");
        writeFile("theme.ogg", "x");
    }
    std::shared_ptr<RecordingAudioBackend> backend;
    std::vector<std::string> traced;
};
}  // namespace

TEST_F(AudioTest, CallsReachTheBackendAndTheTraceInOrder) {
    auto& a = AudioEngine::shared();
    a.preloadEffect("bang.ogg");
    a.playBackgroundMusic("theme.ogg", true);
    EXPECT_TRUE(a.isBackgroundMusicPlaying());
    unsigned id1 = a.playEffect("bang.ogg");
    unsigned id2 = a.playEffect("bang.ogg", true);
    a.stopEffect(id2);
    a.pauseAllEffects();
    a.resumeAllEffects();
    a.stopBackgroundMusic(true);
    EXPECT_FALSE(a.isBackgroundMusicPlaying());
    EXPECT_NE(id1, 0u);
    EXPECT_NE(id1, id2);
    EXPECT_EQ(backend->count("playEffect", "bang.ogg"), 2u);
    EXPECT_EQ(backend->count("playMusic"), 1u);
    // Calls are numbered from 0 with the preload first, so 1 is the music and 3 is the second,
    // looping effect.
    EXPECT_TRUE(backend->calls[1].loop);
    EXPECT_EQ(backend->calls[3].id, id2);
    std::vector<std::string> ops;
    for (auto& c : backend->calls) ops.push_back(c.op);
    EXPECT_EQ(ops, (std::vector<std::string>{"preloadEffect", "playMusic", "playEffect", "playEffect", "stopEffect",
                                             "pauseAllEffects", "resumeAllEffects", "stopMusic"}));
    // Five lines for eight calls: preloading, pausing and resuming are not traced.
    EXPECT_EQ(traced, (std::vector<std::string>{"music loop=true path=theme.ogg",
                                                "sound id=" + std::to_string(id1) + " loop=false path=bang.ogg",
                                                "sound id=" + std::to_string(id2) + " loop=true path=bang.ogg",
                                                "sound_stop id=" + std::to_string(id2), "music_stop"}));
}

TEST_F(AudioTest, EmptyNamePlaysNothingMissingFileIsLogged) {
    auto& a = AudioEngine::shared();
    // An empty name still gives a non-zero id, although nothing reaches the backend.
    EXPECT_NE(a.playEffect(""), 0u);
    EXPECT_TRUE(backend->calls.empty());
    a.playEffect("nothere.ogg");
    EXPECT_EQ(backend->count("playEffect", "nothere.ogg"), 1u);  // the backend hears the game's name
    EXPECT_EQ(logCount("nothere.ogg"), 1u);
}

TEST_F(AudioTest, SilentWithoutABackend) {
    AudioEngine::shared().setBackend(nullptr);
    // Callers get a usable id even with no backend, so they need not check for one.
    EXPECT_NE(AudioEngine::shared().playEffect("bang.ogg"), 0u);
    EXPECT_FALSE(AudioEngine::shared().isBackgroundMusicPlaying());
}

TEST_F(AudioTest, VolumesAreClampedReachTheBackendUntracedAndCarryOverToANewOne) {
    auto& a = AudioEngine::shared();
    struct Case {
        float asked, kept;
    };
    // Levels are held between 0 and 1: -1 becomes 0 and 7 becomes 1.
    for (const Case& c : {Case{0.25f, 0.25f}, Case{-1, 0}, Case{7, 1}}) {
        a.setMusicVolume(c.asked);
        a.setEffectsVolume(c.asked);
        EXPECT_FLOAT_EQ(backend->musicVolume, c.kept) << c.asked;
        EXPECT_FLOAT_EQ(backend->effectsVolume, c.kept) << c.asked;
    }
    a.setMusicVolume(0.4f);
    a.setEffectsVolume(0.6f);
    EXPECT_TRUE(traced.empty());
    EXPECT_TRUE(backend->calls.empty()) << "a volume is a level, not a call";
    auto later = std::make_shared<RecordingAudioBackend>();
    // The engine remembers its levels and hands them to a new backend when it is set.
    a.setBackend(later);
    EXPECT_FLOAT_EQ(later->musicVolume, 0.4f);
    EXPECT_FLOAT_EQ(later->effectsVolume, 0.6f);
    // The engine is shared between tests, so its levels go back to full here.
    a.setMusicVolume(1);
    a.setEffectsVolume(1);
}
