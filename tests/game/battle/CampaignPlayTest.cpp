// Whole levels played as a player would, from the "state" line and the screen alone, through their
// talks, tips, creatures and panels: levels 1 to 3 won in a row from the start screen (the green
// creature killed by a grenade after its talk), and the second map's endless battle lost.
//
// With CROSSHAIR_SCRIPT_DIR set, each run also writes its input as a runner script there (with `shot`
// and `state` lines at the moments worth seeing), which the runner replays to the same end:
//   crosshair --headless --seed 7 --save-dir EMPTY_DIR --script DIR/campaign.txt --shot-dir DIR --trace t.jsonl
// (second-map-lose.txt over a copy of DIR/second-map-save as its save folder).
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>

#include "BattleFixture.h"
#include "HostCalls.h"
#include "engine/UserDefault.h"

namespace {

using crosshair::Json;

// Every input goes through here, so that it can be written as a script line at its frame.
struct Writer {
    crosshair::test::Harness& h;
    std::ofstream out;  // not open: nothing is written
    std::string dir;
    std::set<std::string> taken;
    void tap(float x, float y) {
        out << h.frame() << " tap " << x << " " << y << "\n";
        h.tap(x, y);
    }
    void back() {
        out << h.frame() << " back\n";
        h.back();
        h.step();
    }
    void shot(const std::string& name) {
        if (taken.count(name)) return;
        taken.insert(name);
        if (!out.is_open()) return;
        out << h.frame() << " shot " << name << ".png\n";
        out << h.frame() << " state\n";
    }
};

std::optional<engine::Vec2> target(const Json& battle, const char* zone, bool skipRed) {
    const Json& enemies = battle["enemies"];
    for (size_t i = enemies.size(); i-- > 0;) {
        const Json& e = enemies[i];
        if (skipRed && e["kind"] == 5) continue;
        if (!e["exposed"].get<bool>() || !e[zone].is_object()) continue;
        return engine::Vec2(e[zone]["x"].get<float>(), e[zone]["y"].get<float>());
    }
    return std::nullopt;
}

std::string scriptDir() {
    const char* dir = std::getenv("CROSSHAIR_SCRIPT_DIR");
    return dir ? dir : "";
}
std::ofstream scriptFile(const std::string& name) {
    return scriptDir().empty() ? std::ofstream() : std::ofstream(scriptDir() + "/" + name);
}

TEST_F(BattleTest, APlayerWinsLevelsOneToThreeInARowThroughTheirTalksTipsAndCreatures) {
    Writer w{*h, scriptFile("campaign.txt"), scriptDir(), {}};
    w.tap(400, 101);  // Start
    int shots = 0;
    uint64_t redSeen = 0;
    int throws = 0;
    bool paused = false, airStruck = false;
    int airPresses = 0;
    uint64_t lastGrenade = 0;
    uint64_t greenSil = 0, greenCreated = 0;
    size_t killsSeen = 0, hitsSeen = 0;
    auto talked1012 = [&] {
        for (const auto& t : h->events("talk"))
            if (t["key"] == 1012) return true;
        return false;
    };
    const bool done = h->stepUntil(
        [&] {
            PlayLayer* b = battle();
            const Json s = h->state()["battle"];
            const int level = s["level"];
            if (host::isVideoCardShown()) {
                w.shot("l3_video_card");
                return false;
            }
            if (s["loading"].get<bool>()) {
                w.shot("l" + std::to_string(level) + "_loading");
                return false;
            }
            if (!s["panel"].is_null()) {
                if (!s["panelFilled"].get<bool>()) {
                    if (level == 1) w.shot("l1_win_slide");
                    return false;
                }
                if (s["panel"] == "lose") {
                    h->step(25);
                    w.shot("l" + std::to_string(level) + "_lose_panel");
                    return true;
                }
                h->step(5);
                w.shot("l" + std::to_string(level) + "_win_panel");
                if (level == 3) return true;
                const engine::Vec2 at = b->getWinPanel()->convertToWorldSpace(engine::Vec2(250, -35));
                w.tap(at.x, at.y);  // Continue
                h->step(5);
                return false;
            }
            if (!s["talk"].is_null()) {
                const int key = s["talk"];
                if (s["talkFading"].get<bool>()) return false;
                w.shot("talk_" + std::to_string(key));
                h->step(20);
                w.tap(400, 300);
                return false;
            }
            if (s["tips"]["airStrike"].get<bool>()) {
                h->step(20);
                w.shot("l" + std::to_string(level) + "_tip_air_strike");
                w.tap(59, 164);
                airStruck = true;
                h->step(25);
                w.shot("l" + std::to_string(level) + "_air_strike");
                return false;
            }
            if (s["tips"]["aim"].get<bool>() || s["tips"]["buttons"].get<bool>() ||
                s["tips"]["enemyGrenade"].get<bool>()) {
                if (s["tips"]["dismissable"].get<bool>()) {
                    w.shot(s["tips"]["aim"].get<bool>()       ? "l1_tip_aim"
                           : s["tips"]["buttons"].get<bool>() ? "l1_tip_buttons"
                                                              : "tip_enemy_grenade");
                    w.tap(790, 300);
                }
                return false;
            }
            if (s["dim"].get<bool>()) return false;
            // For the gallery: the battlefield with soldiers out at their openings, and a headshot.
            int exposed = 0;
            for (const auto& e : s["enemies"]) exposed += e["exposed"].get<bool>() ? 1 : 0;
            if (exposed >= 2) w.shot("l" + std::to_string(level) + "_soldiers_out");
            // A hurt player's corner flashes at their fullest: 0.3 to 0.6 s after the hit (waited for
            // only when a script is written, so the test's own play stays as it was).
            const auto hits = h->events("player_hit");
            if (w.out.is_open() && hits.size() > hitsSeen) {
                hitsSeen = hits.size();
                const uint64_t full = hits.back()["frame"].get<uint64_t>() + 20;
                if (h->frame() < full) h->step(int(full - h->frame()));
                if (h->frame() < full + 14) w.shot("l" + std::to_string(level) + "_hurt");
            }
            const auto kills = h->events("kill");
            for (; killsSeen < kills.size(); ++killsSeen)
                if (kills[killsSeen]["how"] == "head") w.shot("l" + std::to_string(level) + "_headshot");
            const bool greenPhase = level == 3 && h->count("green_creature") >= 1 && throws < 2;
            // The moments the scripts show: the pause overlay, the silhouette, the roar, the landing, the
            // grenade that kills the green creature after its talk, an air strike, the red creature's claws.
            if (level == 1 && !paused && h->count("kill") >= 2) {
                w.back();
                h->step(10);
                w.shot("l1_pause_overlay");
                w.tap(400, 296);
                paused = true;
                return false;
            }
            if (greenSil == 0 && h->count("green_creature") >= 1) greenSil = h->frame();
            if (greenSil && h->frame() == greenSil + 60) w.shot("l3_green_silhouette");
            if (greenCreated == 0 && h->count("green_creature") >= 2) greenCreated = h->frame();
            if (level == 3 && h->count("video_over") && greenCreated && h->frame() > greenCreated + 200 &&
                h->count("green_creature") < 3)
                w.shot("l3_green_roar");
            if (level == 3 && h->count("green_creature") >= 3 && !talked1012()) w.shot("l3_green_landed");
            bool greenAlive = false;
            for (const auto& e : b->getEnemies()->snapshot()) greenAlive |= e->getKind() == 6;
            if (level == 3 && greenAlive && !b->isGrenadeInHand() && talked1012() && throws == 0) {
                w.tap(59, 60);  // after the talk: the grenade for the creature
                h->step(2);
                if (!b->isGrenadeInHand()) w.tap(59, 60);
                return false;
            }
            if (level == 3 && greenAlive && b->isGrenadeInHand()) {
                h->step(30);
                w.shot("l3_grenade_throw");
                throws = 1;
            }
            if (level == 3 && throws == 1 && !b->isGrenadeInHand()) {
                h->step(20);
                w.shot("l3_grenade_blast");
                throws = 2;
                h->step(30);
                w.shot("l3_green_dying");
                return false;
            }
            if (level == 2 && !airStruck && airPresses < 2 && s["wave"] >= 2 && s["enemies"].size() >= 2) {
                w.tap(59, 164);
                ++airPresses;
                h->step(3);
                if (airPresses == 2) {
                    h->step(20);
                    w.shot("l2_air_strike");
                    airStruck = true;
                }
                return false;
            }
            // Grenades against a crowd (an empty stock restocks with the first press), but not while the
            // green creature makes its entrance: its talk shows the grenade.
            if (!greenPhase && !b->isGrenadeInHand() && s["enemies"].size() >= (level == 1 ? 4u : 3u) &&
                h->frame() > lastGrenade + 150) {
                w.tap(59, 60);
                h->step(2);
                if (!b->isGrenadeInHand()) w.tap(59, 60);
                lastGrenade = h->frame();
                return false;
            }
            bool red = false;
            for (const auto& e : s["enemies"])
                if (e["kind"] == 5) red = true;
            if (red && redSeen == 0) redSeen = h->frame();
            if (!red) redSeen = 0;
            const bool spareRed = red && redSeen && h->frame() < redSeen + 60 * 5;
            if (red && redSeen && h->frame() == redSeen + 50) w.shot("l" + std::to_string(level) + "_red_leap");
            if (red && redSeen && h->frame() >= redSeen + 60 * 4 + 12 && h->frame() <= redSeen + 60 * 4 + 20)
                w.shot("l" + std::to_string(level) + "_red_claw");
            if (s["reloading"].get<bool>()) return false;
            // Shoot enemy grenades in flight first.
            for (const auto& g : b->getEnemyGrenades()->snapshot()) {
                if (g->getScale() > 0.3f) {
                    const engine::Vec2 p = g->getPosition();
                    w.tap(p.x, p.y - 87);
                    h->step(level == 1 ? 48 : 8);
                    return false;
                }
            }
            if (!greenPhase && level >= 2 && s["health"].get<int>() < 50 && b->getHongzaNum() > 0 &&
                !b->getGrenadeHintDue() && h->frame() > lastGrenade + 150) {
                w.tap(59, 164);
                lastGrenade = h->frame();
                return false;
            }
            auto aim = target(s, (shots / 2) % 4 == 3 ? "body" : "head", spareRed);
            if (!aim) return false;
            w.tap(aim->x, aim->y - 87);
            h->step(level == 1 ? 48 : level == 2 ? 18 : 7);
            ++shots;
            return false;
        },
        60 * 1200);
    if (w.out.is_open()) w.out << h->frame() + 30 << " state\n" << h->frame() + 31 << " quit\n";
    ASSERT_TRUE(done);
    EXPECT_EQ(h->count("lose"), 0u);
    EXPECT_EQ(h->count("win"), 3u);
    std::set<int> talks;
    for (const auto& t : h->events("talk")) talks.insert(t["key"].get<int>());
    for (int key : {1008, 1009, 1010, 1011, 1012, 1013, 1014}) EXPECT_TRUE(talks.count(key)) << key;
    std::set<std::string> tips;
    for (const auto& t : h->events("tip")) tips.insert(t["name"].get<std::string>());
    for (const char* name : {"aim", "buttons"}) EXPECT_TRUE(tips.count(name)) << name;
    bool greenByBlast = false;
    for (const auto& k : h->events("kill")) greenByBlast |= k["kind"] == 6 && k["how"] == "blast";
    EXPECT_TRUE(greenByBlast);
    ASSERT_EQ(h->count("result"), 3u);
    for (const auto& r : h->events("result")) EXPECT_EQ(r["panel"], "win");
    // The records are stored the moment each panel is filled.
    for (int level = 1; level <= 3; ++level)
        EXPECT_EQ(engine::UserDefault::shared().getIntegerForKey("task_" + std::to_string(level) + "_score", 0),
                  h->events("result")[size_t(level - 1)]["score"].get<int>())
            << level;
}

}  // namespace

