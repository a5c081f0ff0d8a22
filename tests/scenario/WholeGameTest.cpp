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
// With CROSSHAIR_SCRIPT_DIR set the run is also written there as a runner script (whole-game.txt).
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "Harness.h"
#include "ScriptedPlayer.h"
#include "app/GameApplication.h"
#include "app/GameLayer.h"
#include "battle/LevelPlan.h"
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
constexpr float kBackX = 52, kBackY = 453;           // a menu screen's back button
constexpr float kFirstMapX = 153, kFirstMapY = 197;  // the map screen's tiles
constexpr float kSecondMapX = 408, kSecondMapY = 294;
constexpr float kStartBattleX = 702, kStartBattleY = 37;
constexpr float kAchievementsX = 50, kAchievementsY = 32;
constexpr float kCardX = 400, kCardY = 264;          // the centred task card
constexpr float kLeaveX = 494, kLeaveY = 105;        // the exit alert's confirm
constexpr int kSnapFrames = 13;
constexpr int kBattleFrames = 60 * 60 * 8;           // eight minutes of play at most per level

ScriptedPlayer::Options playerOptions() {
    const char* scripts = std::getenv("CROSSHAIR_SCRIPT_DIR");
    const char* shots = std::getenv("CROSSHAIR_SHOT_DIR");
    return {.scriptPath = scripts ? std::string(scripts) + "/whole-game.txt" : std::string(),
            .shotDir = shots ? std::string(shots) : std::string()};
}

