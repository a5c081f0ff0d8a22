// Any bytes read as a level file give a plan within its bounds (at most kMaxWaves waves, gaps that are
// finite, not negative and in order), never a crash or a hang; its waves' release times and kinds can
// be drawn.
#include <cmath>
#include <cstddef>
#include <cstdint>

#include "battle/rules/LevelPlan.h"
#include "engine/Log.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static bool quiet = (engine::setLogHandler([](const std::string&) {}), true);
    (void)quiet;
    const engine::ValueMap dict = engine::plist::parseDictionary(data, size, "gameConf/lev_1.plist");
    const battle::LevelPlan plan = battle::readLevelPlan(dict, "gameConf/lev_1.plist");
    if (plan.waveCount() > battle::kMaxWaves || plan.enemyTotal < 0) __builtin_trap();
    double r = 0;
    for (const battle::WavePlan& w : plan.waves) {
        if (w.enemyCount < 0 || !(w.minGap >= 0) || !(w.minGap <= w.maxGap) || !std::isfinite(w.maxGap))
            __builtin_trap();
        const std::vector<double> times = battle::releaseTimes(w, [&] { return r = std::fmod(r + 0.618, 1.0); });
        if (int(times.size()) != w.enemyCount) __builtin_trap();
        const int kind = battle::chooseKind(w.kindWeight, r);
        if (kind < 1 || kind > 5) __builtin_trap();
    }
    return 0;
}
