// The whole game from a fresh save, played through the real menus by the scripted player: Start into
// level 1, Continue into levels 2 and 3, the weapons screen before each of levels 4 to 7 (a different
// gun for each), the task carousel (reached by the weapons screen's back) for level 4, the map and the
// carousel again for level 5, the map's second tile into the endless battle, which the player plays
// until it falls; then the achievements screen and the confirmed exit.
//
// Checked as the player would see it: each level's waves, talks and panel in order (the trace), the
// unlocks (the cards and map tiles, and the stored flags), the achievements screen's figures against
// the result panels, and the records in settings.plist after the exit.
//
// For looking at a run: with CROSSHAIR_SCRIPT_DIR set it is also written there as a runner script
// (named after the test), with CROSSHAIR_SHOT_DIR set the player's pictures are drawn there, and with
// CROSSHAIR_TRACE_OUT set the trace is written to that file; CROSSHAIR_SEED plays another seed.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "Harness.h"
#include "ScriptedPlayer.h"
#include "app/GameApplication.h"
#include "app/GameLayer.h"
#include "battle/rules/LevelPlan.h"
#include "battle/PlayLayer.h"
#include "engine/engine.h"
#include "screens/AchievementLayer.h"
#include "screens/MapItem.h"
#include "screens/MapLayer.h"
#include "screens/TaskItem.h"
#include "screens/TaskLayer.h"
#include "screens/WeaponsLayer.h"

namespace {

using crosshair::Json;
using crosshair::test::Harness;
using crosshair::test::ScriptedPlayer;
using End = ScriptedPlayer::End;

constexpr float kStartX = 400, kStartY = 101;        // the start screen's Start
constexpr float kBackX = 48, kBackY = 453;           // every menu screen's back button (at x 44 or 52)
constexpr float kFirstMapX = 153, kFirstMapY = 197;  // the map screen's tiles
constexpr float kSecondMapX = 408, kSecondMapY = 294;
constexpr float kStartBattleX = 702, kStartBattleY = 37;
constexpr float kAchievementsX = 50, kAchievementsY = 32;
constexpr float kCardX = 400, kCardY = 264;    // the centred task card
constexpr float kLeaveX = 494, kLeaveY = 105;  // the exit alert's confirm
constexpr int kSnapFrames = 13;
constexpr int kBattleFrames = 60 * 60 * 8;  // eight minutes of play at most per level

// The run's seed: fixed, so that every run plays the same game; CROSSHAIR_SEED tries another.
long seed() {
    const char* s = std::getenv("CROSSHAIR_SEED");
    return s ? std::atol(s) : 7;
}

ScriptedPlayer::Options playerOptions() {
    const char* scripts = std::getenv("CROSSHAIR_SCRIPT_DIR");
    const char* shots = std::getenv("CROSSHAIR_SHOT_DIR");
    const std::string test = ::testing::UnitTest::GetInstance()->current_test_info()->name();
    return {.scriptPath = scripts ? std::string(scripts) + "/" + test + ".txt" : std::string(),
            .shotDir = shots ? std::string(shots) : std::string()};
}

class WholeGame : public ::testing::Test {
protected:
    void SetUp() override {
        h = std::make_unique<Harness>(crosshair::test::HarnessOptions{
            .makeApp = [] { return new GameApplication(); }, .seed = seed(), .dataDir = {}, .saveDir = {}});
        ASSERT_TRUE(h->ok());
        ASSERT_TRUE(h->stepUntil([] { return GameLayer::isGameBuilt(); }, 60));
        p = std::make_unique<ScriptedPlayer>(*h, playerOptions());
        p->wait(10);
    }

    // With CROSSHAIR_TRACE_OUT set, the run's trace is written there (one JSON object a line).
    void TearDown() override {
        const char* path = std::getenv("CROSSHAIR_TRACE_OUT");
        if (!path || !h) return;
        std::ofstream out(path);
        for (const Json& e : h->events()) out << e.dump() << "\n";
    }

