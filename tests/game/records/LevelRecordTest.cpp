// The per-level record: how it rises, the level key, and stored values made sane where they are read.

#include <climits>
#include <cmath>
#include <limits>
#include <string>

#include "GameFixture.h"
#include "engine/engine.h"
#include "records/LevelRecord.h"
#include "records/Task.h"
#include "records/Weapon.h"

namespace {

// No comparison finds NaN greater than a number, so a raise that asks for "greater" must leave the
// stored ratio alone.
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

// `held` is offered to `stored`; `changed` is the answer raiseTo() must give, which callers use to
// decide whether to save.
struct RaiseCase {
    const char* name;
    LevelRecord stored;
    LevelRecord held;
    LevelRecord expected;
    bool changed;
};

// GoogleTest finds this by the argument's type, so it must stay in the same namespace as
// RaiseCase. Failures then show the case's name.
void PrintTo(const RaiseCase& c, std::ostream* os) { *os << c.name; }

// The result becomes part of the test's name, so case names must be unique and made of letters and
// digits.
std::string caseName(const ::testing::TestParamInfo<RaiseCase>& info) { return info.param.name; }

class RaiseTest : public ::testing::TestWithParam<RaiseCase> {};

TEST_P(RaiseTest, TakesOnlyStrictlyGreaterValues) {
    const RaiseCase& c = GetParam();
    // A copy, because raiseTo() changes the record it is called on.
    LevelRecord record = c.stored;
    EXPECT_EQ(record.raiseTo(c.held), c.changed);
    EXPECT_EQ(record, c.expected);
}

// EachValueOnItsOwn shows that the fields are compared one by one: 9 replaces 4, while the lower
// 500 and 1 leave 800 and 12 in place, and one raised field is enough for true.
INSTANTIATE_TEST_SUITE_P(
    LevelRecord, RaiseTest,
    ::testing::Values(
        RaiseCase{"AllBetter", {800, 1, 2, 10, 0.2f}, {900, 3, 4, 12, 0.5f}, {900, 3, 4, 12, 0.5f}, true},
        RaiseCase{"AllWorse", {800, 3, 4, 12, 0.5f}, {500, 1, 2, 10, 0.2f}, {800, 3, 4, 12, 0.5f}, false},
        RaiseCase{"EqualIsNoChange", {800, 3, 4, 12, 0.5f}, {800, 3, 4, 12, 0.5f}, {800, 3, 4, 12, 0.5f}, false},
        RaiseCase{"EachValueOnItsOwn", {800, 3, 4, 12, 0.5f}, {500, 3, 9, 1, 0.5f}, {800, 3, 9, 12, 0.5f}, true},
        RaiseCase{"ANaNRatioIsNeverTaken", {0, 0, 0, 0, 0.25f}, {0, 0, 0, 0, kNaN}, {0, 0, 0, 0, 0.25f}, false},
        RaiseCase{"ANegativeStoredCountRisesToZero", {-5, 0, 0, 0, 0}, {}, {0, 0, 0, 0, 0}, true}),
    caseName);

TEST(LevelKey, LevelsOneToSevenAreTheirOwnAndTheSecondMapsBattleIsEight) {
    // 11, 0 and -1 all fall to key 8, so a level outside 1 to 7 still gets a usable key.
    const struct { int level, key; } cases[] = {{1, 1}, {4, 4}, {7, 7}, {11, 8}, {8, 8}, {0, 8}, {-1, 8}};
    for (const auto& c : cases) EXPECT_EQ(levelKey(c.level), c.key) << "level " << c.level;
}

// INT_MAX - 1 plus 5 does not fit an int and stops at INT_MAX. The last sum mixes the extremes but
// fits, so it must come out exact as -1.
TEST(AddCapped, StaysWithinAnInt) {
    EXPECT_EQ(addCapped(2, 3), 5);
    EXPECT_EQ(addCapped(INT_MAX - 1, 5), INT_MAX);
    EXPECT_EQ(addCapped(INT_MIN + 1, -5), INT_MIN);
    EXPECT_EQ(addCapped(INT_MAX, INT_MIN), -1);
}

// The stored settings in a fresh folder, as a first run sees them.
using StoredRecordTest = GameFixture;

TEST_F(StoredRecordTest, ATaskSavesItsRaisedRecordOnlyWhenSomethingChanged) {
    store().setIntegerForKey("task_2_score", 800);
    // Clears the dirty mark left by the setup, so the check after the lower record proves that
    // nothing was written.
    store().flush();
    Task* task = Task::getTask(2);
    EXPECT_FALSE(task->raiseRecord({500, 0, 0, 0, 0}));
    EXPECT_FALSE(store().isDirty());
    EXPECT_TRUE(task->raiseRecord({900, 2, 3, 7, 0.25f}));
    reload();
    const LevelRecord stored = Task::getTask(2)->getRecord();
    EXPECT_EQ(stored, (LevelRecord{900, 2, 3, 7, 0.25f}));
}

// Were NaN kept, 0.5 would not compare as greater and the ratio could not rise again.
TEST_F(StoredRecordTest, AStoredRatioThatIsNotANumberReadsAsZeroAndCanRiseAgain) {
    store().setFloatForKey("task_3_headshotRate", kNaN);
    Task* task = Task::getTask(3);
    EXPECT_EQ(task->getHeadshotRate(), 0.0f);
    EXPECT_TRUE(task->raiseRecord({0, 0, 0, 0, 0.5f}));
    EXPECT_EQ(Task::getTask(3)->getHeadshotRate(), 0.5f);
}

// The positive 4 shows that only negative counts are replaced; a key that was not stored also
// reads as zero.
TEST_F(StoredRecordTest, NegativeStoredCountsReadAsZero) {
    store().setIntegerForKey("weapon_4_remain", -3);
    store().setIntegerForKey("hongza", -7);
    store().setIntegerForKey("weapon_1_remain", 4);
    EXPECT_EQ(Weapon::getGrenade()->getRemainNum(), 0);
    EXPECT_EQ(readStoredCount("hongza"), 0);
    EXPECT_EQ(readStoredCount("missing"), 0);
    EXPECT_EQ(Weapon::getWeapon(Weapon::kAK47)->getRemainNum(), 4);
}

}  // namespace
