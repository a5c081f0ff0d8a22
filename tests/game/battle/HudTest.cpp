// The HUD's texts and the stored air-strike stock.
#include <filesystem>
#include <fstream>
#include <sstream>

#include "BattleFixture.h"
#include "engine/UserDefault.h"

namespace {

std::string hud(crosshair::test::Harness& h, const char* key) { return h.state()["battle"]["hud"][key]; }

TEST_F(BattleTest, TheCountersShowTheirFiguresAsFormatted) {
    battle()->showLayer(3);
    battle()->setEnemyTotalNum(40);
    EXPECT_EQ(hud(*h, "enemies"), "  0/ 40");
    battle()->setEnemyDieNum(7);
    EXPECT_EQ(hud(*h, "enemies"), "  7 / 40");
    battle()->rest();
    battle()->showLayer(11);
    battle()->setEnemyDieNum(7);
    EXPECT_EQ(hud(*h, "enemies"), "  7 / ?");

    battle()->setGun(4);
    battle()->setBulletNum(5);
    EXPECT_EQ(hud(*h, "ammo"), "5/99");
    battle()->setGun(7);
    battle()->setBulletNum(5);
    EXPECT_EQ(hud(*h, "ammo"), "5/0");
    battle()->setShouleiNum(12);
    battle()->setFenshuNum(3500);
    EXPECT_EQ(hud(*h, "grenades"), "12");
    EXPECT_EQ(hud(*h, "score"), "3500");
}

TEST_F(BattleTest, TheFirstRunStoresNoAirStrikesAndLaterRunsReadTheirStock) {
    auto& store = engine::UserDefault::shared();
    EXPECT_TRUE(store.getBoolForKey("XML_is_Have"));
    EXPECT_TRUE(store.hasKey("hongza"));
    EXPECT_EQ(store.getIntegerForKey("hongza", -1), 0);
    EXPECT_EQ(battle()->getHongzaNum(), 0);

    battle()->setHongzaNum(4);
    // On its way to the disk at once (the write runs beside the frame), so a killed process keeps it.
    store.waitForSaves();
    std::ifstream file(store.filePath());
    std::stringstream text;
    text << file.rdbuf();
    EXPECT_NE(text.str().find("<key>hongza</key>"), std::string::npos);
    EXPECT_NE(text.str().find("<integer>4</integer>"), std::string::npos);

    // A later run in the same save folder reads the stock unchanged.
    const std::string kept = std::filesystem::temp_directory_path() / "battle-hud-kept";
    std::filesystem::remove_all(kept);
    std::filesystem::copy(h->saveDir(), kept);
    launch(7, kept);
    EXPECT_EQ(battle()->getHongzaNum(), 4);
    EXPECT_EQ(hud(*h, "airStrikes"), "4");
    h.reset();
    std::filesystem::remove_all(kept);
}

// Each caption overlaps the lower edge of its button, so it must be drawn over the button menu.
TEST_F(BattleTest, TheButtonCaptionsAreDrawnOverTheirButtons) {
    const auto& children = battle()->getChildren();  // in drawing order
    size_t menuAt = children.size();
    for (size_t i = 0; i < children.size(); ++i)
        if (dynamic_cast<engine::Menu*>(children[i]) && children[i]->getZOrder() == 8) menuAt = i;
    ASSERT_LT(menuAt, children.size());
    const engine::Vec2 captions[] = {{51, 19}, {51, 105}, {720, 29}};
    for (const engine::Vec2& at : captions) {
        size_t captionAt = children.size();
        for (size_t i = 0; i < children.size(); ++i)
            if (children[i]->getZOrder() == 8 && children[i]->getPosition() == at) captionAt = i;
        ASSERT_LT(captionAt, children.size()) << at.x << ", " << at.y;
        EXPECT_GT(captionAt, menuAt) << at.x << ", " << at.y;
    }
}
}  // namespace

namespace {

// The state lists the HUD buttons and the enemy grenades in flight where touches find them: a player
// who reads the state presses a button at its listed place and shoots a grenade at its listed centre
// (the aim point stands 87 points above the finger).
using crosshair::Json;

TEST_F(BattleTest, TheStateShowsTheHudButtonsAndTheEnemyGrenadesWhereTouchesFindThem) {
    quietLevelOne();
    auto state = [&] { return h->state()["battle"]; };
    const Json buttons = state()["buttons"];
    ASSERT_EQ(buttons.size(), 4u);  // grenade, air strike, gun change, pause
    auto centre = [](const Json& b) {
        return engine::Vec2(b["x"].get<float>() + b["w"].get<float>() / 2,
                            b["y"].get<float>() + b["h"].get<float>() / 2);
    };
    const engine::Vec2 grenade = centre(buttons[0]), airStrike = centre(buttons[1]), changeGun = centre(buttons[2]);
    EXPECT_NEAR(grenade.x, 59, 1);
    EXPECT_NEAR(grenade.y, 60, 1);
    EXPECT_NEAR(airStrike.x, 59, 1);
    EXPECT_NEAR(airStrike.y, 164, 1);
    EXPECT_NEAR(changeGun.x, 719, 1);
    EXPECT_NEAR(changeGun.y, 68, 1);
    const int strikes = state()["airStrikes"];
    h->tap(airStrike.x, airStrike.y);  // an empty stock fills
    EXPECT_EQ(state()["airStrikes"], strikes + 3);
    const engine::Vec2 pause = centre(buttons[3]);
    h->tap(pause.x, pause.y);
    EXPECT_TRUE(state()["paused"].get<bool>());
    h->tap(400, 296);  // the pause overlay's Continue
    ASSERT_FALSE(state()["paused"].get<bool>());
    h->step(60);  // past the rifle's interval: the lift on Continue may have fired
    h->clearEvents();

    battle()->runLeiAct(300, 300);
    Json flying = state()["enemyGrenades"];
    ASSERT_EQ(flying.size(), 1u);
    EXPECT_NEAR(flying[0]["x"].get<float>(), 300, 1);
    EXPECT_NEAR(flying[0]["y"].get<float>(), 300, 1);
    EXPECT_NEAR(flying[0]["scale"].get<float>(), 0.05f, 0.01f);
    h->step(20);  // on its way and growing, before its tip comes up
    flying = state()["enemyGrenades"];
    ASSERT_EQ(flying.size(), 1u);
    EXPECT_GT(flying[0]["scale"].get<float>(), 0.1f);
    // The rifle fires when the finger lifts: down on the grenade, lifted where it has flown to.
    h->down(flying[0]["x"].get<float>(), flying[0]["y"].get<float>() - 87);
    h->step();
    flying = state()["enemyGrenades"];
    ASSERT_EQ(flying.size(), 1u);
    h->up(flying[0]["x"].get<float>(), flying[0]["y"].get<float>() - 87);
    h->step();
    ASSERT_EQ(h->count("shot"), 1u);
    EXPECT_EQ(h->events("shot")[0]["target"], "grenade");
    EXPECT_TRUE(state()["enemyGrenades"].empty());
}

}  // namespace
