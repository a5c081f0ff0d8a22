// The endless battle (level 11, reached through the menus: Start, the second map, the weapons screen's
// start and the video) under random input for SOAK_MINUTES simulated minutes: presses aimed near the
// listed enemies and anywhere on the field, drags, grenades and air strikes, a restart from the pause
// overlay whenever the player falls. The live heap, sampled each simulated minute, must stay flat: the
// highest sample of the last third at most 2 MiB above the highest of the first third (after two
// minutes of warm-up). The sanitizer build runs two hours, with the leak checker at exit.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <vector>

#include "HostCalls.h"
#include "SoakSupport.h"
#include "records/GameMap.h"
#include "records/Task.h"
#include "screens/BaseUILayer.h"

#ifndef SOAK_MINUTES
#define SOAK_MINUTES 10
#endif

TEST(Soak, EndlessBattleUnderRandomInputKeepsItsMemoryFlat) {
    auto h = soak::launch(5, "");
    ASSERT_TRUE(h);
    // A player who has won level 1, on the way to the second map.
    Task* second = Task::getTask(2);
    second->setLocked(false);
    second->save();
    GameLayer* root = GameLayer::existingGameLayer();
    auto send = [&](int tag, int code, void* data = nullptr) {
        root->onEvent(root->getScreenIfCreated(tag), tag, code, data);
        h->step(60);
    };
    send(BaseUILayer::kStartTag, 0);
    send(BaseUILayer::kMapTag, 2, GameMap::allGameMaps()->at(1));
    send(BaseUILayer::kWeaponsTag, 1);
    ASSERT_TRUE(h->stepUntil(
        [&] {
            const crosshair::Json s = h->state();
            h->clearEvents();
            return s["battle"]["visible"] == true && s["battle"]["level"] == 11 && s["battle"]["loading"] == false;
        },
        host::kVideoCardFrames + 1200));

    std::mt19937 chance(77);
    auto pick = [&](int n) { return int(chance() % unsigned(n)); };
    std::vector<size_t> heap;  // one sample per simulated minute
    int restarts = 0, taps = 0;
    long kills = 0;
    const long frames = long(SOAK_MINUTES) * 60 * 60;
    for (long frame = 0; frame < frames;) {
        const crosshair::Json s = h->state();
        const crosshair::Json& b = s["battle"];
        h->clearEvents();
        h->audio().calls.clear();
        ASSERT_FALSE(h->finished());
        ASSERT_EQ(b["level"], 11);
        if (b["dim"] == true || b["paused"] == true) {
            // Fallen (or paused by a stray press): the pause overlay's replay starts the battle again.
            if (b["paused"] != true) {
                h->back();
                h->step();
            }
            h->tap(soak::kPauseReplay.x, soak::kPauseReplay.y);
            ++restarts;
            frame += 3;
            continue;
        }
        kills = std::max(kills, long(b["dead"].get<int>()));
        const auto& enemies = b["enemies"];
        soak::Spot at{130 + float(pick(520)), 130 + float(pick(270))};
        if (!enemies.empty() && pick(10) < 7) {
            const auto& e = enemies[size_t(pick(int(enemies.size())))];
            const auto& aim = e[pick(2) ? "head" : "body"];
            // The aim point is 87 points above the finger.
            at = {aim["x"].get<float>() + float(pick(9)) - 4, aim["y"].get<float>() - 87 + float(pick(9)) - 4};
        }
        switch (pick(40)) {
        case 0:
            at = {59, 60};  // a grenade
            break;
        case 1:
            at = {59, 164};  // an air strike
            break;
        case 2: {  // a drag across the field
            h->down(at.x, at.y);
            h->step();
            h->move(at.x + float(pick(200)) - 100, at.y);
            h->step();
            h->up(at.x, at.y);
            frame += 2;
            break;
        }
        default: break;
        }
        h->tap(at.x, at.y);
        ++taps;
        const int wait = 4 + pick(20);
        h->step(wait);
        const long before = frame;
        frame += 2 + wait;
        if (before / 3600 != frame / 3600) heap.push_back(soak::heapBytes());
    }
    std::printf("soak: %d simulated minutes, %d presses, %d restarts, %ld kills at most in one attempt\n", SOAK_MINUTES,
                taps, restarts, kills);
    ASSERT_GE(heap.size(), 6u);
    const size_t warm = 2, third = (heap.size() - warm) / 3;
    const size_t firstMax = *std::max_element(heap.begin() + long(warm), heap.begin() + long(warm + third));
    const size_t lastMax = *std::max_element(heap.end() - long(third), heap.end());
    std::printf("soak: heap highest %zu KiB in the first third, %zu KiB in the last\n", firstMax / 1024,
                lastMax / 1024);
    EXPECT_LE(lastMax, firstMax + (size_t(2) << 20));
    EXPECT_GT(kills, 0);
}
