// The choice of an opening and of a kind: tables over occupancy and view, no scene.
#include <gtest/gtest.h>

#include <cstdlib>
#include <set>

#include "battle/SpawnRules.h"
#include "engine/Log.h"
#include "engine/Random.h"

namespace {

using battle::Occupancy;

// Checks the opening chosen for a given kind, the random opening drawn for a view, and the kind
// drawn for an opening. Tests build an occupancy from 1-based opening numbers, stored at index n -
// 1 with 1 meaning taken, and pass it to the rules. Random draws are gathered into sets or
// replaced by fixed fractions.
Occupancy taken(std::initializer_list<int> openings) {
    Occupancy o{};
    for (int n : openings) o[size_t(n - 1)] = 1;
    return o;
}

// Every opening `getEmptyKouID` gives over many seeded draws.
std::set<int> drawnOpenings(int battlefield, int view, const Occupancy& o) {
    srand48(11);
    std::set<int> seen;
    // The set drops repeats, so comparing it with an expected set checks both that no other
    // opening came up and that each expected one came up at least once.
    for (int i = 0; i < 3000; ++i) seen.insert(battle::getEmptyKouID(battlefield, view, o, engine::randomFraction));
    return seen;
}

TEST(SpawnOpenings, AKindTakesTheFirstFreeOpeningOfItsList) {
    EXPECT_EQ(battle::getEmptyKouIDforEnemyID(1, 1, 1, taken({})), 7);
    EXPECT_EQ(battle::getEmptyKouIDforEnemyID(1, 1, 1, taken({7, 8})), 9);
    // With 7, 8 and 9 taken the answer is -1, although other openings in this view are still free.
    EXPECT_EQ(battle::getEmptyKouIDforEnemyID(1, 1, 1, taken({7, 8, 9})), -1);
    EXPECT_EQ(battle::getEmptyKouIDforEnemyID(2, 3, 4, taken({5, 6})), 1);
    EXPECT_EQ(battle::getEmptyKouIDforEnemyID(1, 2, 2, taken({})), -1);  // kind 2 has no list
    EXPECT_EQ(battle::getEmptyKouIDforEnemyID(1, 4, 1, taken({})), -1);  // no such view
}

TEST(SpawnOpenings, AKindWhoseListIsFullFallsBackToAFreeOpeningInView) {
    // Battlefield 1, view 1 without 7, 8, 9: the random draw keeps to the free openings in view.
    EXPECT_EQ(drawnOpenings(1, 1, taken({7, 8, 9})), (std::set<int>{4, 6, 10, 11, 12}));
}

TEST(SpawnOpenings, TheRandomDrawStaysInView) {
    EXPECT_EQ(drawnOpenings(2, 2, taken({})), (std::set<int>{4, 5, 6, 7, 8, 9}));
    EXPECT_EQ(drawnOpenings(3, 2, taken({})), (std::set<int>{1, 2, 3, 4, 5, 6, 8, 9, 10, 11}));
    EXPECT_EQ(drawnOpenings(1, 3, taken({1, 2})), (std::set<int>{3, 4, 5, 6, 11, 12, 13}));
}

TEST(SpawnOpenings, AFullBattlefieldOneAnswersAtOnceAndBattlefieldTwoAfterTheFurtherDraws) {
    engine::setLogHandler([](const std::string&) {});
    int draws = 0;
    // A constant fraction repeats the same pick, and the counter shows how often the rule asked
    // for one.
    auto counting = [&draws] { ++draws; return 0.5; };
    EXPECT_EQ(battle::getEmptyKouID(1, 2, taken({1, 2, 3, 4, 6, 8, 10, 11, 12, 13}), counting), 0);
    EXPECT_EQ(draws, 0);
    EXPECT_EQ(battle::getEmptyKouID(2, 2, taken({4, 5, 6, 7, 8, 9}), counting), -1);
    // The first call drew nothing, so all 2001 draws belong to the second call.
    EXPECT_EQ(draws, 2001);
    engine::setLogHandler(nullptr);
}

TEST(SpawnOpenings, TheSecondMapDrawsItsKindFromTheOpening) {
    // Opening 6 gives kind 2 at both ends of the fraction's range, while opening 5 below spreads
    // over three kinds.
    for (double r : {0.0, 0.5, 0.9999}) EXPECT_EQ(battle::getEnemyIDForKou(3, 6, r), 2);
    std::set<int> kinds;
    for (double r = 0; r < 1; r += 0.01) kinds.insert(battle::getEnemyIDForKou(3, 5, r));
    EXPECT_EQ(kinds, (std::set<int>{1, 2, 3}));
    EXPECT_EQ(battle::getEnemyIDForKou(3, 7, 0.5), -1);
    EXPECT_EQ(battle::getEnemyIDForKou(3, 12, 0.5), -1);
    EXPECT_EQ(battle::getEnemyIDForKou(2, 5, 0.5), -1);
}

}  // namespace
