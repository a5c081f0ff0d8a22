#pragma once
// The real game in-process through the runner's harness, with the battle layer at hand: time passes
// only by stepping, touches are design points, the trace is read as JSON.

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "Harness.h"
#include "app/GameApplication.h"
#include "app/GameLayer.h"
#include "battle/Enemy.h"
#include "battle/PlayLayer.h"
#include "battle/myDialog.h"
#include "battle/myLoading.h"

class BattleTest : public ::testing::Test {
protected:
    void SetUp() override { launch(); }
    void TearDown() override {
        h.reset();
        if (!dataCopy.empty()) {
            std::error_code ec;
            std::filesystem::remove_all(dataCopy, ec);
        }
    }

    void launch(long seed = 7, const std::string& saveDir = {}, const std::string& dataDir = {}) {
        h.reset();
        h = std::make_unique<crosshair::test::Harness>(crosshair::test::HarnessOptions{
            .makeApp = [] { return new GameApplication(); }, .seed = seed, .dataDir = dataDir, .saveDir = saveDir});
        ASSERT_TRUE(h->ok());
        ASSERT_TRUE(h->stepUntil([] { return GameLayer::isGameBuilt(); }, 60));
    }

    // One wave of a level file: its enemy count, its gaps (seconds) and the weights of kinds 1..5.
    struct Wave {
        int enemies;
        float minGap, maxGap;
        std::array<float, 5> weights;
    };
    // Starts the game again over a copy of the data folder (hard links) whose level file of `level`
    // holds `waves`.
    void launchWithLevel(int level, const std::vector<Wave>& waves) {
        namespace fs = std::filesystem;
        dataCopy = (fs::temp_directory_path() / ("crosshair-level-" + std::to_string(::getpid()))).string();
        std::error_code ec;
        fs::remove_all(dataCopy, ec);
        fs::copy(CROSSHAIR_DATA_DIR, dataCopy, fs::copy_options::recursive | fs::copy_options::create_hard_links, ec);
        ASSERT_FALSE(ec) << ec.message();
        const fs::path file = fs::path(dataCopy) / "gameConf" / ("lev_" + std::to_string(level) + ".plist");
        fs::remove(file, ec);  // the link goes; the build's own file stays
        std::ofstream out(file);
        out << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">\n<dict>\n"
            << "<key>totalBoNum</key><integer>" << waves.size() << "</integer>\n";
        for (size_t i = 0; i < waves.size(); ++i) {
            const int n = int(i + 1);
            const Wave& w = waves[i];
            out << "<key>enemyNum_" << n << "</key><integer>" << w.enemies << "</integer>\n"
                << "<key>bo_" << n << "_time_min</key><real>" << w.minGap << "</real>\n"
                << "<key>bo_" << n << "_time_max</key><real>" << w.maxGap << "</real>\n";
            for (int k = 1; k <= 5; ++k)
                out << "<key>bo_" << n << "_kind_" << k << "</key><real>" << w.weights[size_t(k - 1)] << "</real>\n";
        }
        out << "</dict>\n</plist>\n";
        out.close();
        launch(7, {}, dataCopy);
    }

    GameLayer* root() const { return GameLayer::existingGameLayer(); }
    PlayLayer* battle() const { return root()->getBattleLayer(); }

