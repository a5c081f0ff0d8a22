// The level files gameConf/lev_1.plist .. lev_7.plist as built into the data folder:
// complete, numeric, and shaped so that every wave can be released and won.
#include "PlistFile.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <ostream>
#include <set>
#include <vector>

namespace {

using datatest::item;
using datatest::loadDict;

const std::string kDataDir = CROSSHAIR_DATA_DIR;

struct LevelRule {
    int level;
    int battlefield;
    int minWaves;  // the scripted moments of the level need this many waves
    int startView;
    std::map<int, int> viewAtWave;  // wave number -> view the wave switches to
};

void PrintTo(const LevelRule& r, std::ostream* os) { *os << "level " << r.level; }

// Level 1 plays on battlefield 1, levels 2 to 7 on battlefield 2. Wave counts: the
// tip at wave 4 of level 1, the green creature after wave 3 of level 3, the air-strike
// talk at wave 6 of level 5, the view changes at wave 3 of levels 4, 6 and 7.
const std::vector<LevelRule> kLevels = {
    {1, 1, 4, 2, {{2, 1}, {3, 3}}}, {2, 2, 2, 2, {{2, 1}}}, {3, 2, 4, 3, {{2, 1}}}, {4, 2, 3, 2, {{3, 1}}},
    {5, 2, 6, 2, {{2, 3}}},         {6, 2, 3, 2, {{3, 1}}}, {7, 2, 3, 2, {{3, 3}}},
};

// Openings a random release never uses, by battlefield and view 1..3.
const std::map<int, std::vector<std::set<int>>> kOutOfView = {
    {1, {{1, 2, 3, 5, 13}, {5, 7, 9}, {7, 8, 9, 10}}},
    {2, {{1, 2, 3, 4}, {1, 2, 3, 10, 11, 12}, {10, 11, 12}}},
};
const std::map<int, int> kOpeningCount = {{1, 13}, {2, 12}};

// Openings tried for kinds 1, 3 and 4, by battlefield, kind and view 1..3.
const std::map<std::pair<int, int>, std::vector<std::vector<int>>> kKindLists = {
    {{1, 1}, {{7, 8, 9}, {1, 2, 8, 9}, {1, 2}}},
    {{1, 3}, {{7, 11, 12}, {1, 2, 11, 12}, {1, 2, 11, 12}}},
    {{1, 4}, {{6, 8, 10, 9}, {6, 8, 10, 13}, {6, 13}}},
    {{2, 1}, {{5, 6, 11, 12}, {4, 5, 6}, {1, 2, 4, 5, 6}}},
    {{2, 3}, {{10, 5, 6, 7, 9}, {4, 5, 6, 7, 9}, {4, 5, 6, 7, 9}}},
    {{2, 4}, {{5, 6, 11, 12}, {5, 6}, {5, 6, 1, 2}}},
};

int openingsInView(int battlefield, int view) {
    return kOpeningCount.at(battlefield) - static_cast<int>(kOutOfView.at(battlefield)[view - 1].size());
}

std::string key(const char* fmt, int a, int b = 0) {
    char buf[64];
    std::snprintf(buf, sizeof buf, fmt, a, b);
    return buf;
}

// A wave as the game reads it; numbers are read whether stored as integer or real.
struct Wave {
    double enemies = 0, tmin = 0, tmax = 0;
    double weight[6] = {};
};

class LevelFile : public ::testing::TestWithParam<LevelRule> {
protected:
    void SetUp() override {
        path_ = kDataDir + "/gameConf/lev_" + std::to_string(GetParam().level) + ".plist";
        dict_ = loadDict(path_);
        ASSERT_TRUE(dict_) << path_ << " is missing or not a property-list dictionary";
    }

    // The number under key; fails the test when absent or not numeric.
    double number(const std::string& k) {
        plist_t node = item(dict_, k);
        if (!node) {
            ADD_FAILURE() << path_ << ": key \"" << k << "\" is missing";
            return 0;
        }
        if (plist_get_node_type(node) == PLIST_UINT) {
            uint64_t v = 0;
            plist_get_uint_val(node, &v);
            return double(v);
        }
        if (plist_get_node_type(node) == PLIST_REAL) {
            double v = 0;
            plist_get_real_val(node, &v);
            return v;
        }
        ADD_FAILURE() << path_ << ": key \"" << k << "\" is not a number";
        return 0;
    }

    bool isInteger(const std::string& k) {
        plist_t node = item(dict_, k);
        return node && plist_get_node_type(node) == PLIST_UINT;
    }

    int waveCount() { return static_cast<int>(number("totalBoNum")); }

    Wave wave(int n) {
        Wave w;
        w.enemies = number(key("enemyNum_%d", n));
        w.tmin = number(key("bo_%d_time_min", n));
        w.tmax = number(key("bo_%d_time_max", n));
        for (int k = 1; k <= 5; ++k) w.weight[k] = number(key("bo_%d_kind_%d", n, k));
        return w;
    }

