// The runner against hostile or unlucky input: where a script's shots may go, relative folders, write
// errors and the exit status, a second copy on one save folder, bounded statistics and the real peak.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>

#include <nlohmann/json.hpp>

#include "crosshair/Runner.h"
#include "crosshair/TimingHistogram.h"

using namespace crosshair;
namespace fs = std::filesystem;

namespace {

std::string slurp(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

void put(const fs::path& p, const std::string& s) { std::ofstream(p, std::ios::binary) << s; }

struct Result {
    int status = -1;
    std::string output;  // standard output and error
};

// A shell command in `cwd`, its standard output and error together.
Result runShell(const fs::path& cwd, const std::string& command) {
    const std::string cmd = "cd '" + cwd.string() + "' && " + command;
    Result r;
    FILE* p = popen(cmd.c_str(), "r");
    if (!p) return r;
    char buf[4096];
    for (size_t n; (n = fread(buf, 1, sizeof buf, p)) > 0;) r.output.append(buf, n);
    const int st = pclose(p);
    r.status = WIFEXITED(st) ? WEXITSTATUS(st) : -1;
    return r;
}

// The program itself in `cwd`; `prefix` runs first (ulimit...).
Result runIn(const fs::path& cwd, const std::string& args, const std::string& prefix = "") {
    return runShell(cwd, prefix + " exec " + CROSSHAIR_EXE + " " + args + " 2>&1");
}

class Hardening : public ::testing::Test {
public:
    void SetUp() override {
        std::string t = (fs::temp_directory_path() / "crosshair-hard-XXXXXX").string();
        root = mkdtemp(t.data());
        fs::create_directories(root / "work");
        fs::create_directories(root / "save");
        put(root / "save/settings.plist", kSaved);
        put(root / "victim", "mine");
    }
    void TearDown() override {
        std::error_code ec;
        fs::remove_all(root, ec);
    }
    std::string base() const {
        return "--headless --test-scene --seed 1 --save-dir '" + (root / "save").string() + "' ";
    }
    Result script(const std::string& text, const std::string& extra = "", const std::string& prefix = "") {
        put(root / "s.txt", text);
        return runIn(root / "work", base() + "--script ../s.txt " + extra, prefix);
    }
    static constexpr const char* kSaved =
        "<?xml version=\"1.0\"?><plist version=\"1.0\"><dict><key>test_presses</key><integer>41</integer></dict>"
        "</plist>\n";
    fs::path root;
};

// Each case: the script (or set-up) a hostile user tries, the exit status, what the output says, and
// that the saved game and the file outside are as they were.
TEST_F(Hardening, ShotsStayInTheirFolder) {
    struct Case {
        const char* name;
        std::function<void(Hardening&)> setUp;
        std::string line;
        std::string extra;
        int status;
        const char* says;
        std::function<void(Hardening&)> after;
    };
    auto victimKept = [](Hardening& t) {
        EXPECT_EQ(slurp(t.root / "victim"), "mine");
        EXPECT_NE(slurp(t.root / "save/settings.plist").find("test_presses"), std::string::npos);
        EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(t.root / "save/settings.plist")));
    };
    const std::vector<Case> cases = {
        {"a plain shot", [](auto&) {}, "2 shot out/a.png", "", 0, "",
         [](Hardening& t) { EXPECT_GT(fs::file_size(t.root / "work/out/a.png"), 100u); }},
        {"climbing out", [](auto&) {}, "2 shot ../victim.png", "", 2, "without '..'", [](auto&) {}},
        {"an absolute path", [](auto&) {}, "2 shot /tmp/x.png", "", 2, "relative", [](auto&) {}},
        {"over a link to a file outside",
         [](Hardening& t) { fs::create_symlink(t.root / "victim", t.root / "work/a.png"); }, "2 shot a.png", "", 1,
         "other than a regular file", [](Hardening& t) { EXPECT_TRUE(fs::is_symlink(t.root / "work/a.png")); }},
        {"over a hard link to the settings",
         [](Hardening& t) { fs::create_hard_link(t.root / "save/settings.plist", t.root / "work/a.png"); },
         "2 shot a.png", "", 1, "hard link", [](auto&) {}},
        {"through a linked folder into the save folder",
         [](Hardening& t) { fs::create_directory_symlink(t.root / "save", t.root / "work/lnk"); }, "2 shot lnk/a.png",
         "", 1, "is a link", [](Hardening& t) { EXPECT_FALSE(fs::exists(t.root / "save/a.png")); }},
        {"with the shot folder inside the save folder", [](auto&) {}, "2 shot a.png", "--shot-dir ../save", 1,
         "save folder", [](Hardening& t) { EXPECT_FALSE(fs::exists(t.root / "save/a.png")); }},
        {"onto a folder", [](Hardening& t) { fs::create_directory(t.root / "work/d.png"); }, "2 shot d.png", "", 1,
         "other than a regular file", [](auto&) {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(root / "work");
        fs::create_directories(root / "work");
        c.setUp(*this);
        const Result r = script(c.line + "\n5 quit\n", c.extra);
        EXPECT_EQ(r.status, c.status) << r.output;
        if (*c.says) {
            EXPECT_NE(r.output.find(c.says), std::string::npos) << r.output;
        }
        victimKept(*this);
        c.after(*this);
    }
}

TEST_F(Hardening, WriteErrorsAreReportedWithANonZeroExit) {
    struct Case {
        const char* name;
        std::string extra, prefix;
        const char* says;
    };
    const std::vector<Case> cases = {
        {"trace to a full disk", "--trace /dev/full", "", "writing the trace '/dev/full' failed: No space left"},
        {"recording to a full disk", "--record /dev/full", "", "writing the recording '/dev/full' failed"},
        // A file size limit of 0 stands in for a full disk: the save fails, the old file stays.
        {"settings to a full disk", "", "trap '' XFSZ; ulimit -f 0;", "save(s) of the settings failed"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        put(root / "save/settings.plist", kSaved);
        const Result r = script("3 tap 400 220\n10 quit\n", c.extra, c.prefix);
        EXPECT_EQ(r.status, 1) << r.output;
        EXPECT_NE(r.output.find(c.says), std::string::npos) << r.output;
        if (!c.prefix.empty()) {
            EXPECT_EQ(slurp(root / "save/settings.plist"), kSaved);
        }
    }
    // The same run with nowhere to fail saves and exits 0.
    const Result ok = script("3 tap 400 220\n10 quit\n");
    EXPECT_EQ(ok.status, 0) << ok.output;
    EXPECT_NE(slurp(root / "save/settings.plist").find("<integer>1</integer>"), std::string::npos);
}

TEST_F(Hardening, SecondCopyOnOneSaveFolderRunsWithoutSaving) {
    const int fd = ::open((root / "save/settings.lock").c_str(), O_RDWR | O_CREAT, 0644);
    ASSERT_EQ(::flock(fd, LOCK_EX), 0);
    const Result r = script("3 tap 400 220\n10 quit\n");
    ::close(fd);
    EXPECT_EQ(r.status, 0) << r.output;
    EXPECT_NE(r.output.find("another copy of the game is using"), std::string::npos) << r.output;
    EXPECT_NE(r.output.find("changes to the settings were not saved"), std::string::npos) << r.output;
    EXPECT_EQ(slurp(root / "save/settings.plist"), kSaved);
}

TEST_F(Hardening, RelativeFoldersAndAScriptWithAByteOrderMark) {
    const fs::path data = buildDataDir();
    if (!haveGame() || data.empty() || !fs::is_directory(data)) GTEST_SKIP() << "the game or its data is not built";
    fs::create_directory_symlink(data, root / "work/d");
    put(root / "s.txt",
        "\xEF\xBB\xBF"
        "0 state\n30 quit\n");
    for (const char* dataArg : {"d", "./d", "../work/d"}) {
        SCOPED_TRACE(dataArg);
        const Result r = runIn(root / "work", std::string("--headless --seed 1 --data ") + dataArg +
                                                  " --save-dir rel-save --script ../s.txt --frames 40");
        EXPECT_EQ(r.status, 0) << r.output;
        EXPECT_EQ(r.output.find("not found"), std::string::npos) << r.output;
        EXPECT_EQ(r.output.find("could not"), std::string::npos) << r.output;
        EXPECT_TRUE(fs::exists(root / "work/rel-save/settings.plist"));
    }
}

// A player's terminal stays quiet while all is well: the host calls' stand-ins and the seed are told
// only under --verbose (the trace has the calls either way).
TEST_F(Hardening, ANormalRunPrintsNothingAndVerboseTellsTheRoutine) {
    const fs::path data = buildDataDir();
    if (!haveGame() || data.empty() || !fs::is_directory(data)) GTEST_SKIP() << "the game or its data is not built";
    put(root / "s.txt", "40 tap 400 101\n300 quit\n");
    fs::remove_all(root / "save");
    const std::string args = "--headless --data '" + data.string() + "' --save-dir '" + (root / "save").string() +
                             "' --script ../s.txt --trace t.jsonl";
    const Result quiet = runIn(root / "work", args);
    EXPECT_EQ(quiet.status, 0) << quiet.output;
    EXPECT_EQ(quiet.output, "");
    EXPECT_NE(slurp(root / "work/t.jsonl").find("\"event\":\"record\",\"code\":57"), std::string::npos);

    const Result told = runIn(root / "work", args + " --verbose");
    EXPECT_EQ(told.status, 0) << told.output;
    for (const char* line : {"record 47 -1", "record 57 -1", "record 42 -1", "crosshair: seed "}) {
        EXPECT_NE(told.output.find(line), std::string::npos) << line << " in:\n" << told.output;
    }
}

// The start screen's notice that this run's progress is not kept, in the real program, for each cause:
// the trace names it with its cause and the state line shows its words. (Root may write into a
// read-only folder: that row runs as the user nobody then.)
TEST_F(Hardening, TheStartScreenSaysWhenThisRunsProgressIsNotKept) {
    const fs::path data = buildDataDir();
    if (!haveGame() || data.empty() || !fs::is_directory(data)) GTEST_SKIP() << "the game or its data is not built";
    const bool asRoot = ::geteuid() == 0;
    int otherCopy = -1;
    struct Row {
        const char* name;
        std::function<void(Hardening&)> setUp;
        std::string prefix;  // before the program on its command line
        std::string script;
        const char* cause;
    };
    const std::string look = "30 state\n40 quit\n";
    const std::vector<Row> rows = {
        {"another copy owns the save folder",
         [&](Hardening& t) {
             otherCopy = ::open((t.root / "save/settings.lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
             ::flock(otherCopy, LOCK_EX);
         },
         "", look, "in_use"},
        {"a settings file over 1 MiB",
         [](Hardening& t) { put(t.root / "save/settings.plist", std::string(size_t(2) << 20, ' ')); }, "", look,
         "unreadable"},
        {"a read-only save folder: no lock can be made",
         [&](Hardening& t) {
             if (asRoot) {
                 fs::permissions(t.root, fs::perms::owner_all | fs::perms::group_exec | fs::perms::others_exec);
                 for (const char* d : {"save", "work"}) ASSERT_EQ(::chown((t.root / d).c_str(), 65534, 65534), 0);
             }
             fs::permissions(t.root / "save", fs::perms::owner_read | fs::perms::owner_exec);
         },
         asRoot ? "setpriv --reuid=65534 --regid=65534 --clear-groups " : "", look, "unwritable"},
        // A file size limit of 0 stands in for a full disk: the lock file is made (empty), the music
        // switch's save fails, and the notice comes with the next start screen (after the help screen).
        {"a full disk", [](Hardening&) {}, "trap '' XFSZ; ulimit -f 0; exec ",
         "30 tap 770 156\n40 tap 770 32\n60 tap 44 453\n70 state\n80 quit\n", "unwritable"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        TearDown();
        SetUp();
        r.setUp(*this);
        put(root / "s.txt", r.script);
        // The trace goes to standard output: a pipe, which the file size limit does not cover.
        const Result run = runShell(root / "work", r.prefix + CROSSHAIR_EXE + " --headless --seed 1 --data '" +
                                                       data.string() + "' --save-dir '" + (root / "save").string() +
                                                       "' --script ../s.txt --trace - 2>&1");
        if (otherCopy >= 0) ::close(otherCopy);
        otherCopy = -1;
        std::vector<std::string> causes;
        nlohmann::json state;
        std::istringstream lines(run.output);
        for (std::string line; std::getline(lines, line);) {
            const auto e = nlohmann::json::parse(line, nullptr, false);
            if (e.is_discarded() || !e.is_object()) continue;
            if (e.value("event", "") == "save_alert") causes.push_back(e.value("cause", ""));
            if (e.value("event", "") == "state") state = e;
        }
        EXPECT_EQ(causes, std::vector<std::string>{r.cause}) << run.output.substr(0, 2000);
        ASSERT_TRUE(state.is_object()) << run.output.substr(0, 2000);
        EXPECT_EQ(state["screen"], "start");
        EXPECT_TRUE(state["alert"].is_string() && !state["alert"].get<std::string>().empty()) << state["alert"];
        fs::permissions(root / "save", fs::perms::owner_all);
    }
}

// A script too large to hold is refused at its first line too many, from a file or a pipe, without
// being read whole.
TEST_F(Hardening, OversizedScriptsAreRefusedAtTheirLineWithoutReadingThemWhole) {
    put(root / "long.txt", "0 state\n" + std::string(size_t(8) << 20, '7'));
    std::string flood = "0 state\n";  // line 4098 is the 4097th event of frame 3
    for (int i = 0; i < 4096 + 100; ++i) flood += "3 back\n";
    put(root / "flood.txt", flood);
    const struct {
        const char* script;
        const char* says;
    } cases[] = {
        {"../long.txt", "long.txt:2: line longer than"},
        {"/dev/zero", "/dev/zero: line 1:"},
        {"../flood.txt", "flood.txt:4098: more than 4096 events on frame 3"},
        {"<(cat ../flood.txt)", "line 4098: more than 4096 events on frame 3"},  // streamed as it comes
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.script);
        const Result r = runShell(root / "work", "bash -c \"exec " + std::string(CROSSHAIR_EXE) + " " + base() +
                                                     "--script " + c.script + "\" 2>&1");
        EXPECT_EQ(r.status, 2) << r.output;
        EXPECT_NE(r.output.find(c.says), std::string::npos) << r.output;
    }
}

// A script from a pipe (the shell's <(...)) is read once, as it comes.
TEST_F(Hardening, ScriptFromAPipeIsStreamed) {
    const Result r = runShell(root / "work", "bash -c \"exec " + std::string(CROSSHAIR_EXE) + " " + base() +
                                                 "--script <(printf '0 state\\\\n3 quit\\\\n') --trace -\" 2>&1");
    EXPECT_EQ(r.status, 0) << r.output;
    EXPECT_NE(r.output.find("\"event\":\"state\""), std::string::npos) << r.output;
}

// The peak is this process's own: a launcher's memory does not count (ru_maxrss carries over exec).
TEST_F(Hardening, PeakMemoryIsTheRunnersOwn) {
    const size_t big = size_t(512) << 20;
    std::vector<char> ballast(big);
    for (size_t i = 0; i < big; i += 4096) ballast[i] = char(i);
    const Result r = runIn(root / "work", base() + "--frames 5 --stats");
    ASSERT_EQ(r.status, 0) << r.output;
    const size_t at = r.output.find("peak RSS ");
    ASSERT_NE(at, std::string::npos) << r.output;
    EXPECT_LT(std::atof(r.output.c_str() + at + 9), 400.0) << r.output;
    EXPECT_EQ(ballast[4096], char(4096));
}

// The histogram gives the median and 99th percentile the whole sorted list would, to the microsecond.
TEST(TimingHistogramTest, PercentilesMatchTheSortedList) {
    std::mt19937 rng(5);
    std::lognormal_distribution<double> ms(0.5, 0.8);
    for (size_t n : {1u, 2u, 99u, 100u, 101u, 12345u}) {
        SCOPED_TRACE(n);
        TimingHistogram h;
        std::vector<double> all;
        for (size_t i = 0; i < n; ++i) {
            const double v = std::round(ms(rng) * 1000.0) / 1000.0;
            all.push_back(v);
            h.add(v);
        }
        std::sort(all.begin(), all.end());
        for (double p : {0.0, 50.0, 99.0, 100.0}) {
            const size_t i = std::min(all.size() - 1, size_t(std::ceil(p / 100.0 * double(n))) - (p > 0 ? 1 : 0));
            EXPECT_NEAR(h.percentile(p), all[i], 1e-9) << "p" << p;
        }
        EXPECT_EQ(h.count(), n);
    }
    EXPECT_EQ(TimingHistogram().percentile(50), 0.0);
}

}  // namespace
