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

// A first run touring every menu screen: the switches, Start into level 1 (past its loading screen), the pause menu's Quit to
// the task screen, a drag over the cards, a locked card and map, the map screen, level 1 again, the
// exit confirmation declined, the weapons screen (tiles and arrows), achievements, help, and leaving.
constexpr const char* kTour = R"(
30 state
40 tap 770 156
50 tap 770 156
60 tap 770 94
70 tap 770 94
100 tap 400 101
540 back
570 tap 744 424
610 down 600 264
615 move 550 264
620 move 450 264
625 move 300 264
630 up 300 264
670 tap 400 264
700 tap 400 105
720 tap 52 453
750 tap 408 294
780 tap 400 105
810 tap 153 197
840 tap 400 264
1280 back
1290 tap 400 280
1300 back
1320 tap 744 424
1340 back
1360 tap 273 105
1380 tap 52 453
1400 tap 52 453
1420 tap 50 94
1450 tap 237 80
1460 tap 765 130
1470 tap 561 80
1500 tap 35 130
1510 tap 75 80
1520 state
1530 tap 44 453
1560 tap 50 32
1590 tap 44 453
1600 tap 770 32
1630 tap 44 453
1650 state
1660 back
1680 tap 494 105
)";

std::vector<Json> play(long seed) {
    const crosshair::ParsedScript script = crosshair::parseScript(kTour);
    EXPECT_TRUE(script.ok) << script.error;
    crosshair::test::HarnessOptions o;
    o.makeApp = [] { return new GameApplication(); };
    o.seed = seed;
    Harness h(o);
    EXPECT_TRUE(h.ok());
    for (const auto& e : script.events) h.session().schedule(e);
    while (!h.finished() && h.frame() < 2000) h.step();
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
