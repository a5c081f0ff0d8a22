/*
 * Works out where the backdrop rests, with the middle as fallback.
 */
#include "battle/rules/Aiming.h"

namespace battle {

std::optional<engine::Vec2> viewCentre(int view) {
    if (view < 1 || view > 3) return std::nullopt;
    // View 1 gives x 600, view 3 gives 200.
    return engine::Vec2(800 - 200 * view, 240);
}

engine::Vec2 shakeRest(int level, int view) {
    if (isEndless(level)) return {400, 240};
    return viewCentre(view).value_or(engine::Vec2(400, 240));
}

}  // namespace battle