    // Steps until the battle's loading screen has gone (a showing lasts below 11.2 s).
    bool loadingEnds() {
        return h->stepUntil([this] { return !battle()->isLoadingVisible(); }, 700);
    }
    // Shows `level` and waits for its start; the opening talk of levels 1 and 2 is closed too unless
    // `keepTalk`.
    void startLevel(int level, bool keepTalk = false) {
        battle()->showLayer(level);
        ASSERT_TRUE(loadingEnds());
        if (!keepTalk) {
            ASSERT_TRUE(closeTalksAndTips());
        }
    }
    // One step of closing what pauses the battle for the player: a talk line that has faded in moves
    // on (as a touch would), a tip is dismissed, the air-strike tip's button is pressed. Returns
    // whether none is up any more.
    bool closeOneOverlay() {
        PlayLayer* b = battle();
        if (b->isTalkShown()) {
            if (!b->getTalkDialog()->isTextFading()) b->getTalkDialog()->button_next_callBack(nullptr);
            return false;
        }
        if (b->getAimTip()->isVisible()) b->hideTips_1_gun();
        if (b->getSideButtonsTip()->isVisible()) b->hideTips_2_boom();
        if (b->getEnemyGrenadeTip()->isVisible()) b->hideTips_enemyLei();
        if (b->getAirStrikeHintDue() && b->isDimVisible()) b->hideTipsForBoom();
        return !b->isTalkShown();
    }
    // As a scripted player does from the "state" line alone: a talk line that has faded in is moved on
    // with a tap, a tip fully faded in is dismissed with a tap at a harmless spot (the incoming-grenade
    // tip's tap also fires). Returns whether a talk or tip was up (one tap at most per call).
    bool tapAwayOverlays() {
        const crosshair::Json b = h->state()["battle"];
        if (!b["talk"].is_null()) {
            if (!b["talkFading"].get<bool>()) h->tap(400, 300);
            return true;
        }
        if (b["tips"]["dismissable"].get<bool>()) {
            h->tap(790, 300);  // the aim lands on the sky at the right edge
            return true;
        }
        return b["dim"].get<bool>() && b["panel"].is_null();
    }
    // The tips that pause the battle once per run and come by themselves (the incoming grenade's) are
    // spent, so a test of something else is not paused by them.
    void spendOncePerRunTips() {
        if (battle()->getEnemyGrenadeTipDue()) {
            battle()->showTips_enemyLei(nullptr);
            battle()->hideTips_enemyLei();
        }
    }
    // Steps until no talk or tip is up (at most `frames`).
    bool closeTalksAndTips(int frames = 600) {
        return h->stepUntil([this] { return closeOneOverlay(); }, frames);
    }
    // Level 1 started from the start screen (so touches reach the battle), its releases cancelled so
    // that a test places its own enemies.
    void quietLevelOne() {
        h->tap(400, 101);
        ASSERT_TRUE(loadingEnds());
        ASSERT_TRUE(closeTalksAndTips());  // the opening talk
        spendOncePerRunTips();
        battle()->stopAllActions();
        h->clearEvents();
        h->audio().calls.clear();
    }
    // A new attempt at level 1, quiet as above.
    void replayQuiet() {
        battle()->rest();
        battle()->showLayer(1);
        ASSERT_TRUE(loadingEnds());
        ASSERT_TRUE(closeTalksAndTips());
        battle()->stopAllActions();
        h->clearEvents();
        h->audio().calls.clear();
    }
    // An enemy of `kind` released at `opening` of the current level's battlefield, its behaviour started.
    Enemy* spawn(int kind, int opening) {
        const int field = battle::battlefieldOf(battle()->getLevelNumber());
        Enemy* e = Enemy::createEnemy(field, kind, opening, battle()->getBg(), battle());
        if (!e) return nullptr;
        if (kind == 5)
            e->runShenghuaRedAct();
        else
            e->runEnemyAct();
        return e;
    }
    // The frame of the n-th event of that name (0-based).
    uint64_t frameOf(const std::string& name, size_t n = 0) const {
        return h->events(name).at(n)["frame"].get<uint64_t>();
    }
    // Every listed enemy dies by the player's hand.
    void killAll() {
        for (const auto& e : battle()->getEnemies()->snapshot()) battle()->removeEnemy(e.get());
    }
    // Kills whatever comes until `done` holds or `frames` pass, closing the talks and tips on the way.
    bool killUntil(const std::function<bool()>& done, int frames) {
        return h->stepUntil(
            [&] {
                closeOneOverlay();
                killAll();
                return done();
            },
            frames);
    }
    size_t enemyNodesOn(engine::Node* backdrop) const {
        size_t n = 0;
        for (engine::Node* c : backdrop->getChildren())
            if (dynamic_cast<Enemy*>(c)) ++n;
        return n;
    }

    std::unique_ptr<crosshair::test::Harness> h;
    std::string dataCopy;  // a data folder of the test's own, removed at the end
};