    GameLayer* root() const { return GameLayer::existingGameLayer(); }
    bool store(const std::string& key) const { return engine::UserDefault::shared().getBoolForKey(key, true); }

    // The screen that a tap led to, once it has slid in.
    void arrive(const std::string& screen) {
        ASSERT_TRUE(p->waitForScreen(screen));
        p->wait(30);
    }
    // The carousel moved on by `cards` cards, one swipe each, then the centred card tapped.
    void chooseCard(int cards) {
        arrive("task");
        for (int i = 0; i < cards; ++i) {
            p->swipe(kCardY, {500, 488, 448});
            p->wait(kSnapFrames);
        }
        EXPECT_EQ(root()->getTaskLayer()->getNumberLabel()->getString(), std::to_string(cards + 1));
        p->tap(kCardX, kCardY);
    }
    // On the weapons screen: the tile of weapon `type` chosen, then the battle started.
    void startWithWeapon(int type) {
        arrive("weapons");
        WeaponItem* tile = root()->getWeaponsLayer()->getWeaponTile(type);
        ASSERT_NE(tile, nullptr);
        const engine::Size size = tile->getContentSize();
        const engine::Vec2 at = tile->convertToWorldSpace(engine::Vec2(size.width / 2, size.height / 2));
        p->tap(at.x, at.y);
        p->wait(10);
        p->tap(kStartBattleX, kStartBattleY);
    }
    // Plays the level now starting to its end; returns the battle's gun at its start. Pictures of the
    // moments worth seeing: the battle under way, an enemy grenade coming, the red creature, the panel.
    int play(int level, End expected) {
        int gun = 0;
        uint64_t running = 0;
        ScriptedPlayer::Tactics tactics;
        // The endless battle has no end but the player's: after a minute of fighting it tires.
        if (level == 11) tactics.fightFrames = 60 * 60;
        const std::string name = "level_" + std::to_string(level);
        const End end = p->playBattle(kBattleFrames, tactics, [&](const Json& s) {
            if (s["loading"].get<bool>() || !s["visible"].get<bool>() || s["level"] != level) return false;
            if (gun == 0) gun = s["gun"].get<int>();
            if (running == 0) running = h->frame();
            if (!s["talk"].is_null() || s["dim"].get<bool>()) return false;
            if (h->frame() == running + 60 * 12) p->shot(name + "_battle");
            for (const Json& g : s["enemyGrenades"])
                if (g["scale"].get<float>() > 0.25f) p->shot(name + "_enemy_grenade");
            for (const Json& e : s["enemies"])
                if (e["kind"] == 5 && e["exposed"].get<bool>()) p->shot(name + "_red_creature");
            return false;
        });
        EXPECT_EQ(end, expected) << "level " << level;
        EXPECT_EQ(p->battle()["level"], level);
        p->wait(20);
        p->shot(name + "_panel");
        return gun;
    }