namespace {
TEST_F(BattleTest, APlayerWhoHasWonLevelOneEntersTheSecondMapAndLosesItsEndlessBattle) {
    auto& store = engine::UserDefault::shared();
    store.setBoolForKey("task_2_locked", false);
    store.setBoolForKey("map_1_locked", false);
    store.setBoolForKey("weapon_2_equip", true);
    store.flush();
    if (!scriptDir().empty()) {
        // The runner replays the script over a copy of this save.
        std::filesystem::create_directories(scriptDir() + "/second-map-save");
        std::filesystem::copy_file(store.filePath(), scriptDir() + "/second-map-save/settings.plist",
                                   std::filesystem::copy_options::overwrite_existing);
    }
    Writer w{*h, scriptFile("second-map-lose.txt"), scriptDir(), {}};
    h->step(10);
    w.tap(400, 101);  // Start: the map screen for a player who has won level 1
    h->step(40);
    w.shot("map_screen");
    w.tap(408, 294);  // the second map
    h->step(40);
    w.shot("weapons_before_second_map");
    w.tap(702, 37);  // start the battle
    ASSERT_TRUE(h->stepUntil([&] { return battle()->isVisible() && !battle()->isLoadingVisible(); }, 60 * 20));
    h->step(120);
    w.shot("l11_battle");
    ASSERT_TRUE(h->stepUntil(
        [&] {
            const Json s = h->state()["battle"];
            if (s["tips"]["dismissable"].get<bool>()) w.tap(790, 300);
            int exposed = 0;
            for (const auto& e : s["enemies"]) exposed += e["exposed"].get<bool>() ? 1 : 0;
            if (exposed >= 4) w.shot("l11_soldiers_out");
            return h->count("lose") > 0;
        },
        60 * 400));
    h->step(30);
    w.shot("l11_lose_panel");
    const engine::Vec2 back = battle()->getLosePanel()->convertToWorldSpace(engine::Vec2(-200, 330));
    w.tap(back.x, back.y);
    h->step(60);
    w.shot("task_screen_after_lose");
    if (w.out.is_open()) w.out << h->frame() + 5 << " quit\n";
    EXPECT_EQ(h->count("win"), 0u);
    ASSERT_EQ(h->count("result"), 1u);
    EXPECT_EQ(h->events("result")[0]["panel"], "lose");
    EXPECT_EQ(h->events("level_start")[0]["n"], 11);
    EXPECT_FALSE(battle()->isVisible());
}
}  // namespace
