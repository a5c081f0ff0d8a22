// Level 1 played through the runner's session as a scripted player would: aimed from the "state"
// lines alone, it is won; never firing, it is lost.
#include "BattleFixture.h"

namespace {

using crosshair::Json;

// The newest exposed enemy's aim point of `zone` ("head" or "body"), if any.
std::optional<engine::Vec2> target(const Json& battle, const char* zone) {
    const Json& enemies = battle["enemies"];
    for (size_t i = enemies.size(); i-- > 0;) {
        const Json& e = enemies[i];
        if (!e["exposed"].get<bool>() || !e[zone].is_object()) continue;
        return engine::Vec2(e[zone]["x"].get<float>(), e[zone]["y"].get<float>());
    }
    return std::nullopt;
}

TEST_F(BattleTest, ASniperAimedFromTheStateLinesClearsEveryWaveOfLevelOne) {
    h->tap(400, 101);
    ASSERT_TRUE(loadingEnds());
    int shots = 0;
    const bool won = h->stepUntil(
        [&] {
            if (h->count("win") || h->count("lose")) return true;
            if (tapAwayOverlays()) return false;  // the talk, the aiming and buttons tips
            const Json battle = h->state()["battle"];
            if (battle["reloading"].get<bool>()) return false;
            // Heads first; a target behind cover takes the shot in the body every third try.
            const auto aim = target(battle, shots % 3 == 2 ? "body" : "head");
            if (!aim) return false;
            h->tap(aim->x, aim->y - 87);  // the aim point is 87 points above the finger
            h->step(48);                  // the rifle's interval
            ++shots;
            return false;
        },
        60 * 400);
    ASSERT_TRUE(won);
    EXPECT_EQ(h->count("lose"), 0u) << h->state()["battle"].dump();
    ASSERT_EQ(h->count("win"), 1u);
    EXPECT_EQ(h->count("wave"), 4u);
    EXPECT_EQ(h->count("kill"), 16u);
    EXPECT_GE(h->count("shot"), 16u);
    EXPECT_GT(h->state()["battle"]["score"].get<int>(), 16 * 250 - 1);
}

TEST_F(BattleTest, APlayerWhoNeverFiresLosesLevelOne) {
    h->tap(400, 101);
    ASSERT_TRUE(loadingEnds());
    ASSERT_TRUE(h->stepUntil(
        [&] {
            tapAwayOverlays();  // the opening talk; the incoming-grenade tip
            return h->count("lose") > 0;
        },
        60 * 300));
    const auto hits = h->events("player_hit");
    ASSERT_FALSE(hits.empty());
    EXPECT_EQ(hits.back()["health"], 0);
    EXPECT_EQ(h->state()["battle"]["health"], 0);
    EXPECT_EQ(h->count("win"), 0u);
    int health = 100;
    for (const auto& hit : hits) {
        health = std::max(0, health - hit["damage"].get<int>());
        EXPECT_EQ(hit["health"], health);
    }
}

}  // namespace
