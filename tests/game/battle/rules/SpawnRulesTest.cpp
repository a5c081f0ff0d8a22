// The choice of an opening and of a kind: tables over occupancy and view, no scene.
#include <gtest/gtest.h>

#include <cstdlib>
#include <set>

#include "battle/rules/SpawnRules.h"
#include "engine/Log.h"
#include "engine/Random.h"

namespace {

using battle::Occupancy;

// Builds occupancy tables by hand and asks the spawn rules which opening and which kind come next.
// Openings are numbered from 1 while the table is indexed from 0, hence the shift by one here. A
// kind first tries its own ordered list, and chooseRelease falls back to a random free opening in
// view when that list is full. Random numbers are passed in as a function, so tests can seed them
// or count the draws.
Occupancy taken(std::initializer_list<int> openings) {
    Occupancy o{};
    for (int n : openings) o[size_t(n - 1)] = 1;
    return o;
}

// Every opening `getEmptyKouID` gives over many seeded draws.
std::set<int> drawnOpenings(int battlefield, int view, const Occupancy& o) {
    // The fixed seed makes the runs repeatable, and 3000 draws over about a dozen openings make it
    // practically certain that each possible one turns up.
    srand48(11);
    std::set<int> seen;
    for (int i = 0; i < 3000; ++i) seen.insert(battle::getEmptyKouID(battlefield, view, o, engine::randomFraction));
    return seen;
}

// The order of the list matters: battlefield 1, view 1, kind 1 tries 7, 8, 9 and then answers -1.
// A missing list and a missing view give the same -1.
TEST(SpawnOpenings, AKindTakesTheFirstFreeOpeningOfItsList) {
    EXPECT_EQ(battle::getEmptyKouIDforEnemyID(1, 1, 1, taken({})), 7);
    EXPECT_EQ(battle::getEmptyKouIDforEnemyID(1, 1, 1, taken({7, 8})), 9);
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

// Two different answers mean that nothing is free: 0 without a single draw on battlefield 1, and
// -1 on battlefield 2 once 2001 draws have failed. Callers must therefore treat any value of 0 or
// below as no opening. The log handler is silenced for these calls and put back at the end.
TEST(SpawnOpenings, AFullBattlefieldOneAnswersAtOnceAndBattlefieldTwoAfterTheFurtherDraws) {
    engine::setLogHandler([](const std::string&) {});
    int draws = 0;
    auto counting = [&draws] {
        ++draws;
        return 0.5;
    };
    EXPECT_EQ(battle::getEmptyKouID(1, 2, taken({1, 2, 3, 4, 6, 8, 10, 11, 12, 13}), counting), 0);
    EXPECT_EQ(draws, 0);
    EXPECT_EQ(battle::getEmptyKouID(2, 2, taken({4, 5, 6, 7, 8, 9}), counting), -1);
    EXPECT_EQ(draws, 2001);
    engine::setLogHandler(nullptr);
}

// All the weight lies on the fifth kind, so only the flag for one already present can change the
// result. Kind 5 takes no opening and returns 0; with the flag set, kind 2 comes instead and needs
// a real opening in view.
TEST(SpawnRelease, OnlyOneRedCreatureAtATime) {
    const std::array<float, 5> onlyRed{0, 0, 0, 0, 1};
    srand48(3);
    const auto first = battle::chooseRelease(1, 2, onlyRed, 0.5, false, taken({}), engine::randomFraction);
    EXPECT_EQ(first.kind, 5);
    EXPECT_EQ(first.opening, 0);
    for (int i = 0; i < 50; ++i) {
        const auto next = battle::chooseRelease(1, 2, onlyRed, 0.5, true, taken({}), engine::randomFraction);
        EXPECT_EQ(next.kind, 2);
        EXPECT_TRUE(battle::isKouInView(1, 2, next.opening)) << next.opening;
    }
}

TEST(SpawnRelease, AKindWithItsListFullBecomesKindTwoAnywhereInView) {
    const std::array<float, 5> onlyThrowers{0, 0, 1, 0, 0};
    // Battlefield 2, view 1: the grenade thrower's list is 10, 5, 6, 7, 9.
    EXPECT_EQ(battle::chooseRelease(2, 1, onlyThrowers, 0.5, false, taken({10}), engine::randomFraction).opening, 5);
    // With the whole list taken, the openings still free in view are 8, 11 and 12, and the kind
    // changes along with the opening.
    srand48(5);
    for (int i = 0; i < 50; ++i) {
        const auto r =
            battle::chooseRelease(2, 1, onlyThrowers, 0.5, false, taken({5, 6, 7, 9, 10}), engine::randomFraction);
        EXPECT_EQ(r.kind, 2);
        EXPECT_TRUE(r.opening == 8 || r.opening == 11 || r.opening == 12) << r.opening;
    }
    // Nothing free in view: no opening.
    engine::setLogHandler([](const std::string&) {});
    const auto none = battle::chooseRelease(1, 2, onlyThrowers, 0.5, false, taken({1, 2, 3, 4, 6, 8, 10, 11, 12, 13}),
                                            engine::randomFraction);
    // Either "nothing free" value is accepted here.
    EXPECT_LE(none.opening, 0);
    engine::setLogHandler(nullptr);
}

// Opening 6 gives kind 2 whatever the draw, while a hundred evenly spaced draws at opening 5 reach
// kinds 1, 2 and 3. Openings without a rule, and battlefield 2, answer -1.
TEST(SpawnOpenings, TheSecondMapDrawsItsKindFromTheOpening) {
    for (double r : {0.0, 0.5, 0.9999}) EXPECT_EQ(battle::getEnemyIDForKou(3, 6, r), 2);
    std::set<int> kinds;
    for (double r = 0; r < 1; r += 0.01) kinds.insert(battle::getEnemyIDForKou(3, 5, r));
    EXPECT_EQ(kinds, (std::set<int>{1, 2, 3}));
    EXPECT_EQ(battle::getEnemyIDForKou(3, 7, 0.5), -1);
    EXPECT_EQ(battle::getEnemyIDForKou(3, 12, 0.5), -1);
    EXPECT_EQ(battle::getEnemyIDForKou(2, 5, 0.5), -1);
}

}  // namespace