    std::unique_ptr<Harness> h;
    std::unique_ptr<ScriptedPlayer> p;
};

// One level attempt's events, from its "level" event to the next.
struct Attempt {
    int level = 0;
    std::vector<Json> events;
    std::vector<Json> named(const std::string& name) const {
        std::vector<Json> out;
        for (const Json& e : events)
            if (e["event"] == name) out.push_back(e);
        return out;
    }
    size_t indexOf(const std::string& name, size_t from = 0) const {
        for (size_t i = from; i < events.size(); ++i)
            if (events[i]["event"] == name) return i;
        return events.size();
    }
};

std::vector<Attempt> attempts(const std::vector<Json>& all) {
    std::vector<Attempt> out;
    for (const Json& e : all) {
        if (e["event"] == "level") out.push_back({e["n"].get<int>(), {}});
        if (!out.empty()) out.back().events.push_back(e);
    }
    return out;
}

// An attempt's story as its trace tells it: the waves, the talk lines and their closing, the green
// creature's entrance, the end and its panel.
std::vector<std::string> storyOf(const Attempt& a) {
    std::vector<std::string> out;
    for (const Json& e : a.events) {
        const std::string n = e["event"].get<std::string>();
        if (n == "level_start" || n == "wave") out.push_back(n + " " + std::to_string(e["n"].get<int>()));
        if (n == "talk" || n == "talk_end") out.push_back(n + " " + std::to_string(e["key"].get<int>()));
        if (n == "green_creature") out.push_back(n + " " + e["step"].get<std::string>());
        if (n == "win" || n == "lose") out.push_back(n);
        if (n == "result") out.push_back(n + " " + e["panel"].get<std::string>());
    }
    // Level 2's talk when health first runs low comes only to a player who is hurt that much.
    if (a.level == 2) std::erase_if(out, [](const std::string& t) { return t.ends_with(" 1018"); });
    return out;
}

// The story each level must tell: its waves in order; the opening talk of levels 1 and 2 after their
// first wave has begun; the green creature's entrance and talk between waves 3 and 4 of level 3 (the
// fourth wave only after its death); the air-strike talk of level 5 in its sixth wave; the win panel
// last. The endless battle has no waves and ends with the lose panel.
std::vector<std::string> expectedStory(int level) {
    std::vector<std::string> s{"level_start " + std::to_string(level)};
    if (level == 11) return {s[0], "lose", "result lose"};
    auto talk = [&](std::initializer_list<int> keys) {
        for (int k : keys) s.push_back("talk " + std::to_string(k));
        s.push_back("talk_end " + std::to_string(*(keys.end() - 1)));
    };
    const int waves = battle::loadLevelPlan(level).waveCount();
    for (int w = 1; w <= waves; ++w) {
        s.push_back("wave " + std::to_string(w));
        if (level == 1 && w == 1) talk({1008, 1009});
        if (level == 2 && w == 1) talk({1010, 1011});
        if (level == 3 && w == 3) {
            for (const char* step : {"silhouette", "created", "landed"})
                s.push_back(std::string("green_creature ") + step);
            talk({1012, 1013, 1014});
        }
        if (level == 5 && w == 6) talk({1018});
    }
    s.push_back("win");
    s.push_back("result win");
    return s;
}

engine::ValueMap storedSettings(const std::string& dir) {
    std::ifstream in(dir + "/settings.plist", std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    const std::string text = bytes.str();
    return engine::plist::parseDictionary(text.data(), text.size(), "settings.plist");
}

int intOf(const engine::ValueMap& m, const std::string& key) {
    auto it = m.find(key);
    return it == m.end() ? -1 : it->second.asInt();
}
bool boolOf(const engine::ValueMap& m, const std::string& key) {
    auto it = m.find(key);
    return it != m.end() && it->second.asBool();
}

TEST_F(WholeGame, AFreshPlayerWinsTheFirstMapThroughTheMenusThenFallsInTheEndlessBattle) {
    std::map<int, int> gunOf;
    std::map<int, int> scoreOf;
    // Continue on the win panel of level n opens task n + 1 and no other.
    auto pressContinueAfter = [&](int level) {
        EXPECT_TRUE(store("task_" + std::to_string(level + 1) + "_locked"));
        p->pressContinue();
        for (int t = 2; t <= 8; ++t)
            EXPECT_EQ(store("task_" + std::to_string(t) + "_locked"), t > level + 1 || t == 8) << "task " << t;
    };
    auto won = [&](int level) {
        gunOf[level] = play(level, End::Won);
        scoreOf[level] = p->battle()["score"].get<int>();
    };
    // The map screen's tiles: the first map's total of best scores; the second map open or not.
    auto checkMap = [&](bool secondOpen) {
        MapItem* first = root()->getMapLayer()->getMapItem(0);
        MapItem* second = root()->getMapLayer()->getMapItem(1);
        int total = 0;
        for (const auto& [level, score] : scoreOf) total += score;
        EXPECT_EQ(first->getScoreLabel()->getString(), std::to_string(total));
        EXPECT_EQ(second->getLockSprite()->isVisible(), !secondOpen);
        EXPECT_EQ(store("map_1_locked"), !secondOpen);
    };

    // Levels 1 to 3: Start, then Continue; each forces its own gun.
    p->tap(kStartX, kStartY);
    won(1);
    pressContinueAfter(1);
    won(2);
    pressContinueAfter(2);
    won(3);

    // Continue leads to the weapons screen before level 4; its back to the task carousel.
    pressContinueAfter(3);
    arrive("weapons");
    p->tap(kBackX, kBackY);
    chooseCard(3);
    startWithWeapon(0);  // the Desert Eagle
    won(4);

    // Level 5 by the map: the weapons screen's back, the tasks' back, the first map's tile.
    pressContinueAfter(4);
    arrive("weapons");
    p->tap(kBackX, kBackY);
    arrive("task");
    p->tap(kBackX, kBackY);
    arrive("map");
    p->shot("map_after_level_4");
    checkMap(false);
    p->tap(kFirstMapX, kFirstMapY);
    chooseCard(4);
    {
        // Every card up to level 5 is open, the others still masked.
        const std::vector<TaskItem*> cards = root()->getTaskLayer()->cards();
        ASSERT_EQ(cards.size(), 7u);
        for (size_t k = 0; k < cards.size(); ++k)
            EXPECT_EQ(cards[k]->getMaskSprite()->isVisible(), k >= 5) << "card " << k + 1;
    }
    startWithWeapon(2);  // the AWM
    won(5);

    // Levels 6 and 7 straight from Continue through the weapons screen.
    for (const auto& [level, weapon] : {std::pair{6, 1}, std::pair{7, 3}}) {  // the AK47, the Gatling gun
        pressContinueAfter(level - 1);
        startWithWeapon(weapon);
        won(level);
    }

    // Level 7's Continue goes to the map; the second map is open. Its battle, until the player falls.
    pressContinueAfter(7);
    arrive("map");
    p->shot("map_after_level_7");
    checkMap(true);
    p->tap(kSecondMapX, kSecondMapY);
    arrive("weapons");
    p->tap(kStartBattleX, kStartBattleY);
    play(11, End::Lost);
    p->pressPanelBack();

    // Back to the start screen, the achievements, and the confirmed exit.
    arrive("task");
    p->tap(kBackX, kBackY);
    arrive("map");
    p->tap(kBackX, kBackY);
    arrive("start");
    p->tap(kAchievementsX, kAchievementsY);
    arrive("achievements");
    p->shot("achievements");
    AchievementLayer* shown = root()->getAchievementLayer();
    const std::string kills = shown->getKillNumLabel()->getString();
    const std::string headshots = shown->getHeadshotNumLabel()->getString();
    const std::string medals = shown->getMedalNumLabel()->getString();
    const std::string bestScore = shown->getBestScoreLabel()->getString();
    const std::string rate = shown->getHeadshotRateLabel()->getString();
    const std::string headshotRank = shown->getHeadshotRankLabel()->getString();
    const std::string medalRank = shown->getMedalRankLabel()->getString();
    const std::string scoreRank = shown->getScoreRankLabel()->getString();
    p->tap(kBackX, kBackY);
    arrive("start");
    p->back();
    EXPECT_EQ(p->harness().state()["alert"], "确定要退出游戏吗?");
    p->tap(kLeaveX, kLeaveY);
    p->finishScript();
    h->step(5);
    ASSERT_TRUE(h->finished());

    // The guns: levels 1 to 3 force the AWM, the AK47 and the Gatling gun; 4 to 7 take the chosen one.
    EXPECT_EQ(gunOf, (std::map<int, int>{{1, 3}, {2, 2}, {3, 4}, {4, 1}, {5, 3}, {6, 2}, {7, 4}}));

    // Each attempt: its waves 1..n in order, its talks closed before the next wave, its panel last.
    const std::vector<Attempt> played = attempts(h->events());
    std::vector<int> levels;
    for (const Attempt& a : played) levels.push_back(a.level);
    ASSERT_EQ(levels, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 11}));
    int totalKills = 0, totalHeadshots = 0, totalMedals = 0, best = 0, bestRate = 0;
    for (const Attempt& a : played) {
        SCOPED_TRACE("level " + std::to_string(a.level));
        const bool endless = a.level == 11;
        ASSERT_LT(a.indexOf("level_start"), a.events.size());
        EXPECT_EQ(storyOf(a), expectedStory(a.level));
        std::set<std::string> tips;
        for (const Json& t : a.named("tip")) tips.insert(t["name"].get<std::string>());
        if (a.level == 1) {
            EXPECT_TRUE(tips.count("aim"));
            EXPECT_TRUE(tips.count("buttons"));
        }
        // The air-strike tip follows the close of talk 1018 (the strike button ends it).
        if (a.level == 5) {
            size_t tipAt = a.events.size();
            for (size_t i = 0; i < a.events.size(); ++i)
                if (a.events[i]["event"] == "tip" && a.events[i]["name"] == "air_strike") tipAt = i;
            EXPECT_LT(tipAt, a.events.size());
            EXPECT_GT(tipAt, a.indexOf("talk_end"));
        }
        // The panel comes after the last wave.
        const size_t panelAt = a.indexOf(endless ? "lose" : "win");
        ASSERT_LT(panelAt, a.events.size());
        for (size_t i = panelAt; i < a.events.size(); ++i) EXPECT_NE(a.events[i]["event"], "wave");
        const size_t resultAt = a.indexOf("result", panelAt);
        ASSERT_LT(resultAt, a.events.size());
        const Json& r = a.events[resultAt];
        EXPECT_EQ(r["panel"], endless ? "lose" : "win");
        const int medalsNow = a.named("medals").back()["n"].get<int>();
        if (!endless) {
            totalKills += r["kills"].get<int>();
            totalHeadshots += r["headshots"].get<int>();
            const int k = r["kills"].get<int>();
            if (k > 0) bestRate = std::max(bestRate, int(float(r["headshots"].get<int>()) / float(k) * 100));
        }
        totalMedals += medalsNow;
        best = std::max(best, r["score"].get<int>());
    }
    // The enemy-grenade tip comes once in a run, with the first enemy grenade; the player shoots the
    // grenades of the first map's soldiers out of the air.
    const std::vector<Json> grenadeTips = [&] {
        std::vector<Json> out;
        for (const Json& t : h->events("tip"))
            if (t["name"] == "enemy_grenade") out.push_back(t);
        return out;
    }();
    const std::vector<Json> enemyGrenades = h->events("enemy_grenade");
    ASSERT_EQ(grenadeTips.size(), enemyGrenades.empty() ? 0u : 1u);
    if (!enemyGrenades.empty()) {
        EXPECT_GE(grenadeTips[0]["frame"].get<uint64_t>(), enemyGrenades[0]["frame"].get<uint64_t>());
    }
    size_t firstMapGrenades = 0;
    for (const Attempt& a : played) firstMapGrenades += a.level <= 7 ? a.named("enemy_grenade").size() : 0;
    if (firstMapGrenades > 0) {
        EXPECT_GE(p->grenadeShotsDown(), 1);
    }
    EXPECT_GE(p->grenadesThrown(), 1);
    // The player lifts the pistol and the rifle only once their interval has passed.
    EXPECT_EQ(p->refusedLifts(), 0);
    bool greenByGrenade = false;
    for (const Json& k : h->events("kill")) greenByGrenade |= k["kind"] == 6 && k["how"] == "blast";
    EXPECT_TRUE(greenByGrenade);

