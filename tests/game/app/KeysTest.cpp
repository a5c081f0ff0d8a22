// The keys on the menus and dialogs: each screen and what each key does there, the exit question that
// Escape answers while the phone's back key does not, and a pad plugged in on the start screen.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "Harness.h"
#include "app/GameApplication.h"
#include "app/GameLayer.h"
#include "app/Language.h"
#include "app/Res.h"
#include "engine/engine.h"
#include "screens/TaskLayer.h"
#include "screens/WeaponsLayer.h"

using crosshair::test::Harness;
using crosshair::test::HarnessOptions;

namespace {

const std::string kData = CROSSHAIR_DATA_DIR;

class KeysTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!std::filesystem::exists(kData + "/ui/begin_01.png")) GTEST_SKIP() << "no pictures in " << kData;
        // A player who has won level 1: Start opens the map screen, level 3 is still locked.
        char pattern[] = "/tmp/keys_XXXXXX";
        dir = mkdtemp(pattern);
        engine::UserDefault::shared().setStorageDirectory(dir);
        engine::UserDefault::shared().setBoolForKey("task_2_locked", false);
        ASSERT_TRUE(engine::UserDefault::shared().flush());
        HarnessOptions o;
        o.makeApp = [] { return new GameApplication(); };
        o.saveDir = dir;
        h = std::make_unique<Harness>(o);
        ASSERT_TRUE(h->ok());
        ASSERT_TRUE(h->stepUntil([&] { return h->count("record") >= 2; }, 30));
    }
    void TearDown() override {
        h.reset();
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }
    void press(const std::string& key) {
        ASSERT_TRUE(h->input("key " + key));
        h->step(3);
    }
    std::string screen() { return h->state()["screen"].get<std::string>(); }
    std::string alert() {
        const auto a = h->state()["alert"];
        return a.is_null() ? "" : a.get<std::string>();
    }
    bool inBattle() { return h->state()["battle"]["visible"].get<bool>(); }
    TaskLayer* tasks() { return GameLayer::existingGameLayer()->getTaskLayer(); }

    std::string dir;
    std::unique_ptr<Harness> h;
};

// Where a tap path from the start screen leads, and what each key does there.
TEST_F(KeysTest, EachKeyOnEachScreen) {
    struct Case {
        std::vector<std::pair<float, float>> taps;  // from the start screen
        const char* key;
        const char* screen;  // after the key
        const char* alert;   // "" none
    };
    const std::string exitText = Language::text(Res::str::s_exit_game);
    const char* exitQ = exitText.c_str();
    const Case cases[] = {
        {{}, "Return", "map", ""},  // Start
        {{}, "space", "map", ""},
        {{}, "Escape", "start", exitQ},  // no back button: the back key's exit question
        {{}, "Left", "start", ""},
        {{}, "r", "start", ""},
        {{{50, 94}}, "Escape", "start", ""},    // the weapons screen's back button
        {{{50, 94}}, "Return", "weapons", ""},  // its start button is hidden from the start screen
        {{{50, 32}}, "Escape", "start", ""},    // achievements
        {{{770, 32}}, "Escape", "start", ""},   // help
        {{{770, 32}}, "space", "help", ""},
        {{{400, 101}}, "Escape", "start", ""},  // map
        {{{400, 101}}, "Return", "map", ""},
        {{{400, 101}, {153, 197}}, "Escape", "map", ""},   // task
        {{{400, 101}, {153, 197}}, "Return", "none", ""},  // the centred card: level 1
    };
    bool first = true;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " after " + std::to_string(c.taps.size()) + " taps");
        if (!first) {
            TearDown();  // a fresh run for each case
            SetUp();
        }
        first = false;
        for (auto [x, y] : c.taps) {
            h->tap(x, y);
            h->step(2);
        }
        press(c.key);
        EXPECT_EQ(screen(), c.screen);
        EXPECT_EQ(alert(), c.alert);
        if (std::string(c.screen) == "none") {
            EXPECT_TRUE(inBattle());
        }
    }
}

