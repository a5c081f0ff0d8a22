// Whole runs: the harness on the test scene, determinism, record and replay, the program's exit codes
// and the streaming script.
#include <gtest/gtest.h>

#include <SDL_image.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "Harness.h"
#include "crosshair/Runner.h"
#include "crosshair/TestScene.h"

using namespace crosshair;
namespace fs = std::filesystem;

namespace {

// A file that cannot be opened gives an empty string, not an error, so a search in the result
// finds nothing.
std::string readFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// The stream is a temporary that closes at the end of the statement, so the text is in the file
// before a run opens it. An existing file is replaced.
void writeFile(const fs::path& p, const std::string& s) { std::ofstream(p, std::ios::binary) << s; }

struct TempDir {
    fs::path path;
    TempDir() {
        std::string t = (fs::temp_directory_path() / "crosshair-run-XXXXXX").string();
        // mkdtemp writes the chosen name over the X's, so it needs the writable buffer of t.
        path = mkdtemp(t.data());
    }
    ~TempDir() {
        // With an error code remove_all reports failure without throwing, which a destructor must
        // not do.
        std::error_code ec;
        fs::remove_all(path, ec);
    }
    // Returns a string, not a path, so the result fits straight into argument lists and command
    // lines.
    std::string operator/(const char* name) const { return (path / name).string(); }
};

std::vector<Json> jsonLines(const std::string& text) {
    std::vector<Json> out;
    std::istringstream in(text);
    // Each line is parsed by itself, so a blank line in a trace is handed to the parser too.
    for (std::string line; std::getline(in, line);) out.push_back(Json::parse(line));
    return out;
}

test::HarnessOptions testScene(long seed = 3) {
    test::HarnessOptions o;
    o.makeApp = [] { return new TestSceneApplication(); };
    o.seed = seed;
    return o;
}

TEST(Harness, TappingTheButtonPlaysItsSoundOnce) {
    test::Harness h(testScene());
    ASSERT_TRUE(h.ok());
    // Three steps use frames 0 to 2 and a tap takes two frames, down and then up. The miss
    // therefore takes 3 and 4, the hit 5 and 6, and the state afterwards reports frame 7.
    h.step(3);
    h.tap(100, 50);  // not the button
    EXPECT_EQ(h.count("test_button"), 0u);
    h.tap(TestSceneApplication::kButtonX, TestSceneApplication::kButtonY);
    ASSERT_EQ(h.count("test_button"), 1u);
    EXPECT_EQ(h.events("test_button")[0]["presses"], 1);
    EXPECT_EQ(h.events("test_button")[0]["frame"], 6);  // down at 5, up (and the press) at 6
    EXPECT_EQ(h.audio().count("playEffect", "sound/button.mp3"), 1u);
    ASSERT_EQ(h.count("sound"), 1u);
    EXPECT_EQ(h.events("sound")[0]["path"], "sound/button.mp3");
    const Json s = h.state();
    EXPECT_EQ(s["frame"], 7);
    EXPECT_EQ(s["presses"], 1);
    EXPECT_EQ(h.lastState(), s);
}

TEST(Harness, ShotIsTheSceneAsItStands) {
    test::Harness h(testScene());
    ASSERT_TRUE(h.ok());
    h.step(1);
    TempDir dir;
    ASSERT_TRUE(h.shot(dir / "a.png"));
    SDL_Surface* raw = IMG_Load((dir / "a.png").c_str());
    ASSERT_NE(raw, nullptr);
    // RGBA32 means the bytes lie in the order R, G, B, A on any machine, so px can read them by
    // index whatever format the PNG loaded as.
    SDL_Surface* s = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(raw);
    ASSERT_EQ(s->w, 800);
    ASSERT_EQ(s->h, 480);
    // Points are given with y upwards, while the surface's rows run from the top: yUp 350 is row
    // 479 - 350 = 129. Rows are stepped by pitch, in bytes, since a row may be padded.
    auto px = [&](int x, int yUp) {
        const uint8_t* p = static_cast<uint8_t*>(s->pixels) + (479 - yUp) * s->pitch + x * 4;
        return std::array<int, 3>{p[0], p[1], p[2]};
    };
    EXPECT_EQ(px(120, 350), (std::array<int, 3>{220, 40, 40}));   // the red square over the green one
    EXPECT_EQ(px(20, 20), (std::array<int, 3>{20, 30, 70}));      // background
    EXPECT_EQ(px(300, 120), (std::array<int, 3>{80, 200, 255}));  // the bar's filled half
    EXPECT_EQ(px(500, 120), (std::array<int, 3>{60, 60, 60}));    // its empty half shows the track
    SDL_FreeSurface(s);
}

class ProgramRun : public ::testing::Test {
protected:
    // Runs the runner in this process; returns its exit code.
    int run(std::vector<std::string> args) {
        // The common options go in front of the test's own. Runs within one test share a save
        // folder, while each test gets a new one because gtest builds a new fixture for it.
        args.insert(args.begin(), {"--headless", "--test-scene", "--save-dir", dir / "save"});
        return runCrosshair(args);
    }
    TempDir dir;
};

// Each line starts with the frame it acts on. The tap goes down at 10 and up at 11. The drag
// presses the button at 20, leaves it by 25, is back at 30 and lets go at 31.
const char* kScript =
    "# a short session on the test scene\n"
    "0 state\n"
    "10 tap 400 220\n"
    "11 state\n"
    "20 down 390 215\n"
    "25 move 600 400\n"
    "30 move 405 225\n"
    "31 up 405 225\n"
    "40 back\n"
    "60 state\n";

// Runs the same script twice with seed 5 and compares the traces as raw text, so even a change in
// key order or number format would show.
TEST_F(ProgramRun, SameSeedAndScriptGiveTheSameTrace) {
    writeFile(dir / "s.txt", kScript);
    ASSERT_EQ(run({"--seed", "5", "--script", dir / "s.txt", "--trace", dir / "t1.jsonl"}), 0);
    ASSERT_EQ(run({"--seed", "5", "--script", dir / "s.txt", "--trace", dir / "t2.jsonl"}), 0);
    const std::string t1 = readFile(dir / "t1.jsonl");
    EXPECT_EQ(t1, readFile(dir / "t2.jsonl"));
    const auto lines = jsonLines(t1);
    std::vector<int> stateFrames, presses;
    for (const auto& j : lines) {
        // The order of keys is part of the trace format: frame first, then event. Sorted keys
        // would put event first and fail here.
        ASSERT_EQ(j.begin().key(), "frame");
        ASSERT_EQ(std::next(j.begin()).key(), "event");
        if (j["event"] == "state") stateFrames.push_back(j["frame"]);
        if (j["event"] == "test_button") presses.push_back(j["frame"]);
    }
    // A press counts on release, so the tap of frame 10 shows at 11 and the drag begun at 20 shows
    // at 31.
    EXPECT_EQ(stateFrames, (std::vector<int>{0, 11, 60}));
    EXPECT_EQ(presses, (std::vector<int>{11, 31}));  // the drag came back onto the button

    ASSERT_EQ(run({"--seed", "6", "--script", dir / "s.txt", "--trace", dir / "t3.jsonl"}), 0);
    EXPECT_NE(t1, readFile(dir / "t3.jsonl"));  // the seed reaches the game
}

// Replays a recording in place of the script it was made from and expects an identical trace.
TEST_F(ProgramRun, RecordingReplaysToTheSameTrace) {
    writeFile(dir / "s.txt", kScript);
    ASSERT_EQ(run({"--seed", "9", "--script", dir / "s.txt", "--trace", dir / "t1.jsonl", "--record", dir / "rec.txt"}),
              0);
    const std::string rec = readFile(dir / "rec.txt");
    // A tap is recorded as the down and up it consists of, on two successive frames.
    EXPECT_NE(rec.find("10 down 400 220\n11 up 400 220\n"), std::string::npos) << rec;
    // The recording carries its seed: no --seed needed to play it again.
    ASSERT_EQ(run({"--script", dir / "rec.txt", "--trace", dir / "t2.jsonl"}), 0);
    EXPECT_EQ(readFile(dir / "t1.jsonl"), readFile(dir / "t2.jsonl"));
}

TEST_F(ProgramRun, FramesStopsTheRunAndQuitSavesSettings) {
    writeFile(dir / "s.txt", "3 tap 400 220\n10 quit\n500 state\n");
    ASSERT_EQ(run({"--seed", "1", "--script", dir / "s.txt", "--trace", dir / "t.jsonl"}), 0);
    const auto lines = jsonLines(readFile(dir / "t.jsonl"));
    // The quit at 10 must end the run long before the state asked for at 500, so no event may be
    // later than frame 11.
    for (const auto& j : lines) EXPECT_LE(j["frame"].get<int>(), 11) << j.dump();
    const std::string settings = readFile(dir / "save/settings.plist");
    EXPECT_NE(settings.find("test_presses"), std::string::npos) << settings;

    writeFile(dir / "s2.txt", "0 state\n100 state\n");
    // The limit of 50 frames falls between the two state lines, so only the one at frame 0 is
    // traced.
    ASSERT_EQ(run({"--frames", "50", "--script", dir / "s2.txt", "--trace", dir / "t2.jsonl"}), 0);
    EXPECT_EQ(jsonLines(readFile(dir / "t2.jsonl")).size(), 1u);
}

// The program itself, as a user runs it.
int runProgram(const std::string& args, std::string* out = nullptr) {
    // The command goes through the shell, so args may hold several words but needs its own
    // quoting. Standard error is dropped, leaving only standard output in the pipe.
    const std::string cmd = std::string(CROSSHAIR_EXE) + " " + args + " 2>/dev/null";
    FILE* p = popen(cmd.c_str(), "r");
    if (!p) return -1;
    std::string text;
    char buf[4096];
    // Reads to the end of the output before pclose, so a program with much to print is not left
    // blocked on a full pipe.
    for (size_t n; (n = fread(buf, 1, sizeof buf, p)) > 0;) text.append(buf, n);
    const int status = pclose(p);
    if (out) *out = text;
    // An exit by signal gives -1, which cannot be mistaken for an exit code.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST_F(ProgramRun, AFirstRunSpeaksTheLocalesLanguageAndLangIsForOneRun) {
    writeFile(dir / "s.txt", "30 state\n31 quit\n");
    struct Case {
        const char* env;
        const char* args;
        const char* language;
    };
    // LC_MESSAGES wins over LANG, the plain C locale gives zh, and --lang overrides the locale in
    // both directions.
    const Case cases[] = {
        {"LANG=en_US.UTF-8", "", "en"},
        {"LANG=zh_CN.UTF-8", "", "zh"},
        {"LANG=en_US.UTF-8 LC_MESSAGES=zh_CN.UTF-8", "", "zh"},
        {"LANG=C", "", "zh"},
        {"LANG=en_US.UTF-8", "--lang zh", "zh"},
        {"LANG=zh_CN.UTF-8", "--lang en", "en"},
    };
    for (const Case& c : cases) {
        // The folder's name can contain a space, as in "save-en--lang en", which is why the
        // command puts it in quotes.
        const std::string save = (dir.path / ("save-" + std::string(c.language) + c.args)).string();
        // LC_ALL and LC_MESSAGES from the tester's own environment would outrank LANG, so env
        // removes them before it applies the case's settings.
        const std::string cmd = std::string("env -u LC_ALL -u LC_MESSAGES ") + c.env + " " + CROSSHAIR_EXE +
                                " --headless --seed 1 --save-dir '" + save + "' --script " + (dir / "s.txt") +
                                " --trace - " + c.args + " 2>/dev/null";
        FILE* p = popen(cmd.c_str(), "r");
        ASSERT_NE(p, nullptr);
        std::string text;
        char buf[4096];
        for (size_t n; (n = fread(buf, 1, sizeof buf, p)) > 0;) text.append(buf, n);
        pclose(p);
        // Stays empty if no state event arrives, so a run that fails to start fails the comparison
        // as well.
        std::string language;
        for (const auto& j : jsonLines(text))
            if (j["event"] == "state") language = j.value("language", "");
        EXPECT_EQ(language, c.language) << c.env << " " << c.args;
        // Nothing is stored until the player picks a language.
        EXPECT_EQ(readFile(save + "/settings.plist").find("<key>language</key>"), std::string::npos) << c.env;
    }
}

TEST_F(ProgramRun, BadCommandLinesAndScriptsExitWithTwo) {
    // The first line is valid and the second lacks a coordinate. The whole script must be refused
    // before its first line acts.
    writeFile(dir / "bad.txt", "0 state\n5 tap 1\n");
    const std::string base = "--headless --test-scene --save-dir " + (dir / "save") + " ";
    const std::vector<std::string> bad = {
        "--bogus",
        "--window 0x0",
        "--seed x",
        "--frames -3",
        "--frames",
        "extra",
        "--script " + (dir / "missing.txt"),
        "--data " + (dir / "no-such-dir"),
        "--script " + (dir / "bad.txt") + " --trace " + (dir / "never.jsonl"),
        "--script " + (dir / "save") + " --trace " + (dir / "never.jsonl"),  // a folder is no script
    };
    for (const auto& args : bad) EXPECT_EQ(runProgram(base + args), 2) << args;
    // The trace file's absence shows that the script is checked before the trace is opened.
    EXPECT_FALSE(fs::exists(dir / "never.jsonl"));  // nothing ran

    std::string out;
    EXPECT_EQ(runProgram("--help", &out), 0);
    EXPECT_NE(out.find("--script"), std::string::npos);
    EXPECT_EQ(runProgram("--version", &out), 0);
    EXPECT_EQ(out.rfind("crosshair ", 0), 0u);
}

// The program reading its script from a pipe and writing its trace to another.
struct Child {
    // Stays -1 if a pipe or the fork fails. The constructor returns no result, so a test must
    // check that pid is above 0 before it uses the rest.
    pid_t pid = -1;
    int toChild = -1;
    FILE* fromChild = nullptr;
    int fromFd = -1;

