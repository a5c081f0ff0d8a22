#pragma once
// A level file read once into a plan: how many waves, how many enemies each releases, the gaps between
// its releases and the weights of the enemy kinds it draws. Plain data, no scene.
//
// Level file "gameConf/lev_%d.plist" (levels 1 to 7; level 11 has none): a dictionary of numbers under
// "totalBoNum" and, for every wave n = 1..totalBoNum and kind k = 1..5, "enemyNum_%d" (n),
// "bo_%d_time_min" / "bo_%d_time_max" (n, seconds) and "bo_%d_kind_%d" (n, k, a weight 0..1).

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "engine/Value.h"

namespace battle {

struct WavePlan {
    int enemyCount = 0;
    float minGap = kDefaultMinGap;      // seconds between two releases, at least
    float maxGap = kDefaultMaxGap;      // and below this
    std::array<float, 5> kindWeight{};  // weight of kinds 1..5; a draw beyond their sum gives kind 2

    static constexpr float kDefaultMinGap = 2.0f;
    static constexpr float kDefaultMaxGap = 3.0f;
};

struct LevelPlan {
    std::vector<WavePlan> waves;  // wave n is waves[n - 1]
    int enemyTotal = 0;           // the sum of the waves' enemy counts

    int waveCount() const { return int(waves.size()); }
    // Wave n (1-based), or null outside 1..waveCount().
    const WavePlan* wave(int n) const { return n >= 1 && n <= waveCount() ? &waves[size_t(n - 1)] : nullptr; }
};

// "gameConf/lev_%d.plist".
std::string levelFileName(int level);

// Reads a level file's dictionary. A key that is missing, not a number or out of range (a negative
// count or gap, a negative weight, more than kMaxEnemiesPerWave enemies in a wave, a gap above kMaxGap
// seconds, a weight above a million) is named with `fileName` in one log line each and its default is
// used: no waves, 0 enemies, gaps of 2 to 3 s, weight 0; more than kMaxWaves waves are cut to kMaxWaves.
// A minimum above the maximum is swapped, so gaps stay in [min, max).
LevelPlan readLevelPlan(const engine::ValueMap& dict, const std::string& fileName);
// The plan of `level` from its file; an empty plan (and a log line) when there is no file, or none
// and no line for a level that has no file (the endless battle).
LevelPlan loadLevelPlan(int level);
constexpr int kMaxWaves = 99;
constexpr int kMaxEnemiesPerWave = 999;
constexpr double kMaxGap = 600;  // seconds

// The moments of a wave's releases, in seconds after the wave starts: each gap is min + r x (max - min)
// with a fresh fraction r from `draw` (uniform in [0, 1)), so the first enemy also waits one gap.
std::vector<double> releaseTimes(const WavePlan& wave, const std::function<double()>& draw);

// The kind drawn with fraction r: the first k (1..5) whose running sum of weights is at least r, else 2.
int chooseKind(const std::array<float, 5>& weights, double r);

// The view a wave switches to when it starts (1 left, 2 middle, 3 right), or 0 to leave it.
int viewForWave(int level, int wave);
// The code the host's event recorder gets when a level starts, or -1 (the endless battle) for none.
int levelStartRecordCode(int level);

}  // namespace battle