    // The achievements screen sums what the panels showed.
    EXPECT_EQ(kills, std::to_string(totalKills));
    EXPECT_EQ(headshots, std::to_string(totalHeadshots));
    EXPECT_EQ(medals, std::to_string(totalMedals));
    EXPECT_EQ(bestScore, std::to_string(best));
    EXPECT_EQ(rate, std::to_string(bestRate) + "%");
    // The placings: task 7 is the last one open (the second map's task never opens), and more than
    // 21 medals give the best medal placing.
    EXPECT_EQ(headshotRank, "16%");
    EXPECT_EQ(scoreRank, "28%");
    ASSERT_GT(totalMedals, 21);
    EXPECT_EQ(medalRank, "2%");

    // The records as the next run reads them.
    const engine::ValueMap stored = storedSettings(h->saveDir());
    ASSERT_FALSE(stored.empty());
    for (const Attempt& a : played) {
        const int key = a.level == 11 ? 8 : a.level;
        const Json r = a.named("result").back();
        const std::string t = "task_" + std::to_string(key);
        SCOPED_TRACE(t);
        EXPECT_EQ(intOf(stored, t + "_score"), r["score"].get<int>());
        EXPECT_EQ(intOf(stored, t + "_medal"), a.named("medals").back()["n"].get<int>());
        if (a.level != 11) {
            EXPECT_EQ(intOf(stored, t + "_killNum"), r["kills"].get<int>());
            EXPECT_EQ(intOf(stored, t + "_headshotNum"), r["headshots"].get<int>());
            EXPECT_NEAR(stored.at(t + "_headshotRate").asFloat(), r["headshots"].get<float>() / r["kills"].get<float>(),
                        1e-5);
            EXPECT_FALSE(boolOf(stored, t + "_locked"));
        } else {
            // A lost battle keeps only its score and medals.
            EXPECT_EQ(intOf(stored, t + "_killNum"), 0);
            EXPECT_EQ(intOf(stored, t + "_headshotNum"), 0);
        }
    }
    EXPECT_FALSE(boolOf(stored, "map_1_locked"));
    EXPECT_TRUE(boolOf(stored, "task_8_locked"));
    // The last gun chosen stays equipped; the grenade stock is what the last throw or grant left.
    EXPECT_TRUE(boolOf(stored, "weapon_3_equip"));
    for (int type : {0, 1, 2, 4}) EXPECT_FALSE(boolOf(stored, "weapon_" + std::to_string(type) + "_equip")) << type;
    ASSERT_FALSE(h->events("grenade").empty());
    EXPECT_EQ(intOf(stored, "weapon_4_remain"), h->events("grenade").back()["count"].get<int>());
    EXPECT_TRUE(stored.count("hongza"));
    const std::vector<Json> strikes = h->events("air_strike");
    if (!strikes.empty()) {
        EXPECT_EQ(intOf(stored, "hongza"), strikes.back()["count"].get<int>());
    }
}

