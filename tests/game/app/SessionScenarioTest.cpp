// The game in the runner's own session (headless, in-process), driven by the mouse as a player would:
// every menu screen reached and left, a first run into level 1, and both ways of leaving the game.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "Harness.h"
#include "app/GameApplication.h"
#include "app/GameLayer.h"
#include "battle/PlayLayer.h"
#include "engine/engine.h"

namespace {

using crosshair::test::Harness;
using crosshair::test::HarnessOptions;

const std::string kData = CROSSHAIR_DATA_DIR;

class SessionScenario : public ::testing::Test {
protected:
    void SetUp() override {
        if (!std::filesystem::exists(kData + "/ui/begin_01.png")) GTEST_SKIP() << "no pictures in " << kData;
    }

    static HarnessOptions options(const std::string& saveDir = {}) {
        HarnessOptions o;
        o.makeApp = [] { return new GameApplication(); };
        o.saveDir = saveDir;
        return o;
    }

    // Waits out the loading picture.
    static void launch(Harness& h) {
        ASSERT_TRUE(h.ok());
        ASSERT_TRUE(h.stepUntil([&] { return h.count("record") >= 2; }, 30));
    }

    static std::vector<int> records(const Harness& h) {
        std::vector<int> codes;
        for (const auto& e : h.events("record")) codes.push_back(e["code"].get<int>());
        return codes;
    }

    static std::string screen(Harness& h) { return h.state()["screen"].get<std::string>(); }
};

TEST_F(SessionScenario, FirstRunStartGoesIntoLevelOne) {
    Harness h(options());
    launch(h);
    h.tap(400, 101);
    EXPECT_EQ(records(h), (std::vector<int>{47, 48, 57, 42}));
    auto state = h.state();
    EXPECT_EQ(state["screen"], "none");
    EXPECT_EQ(state["battle"]["visible"], true);
    EXPECT_EQ(state["battle"]["level"], 1);
    EXPECT_TRUE(state["alert"].is_null());
}

TEST_F(SessionScenario, EveryMenuScreenCanBeReachedAndLeft) {
    // A player who has won level 1: Start opens the map screen.
    char pattern[] = "/tmp/shell_session_XXXXXX";
    const std::string dir = mkdtemp(pattern);
    engine::UserDefault::shared().setStorageDirectory(dir);
    engine::UserDefault::shared().setBoolForKey("task_2_locked", false);
    ASSERT_TRUE(engine::UserDefault::shared().flush());
    {
        Harness h(options(dir));
        launch(h);
        struct Step {
            float x, y;
            const char* expect;
        };
        const Step steps[] = {
            {50, 94, "weapons"},      {44, 453, "start"},  // my weapons, back
            {50, 32, "achievements"}, {44, 453, "start"}, {770, 32, "help"},
            {44, 453, "start"},       {400, 101, "map"},  {153, 197, "task"},  // start, the first map's tile
            {52, 453, "map"},         {52, 453, "start"},
        };
        for (const Step& s : steps) {
            h.tap(s.x, s.y);
            h.step(2);
            EXPECT_EQ(screen(h), s.expect) << "after a tap at " << s.x << "," << s.y;
        }
        // Into the first map's tasks again and onto the centred card: level 1.
        h.tap(400, 101);
        h.tap(153, 197);
        h.step(2);
        h.tap(400, 264);
        auto state = h.state();
        EXPECT_EQ(state["battle"]["visible"], true);
        EXPECT_EQ(state["battle"]["level"], 1);
    }
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
}

TEST_F(SessionScenario, EscapeOpensTheExitConfirmation) {
    Harness h(options());
    launch(h);
    h.back();
    h.step();
    EXPECT_EQ(h.state()["alert"], "确定要退出游戏吗?");
    h.tap(273, 105);  // cancel
    EXPECT_TRUE(h.state()["alert"].is_null());
    EXPECT_FALSE(h.finished());
    h.back();
    h.step();
    h.tap(494, 105);  // leave
    EXPECT_EQ(records(h).back(), 41);
    EXPECT_TRUE(h.finished());
}

TEST_F(SessionScenario, ClosingTheWindowStoresTheAirStrikes) {
    Harness h(options());
    launch(h);
    // The battle holds 4 air strikes; the store says otherwise until the exit writes the stock.
    ASSERT_TRUE(h.stepUntil([] { return GameLayer::isGameBuilt(); }, 60));
    GameLayer::existingGameLayer()->getBattleLayer()->setHongzaNum(4);
    engine::UserDefault::shared().setIntegerForKey("hongza", 1);
    h.quit();
    h.step();
    EXPECT_TRUE(h.finished());
    // What the next run reads back.
    engine::UserDefault::shared().setStorageDirectory(h.saveDir());
    ASSERT_TRUE(engine::UserDefault::shared().hasKey("hongza"));
    EXPECT_EQ(engine::UserDefault::shared().getIntegerForKey("hongza", -1), 4);
}

}  // namespace
