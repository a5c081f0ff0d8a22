#include "battle/rules/Levels.h"

namespace battle {

namespace {
// clang-format off
constexpr LevelSetup kFirstMap[kFirstMapLevels] = {
    // battlefield, gun, view, opening talk, record, talk wave
    {1, 3, 2, talk::kLevelOne, 10, 0},  // the AWM
    {2, 2, 2, talk::kLevelTwo, 11, 0},  // the AK47
    {2, 4, 3, 0, 12, 0},                // the Gatling gun
    {2, 0, 2, 0, 15, 0},
    {2, 0, 2, 0, 18, 6},
    {2, 0, 2, 0, 21, 0},
    {2, 0, 2, 0, 22, 0},
};
// clang-format on
constexpr LevelSetup kEndless{3, 0, 0, 0, -1, 0};
constexpr LevelSetup kNoLevel{2, 0, 0, 0, -1, 0};
}  // namespace

const LevelSetup& levelSetup(int level) {
    if (isFirstMapLevel(level)) return kFirstMap[level - 1];
    return isEndless(level) ? kEndless : kNoLevel;
}

}  // namespace battle
