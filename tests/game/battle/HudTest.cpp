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

}  // namespace