class WholeGame : public ::testing::Test {
protected:
    void SetUp() override {
        h = std::make_unique<Harness>(crosshair::test::HarnessOptions{
            .makeApp = [] { return new GameApplication(); }, .seed = 7, .dataDir = {}, .saveDir = {}});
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

    // The carousel moved on by `cards` cards, one swipe each, then the centred card tapped.
    void chooseCard(int cards) {
        ASSERT_TRUE(p->waitForScreen("task"));
        p->wait(30);
        for (int i = 0; i < cards; ++i) {
            p->swipe(kCardY, {500, 488, 448});
            p->wait(kSnapFrames);
        }
        EXPECT_EQ(root()->getTaskLayer()->getNumberLabel()->getString(), std::to_string(cards + 1));
        p->tap(kCardX, kCardY);
    }
    // On the weapons screen: the tile of weapon `type` chosen, then the battle started.
    void startWithWeapon(int type) {
        ASSERT_TRUE(p->waitForScreen("weapons"));
        p->wait(30);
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
    // Levels 1 to 3: Start, then Continue; each forces its own gun.
    p->tap(kStartX, kStartY);
    gunOf[1] = play(1, End::Won);
    p->pressContinue();
    gunOf[2] = play(2, End::Won);
    p->pressContinue();
    gunOf[3] = play(3, End::Won);
    EXPECT_FALSE(store("task_3_locked"));

    // Continue leads to the weapons screen before level 4; its back to the task carousel.
    p->pressContinue();
    ASSERT_TRUE(p->waitForScreen("weapons"));
    EXPECT_FALSE(store("task_4_locked"));
    p->wait(30);
    p->tap(44, 453);
    chooseCard(3);
    startWithWeapon(0);  // the Desert Eagle
    gunOf[4] = play(4, End::Won);

    // Level 5 by the map: the weapons screen's back, the tasks' back, the first map's tile.
    p->pressContinue();
    ASSERT_TRUE(p->waitForScreen("weapons"));
    p->wait(30);
    p->tap(44, 453);
    ASSERT_TRUE(p->waitForScreen("task"));
    p->wait(30);
    p->tap(kBackX, kBackY);
    ASSERT_TRUE(p->waitForScreen("map"));
    p->wait(30);
    p->shot("map_after_level_4");
    p->tap(kFirstMapX, kFirstMapY);
    chooseCard(4);
    {
        // Every card up to level 5 is open, the others still masked.
        const std::vector<TaskItem*> cards = root()->getTaskLayer()->cards();
        ASSERT_EQ(cards.size(), 7u);
        for (size_t k = 0; k < cards.size(); ++k) EXPECT_EQ(cards[k]->getMaskSprite()->isVisible(), k >= 5) << "card " << k + 1;
    }
    startWithWeapon(2);  // the AWM
    gunOf[5] = play(5, End::Won);

    // Levels 6 and 7 straight from Continue through the weapons screen.
    p->pressContinue();
    startWithWeapon(1);  // the AK47
    gunOf[6] = play(6, End::Won);
    p->pressContinue();
    startWithWeapon(3);  // the Gatling gun
    gunOf[7] = play(7, End::Won);

    // Level 7's Continue goes to the map; the second map is open. Its battle, until the player falls.
    p->pressContinue();
    ASSERT_TRUE(p->waitForScreen("map"));
    EXPECT_FALSE(store("map_1_locked"));
    p->wait(30);
    p->shot("map_after_level_7");
    p->tap(kSecondMapX, kSecondMapY);
    ASSERT_TRUE(p->waitForScreen("weapons"));
    p->wait(30);
    p->tap(kStartBattleX, kStartBattleY);
    play(11, End::Lost);
    p->pressPanelBack();
    ASSERT_TRUE(p->waitForScreen("task"));

    // Back to the start screen, the achievements, and the confirmed exit.
    p->wait(30);
    p->tap(kBackX, kBackY);
    ASSERT_TRUE(p->waitForScreen("map"));
    p->wait(30);
    p->tap(kBackX, kBackY);
    ASSERT_TRUE(p->waitForScreen("start"));
    p->wait(30);
    p->tap(kAchievementsX, kAchievementsY);
    ASSERT_TRUE(p->waitForScreen("achievements"));
    p->wait(30);
    p->shot("achievements");
    AchievementLayer* shown = root()->getAchievementLayer();
    const std::string kills = shown->getKillNumLabel()->getString();
    const std::string headshots = shown->getHeadshotNumLabel()->getString();
    const std::string medals = shown->getMedalNumLabel()->getString();
    const std::string bestScore = shown->getBestScoreLabel()->getString();
    const std::string rate = shown->getHeadshotRateLabel()->getString();
    p->tap(44, 453);
    ASSERT_TRUE(p->waitForScreen("start"));
    p->wait(30);
    p->back();
    EXPECT_EQ(p->harness().state()["alert"], "确定要退出游戏吗?");
    p->tap(kLeaveX, kLeaveY);
    p->finishScript();
    h->step(5);
    ASSERT_TRUE(h->finished());

    // The guns: levels 1 to 3 force the AWM, the AK47 and the Gatling gun; 4 to 7 take the chosen one.
    EXPECT_EQ(gunOf, (std::map<int, int>{{1, 3}, {2, 2}, {3, 4}, {4, 1}, {5, 3}, {6, 2}, {7, 4}}));

    // Each attempt: its waves 1..n in order, its talks closed before the next wave, its panel last.
    const std::map<int, std::vector<int>> talksOf = {
        {1, {1008, 1009}}, {2, {1010, 1011}}, {3, {1012, 1013, 1014}}, {5, {1018}}};
    const std::vector<Attempt> played = attempts(h->events());
    std::vector<int> levels;
    for (const Attempt& a : played) levels.push_back(a.level);
    ASSERT_EQ(levels, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 11}));
    int totalKills = 0, totalHeadshots = 0, totalMedals = 0, best = 0, bestRate = 0;
    for (const Attempt& a : played) {
        SCOPED_TRACE("level " + std::to_string(a.level));
        const bool endless = a.level == 11;
        ASSERT_LT(a.indexOf("level_start"), a.events.size());
        std::vector<int> waves;
        for (const Json& w : a.named("wave")) waves.push_back(w["n"].get<int>());
        std::vector<int> expectedWaves;
        if (!endless)
            for (int n = 1; n <= battle::loadLevelPlan(a.level).waveCount(); ++n) expectedWaves.push_back(n);
        EXPECT_EQ(waves, expectedWaves);

        std::vector<int> talks;
        for (const Json& t : a.named("talk")) talks.push_back(t["key"].get<int>());
        const bool lowHealthTalk = a.level == 2 && !talks.empty() && talks.back() == 1018;
        if (lowHealthTalk) talks.pop_back();  // level 2's talk when health runs low
        auto want = talksOf.find(a.level);
        EXPECT_EQ(talks, want == talksOf.end() ? std::vector<int>{} : want->second);
        // Every talk is closed, and each closing follows its lines.
        EXPECT_EQ(a.named("talk_end").empty(), talks.empty() && !lowHealthTalk);
        for (const Json& end : a.named("talk_end")) {
            bool shown = false;
            for (const Json& t : a.named("talk")) shown |= t["key"] == end["key"] && t["frame"] <= end["frame"];
            EXPECT_TRUE(shown) << end.dump();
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
    EXPECT_GE(p->grenadesThrown(), 1);
    bool greenByGrenade = false;
    for (const Json& k : h->events("kill")) greenByGrenade |= k["kind"] == 6 && k["how"] == "blast";
    EXPECT_TRUE(greenByGrenade);

    // The achievements screen sums what the panels showed.
    EXPECT_EQ(kills, std::to_string(totalKills));
    EXPECT_EQ(headshots, std::to_string(totalHeadshots));
    EXPECT_EQ(medals, std::to_string(totalMedals));
    EXPECT_EQ(bestScore, std::to_string(best));
    EXPECT_EQ(rate, std::to_string(bestRate) + "%");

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
            EXPECT_FALSE(boolOf(stored, t + "_locked"));
        }
    }
    EXPECT_FALSE(boolOf(stored, "map_1_locked"));
    EXPECT_TRUE(stored.count("hongza"));
    const std::vector<Json> strikes = h->events("air_strike");
    if (!strikes.empty()) {
        EXPECT_EQ(intOf(stored, "hongza"), strikes.back()["count"].get<int>());
    }
}

}  // namespace
