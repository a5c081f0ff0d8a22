/*
 * Computes stocks and blast positions without changing any state; callers store the results.
 */
#include "battle/rules/AreaWeapons.h"

namespace battle {

StockPress pressGrenade(int grenadeCount) {
    if (grenadeCount < 1) return {false, grenadeCount + kGrenadeRestock};
    return {true, grenadeCount - 1};
}

StockPress pressAirStrike(int airStrikeCount) {
    if (airStrikeCount < 1) return {false, airStrikeCount + kAirStrikeRestock};
    return {true, airStrikeCount - 1};
}

std::vector<engine::Vec2> fireBurstPoints(engine::Vec2 at, int count) {
    std::vector<engine::Vec2> points;
    // The halving drops the remainder: 7 bursts run from x - 24 to x + 24, but 10 run from x - 40
    // to x + 32.
    for (int i = 0; i < count; ++i) points.emplace_back(at.x - (count / 2) * 8 + 8 * i, at.y);
    return points;
}

engine::Vec2 airStrikeBlastPoint(double r1, double r2) {
    return {static_cast<float>(100 + 600 * r1), static_cast<float>(80 + 200 * r2)};
}

}  // namespace battle
