// A random walk over the whole game: WALK_EVENTS input events (presses, drags, releases and the back
// key) at random places and moments, half of them on the buttons the screens and the battle show, with
// the game relaunched on the same save folder whenever the walk confirms leaving it. Every 2,000 events
// the walk stops and the way home (the screens' back buttons, the pause overlay's quit, the back key)
// must lead to the start screen from wherever it stands; the walk then goes on from there.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <set>

#include "SoakSupport.h"

#ifndef WALK_EVENTS
#define WALK_EVENTS 200000
#endif

namespace {

// Buttons of the screens and the battle (design points): the start screen's, map and task choices,
// arrows, the weapons screen's start, the battle's pause, gun change, grenade and air strike, the pause overlay's
// three, an alert's cancel and lone button (not the exit's yes: each relaunch costs much of the walk's
// time, and presses anywhere still find it). A walk on these alone would miss the empty places, so
// half the presses go anywhere.
constexpr soak::Spot kButtons[] = {
    {50, 94},   {50, 32},   {770, 32},  {770, 156}, {770, 94},  {400, 101}, {400, 180},
    {400, 260}, {620, 101}, {180, 101}, {44, 453},  {250, 250}, {550, 250}, {400, 240},
    {60, 240},  {740, 240}, {700, 60},  {36, 444},  {719, 68},  {59, 60},   {59, 164},
    {400, 296}, {400, 207}, {744, 424}, {273, 105}, {400, 105}, {650, 400}, {150, 400},
};

}  // namespace

TEST(RandomWalk, EveryScreenAndTheBattleAlwaysLeadHome) {
    const std::string saveDir =
        (std::filesystem::temp_directory_path() / "crosshair-walk").string() + std::to_string(::getpid());
    std::filesystem::create_directories(saveDir);
    auto h = soak::launch(21, saveDir);
    ASSERT_TRUE(h);
    std::mt19937 chance(2026);
    auto pick = [&](int n) { return int(chance() % unsigned(n)); };
    std::set<std::string> screens;
    std::set<int> levels;
    int relaunches = 0, homeChecks = 0;
    long events = 0, nextHome = 2000, nextClear = 200;
    while (events < WALK_EVENTS) {
        if (h->finished()) {
            h.reset();
            h = soak::launch(21 + relaunches, saveDir);
            ASSERT_TRUE(h) << "relaunch " << relaunches;
            ++relaunches;
        }
        soak::Spot at =
            pick(2) ? kButtons[pick(int(std::size(kButtons)))] : soak::Spot{float(pick(800)), float(pick(480))};
        // The back key now and then: on a menu screen it asks whether to leave the game.
        switch (pick(25)) {
        case 0:
            h->back();
            h->step();
            events += 1;
            break;
        case 1: {  // a drag
            h->down(at.x, at.y);
            h->step();
            for (int i = 0; i < 3; ++i) {
                h->move(at.x + float(pick(120)) - 60, at.y + float(pick(120)) - 60);
                h->step();
            }
            h->up(at.x, at.y);
            h->step();
            events += 5;
            break;
        }
        default: h->tap(at.x, at.y); events += 2;
        }
        h->step(pick(4));
        if (events >= nextHome || events >= WALK_EVENTS) {
            nextHome += 2000;
            const crosshair::Json s = h->state();
            if (!h->finished()) {
                screens.insert(s["screen"].get<std::string>());
                if (s["battle"]["visible"] == true) levels.insert(s["battle"]["level"].get<int>());
                const std::string stuck = soak::goHome(*h);
                ASSERT_EQ(stuck, "") << "after " << events << " events";
                ++homeChecks;
            }
        }
        if (events >= nextClear) {
            nextClear += 200;
            // Keep the harness's copies of the trace and the sound calls small.
            const crosshair::Json s = h->lastState();
            if (!s.is_null()) screens.insert(s["screen"].get<std::string>());
            h->clearEvents();
            h->audio().calls.clear();
            if (!h->finished()) {
                const crosshair::Json now = h->state();
                screens.insert(now["screen"].get<std::string>());
                if (now["battle"]["visible"] == true) levels.insert(now["battle"]["level"].get<int>());
                h->clearEvents();
            }
        }
    }
    h.reset();
    std::filesystem::remove_all(saveDir);
    std::string seen;
    for (const auto& s : screens) seen += s + " ";
    std::string played;
    for (int l : levels) played += std::to_string(l) + " ";
    RecordProperty("screens", seen);
    RecordProperty("levels", played);
    std::printf("walk: %ld events, %d home checks, %d relaunches; screens %s; levels %s\n", events, homeChecks,
                relaunches, seen.c_str(), played.c_str());
    // The walk must have gone everywhere, or it proves little.
    for (const char* s : {"start", "map", "task", "weapons", "achievements", "help", "none"})
        EXPECT_TRUE(screens.count(s)) << "never reached " << s << "; saw " << seen;
    EXPECT_FALSE(levels.empty());
    EXPECT_GE(homeChecks, WALK_EVENTS / 2000 / 2);
}
