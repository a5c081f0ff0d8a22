/*
 * Merges level results value by value and bounds counts that come from the settings store.
 */
#include "records/LevelRecord.h"

#include <algorithm>
#include <climits>

#include "battle/rules/Levels.h"
#include "engine/engine.h"

namespace {

template <class T>
bool raise(T& current, T candidate) {
    // A comparison with a ratio that is not a number is false: such a ratio is never taken.
    if (!(candidate > current)) return false;
    current = candidate;
    return true;
}

}  // namespace

bool LevelRecord::raiseTo(const LevelRecord& other) {
    bool changed = raise(score, other.score);
    // |= rather than || so that each raise runs even after an earlier one has changed something.
    changed |= raise(medals, other.medals);
    changed |= raise(headshots, other.headshots);
    changed |= raise(kills, other.kills);
    changed |= raise(headshotRatio, other.headshotRatio);
    return changed;
}

int levelKey(int level) { return battle::levelKey(level); }

int readStoredCount(const std::string& key) {
    return std::max(0, engine::UserDefault::shared().getIntegerForKey(key, 0));
}

int addCapped(int sum, int value) {
    // The sum is formed in long long because INT_MAX + 1 would overflow an int before clamp could
    // act.
    const long long total = static_cast<long long>(sum) + value;
    return static_cast<int>(std::clamp<long long>(total, INT_MIN, INT_MAX));
}
