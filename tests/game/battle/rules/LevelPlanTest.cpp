// The level file read into a plan, the release times of a wave and the draw of a kind: tables, no scene.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "battle/rules/LevelPlan.h"
#include "engine/FileUtils.h"
#include "engine/Log.h"

namespace {

using battle::LevelPlan;
using battle::WavePlan;

// Collects log lines while it lives.
struct LogLines {
    // The handler holds this object's address, so a LogLines must stay where it was made. There is
    // one handler for the whole engine; a second collector alive at the same time would take the
    // lines from the first.
    LogLines() {
        engine::setLogHandler([this](const std::string& l) { lines.push_back(l); });
    }
    // Without this the engine would go on calling a handler that writes to a destroyed object. It
    // clears the handler and does not bring back an earlier one.
    ~LogLines() { engine::setLogHandler(nullptr); }
    // Both texts must stand in the same line, so a file named in one message and a key in another
    // do not count.
    bool mentions(const std::string& a, const std::string& b) const {
        for (const auto& l : lines)
            if (l.find(a) != std::string::npos && l.find(b) != std::string::npos) return true;
        return false;
    }
    std::vector<std::string> lines;
};

// Builds the smallest complete level: one wave with its count, gaps and five kind weights. Tests
// then spoil or add single keys. The weights list must have at least five entries, since it is
// indexed without a check.
engine::ValueMap oneWave(int count, double min, double max, std::vector<double> weights) {
    engine::ValueMap d{{"totalBoNum", 1}, {"enemyNum_1", count}, {"bo_1_time_min", min}, {"bo_1_time_max", max}};
    // Kinds count from 1 in the keys but from 0 in the list, so bo_1_kind_2 takes weights[1].
    for (int k = 1; k <= 5; ++k) d["bo_1_kind_" + std::to_string(k)] = weights[size_t(k - 1)];
    return d;
}

TEST(LevelPlan, ReadsEveryWaveAndSumsTheEnemies) {
    engine::ValueMap d = oneWave(3, 2.5, 4.0, {0.4, 0.6, 0, 0, 0});
    d["totalBoNum"] = 2;
    d["enemyNum_2"] = "4";  // values are read as text and converted
    d["bo_2_time_min"] = 1.0;
    d["bo_2_time_max"] = 2.0;
    for (int k = 1; k <= 5; ++k) d["bo_2_kind_" + std::to_string(k)] = 0.2;
    d["enemyNum_3"] = 50;  // a wave above totalBoNum is not read
    LogLines log;
    const LevelPlan plan = battle::readLevelPlan(d, "gameConf/lev_9.plist");
    // A complete level logs nothing, which makes any line in the other tests a sign of a problem
    // found.
    EXPECT_TRUE(log.lines.empty());
    ASSERT_EQ(plan.waveCount(), 2);
    // 3 + 4; the 50 of the third wave must stay out of the sum.
    EXPECT_EQ(plan.enemyTotal, 7);
    EXPECT_EQ(plan.wave(1)->enemyCount, 3);
    EXPECT_FLOAT_EQ(plan.wave(1)->minGap, 2.5f);
    EXPECT_FLOAT_EQ(plan.wave(1)->maxGap, 4.0f);
    EXPECT_FLOAT_EQ(plan.wave(1)->kindWeight[1], 0.6f);
    EXPECT_EQ(plan.wave(2)->enemyCount, 4);
    // Waves count from 1, so 0 and 3 both lie outside this plan of two and give null.
    EXPECT_EQ(plan.wave(0), nullptr);
    EXPECT_EQ(plan.wave(3), nullptr);
}

struct BadKey {
    const char* name;
    const char* key;
    engine::Value value;  // null: the key is removed
};

class LevelPlanBadKey : public ::testing::TestWithParam<BadKey> {};

TEST_P(LevelPlanBadKey, IsNamedWithItsFileAndTheDefaultUsed) {
    engine::ValueMap d = oneWave(3, 2.5, 4.0, {0, 1, 0, 0, 0});
    // A null value stands for a missing key, so the key is erased instead of being stored with
    // nothing in it.
    if (GetParam().value.isNull())
        d.erase(GetParam().key);
    else
        d[GetParam().key] = GetParam().value;
    // Has to exist before the level is read, or the message would be gone by the time it is looked
    // for.
    LogLines log;
    const LevelPlan plan = battle::readLevelPlan(d, "gameConf/lev_4.plist");
    EXPECT_TRUE(log.mentions("gameConf/lev_4.plist", GetParam().key));
    ASSERT_EQ(plan.waveCount(), 1);
    // Compared with a default-made WavePlan, so the expected gap follows the struct when its
    // default changes.
    const WavePlan defaults;
    const std::string key = GetParam().key;
    if (key == "enemyNum_1") {
        EXPECT_EQ(plan.wave(1)->enemyCount, 0);
    } else if (key == "bo_1_time_min") {
        EXPECT_FLOAT_EQ(plan.wave(1)->minGap, defaults.minGap);
    } else if (key == "bo_1_kind_2") {
        EXPECT_FLOAT_EQ(plan.wave(1)->kindWeight[1], 0.f);
    }
    // The total must use the corrected count: for the text "three" both are 0, and nobody waits
    // for enemies that never come.
    EXPECT_EQ(plan.enemyTotal, plan.wave(1)->enemyCount);
}

// "three" cannot be converted, unlike the "4" in the test above, and so falls back to 0. A million
// enemies or a gap of 86400 s would fit their types, so these rows check a limit on the value as
// well as the conversion.
INSTANTIATE_TEST_SUITE_P(
    Keys, LevelPlanBadKey,
    ::testing::Values(BadKey{"MissingCount", "enemyNum_1", {}}, BadKey{"TextCount", "enemyNum_1", "three"},
                      BadKey{"NegativeCount", "enemyNum_1", -2}, BadKey{"MissingMinimum", "bo_1_time_min", {}},
                      BadKey{"NegativeGap", "bo_1_time_min", -1.0}, BadKey{"MissingWeight", "bo_1_kind_2", {}},
                      BadKey{"NegativeWeight", "bo_1_kind_2", -0.5},
                      // Numbers no int or float can hold, or a wait that never ends.
                      BadKey{"CountBeyondAnInt", "enemyNum_1", 1e20}, BadKey{"CountOfAMillion", "enemyNum_1", 1e6},
                      BadKey{"GapBeyondAFloat", "bo_1_time_min", 1e300}, BadKey{"GapOfADay", "bo_1_time_min", 86400.0},
                      BadKey{"WeightBeyondAFloat", "bo_1_kind_2", 1e300}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(LevelPlan, AWaveCountBeyondAnIntGivesAnEmptyPlanAndSaysSo) {
    engine::ValueMap d = oneWave(3, 2.5, 4.0, {0, 1, 0, 0, 0});
    // Far above the largest int, 2,147,483,647, where a plain cast would be undefined; the
    // complete wave still in the map must not be read either.
    d["totalBoNum"] = 1e20;
    LogLines log;
    EXPECT_EQ(battle::readLevelPlan(d, "gameConf/lev_2.plist").waveCount(), 0);
    EXPECT_TRUE(log.mentions("gameConf/lev_2.plist", "totalBoNum"));
}

TEST(LevelPlan, NoWaveCountGivesAnEmptyPlanAndSaysSo) {
    engine::ValueMap d = oneWave(3, 2.5, 4.0, {0, 1, 0, 0, 0});
    d.erase("totalBoNum");
    LogLines log;
    const LevelPlan plan = battle::readLevelPlan(d, "gameConf/lev_2.plist");
    EXPECT_EQ(plan.waveCount(), 0);
    EXPECT_EQ(plan.enemyTotal, 0);
    EXPECT_TRUE(log.mentions("gameConf/lev_2.plist", "totalBoNum"));
}

TEST(LevelPlan, ASmallestGapAboveTheLargestIsSwapped) {
    LogLines log;
    const LevelPlan plan = battle::readLevelPlan(oneWave(2, 5, 3, {0, 1, 0, 0, 0}), "x.plist");
    // The given 5 and 3 are kept and trade places; they are not replaced by the defaults as a bad
    // key is.
    EXPECT_FLOAT_EQ(plan.wave(1)->minGap, 3);
    EXPECT_FLOAT_EQ(plan.wave(1)->maxGap, 5);
    EXPECT_TRUE(log.mentions("x.plist", "swapped"));
}

TEST(ReleaseTimes, EqualGapsFallOnWholeMultiples) {
    WavePlan wave;
    wave.enemyCount = 3;
    wave.minGap = wave.maxGap = 2;
    // With equal gaps the draw has nothing to scale: 2 + 0.73 * 0 = 2. The times are running sums,
    // not single gaps.
    const auto times = battle::releaseTimes(wave, [] { return 0.73; });
    EXPECT_EQ(times, (std::vector<double>{2, 4, 6}));
}

TEST(ReleaseTimes, EachGapTakesItsOwnDraw) {
    WavePlan wave;
    wave.enemyCount = 3;
    wave.minGap = 1;
    wave.maxGap = 3;
    std::vector<double> draws{0, 0.5, 0.999};
    size_t i = 0;
    // Each call moves on to the next draw and the list has just three, so exactly one draw per
    // enemy may be taken.
    const auto times = battle::releaseTimes(wave, [&] { return draws[i++]; });
    ASSERT_EQ(times.size(), 3u);
    EXPECT_DOUBLE_EQ(times[0], 1);
    EXPECT_DOUBLE_EQ(times[1], 3);
    // The gaps are 1 + 2r: 1, then 2, then 2.998, and each release adds its gap to the time
    // before, giving 1, 3 and 5.998.
    EXPECT_NEAR(times[2], 3 + 2.998, 1e-9);
}

struct KindDraw {
    const char* name;
    std::array<float, 5> weights;
    double r;
    int kind;
};

class ChooseKind : public ::testing::TestWithParam<KindDraw> {};

TEST_P(ChooseKind, GivesTheKindOfTheRunningSum) {
    EXPECT_EQ(battle::chooseKind(GetParam().weights, GetParam().r), GetParam().kind);
}

INSTANTIATE_TEST_SUITE_P(Draws, ChooseKind,
                         ::testing::Values(KindDraw{"OnlyKind2AtZero", {0, 1, 0, 0, 0}, 0.0, 2},
                                           KindDraw{"OnlyKind2NearOne", {0, 1, 0, 0, 0}, 0.9999, 2},
                                           KindDraw{"OnlyKind5", {0, 0, 0, 0, 1}, 0.3, 5},
                                           KindDraw{"BoundaryBelongsToTheEarlierKind", {0.4f, 0.6f, 0, 0, 0}, 0.4, 1},
                                           KindDraw{"JustAboveTheBoundary", {0.4f, 0.6f, 0, 0, 0}, 0.41, 2},
                                           KindDraw{"BeyondTheSumIsKind2", {0.1f, 0, 0.1f, 0, 0}, 0.5, 2},
                                           KindDraw{"AllZeroIsKind2", {0, 0, 0, 0, 0}, 0.0, 2}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(LevelPlan, TheShippedLevelFilesReadCleanly) {
    // The search paths belong to the shared FileUtils and outlive this test, so they are emptied
    // again at the end.
    engine::FileUtils::shared().setSearchPaths({CROSSHAIR_DATA_DIR});
    for (int level = 1; level <= 7; ++level) {
        // A new collector per level keeps one level's messages from failing the next.
        LogLines log;
        const LevelPlan plan = battle::loadLevelPlan(level);
        EXPECT_TRUE(log.lines.empty()) << "level " << level << ": " << (log.lines.empty() ? "" : log.lines[0]);
        EXPECT_GT(plan.waveCount(), 0) << "level " << level;
        int sum = 0;
        for (const WavePlan& w : plan.waves) sum += w.enemyCount;
        EXPECT_EQ(plan.enemyTotal, sum);
    }
    // A level with no plan to load gives zero waves, so the caller can tell by waveCount().
    EXPECT_EQ(battle::loadLevelPlan(11).waveCount(), 0);
    engine::FileUtils::shared().setSearchPaths({});
}

}  // namespace