TEST_F(KeysTest, LeftAndRightMoveTheTaskCarouselByOneCard) {
    h->tap(400, 101);
    h->step(2);
    h->tap(153, 197);
    h->step(2);
    ASSERT_EQ(screen(), "task");
    EXPECT_EQ(tasks()->getCurrentIndex(), 0);
    press("Left");  // nothing before the first card
    EXPECT_EQ(tasks()->getCurrentIndex(), 0);
    press("Right");
    h->step(15);  // the 0.2 s snap
    EXPECT_EQ(tasks()->getCurrentIndex(), 1);
    press("Right");
    h->step(15);
    EXPECT_EQ(tasks()->getCurrentIndex(), 2);
    // Level 3 is locked: Enter shows the message, whose only button Escape presses.
    press("Return");
    EXPECT_EQ(alert(), Language::text(Res::str::s_task_locked));
    press("Right");  // a dialog is up: the row stays
    EXPECT_EQ(tasks()->getCurrentIndex(), 2);
    press("Escape");
    EXPECT_EQ(alert(), "");
    EXPECT_EQ(screen(), "task");
    // Two quick presses (the second during the first's snap) move two cards, and the row comes to rest
    // with the first card on the centre line.
    ASSERT_TRUE(h->input("key Left"));
    h->step(4);
    ASSERT_TRUE(h->input("key Left"));
    h->step(20);
    EXPECT_EQ(tasks()->getCurrentIndex(), 0);
    EXPECT_FALSE(tasks()->isAdjusting());
    EXPECT_NEAR(tasks()->cards()[0]->getPositionX(), 400, 0.5f);
}

TEST_F(KeysTest, LeftAndRightShiftTheWeaponsRowAsItsArrowsDo) {
    h->tap(50, 94);
    h->step(2);
    ASSERT_EQ(screen(), "weapons");
    WeaponsLayer* weapons = GameLayer::existingGameLayer()->getWeaponsLayer();
    const int first = weapons->getFirstVisible();
    press("Left");  // the left arrow is hidden at the row's start: nothing
    EXPECT_EQ(weapons->getFirstVisible(), first);
    press("Right");
    h->step(30);
    EXPECT_EQ(weapons->getFirstVisible(), first + 1);
    press("Left");
    h->step(30);
    EXPECT_EQ(weapons->getFirstVisible(), first);
}

TEST_F(KeysTest, EscapeAnswersTheExitQuestionWhileTheBackKeyDoesNot) {
    h->back();
    h->step();
    ASSERT_EQ(alert(), Language::text(Res::str::s_exit_game));
    h->back();  // the phone's back key does nothing while a dialog is up
    h->step(2);
    EXPECT_EQ(alert(), Language::text(Res::str::s_exit_game));
    press("Escape");  // the negative button
    EXPECT_EQ(alert(), "");
    EXPECT_FALSE(h->finished());
    EXPECT_EQ(screen(), "start");
    // Enter on the question is its positive button: the game ends.
    press("Escape");
    ASSERT_EQ(alert(), Language::text(Res::str::s_exit_game));
    press("Return");
    EXPECT_TRUE(h->finished());
}

TEST_F(KeysTest, APadPluggedInOnTheStartScreenPointsAndTapsUnderItsPointer) {
    ASSERT_TRUE(h->input("hover 100 101"));
    ASSERT_TRUE(h->input("pad add"));
    h->step(2);
    // Start is at (400, 101): full right for 0.375 s (22.5 frames) covers the 300 points.
    ASSERT_TRUE(h->input("pad axis leftx 32767"));
    h->step(22);
    ASSERT_TRUE(h->input("pad axis leftx 0"));
    h->step();
    EXPECT_NEAR(h->session().pointer().x, 400, 15);
    EXPECT_TRUE(engine::PadPointer::isShown());
    ASSERT_TRUE(h->input("pad a down"));
    h->step();
    ASSERT_TRUE(h->input("pad a up"));
    h->step(3);
    EXPECT_EQ(screen(), "map");
    // B is Escape: the map's back button.
    ASSERT_TRUE(h->input("pad b down"));
    h->step();
    ASSERT_TRUE(h->input("pad b up"));
    h->step(3);
    EXPECT_EQ(screen(), "start");
    // The mouse moving again takes the aim back: the pad's pointer is no longer drawn.
    ASSERT_TRUE(h->input("hover 300 300"));
    h->step();
    EXPECT_FALSE(engine::PadPointer::isShown());
    EXPECT_EQ(h->session().pointer(), engine::Vec2(300, 300));
}

}  // namespace
