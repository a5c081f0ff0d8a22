// The sounds and music as built into the data folder, measured with `sox -n stat`:
// real 44.1 kHz MP3 files, audible, unclipped, short effects and loopable music.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <ostream>
#include <string>
#include <vector>

namespace {

// The trailing slash matters, because the tests append only the bare name and ".mp3".
const std::string kSoundDir = std::string(CROSSHAIR_DATA_DIR) + "/sound/";

// The effects the game preloads at start, in its order.
std::vector<std::string> effectNames() {
    std::vector<std::string> n = {"ak", "akhuandan", "back", "baotou", "button", "die_body"};
    // Numbered effects run without gaps, bounds included: this loop gives direnShoot_1 to
    // direnShoot_5.
    for (int i = 1; i <= 5; ++i) n.push_back("direnShoot_" + std::to_string(i));
    for (const char* s : {"green_paoxiao", "Headshot_BL", "heartbeat", "jiatelin", "jiatelinhuandan", "jujiqiang",
                          "jujiqianghuandan", "kongxi", "logo", "loss", "meizidan"})
        n.push_back(s);
    for (int i = 2; i <= 8; ++i) n.push_back("MultiKill_" + std::to_string(i) + "_BL");
    for (const char* s : {"red_paoxiao", "shenghuar_bg", "shenghuar_gongji", "shenghuaren_die", "shenghuaren_huxi",
                          "shenghuaren_luodi", "shenghuaren_zhongdan", "shoulei"})
        n.push_back(s);
    for (int i = 1; i <= 4; ++i) n.push_back("siwang" + std::to_string(i));
    for (const char* s : {"talk", "wanjia_chuanxi", "wanjia_die", "wanjiazhongdan", "win"}) n.push_back(s);
    for (int i = 1; i <= 3; ++i) n.push_back("women_die" + std::to_string(i));
    n.push_back("zunlunhuandan");
    n.push_back("zuolun");
    return n;
}

// The numbers count only when `ok` is true. `text` keeps whatever sox printed, so a failed run can
// still be explained in the test message.
struct Stat {
    bool ok = false;
    double length = 0, peak = 0, rms = 0;
    std::string text;
};

// Runs sox on the file (optionally with extra effects) and reads its statistics.
Stat measure(const std::string& path, const std::string& effects = "") {
    Stat s;
    // `stat` reports on stderr, so `2>&1` is needed to bring its lines into the pipe, and `-n`
    // discards the audio. The path is quoted for the shell, while `effects` is left bare so that
    // it splits into separate arguments.
    const std::string cmd = "sox \"" + path + "\" -n " + effects + " stat 2>&1";
    FILE* p = popen(cmd.c_str(), "r");
    if (!p) return s;
    char line[256];
    double maxA = 0, minA = 0;
    int found = 0;
    while (std::fgets(line, sizeof line, p)) {
        s.text += line;
        double v = 0;
        // sscanf returns 1 only when the whole label matched and a number followed, so other lines
        // fall through. A space in the format matches any run of blanks, so sox's column padding
        // does not matter.
        if (std::sscanf(line, "Length (seconds): %lf", &v) == 1) {
            s.length = v;
            ++found;
        }
        if (std::sscanf(line, "Maximum amplitude: %lf", &v) == 1) {
            maxA = v;
            ++found;
        }
        if (std::sscanf(line, "Minimum amplitude: %lf", &v) == 1) {
            minA = v;
            ++found;
        }
        if (std::sscanf(line, "RMS     amplitude: %lf", &v) == 1) {
            s.rms = v;
            ++found;
        }
    }
    // pclose comes first in the condition so that the pipe is closed whatever was parsed. A zero
    // exit alone is not enough: all four figures must have been read too.
    s.ok = pclose(p) == 0 && found == 4;
    // The larger swing on either side of zero: a maximum of 0.6 and a minimum of -0.8 give 0.8.
    s.peak = std::max(maxA, -minA);
    return s;
}

// The first frame header: MPEG-1 Layer III at 44.1 kHz, with no tag in front.
bool isMpeg1Layer3At44k(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    unsigned char h[4] = {};
    if (!in.read(reinterpret_cast<char*>(h), 4)) return false;
    // A frame opens with eleven set bits: the whole first byte and the top three bits of the
    // second.
    const bool sync = h[0] == 0xFF && (h[1] & 0xE0) == 0xE0;
    // For a second byte of 0xFB, bits 4-3 are 3 (MPEG-1) and bits 2-1 are 1 (Layer III).
    const bool mpeg1 = ((h[1] >> 3) & 3) == 3, layer3 = ((h[1] >> 1) & 3) == 1;
    const bool rate44k = ((h[2] >> 2) & 3) == 0;
    return sync && mpeg1 && layer3 && rate44k;
}

struct Case {
    std::string name;
    double minLength, maxLength;  // seconds
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the same namespace as
// Case.
void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

std::vector<Case> allCases() {
    std::vector<Case> cases;
    for (const auto& n : effectNames()) cases.push_back({n, 0.03, 6.0});
    cases.push_back({"main", 20.0, 40.0});
    cases.push_back({"playBg", 20.0, 40.0});
    return cases;
}

// The files the game plays looping: the two music tracks and the panting.
const std::vector<std::string> kLooping = {"main", "playBg", "wanjia_chuanxi", "heartbeat"};

class SoundFile : public ::testing::TestWithParam<Case> {};
class LoopingSound : public ::testing::TestWithParam<std::string> {};

// The two ASSERTs stop the test early, since the limits below mean nothing without a readable
// file.
TEST_P(SoundFile, IsAShortCleanMp3) {
    const Case& c = GetParam();
    const std::string path = kSoundDir + c.name + ".mp3";
    ASSERT_TRUE(std::ifstream(path).good()) << path << " is missing";
    EXPECT_TRUE(isMpeg1Layer3At44k(path)) << path << " does not start with a 44.1 kHz MP3 frame";
    const Stat s = measure(path);
    ASSERT_TRUE(s.ok) << "sox cannot read " << path << ":\n" << s.text;
    EXPECT_GE(s.length, c.minLength);
    EXPECT_LE(s.length, c.maxLength);
    EXPECT_LT(s.peak, 0.995) << "clipped";
    EXPECT_GT(s.peak, 0.5) << "not normalised";
    EXPECT_GT(s.rms, 0.01) << "nearly silent";
}

TEST_P(LoopingSound, MeetsItselfAtSilence) {
    const std::string path = kSoundDir + GetParam() + ".mp3";
    const Stat head = measure(path, "trim 0 0.002");
    // Reversing first makes the trim take the file's last 10 ms, about 441 samples at 44.1 kHz.
    const Stat tail = measure(path, "reverse trim 0 0.01");
    ASSERT_TRUE(head.ok && tail.ok) << head.text << tail.text;
    EXPECT_LT(head.peak, 0.05) << "a click where the loop starts again";
    EXPECT_LT(tail.peak, 0.05) << "a click where the loop ends";
}

// The names become part of the test names, so they must be unique and use only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(AllSounds, SoundFile, ::testing::ValuesIn(allCases()),
                         [](const auto& info) { return info.param.name; });
INSTANTIATE_TEST_SUITE_P(AllLoops, LoopingSound, ::testing::ValuesIn(kLooping),
                         [](const auto& info) { return info.param; });

// The groups add up as 6 + 5 + 11 + 7 + 8 + 4 + 5 + 3 + 2; change the number together with the
// list.
TEST(SoundSet, HasEveryEffectTheGamePreloads) { EXPECT_EQ(effectNames().size(), 51u); }

}  // namespace