    Child(const std::string& saveDir) {
        int in[2], out[2];
        if (pipe(in) != 0 || pipe(out) != 0) return;
        pid = fork();
        if (pid == 0) {
            // The child's end of each pipe becomes its standard input and output, which "--script
            // -" and "--trace -" then use.
            dup2(in[0], 0);
            dup2(out[1], 1);
            close(in[1]);
            close(out[0]);
            const int devnull = open("/dev/null", O_WRONLY);
            dup2(devnull, 2);
            execl(CROSSHAIR_EXE, CROSSHAIR_EXE, "--headless", "--test-scene", "--seed", "2", "--save-dir",
                  saveDir.c_str(), "--script", "-", "--trace", "-", static_cast<char*>(nullptr));
            // Reached only if execl fails. _exit leaves without flushing the stdio buffers or
            // running the exit handlers copied from the test process.
            _exit(127);
        }
        // The parent drops the child's ends. While it held out[1] itself, reading from the child
        // could never come to an end of file.
        close(in[0]);
        close(out[1]);
        toChild = in[1];
        fromFd = out[0];
        fromChild = fdopen(out[0], "r");
        setvbuf(fromChild, nullptr, _IONBF, 0);  // no read-ahead, so poll() sees every line still to come
    }
    // Writes lines, then reads trace lines up to the next state line (which must come without more input).
    std::vector<Json> ask(const std::string& lines) {
        std::vector<Json> got;
        EXPECT_EQ(write(toChild, lines.data(), lines.size()), ssize_t(lines.size()));
        for (;;) {
            pollfd pfd{fromFd, POLLIN, 0};
            char buf[4096];
            // Gives up after ten seconds of silence or at end of file, and returns what has come
            // so far. The caller's check of the count then fails instead of the test hanging.
            if (poll(&pfd, 1, 10000) <= 0 || !fgets(buf, sizeof buf, fromChild)) break;
            got.push_back(Json::parse(buf));
            if (got.back()["event"] == "state") break;
        }
        return got;
    }
    // Waits for the exit; its exit code, or -1 when it did not exit normally.
    int wait() {
        // Closing the pipe is what tells the child that its script has ended. It must come before
        // waitpid, or both processes would wait for each other.
        if (toChild >= 0) close(toChild);
        toChild = -1;
        int status = 0;
        waitpid(pid, &status, 0);
        // This closes fromFd too, since the stream was opened on that descriptor.
        if (fromChild) fclose(fromChild);
        fromChild = nullptr;
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
};

TEST_F(ProgramRun, StreamedScriptAnswersEachStateBeforeReadingOn) {
    Child child(dir / "save");
    ASSERT_GT(child.pid, 0);
    const auto a = child.ask("0 state\n");
    ASSERT_EQ(a.size(), 1u);
    EXPECT_EQ(a[0]["frame"], 0);
    EXPECT_EQ(a[0]["presses"], 0);
    // The tap presses at 20 and releases at 21, so its sound and button events must both arrive
    // ahead of the state of frame 22.
    const auto b = child.ask("20 tap 400 220\n22 state\n");
    ASSERT_EQ(b.size(), 3u);
    EXPECT_EQ(b[0]["event"], "sound");
    EXPECT_EQ(b[1]["event"], "test_button");
    EXPECT_EQ(b[1]["frame"], 21);
    EXPECT_EQ(b[2]["frame"], 22);
    EXPECT_EQ(b[2]["presses"], 1);
    EXPECT_EQ(child.wait(), 0);  // end of input: the run ends with the script
}

TEST_F(ProgramRun, TermSignalLeavesThroughTheGameWithSettingsSaved) {
    Child child(dir / "save");
    ASSERT_GT(child.pid, 0);
    ASSERT_EQ(child.ask("0 state\n").size(), 1u);  // running, and waiting for the next line
    // The signal is sent only after an answer has come, so it meets a running game and not a
    // process still starting. If the signal simply killed the program, wait would return -1
    // instead of 0.
    kill(child.pid, SIGTERM);
    EXPECT_EQ(child.wait(), 0);
    EXPECT_NE(readFile(dir / "save/settings.plist").find("test_presses"), std::string::npos);
}

}  // namespace
