#include "battle/rules/LevelPlan.h"

#include "battle/rules/Levels.h"

#include <cmath>
#include <cstdio>
#include <utility>

#include "engine/Log.h"

namespace battle {

namespace {

std::string format(const char* pattern, int a, int b = 0) {
    char key[48];
    std::snprintf(key, sizeof key, pattern, a, b);
    return key;
}

// Reads one number; a missing key, a value that is no number or one outside [lowest, highest] is logged
// with the file and gives `fallback`.
class Reader {
public:
    Reader(const engine::ValueMap& dict, const std::string& fileName) : dict(dict), fileName(fileName) {}

    double number(const std::string& key, double fallback, double lowest, double highest) const {
        auto it = dict.find(key);
        if (it == dict.end()) {
            engine::log("%s: key \"%s\" is missing; using %g", fileName.c_str(), key.c_str(), fallback);
            return fallback;
        }
        const engine::Value& v = it->second;
        double d = fallback;
        if (!parse(v, d) || !std::isfinite(d) || d < lowest || d > highest) {
            engine::log("%s: key \"%s\" has a bad value \"%s\"; using %g", fileName.c_str(), key.c_str(),
                        v.asString().c_str(), fallback);
            return fallback;
        }
        return d;
    }

private:
    // Numbers, and text that is a whole number (level files are read as text and converted).
    static bool parse(const engine::Value& v, double& out) {
        if (v.isNumber()) {
            out = v.asDouble();
            return true;
        }
        if (v.type() != engine::Value::Type::String) return false;
        const std::string s = v.asString();
        char* end = nullptr;
        out = std::strtod(s.c_str(), &end);
        return !s.empty() && end && *end == '\0';
    }

    const engine::ValueMap& dict;
    const std::string& fileName;
};

// A wave count above kMaxWaves but within this is cut to kMaxWaves (and said); beyond it, it is bad.
constexpr double kMaxWaveCountRead = 1e9;
constexpr double kMaxWeight = 1e6;

}  // namespace

std::string levelFileName(int level) { return format("gameConf/lev_%d.plist", level); }

LevelPlan readLevelPlan(const engine::ValueMap& dict, const std::string& fileName) {
    const Reader read(dict, fileName);
    LevelPlan plan;
    // Counts are bounded before they become ints (a count of 1e20 has no int), gaps before they become
    // floats (1e300 s would be an infinite wait: the level would never end).
    int waves = int(read.number("totalBoNum", 0, 0, kMaxWaveCountRead));
    if (waves > kMaxWaves) {
        engine::log("%s: key \"totalBoNum\" is %d, more than %d waves; using %d", fileName.c_str(), waves, kMaxWaves,
                    kMaxWaves);
        waves = kMaxWaves;
    }
    for (int n = 1; n <= waves; ++n) {
        WavePlan wave;
        wave.enemyCount = int(read.number(format("enemyNum_%d", n), 0, 0, kMaxEnemiesPerWave));
        wave.minGap = float(read.number(format("bo_%d_time_min", n), WavePlan::kDefaultMinGap, 0, kMaxGap));
        wave.maxGap = float(read.number(format("bo_%d_time_max", n), WavePlan::kDefaultMaxGap, 0, kMaxGap));
        if (wave.minGap > wave.maxGap) {
            engine::log("%s: wave %d has its smallest gap %g above its largest %g; swapped", fileName.c_str(), n,
                        double(wave.minGap), double(wave.maxGap));
            std::swap(wave.minGap, wave.maxGap);
        }
        for (int k = 1; k <= 5; ++k)
            wave.kindWeight[size_t(k - 1)] = float(read.number(format("bo_%d_kind_%d", n, k), 0, 0, kMaxWeight));
        if (wave.enemyCount == 0) engine::log("%s: wave %d releases no enemy", fileName.c_str(), n);
        plan.enemyTotal += wave.enemyCount;
        plan.waves.push_back(wave);
    }
    return plan;
}

LevelPlan loadLevelPlan(int level) {
    if (!isFirstMapLevel(level)) return {};
    const std::string file = levelFileName(level);
    const engine::ValueMap dict = engine::plist::readDictionary(file);  // logs a missing or damaged file
    if (dict.empty()) return {};
    return readLevelPlan(dict, file);
}

std::vector<double> releaseTimes(const WavePlan& wave, const std::function<double()>& draw) {
    std::vector<double> times;
    double t = 0;
    for (int i = 0; i < wave.enemyCount; ++i) {
        t += double(wave.minGap) + draw() * double(wave.maxGap - wave.minGap);
        times.push_back(t);
    }
    return times;
}

int chooseKind(const std::array<float, 5>& weights, double r) {
    double sum = 0;
    for (int k = 1; k <= 5; ++k) {
        const double w = double(weights[size_t(k - 1)]);
        sum += w;
        // A kind of weight 0 is never drawn, not even by a draw of exactly 0.
        if (w > 0 && r <= sum) return k;
    }
    return 2;
}

int viewForWave(int level, int wave) {
    struct Change {
        int level, wave, view;
    };
    static constexpr Change kChanges[] = {{1, 2, 1}, {1, 3, 3}, {2, 2, 1}, {3, 2, 1},
                                          {4, 3, 1}, {5, 2, 3}, {6, 3, 1}, {7, 3, 3}};
    for (const Change& c : kChanges)
        if (c.level == level && c.wave == wave) return c.view;
    return 0;
}

int levelStartRecordCode(int level) { return levelSetup(level).recordCode; }

}  // namespace battle
