#pragma once
// The real game in-process through the runner's harness, with the battle layer at hand: time passes
// only by stepping, touches are design points, the trace is read as JSON.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "GameApplication.h"
#include "GameLayer.h"
#include "Harness.h"
#include "battle/Enemy.h"
#include "battle/PlayLayer.h"
#include "battle/myDialog.h"
#include "battle/myLoading.h"

class BattleTest : public ::testing::Test {
protected:
    void SetUp() override { launch(); }

    void launch(long seed = 7, const std::string& saveDir = {}) {
        h.reset();
        h = std::make_unique<crosshair::test::Harness>(crosshair::test::HarnessOptions{
            .makeApp = [] { return new GameApplication(); }, .seed = seed, .dataDir = {}, .saveDir = saveDir});
        ASSERT_TRUE(h->ok());
        ASSERT_TRUE(h->stepUntil([] { return GameLayer::isGameBuilt(); }, 60));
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
        if (!keepTalk) ASSERT_TRUE(closeTalksAndTips());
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
    // Steps until no talk or tip is up (at most `frames`).
    bool closeTalksAndTips(int frames = 600) {
        return h->stepUntil([this] { return closeOneOverlay(); }, frames);
    }
    // Every listed enemy dies by the player's hand.
    void killAll() {
        for (const auto& e : battle()->getEnemies()->snapshot()) battle()->removeEnemy(e.get());
    }
    // Kills whatever comes until `done` holds or `frames` pass, closing the talks and tips on the way.
    bool killUntil(const std::function<bool()>& done, int frames) {
        return h->stepUntil([&] {
            closeOneOverlay();
            killAll();
            return done();
        }, frames);
    }
    size_t enemyNodesOn(engine::Node* backdrop) const {
        size_t n = 0;
        for (engine::Node* c : backdrop->getChildren())
            if (dynamic_cast<Enemy*>(c)) ++n;
        return n;
    }

    std::unique_ptr<crosshair::test::Harness> h;
};
