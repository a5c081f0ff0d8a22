// A run is a pure function of its seed and its input: one seeded script played twice in the runner's
// own session gives the same trace, line for line.

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "Harness.h"
#include "app/GameApplication.h"
#include "crosshair/Script.h"

namespace {

using crosshair::Json;
using crosshair::test::Harness;

// A first run touring every menu screen: the switches, Start into level 1, the pause menu's Back to
// the task screen, a drag over the cards, a locked card and map, the map screen, level 1 again, the
// exit confirmation declined, the weapons screen (tiles and arrows), achievements, help, and leaving.
constexpr const char* kTour = R"(
30 state
40 tap 770 156
50 tap 770 156
60 tap 770 94
70 tap 770 94
100 tap 400 101
140 back
170 tap 400 200
210 down 600 264
215 move 550 264
220 move 450 264
225 move 300 264
230 up 300 264
270 tap 400 264
300 tap 400 105
320 tap 52 453
350 tap 408 294
380 tap 400 105
410 tap 153 197
440 tap 400 264
480 back
490 tap 400 280
500 back
520 tap 400 200
540 back
560 tap 273 105
580 tap 52 453
600 tap 52 453
620 tap 50 94
650 tap 237 80
660 tap 765 130
670 tap 561 80
700 tap 35 130
710 tap 75 80
720 state
730 tap 44 453
760 tap 50 32
790 tap 44 453
800 tap 770 32
830 tap 44 453
850 state
860 back
880 tap 494 105
)";

std::vector<Json> play(long seed) {
    const crosshair::ParsedScript script = crosshair::parseScript(kTour);
    EXPECT_TRUE(script.ok) << script.error;
    Harness h({.makeApp = [] { return new GameApplication(); }, .seed = seed});
    EXPECT_TRUE(h.ok());
    for (const auto& e : script.events) h.session().schedule(e);
    while (!h.finished() && h.frame() < 1000) h.step();
    EXPECT_TRUE(h.finished()) << "the tour ends by leaving the game";
    return h.events();
}

TEST(Determinism, OneSeededScriptPlayedTwiceGivesTheSameTrace) {
    const std::vector<Json> first = play(7);
    const std::vector<Json> second = play(7);
    ASSERT_EQ(first.size(), second.size());
    for (size_t i = 0; i < first.size(); ++i) ASSERT_EQ(first[i].dump(), second[i].dump()) << "line " << i + 1;

    // The tour really went round: every screen was shown and the game was left.
    std::set<std::string> shown;
    for (const Json& e : first)
        if (e["event"] == "screen") shown.insert(e["name"].get<std::string>());
    EXPECT_EQ(shown, (std::set<std::string>{"start", "map", "task", "weapons", "achievements", "help", "none"}));
    EXPECT_EQ(first.back()["event"], "record");
    EXPECT_EQ(first.back()["code"], 41);
}

}  // namespace
