/*
 * Stateless rules for the player's health: each function computes its answer from the arguments,
 * so the caller must store the new health and pass it to the next call.
 */
#include "battle/rules/PlayerHealth.h"

namespace battle {

PlayerHit hitPlayer(int health, int damage, bool levelWon) {
    if (levelWon) return {health, false, false};
    // Reaching exactly 0 loses: 15 health less 15 damage gives no hit sound.
    if (health - damage <= 0) return {0, true, false};
    return {health - damage, false, true};
}

Breathing breathingChange(int health, bool playing) {
    if (isLowHealth(health)) return playing ? Breathing::Keep : Breathing::Start;
    return playing ? Breathing::Stop : Breathing::Keep;
}

float healthBarPercent(int health) {
    if (health >= kPlayerFullHealth) return kFullBar;
    if (health <= 0) return 0;
    return static_cast<float>(health);
}

CornerFlash cornerFlash(int tag, engine::Size picture) {
    // Positions are centres, hence the half-size inset: a picture 100 wide sits at x 50 or 750.
    const float left = picture.width / 2, right = 800 - picture.width / 2;
    const float top = 480 - picture.height / 2, bottom = picture.height / 2;
    switch (tag) {
    case 0: return {{left, top}, false, false};
    case 1: return {{right, top}, true, false};
    case 2: return {{left, bottom}, false, true};
    default: return {{right, bottom}, true, true};
    }
}

}  // namespace battle
