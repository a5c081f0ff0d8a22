/*
 * Turns the command line into an options record and supplies the help and version texts.
 * parseOptions walks the arguments once from left to right, taking a value either from behind "="
 * or from the argument that follows, and the first problem ends the walk with a message. Rules
 * that involve two options, such as two of them naming one file, are checked after the walk, so
 * the order on the command line does not matter to them. The small parsers above it accept a text
 * only as a whole.
 */
#include "crosshair/Options.h"

#include <charconv>
#include <climits>
#include <filesystem>

#ifndef CROSSHAIR_VERSION
// Used only when the build defines no version of its own.
#define CROSSHAIR_VERSION "0.0.0"
#endif

namespace crosshair {

namespace {
// Whether two command-line paths name one file ("a" and "./a" included); an empty path names none.
bool sameFile(const std::string& a, const std::string& b) {
    // An empty path means the option was not given, so two absent options do not count as a clash.
    if (a.empty() || b.empty()) return false;
    namespace fs = std::filesystem;
    std::error_code ea, eb;
    // weakly_canonical resolves the part of the path that exists and keeps the rest, so a file
    // that is yet to be created can be compared too.
    const fs::path ca = fs::weakly_canonical(fs::absolute(a, ea).lexically_normal(), ea);
    const fs::path cb = fs::weakly_canonical(fs::absolute(b, eb).lexically_normal(), eb);
    // When either path cannot be resolved the texts are compared as written, and then "a" and
    // "./a" count as different.
    return ea || eb ? a == b : ca == cb;
}
}  // namespace

namespace {

// The type of `out` sets the range: a number too large for T is refused, and so is a minus sign
// when T is unsigned.
template <class T>
bool parseInteger(const std::string& s, T& out) {
    if (s.empty() || s[0] == '+') return false;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    // The end check refuses leftovers: "12x" converts to 12 but stops at the x, so it is no number
    // here.
    return ec == std::errc() && end == s.data() + s.size();
}

// Splits at the first x: "1280x768" gives 1280 and 768, while "800x480x2" leaves "480x2" for the
// height, which parseInteger refuses. On false, w and h may already have been overwritten, so the
// caller must not use them.
bool parseWindow(const std::string& s, int& w, int& h) {
    const size_t x = s.find('x');
    if (x == std::string::npos) return false;
    if (!parseInteger(s.substr(0, x), w) || !parseInteger(s.substr(x + 1), h)) return false;
    return w >= 1 && h >= 1 && w <= 16384 && h <= 16384;
}

}  // namespace

std::string versionText() { return std::string("crosshair ") + CROSSHAIR_VERSION; }

// Kept by hand: an option added to or changed in parseOptions must be changed here as well.
std::string usageText() {
    return "Usage: crosshair [OPTIONS]\n"
           "Plays the game in a window, or headless for tests and reviews.\n"
           "\n"
           "  --help              show this help and exit\n"
           "  --version           show the version and exit\n"
           "  --data DIR          data folder (default: next to the program, else the build tree's)\n"
           "  --save-dir DIR      folder of the stored settings (default: the user's data folder)\n"
           "  --window WxH        window size in pixels (default: as the window was left, else\n"
           "                      800x480); headless, the size of the shots. Above 1.25 times\n"
           "                      800x480 the larger picture set is drawn\n"
           "  --fullscreen        start in full screen (F11 toggles; default: as it was left)\n"
           "  --mute              no sound\n"
           "  --aim-mode MODE     how the mouse aims for this run: mouse (under the pointer) or touch\n"
           "                      (as a finger, above it); default: the stored \"aim_mode\", else mouse\n"
           "  --lang zh|en        the game's language for this run (not stored; default: the one\n"
           "                      picked in the game, else the system's: LC_ALL, LC_MESSAGES, LANG)\n"
           "  --seed N            seed of the game's random numbers (default: a recording's own,\n"
           "                      else from the clock)\n"
           "  --headless          no window and no audio device; steps run as fast as possible\n"
           "  --script FILE|-     scripted input, one event a line: FRAME ACTION ARGS\n"
           "                      (down|move|up X Y [ID], tap X Y, back, shot PATH, state, quit,\n"
           "                      mouse down|move|up X Y, hover X Y, key NAME [down|up], focus out|in,\n"
           "                      pad add|remove, pad BUTTON down|up, pad axis NAME VALUE);\n"
           "                      '-' reads standard input as it is written\n"
           "  --record FILE       write the session's input in the script format\n"
           "  --trace FILE|-      JSON lines of the game's events ('-': standard output)\n"
           "  --shot-dir DIR      the folder a script's 'shot PATH' writes under (default: the current\n"
           "                      folder); PATH is relative to it\n"
           "  --frames N          stop after N frames (headless without it: when the script ends)\n"
           "  --stats             at exit, frame count, update and draw times, peak memory\n"
           "  --verbose           also log the routine notes (the seed, each call to the phone's\n"
           "                      host and its desktop stand-in); without it only problems are\n"
           "                      written to the terminal\n"
           "  --test-scene        show the built-in test scene instead of the game\n"
           "\n"
           "Positions are design points of the 800 x 480 screen, origin at the bottom left.\n"
           "Every run advances in fixed steps of 1/60 s: the same seed and script give the same trace.\n";
}

// An option given twice keeps its last value. On failure the result still carries whatever was
// parsed before the bad argument, so `ok` has to be looked at first.
OptionsResult parseOptions(const std::vector<std::string>& args) {
    OptionsResult r;
    Options& o = r.options;
    auto fail = [&](std::string msg) {
        r.ok = false;
        r.error = std::move(msg);
        return r;
    };
    for (size_t i = 0; i < args.size(); ++i) {
        std::string name = args[i];
        std::optional<std::string> inlineValue;
        // Only the first "=" splits, so a value may contain more of them: "--data=/a=b" gives
        // "/a=b".
        if (name.rfind("--", 0) == 0) {
            if (auto eq = name.find('='); eq != std::string::npos) {
                inlineValue = name.substr(eq + 1);
                name = name.substr(0, eq);
            }
        }
        auto flag = [&](bool& target) {
            if (inlineValue) return false;
            target = true;
            return true;
        };
        // The following argument is taken whatever it starts with, which lets "--seed -5" and
        // "--script -" through; moving i past it keeps the loop from reading it as an option.
        auto value = [&](std::string& out) -> bool {
            if (inlineValue) {
                out = *inlineValue;
            } else {
                if (i + 1 >= args.size()) return false;
                out = args[++i];
            }
            return true;
        };
        std::string v;
        if (name == "--help" || name == "-h") {
            if (!flag(o.help)) return fail("option --help takes no value");
        } else if (name == "--version") {
            if (!flag(o.version)) return fail("option --version takes no value");
        } else if (name == "--fullscreen" || name == "--mute" || name == "--headless" || name == "--stats" ||
                   name == "--verbose" || name == "--test-scene") {
            // The last arm catches --test-scene by elimination, so a name added to the condition
            // above needs an arm of its own or it would switch on the test scene.
            bool& target = name == "--fullscreen" ? o.fullscreen
                           : name == "--mute"     ? o.mute
                           : name == "--headless" ? o.headless
                           : name == "--stats"    ? o.stats
                           : name == "--verbose"  ? o.verbose
                                                  : o.testScene;
            if (!flag(target)) return fail("option " + name + " takes no value");
        } else if (name == "--data" || name == "--save-dir" || name == "--script" || name == "--record" ||
                   name == "--trace" || name == "--shot-dir") {
            if (!value(v)) return fail("option " + name + " needs a value");
            // "--data=" gets this far with an empty value; it is refused because the checks after
            // the loop read an empty path as "not given".
            if (v.empty()) return fail("option " + name + " needs a non-empty value");
            // Here --trace is the arm left over, with the same care needed when a name is added.
            std::string& target = name == "--data"       ? o.dataDir
                                  : name == "--save-dir" ? o.saveDir
                                  : name == "--script"   ? o.script
                                  : name == "--record"   ? o.record
                                  : name == "--shot-dir" ? o.shotDir
                                                         : o.trace;
            target = v;
        } else if (name == "--lang") {
            if (!value(v)) return fail("option --lang needs a value zh or en");
            if (v != "zh" && v != "en") return fail("bad --lang '" + v + "': expected zh or en");
            o.language = v;
        } else if (name == "--window") {
            if (!value(v)) return fail("option --window needs a value WxH");
            if (!parseWindow(v, o.windowWidth, o.windowHeight))
                return fail("bad --window '" + v + "': expected WxH, e.g. 1280x768");
            // Tells a size that was typed, even 800x480, from no --window at all.
            o.windowGiven = true;
        } else if (name == "--aim-mode") {
            if (!value(v)) return fail("option --aim-mode needs a value (mouse or touch)");
            if (v != "mouse" && v != "touch") return fail("bad --aim-mode '" + v + "': expected mouse or touch");
            o.aimMode = v == "mouse" ? 0 : 1;
        } else if (name == "--seed") {
            long seed = 0;
            if (!value(v)) return fail("option --seed needs a value");
            if (!parseInteger(v, seed)) return fail("bad --seed '" + v + "': expected a whole number");
            o.seed = seed;
        } else if (name == "--frames") {
            uint64_t n = 0;
            if (!value(v)) return fail("option --frames needs a value");
            // v[0] is read only after parseInteger has accepted v, hence never on an empty text.
            // Zero frames is a valid count.
            if (!parseInteger(v, n) || v[0] == '-')
                return fail("bad --frames '" + v + "': expected a whole number >= 0");
            o.frames = n;
        } else if (name.rfind("-", 0) == 0) {
            // Must stay behind the known names, since they start with a dash too. The message
            // quotes args[i] rather than `name`, so a part after "=" is shown as well.
            return fail("unknown option '" + args[i] + "'");
        } else {
            return fail("unexpected argument '" + args[i] + "'");
        }
    }
    if (o.record == "-") return fail("--record needs a file, not '-'");
    // The recording is an output, and writing it over the script would destroy the input.
    if (!o.script.empty() && sameFile(o.script, o.record)) return fail("--script and --record name the same file");
    if (o.trace != "-" && !o.trace.empty()) {
        // A "-" stands for standard output in --trace and standard input in --script, so it is not
        // compared as a file and both may be "-" in one run.
        if (o.script != "-" && sameFile(o.trace, o.script)) return fail("--trace and --script name the same file");
        if (sameFile(o.trace, o.record)) return fail("--trace and --record name the same file");
    }
    r.ok = true;
    return r;
}

}  // namespace crosshair
