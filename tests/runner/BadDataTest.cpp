// The program against a damaged data folder: for each kind of data file, one file missing, empty, cut
// in half or garbage (and the level file a FIFO, a folder or a device, the text file's values of the
// wrong kinds), in a copy of the build's data folder (hard links, so a case costs no copy; the damaged
// file is a new file, never written through its link). Each case starts the game headless,
// reaches the start screen, starts level 1 and plays it for a minute with taps here and there; it must
// end normally, with a log line naming the damaged file.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>

#include <nlohmann/json.hpp>

#include "crosshair/Runner.h"

namespace fs = std::filesystem;

namespace {

// The last four put something else than a file of that name in its place, or the wrong kinds of values
// under the text file's keys.
enum class Damage { Missing, Empty, Truncated, Garbage, Fifo, Folder, Device, WrongTypes };

struct BadFile {
    const char* kind;
    const char* file;  // below the data folder, or "settings.plist" in the save folder
    Damage damage;
};

void PrintTo(const BadFile& f, std::ostream* os) { *os << f.file; }

std::string caseName(const ::testing::TestParamInfo<BadFile>& i) {
    static const char* const kDamage[] = {"missing", "empty", "truncated", "garbage",
                                          "fifo",    "folder", "device",   "wrong_types"};
    return std::string(i.param.kind) + "_" + kDamage[int(i.param.damage)];
}

std::string slurp(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// Every key of the text file under an integer, an array or a dictionary in turn.
std::string wronglyTypedTexts() {
    std::string s = "<?xml version=\"1.0\"?><plist version=\"1.0\"><dict>\n";
    for (int key = 1000; key < 1060; ++key) {
        static const char* const kValues[] = {"<integer>7</integer>", "<array><string>a</string></array>",
                                              "<dict><key>a</key><string>b</string></dict>"};
        s += "<key>" + std::to_string(key) + "</key>" + kValues[key % 3] + "\n";
    }
    return s + "</dict></plist>\n";
}

// Replaces `p` by a new file or something else (a hard link is unlinked first, so the build's copy is
// untouched).
void damage(const fs::path& p, Damage d) {
    const std::string good = fs::exists(p) ? slurp(p) : std::string();
    fs::remove(p);
    std::string bytes;
    switch (d) {
    case Damage::Missing: return;
    case Damage::Empty: break;
    case Damage::Truncated: bytes = good.substr(0, good.size() / 2); break;
    case Damage::Garbage: {
        std::mt19937 chance(5);
        for (int i = 0; i < 4096; ++i) bytes += char(chance() & 0xff);
        break;
    }
    case Damage::Fifo: ASSERT_EQ(::mkfifo(p.c_str(), 0600), 0); return;  // no writer: a plain open would block
    case Damage::Folder: fs::create_directory(p); return;
    case Damage::Device: fs::create_symlink("/dev/zero", p); return;  // an endless read if it were read
    case Damage::WrongTypes: bytes = wronglyTypedTexts(); break;
    }
    std::ofstream(p, std::ios::binary) << bytes;
}

// What the log must say besides the file's name.
const char* saying(Damage d) {
    switch (d) {
    case Damage::Fifo: return "a FIFO, not a file";
    case Damage::Folder: return "a folder, not a file";
    case Damage::Device: return "a device, not a file";
    case Damage::WrongTypes: return "key 1050 holds an integer, not a text; shown as empty";  // the hold-on message
    default: return "";
    }
}

// The start screen at frame 30, Start at 40 (a first run goes straight into level 1), then taps and
// drags over the battle for a minute after its loading screen, and a state at the end.
std::string playScript() {
    std::string s = "30 state\n40 tap 400 101\n800 state\n";
    std::mt19937 chance(11);
    for (int f = 820; f < 800 + 60 * 60; f += 20 + int(chance() % 40)) {
        // On the battlefield, clear of the buttons at the edges (pause, gun change, grenade, air strike).
        const int x = 130 + int(chance() % 520), y = 130 + int(chance() % 270);
        s += std::to_string(f) + " down " + std::to_string(x) + " " + std::to_string(y) + "\n";
        s += std::to_string(f + 6) + " up " + std::to_string(x + 30) + " " + std::to_string(y) + "\n";
    }
    s += std::to_string(800 + 60 * 60) + " state\n";
    return s;
}

class BadData : public ::testing::TestWithParam<BadFile> {
public:
    void SetUp() override {
        data_ = crosshair::buildDataDir();
        if (!crosshair::haveGame() || data_.empty() || !fs::is_directory(data_))
            GTEST_SKIP() << "the game or its data is not built";
        std::string t = (fs::temp_directory_path() / "crosshair-baddata-XXXXXX").string();
        root_ = mkdtemp(t.data());
        std::error_code ec;
        fs::copy(data_, root_ / "data", fs::copy_options::recursive | fs::copy_options::create_hard_links, ec);
        if (ec) fs::copy(data_, root_ / "data", fs::copy_options::recursive);
        fs::create_directories(root_ / "save");
    }
    void TearDown() override {
        std::error_code ec;
        if (!root_.empty()) fs::remove_all(root_, ec);
    }

    fs::path data_, root_;
};

TEST_P(BadData, GameStartsAndPlaysLevelOneAndNamesTheFile) {
    const BadFile& c = GetParam();
    const bool settings = std::string(c.kind) == "settings";
    const bool sound = std::string(c.kind) == "sound";
    const fs::path target = settings ? root_ / "save" / c.file : root_ / "data" / c.file;
    if (settings)
        std::ofstream(target) << "<?xml version=\"1.0\"?><plist version=\"1.0\"><dict><key>music</key><false/>"
                                 "<key>hongza</key><integer>2</integer></dict></plist>\n";
    ASSERT_TRUE(fs::exists(target)) << target;
    ASSERT_NO_FATAL_FAILURE(damage(target, c.damage));
    std::ofstream(root_ / "s.txt") << playScript();

    // Only a real audio device decodes sounds: the sound cases run in a window on SDL's dummy video and
    // audio drivers (no display needed), in real time.
    const std::string how =
        sound ? "SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy exec " CROSSHAIR_EXE : "exec " CROSSHAIR_EXE " --headless";
    const std::string cmd = "cd '" + root_.string() + "' && " + how + " --seed 3 --data data" +
                            " --save-dir save --script s.txt --trace trace.jsonl --frames " +
                            std::to_string(800 + 60 * 60 + 10) + " 2>&1";
    std::string output;
    FILE* p = popen(cmd.c_str(), "r");
    ASSERT_NE(p, nullptr);
    char buf[4096];
    for (size_t n; (n = fread(buf, 1, sizeof buf, p)) > 0;) output.append(buf, n);
    const int st = pclose(p);
    ASSERT_TRUE(WIFEXITED(st) && WEXITSTATUS(st) == 0) << "status " << st << "\n" << output;
    EXPECT_EQ(output.find("runtime error"), std::string::npos) << output;
    // A first run has no settings file, and the first half of a sound is a shorter sound that plays:
    // nothing to say then.
    if (!(settings && c.damage == Damage::Missing) && !(sound && c.damage == Damage::Truncated)) {
        EXPECT_NE(output.find(c.file), std::string::npos) << output;
    }
    EXPECT_NE(output.find(saying(c.damage)), std::string::npos) << output;
    if (c.damage >= Damage::Fifo) {
        EXPECT_EQ(output.find("not found"), std::string::npos) << output;
    }

    std::vector<nlohmann::json> states;
    std::ifstream trace(root_ / "trace.jsonl");
    for (std::string line; std::getline(trace, line);) {
        auto e = nlohmann::json::parse(line, nullptr, false);
        if (!e.is_discarded() && e.value("event", "") == "state") states.push_back(e);
    }
    ASSERT_EQ(states.size(), 3u) << output;
    EXPECT_EQ(states[0]["screen"], "start");
    for (size_t i : {1, 2}) {
        SCOPED_TRACE("state " + std::to_string(i));
        EXPECT_EQ(states[i]["battle"]["visible"], true);
        EXPECT_EQ(states[i]["battle"]["level"], 1);
    }
}

std::vector<BadFile> everyCase() {
    const BadFile files[] = {
        {"level", "gameConf/lev_1.plist", {}},        {"text", "text.plist", {}},
        {"atlas_list", "frames/gunframes.plist", {}}, {"atlas_picture", "frames/gunframes.png", {}},
        {"particles", "effect/fire.plist", {}},       {"sound", "sound/button.mp3", {}},
        {"settings", "settings.plist", {}},
    };
    std::vector<BadFile> out;
    for (BadFile f : files)
        for (Damage d : {Damage::Missing, Damage::Empty, Damage::Truncated, Damage::Garbage}) {
            f.damage = d;
            out.push_back(f);
        }
    for (Damage d : {Damage::Fifo, Damage::Folder, Damage::Device}) out.push_back({"level", "gameConf/lev_1.plist", d});
    out.push_back({"text", "text.plist", Damage::WrongTypes});
    return out;
}

INSTANTIATE_TEST_SUITE_P(Files, BadData, ::testing::ValuesIn(everyCase()), caseName);

}  // namespace
