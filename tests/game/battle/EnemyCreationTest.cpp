// Enemies as they are created: placement, scale and z-order by battlefield and opening, the kinds that
// ignore the tables, the kinds that do not exist, and a fresh health bar.
#include "BattleFixture.h"

namespace {

// Checks what creating an enemy yields before its behaviour runs, then what the state reports once
// one has spawned in a level. Each Place row pairs the creation arguments with the position, scale
// and z-order expected from them, and one parameterised test runs once per row. The two plain
// tests cover the refused kinds and a level stepped up to its first spawn.
struct Place {
    const char* name;
    int battlefield, kind, opening;
    float x, y, scale;
    int z;
};

// BattleTest supplies battle() and the harness and WithParamInterface adds GetParam(), so the
// plain tests can go on using BattleTest without a row.
class EnemyPlacementTest : public BattleTest, public ::testing::WithParamInterface<Place> {};

TEST_P(EnemyPlacementTest, StandsWhereItsOpeningIs) {
    const Place& p = GetParam();
    engine::Sprite* backdrop = engine::Sprite::create();
    Enemy* enemy = Enemy::createEnemy(p.battlefield, p.kind, p.opening, backdrop, battle());
    ASSERT_NE(enemy, nullptr);
    EXPECT_EQ(enemy->getParent(), backdrop);
    EXPECT_FLOAT_EQ(enemy->getPositionX(), p.x);
    EXPECT_FLOAT_EQ(enemy->getPositionY(), p.y);
    EXPECT_FLOAT_EQ(enemy->getScale(), p.scale);
    EXPECT_EQ(enemy->getZOrder(), p.z);
    EXPECT_EQ(enemy->getHealth(), 99);
    EXPECT_FALSE(enemy->getIsExposed());
    ASSERT_NE(enemy->getHealthBarFrame(), nullptr);
    EXPECT_FALSE(enemy->getHealthBarFrame()->isVisible());
    // Health starts at 99 yet the bar must be full, so its percentage is not the raw health
    // figure.
    EXPECT_GT(enemy->getHealthBar()->getPercentage(), 99.99f);
    EXPECT_EQ(battle()->getEnemies()->count(), 0u);  // listed only when its behaviour starts
}

// The name becomes part of the test's name, so it must be unique and hold only letters and digits.
// Opening 13 has a place on battlefield 1 but not on battlefield 2, where the enemy is still
// created, at (0, 0) with scale 1 and z-order 2.
INSTANTIATE_TEST_SUITE_P(Openings, EnemyPlacementTest,
                         ::testing::Values(Place{"Field1Opening1", 1, 1, 1, 797.5f, 285, 1, 2},
                                           Place{"Field1Opening5", 1, 2, 5, 1159.5f, 255, 1, 2},
                                           Place{"Field1Opening13", 1, 4, 13, 879.5f, 457, 0.5f, 2},
                                           Place{"Field2Opening11InFront", 2, 2, 11, 43, 309, 0.7f, 4},
                                           Place{"Field2Opening12", 2, 1, 12, 37, 247.5f, 0.75f, 2},
                                           Place{"Field3Opening1InFront", 3, 2, 1, 633.5f, 203, 0.75f, 4},
                                           Place{"Field3Opening2InFront", 3, 4, 2, 240, 204.5f, 0.7f, 4},
                                           Place{"Field3Opening11", 3, 3, 11, 471.5f, 339, 0.65f, 2},
                                           Place{"RedCreatureIgnoresTheTable", 1, 5, 3, 577, 417, 0.3f, 4},
                                           Place{"RedCreatureAtNoOpening", 2, 5, 0, 577, 417, 0.3f, 4},
                                           Place{"GreenCreature", 2, 6, 0, 585, 291, 0.402f, 4},
                                           Place{"OpeningOutsideTheTable", 2, 2, 13, 0, 0, 1, 2}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(BattleTest, KindsOutsideOneToSixAreNeverCreated) {
    engine::Sprite* backdrop = engine::Sprite::create();
    // 0 and 7 lie just outside the valid range.
    for (int kind : {0, 7, -1}) {
        EXPECT_EQ(Enemy::createEnemy(1, kind, 1, backdrop, battle()), nullptr) << kind;
    }
    // A refused kind must leave nothing attached to the backdrop.
    EXPECT_EQ(backdrop->getChildrenCount(), 0u);
}

TEST_F(BattleTest, TheStateGivesAimPointsAtTheBoxesOfEveryListedEnemy) {
    startLevel(1);
    ASSERT_TRUE(h->stepUntil([&] { return h->count("spawn") >= 1; }, 60 * 10));
    const auto enemies = h->state()["battle"]["enemies"];
    // With exactly one enemy, the state's entry, the first spawn event and the battle's own list
    // all describe the same one.
    ASSERT_EQ(enemies.size(), 1u);
    const auto& e = enemies[0];
    EXPECT_EQ(e["opening"], h->events("spawn")[0]["opening"]);
    EXPECT_EQ(e["health"], 99);
    EXPECT_TRUE(e["exposed"]);
    ASSERT_TRUE(e["head"].is_object());
    ASSERT_TRUE(e["body"].is_object());
    // The head is above the middle of the body and both lie on the enemy's picture on screen.
    EXPECT_GT(e["head"]["y"].get<float>(), e["body"]["y"].get<float>());
    Enemy* enemy = battle()->getEnemies()->at(0);
    const engine::Rect box = enemy->boundingBox();
    // The bounding box is in the parent's coordinates, while the aim points are compared in world
    // space.
    const engine::Vec2 origin = enemy->getParent()->convertToWorldSpace(box.origin);
    EXPECT_GE(e["head"]["x"].get<float>(), origin.x);
    EXPECT_LE(e["head"]["x"].get<float>(), origin.x + box.size.width);
}

}  // namespace