// The gun-change button in the middle of level 4: the weapons screen opens over the paused battle,
// its start brings the battle back with the new gun behind the hold-on message, which the next lift
// removes. The level is won, replayed from the win panel with the same gun (paused and resumed on
// the way, grenades thrown freely), won again with a lower score, and left by the panel's Back: the stored record keeps the better of the two
// attempts in each figure.
TEST_F(WholeGame, APlayerChangesGunInTheMiddleOfABattleThenReplaysTheLevel) {
    auto& settings = engine::UserDefault::shared();
    for (int t = 2; t <= 4; ++t) settings.setBoolForKey("task_" + std::to_string(t) + "_locked", false);
    settings.flush();
    p->tap(kStartX, kStartY);
    arrive("map");
    p->tap(kFirstMapX, kFirstMapY);
    chooseCard(3);
    startWithWeapon(0);  // the Desert Eagle

    constexpr float kChangeGunX = 719, kChangeGunY = 68;
    uint64_t running = 0;
    bool changed = false, holdOnSeen = false;
    const End first = p->playBattle(kBattleFrames, {}, [&](const Json& s) {
        if (s["loading"].get<bool>() || !s["visible"].get<bool>()) return false;
        if (running == 0) running = h->frame();
        holdOnSeen |= s["tips"]["holdOn"].get<bool>();
        if (changed || h->frame() < running + 60 * 8 || s["dim"].get<bool>() || !s["talk"].is_null()) return false;
        p->tap(kChangeGunX, kChangeGunY);
        changed = true;
        EXPECT_FALSE(p->battle()["visible"].get<bool>());
        startWithWeapon(1);  // the AK47
        return true;
    });
    ASSERT_EQ(first, End::Won);
    EXPECT_TRUE(changed);
    EXPECT_TRUE(holdOnSeen);
    std::vector<int> guns;
    for (const Json& g : h->events("gun")) guns.push_back(g["id"].get<int>());
    ASSERT_FALSE(guns.empty());
    EXPECT_EQ(guns.back(), 2);
    EXPECT_TRUE(settings.getBoolForKey("weapon_1_equip", false));
    // Shots after the change are the AK47's.
    const std::vector<Json> shots = h->events("shot");
    ASSERT_FALSE(shots.empty());
    EXPECT_EQ(shots.front()["gun"], 1);
    EXPECT_EQ(shots.back()["gun"], 2);
    const Json firstResult = h->events("result").back();

    // Replay from the win panel: the same level with the same gun; paused and resumed by the back key.
    p->wait(20);
    const engine::Vec2 replay = root()->getBattleLayer()->getWinPanel()->convertToWorldSpace(engine::Vec2(80, -35));
    p->tap(replay.x, replay.y);
    bool paused = false;
    running = 0;
    // This time a grenade for every enemy in sight: blast kills score nothing, so the replay scores less.
    ScriptedPlayer::Tactics grenadier;
    grenadier.crowd = 1;
    const End second = p->playBattle(kBattleFrames, grenadier, [&](const Json& s) {
        if (s["loading"].get<bool>() || !s["visible"].get<bool>()) return false;
        if (running == 0) running = h->frame();
        if (paused || h->frame() < running + 60 * 5 || s["dim"].get<bool>() || !s["talk"].is_null()) return false;
        p->back();
        EXPECT_TRUE(p->battle()["paused"].get<bool>());
        p->wait(30);
        p->tap(400, 296);  // Continue
        EXPECT_FALSE(p->battle()["paused"].get<bool>());
        paused = true;
        return true;
    });
    ASSERT_EQ(second, End::Won);
    EXPECT_TRUE(paused);
    EXPECT_EQ(h->events("level").back()["n"], 4);
    EXPECT_EQ(h->events("gun").back()["id"], 2);
    const Json secondResult = h->events("result").back();
    EXPECT_LT(secondResult["score"].get<int>(), firstResult["score"].get<int>());
    p->pressPanelBack();
    arrive("task");

    // Each stored figure is the better of the two attempts'.
    const std::string t = "task_4_";
    auto better = [&](const char* field) {
        return std::max(firstResult[field].get<int>(), secondResult[field].get<int>());
    };
    EXPECT_EQ(settings.getIntegerForKey((t + "score").c_str(), -1), better("score"));
    EXPECT_EQ(settings.getIntegerForKey((t + "killNum").c_str(), -1), better("kills"));
    EXPECT_EQ(settings.getIntegerForKey((t + "headshotNum").c_str(), -1), better("headshots"));
    EXPECT_TRUE(store("task_5_locked"));  // Back unlocks nothing
}

}  // namespace
