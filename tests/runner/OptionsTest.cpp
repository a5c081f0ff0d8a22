// The command line: accepted forms and refused values.
#include <gtest/gtest.h>

#include "crosshair/Options.h"

using namespace crosshair;

namespace {

TEST(Options, AcceptedForms) {
    // Values come both as a separate argument and after an equals sign. "-42" starts with a dash
    // yet must be taken as the seed's value, not as an option, and a lone "-" is a valid trace
    // target.
    const OptionsResult r = parseOptions({"--headless", "--seed",       "-42",          "--window=1280x768",
                                          "--frames",   "600",          "--script",     "s.txt",
                                          "--trace=-",  "--record",     "r.txt",        "--data",
                                          "d",          "--save-dir",   "sv",           "--mute",
                                          "--stats",    "--fullscreen", "--test-scene", "--shot-dir",
                                          "shots",      "--aim-mode",   "touch",        "--verbose",
                                          "--lang",     "en"});
    ASSERT_TRUE(r.ok) << r.error;
    const Options& o = r.options;
    EXPECT_TRUE(o.headless && o.mute && o.stats && o.fullscreen && o.testScene && o.verbose);
    EXPECT_EQ(o.seed, -42);
    EXPECT_EQ(o.windowWidth, 1280);
    EXPECT_EQ(o.windowHeight, 768);
    EXPECT_EQ(o.frames, 600u);
    EXPECT_EQ(o.script, "s.txt");
    EXPECT_EQ(o.trace, "-");
    EXPECT_EQ(o.record, "r.txt");
    EXPECT_EQ(o.dataDir, "d");
    EXPECT_EQ(o.saveDir, "sv");
    EXPECT_EQ(o.shotDir, "shots");
    // Touch is stored as 1 and mouse as 0, so both words are checked.
    EXPECT_EQ(o.aimMode, 1);
    EXPECT_EQ(parseOptions({"--aim-mode=mouse"}).options.aimMode, 0);
    EXPECT_EQ(o.language, "en");

    // An empty command line is valid. Seed, frames and aim mode then test false, while the window
    // width has its default of 800.
    const OptionsResult none = parseOptions({});
    ASSERT_TRUE(none.ok);
    EXPECT_FALSE(none.options.seed);
    EXPECT_FALSE(none.options.frames);
    EXPECT_FALSE(none.options.aimMode);
    EXPECT_EQ(none.options.windowWidth, 800);
}

TEST(Options, RefusedWithOneLine) {
    // Each row is a whole argument list, so options that clash only together can be tested too.
    // "a.txt" and "./a.txt" must count as the same file, which a plain comparison of the strings
    // would miss. Numbers must be used up to their last character ("12abc") and fit their range,
    // and words are matched by case ("Mouse", "EN").
    const std::vector<std::vector<std::string>> bad = {
        {"--bogus"},
        {"-x"},
        {"stray"},
        {"--seed"},
        {"--seed", "abc"},
        {"--aim-mode"},
        {"--aim-mode", "joystick"},
        {"--aim-mode", "Mouse"},
        {"--seed", "12abc"},
        {"--seed", "+5"},
        {"--seed", "99999999999999999999999"},
        {"--frames", "-1"},
        {"--frames", "1.5"},
        {"--frames="},
        {"--window", "800"},
        {"--window", "0x480"},
        {"--window", "800x-1"},
        {"--window", "20000x480"},
        {"--window", "axb"},
        {"--script"},
        {"--lang"},
        {"--lang", "fr"},
        {"--lang", "EN"},
        {"--data", ""},
        {"--headless=yes"},
        {"--record", "-"},
        {"--script", "a.txt", "--record", "a.txt"},
        {"--script", "a.txt", "--record", "./a.txt"},
        {"--script", "a.txt", "--trace", "a.txt"},
        {"--record", "r.txt", "--trace", "r.txt"},
    };
    for (const auto& args : bad) {
        const OptionsResult r = parseOptions(args);
        // The arguments are joined only to name the failing row in the messages.
        std::string joined;
        for (auto& a : args) joined += a + " ";
        EXPECT_FALSE(r.ok) << joined;
        EXPECT_FALSE(r.error.empty()) << joined;
        // The error has to be a single line without even a closing line break.
        EXPECT_EQ(r.error.find('\n'), std::string::npos) << joined;
    }
}

}  // namespace
