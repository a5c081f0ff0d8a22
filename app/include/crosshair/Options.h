#pragma once
// The command line of the runner `crosshair`.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace crosshair {

struct Options {
    bool help = false;
    bool version = false;
    std::string dataDir;    // --data DIR
    std::string saveDir;    // --save-dir DIR
    int windowWidth = 800;  // --window WxH, window pixels (headless: the size of its shots)
    int windowHeight = 480;
    bool windowGiven = false;  // --window was given: it wins over the stored window
    bool fullscreen = false;   // --fullscreen: wins over the stored window
    bool mute = false;
    bool headless = false;
    bool testScene = false;  // the built-in test scene even when the game is there
    bool stats = false;
    bool verbose = false;            // --verbose: the routine notes too (the host calls' stand-ins, the seed)
    std::optional<long> seed;        // --seed N; else from the clock
    std::string script;              // FILE, or "-" for standard input as it is written
    std::string record;              // FILE
    std::string trace;               // FILE, or "-" for standard output
    std::string language;            // --lang zh|en: this run's language (not stored); "" for the usual choice
    std::string shotDir;             // --shot-dir DIR: where a script's shots go (default: the current folder)
    std::optional<uint64_t> frames;  // --frames N
    std::optional<int> aimMode;      // --aim-mode mouse|touch: 0 or 1, for this run (not stored)
};

struct OptionsResult {
    bool ok = false;
    Options options;
    std::string error;  // one line, when !ok
};

// `args` are the arguments after the program name. Both "--opt VALUE" and "--opt=VALUE" are accepted.
OptionsResult parseOptions(const std::vector<std::string>& args);
std::string usageText();
std::string versionText();

}  // namespace crosshair