    std::string path_;
    datatest::PlistPtr dict_;
};

TEST_P(LevelFile, HasTheWavesItsScriptedMomentsNeed) {
    EXPECT_TRUE(isInteger("totalBoNum"));
    EXPECT_GE(waveCount(), GetParam().minWaves);
}

TEST_P(LevelFile, EveryKeyOfEveryWaveIsPresentAndNothingElse) {
    const int waves = waveCount();
    std::set<std::string> expected = {"totalBoNum"};
    for (int n = 1; n <= waves; ++n) {
        EXPECT_TRUE(isInteger(key("enemyNum_%d", n))) << "wave " << n;
        expected.insert(key("enemyNum_%d", n));
        expected.insert(key("bo_%d_time_min", n));
        expected.insert(key("bo_%d_time_max", n));
        for (int k = 1; k <= 5; ++k) expected.insert(key("bo_%d_kind_%d", n, k));
    }
    for (const auto& k : expected) number(k);
    // A misspelt key would be silently ignored by the game, leaving its wave incomplete.
    plist_dict_iter it = nullptr;
    plist_dict_new_iter(static_cast<plist_t>(dict_.get()), &it);
    for (;;) {
        char* name = nullptr;
        plist_t val = nullptr;
        plist_dict_next_item(static_cast<plist_t>(dict_.get()), it, &name, &val);
        if (!name) break;
        EXPECT_TRUE(expected.count(name)) << path_ << ": unexpected key \"" << name << "\"";
        free(name);
    }
    free(it);
}

TEST_P(LevelFile, WavesHaveSaneGapsAndWeights) {
    for (int n = 1; n <= waveCount(); ++n) {
        const Wave w = wave(n);
        SCOPED_TRACE("wave " + std::to_string(n));
        EXPECT_GE(w.enemies, 1) << "an empty wave never ends";
        EXPECT_EQ(w.enemies, std::floor(w.enemies));
        EXPECT_GT(w.tmin, 0.0);
        EXPECT_LE(w.tmin, w.tmax);
        EXPECT_LE(w.tmax, 10.0);
        double sum = 0;
        for (int k = 1; k <= 5; ++k) {
            EXPECT_GE(w.weight[k], 0.0) << "kind " << k;
            EXPECT_LE(w.weight[k], 1.0) << "kind " << k;
            sum += w.weight[k];
        }
        EXPECT_NEAR(sum, 1.0, 1e-6);
    }
}

// Every enemy of a wave must find an opening: the wave only ends when all of them
// have died, and an opening stays held until its enemy's death animation is over.
TEST_P(LevelFile, NoWaveAsksForMoreEnemiesThanOpeningsInView) {
    const LevelRule& rule = GetParam();
    int view = rule.startView;
    for (int n = 1; n <= waveCount(); ++n) {
        if (rule.viewAtWave.count(n)) view = rule.viewAtWave.at(n);
        const Wave w = wave(n);
        EXPECT_LE(w.enemies, openingsInView(rule.battlefield, view)) << "wave " << n << " in view " << view;
        for (int kind : {1, 3, 4})
            if (w.weight[kind] > 0) {
                EXPECT_FALSE(kKindLists.at({rule.battlefield, kind})[view - 1].empty())
                    << "wave " << n << " kind " << kind;
            }
    }
}

// A kind-1, -3 or -4 soldier takes the first free opening of its list, and a list
// may hold an opening that is out of view (battlefield 1, middle view, kind 1 at 9).
// A soldier there could never be shot, so the wave could never end: the soldiers
// alive beside it must be too few to fill every earlier opening of the list.
TEST_P(LevelFile, NoSoldierIsSentToAnOpeningOutOfView) {
    const LevelRule& rule = GetParam();
    int view = rule.startView;
    for (int n = 1; n <= waveCount(); ++n) {
        if (rule.viewAtWave.count(n)) view = rule.viewAtWave.at(n);
        const Wave w = wave(n);
        const auto& hidden = kOutOfView.at(rule.battlefield)[view - 1];
        for (int kind : {1, 3, 4}) {
            if (w.weight[kind] <= 0) continue;
            const auto& list = kKindLists.at({rule.battlefield, kind})[view - 1];
            size_t firstHidden = 0;
            while (firstHidden < list.size() && !hidden.count(list[firstHidden])) ++firstHidden;
            if (firstHidden == list.size()) continue;
            EXPECT_LE(w.enemies, static_cast<double>(firstHidden))
                << "wave " << n << ": kind " << kind << " can reach opening " << list[firstHidden] << ", out of view "
                << view;
        }
    }
}

TEST_P(LevelFile, RedCreatureOnlyFromLevelTwoOn) {
    double most = 0;
    for (int n = 1; n <= waveCount(); ++n) most = std::max(most, wave(n).weight[5]);
    if (GetParam().level == 1)
        EXPECT_EQ(most, 0.0) << "the first level teaches aiming at soldiers only";
    else
        EXPECT_GT(most, 0.0) << "every level from 2 on meets the red creature";
}

INSTANTIATE_TEST_SUITE_P(AllLevels, LevelFile, ::testing::ValuesIn(kLevels),
                         [](const auto& info) { return "Level" + std::to_string(info.param.level); });

}  // namespace
