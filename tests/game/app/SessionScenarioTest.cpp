// The game in the runner's own session (headless, in-process), driven by the mouse as a player would:
// every menu screen reached and left, a first run into level 1, and both ways of leaving the game.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "GameFixture.h"
#include "Harness.h"
#include "app/GameApplication.h"
#include "app/GameLayer.h"
#include "battle/PlayLayer.h"
#include "engine/engine.h"

namespace {

using crosshair::test::Harness;

const std::string kData = CROSSHAIR_DATA_DIR;

class SessionScenario : public GameFixture {
protected:
    void SetUp() override {
        if (!std::filesystem::exists(kData + "/ui/begin_01.png")) GTEST_SKIP() << "no pictures in " << kData;
        GameFixture::SetUp();
    }

    // The game in the fixture's session (a fresh save folder, or `saveDir`), the loading picture waited
    // out.
    Harness& start(const std::string& saveDirectory = {}) {
        restartSession([] { return new GameApplication(); }, 1, kData, saveDirectory);
        EXPECT_TRUE(session->stepUntil([&] { return session->count("record") >= 2; }, 30));
        return *session;
    }

    static std::string screen(Harness& h) { return h.state()["screen"].get<std::string>(); }
};

TEST_F(SessionScenario, FirstRunStartGoesIntoLevelOne) {
    Harness& h = start();
    h.tap(400, 101);
    EXPECT_EQ(records(), (std::vector<int>{47, 48, 57, 42}));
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
        Harness& h = start(dir);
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
        session.reset();  // this run ends before its save folder goes
    }
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
}

TEST_F(SessionScenario, EscapeOpensTheExitConfirmation) {
    Harness& h = start();
    h.back();
    h.step();
    EXPECT_EQ(h.state()["alert"], "确定要退出游戏吗?");
    h.tap(273, 105);  // cancel
    EXPECT_TRUE(h.state()["alert"].is_null());
    EXPECT_FALSE(h.finished());
    h.back();
    h.step();
    h.tap(494, 105);  // leave
    EXPECT_EQ(records().back(), 41);
    EXPECT_TRUE(h.finished());
}

TEST_F(SessionScenario, ClosingTheWindowStoresTheAirStrikes) {
    Harness& h = start();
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
