#pragma once
// What an enemy shows when hurt and when it dies: the flinch frame, the blood splash, the death
// animation and sound by kind and pose.
//
// Units: seconds; offsets in design points from the enemy's lower-left corner (its position minus
// half its unscaled content size), not scaled with the enemy.

#include <string>

#include "battle/rules/Frames.h"
#include "battle/rules/Hits.h"
#include "engine/Types.h"

namespace battle {

// A soldier's still flinch frame for a body hit that does not kill; it holds for kFlinchSeconds
// (a second hit restarts them), then the frozen animation goes on. Empty for other kinds.
std::string flinchFrame(int kind, Pose pose);
constexpr float kFlinchSeconds = 0.1f;

// The health bar after a hit: shown for kHealthBarShowSeconds, animated to the health in
// kHealthBarMoveSeconds.
constexpr float kHealthBarShowSeconds = 1.0f;
constexpr float kHealthBarMoveSeconds = 0.2f;

// The blood splash "xue%d.png" 1 to 6, 0.1 s each, on the enemy's backdrop at z-order 4.
engine::Vec2 bloodOffset(Zone zone, Pose pose);

// The death animation (0.1 s per frame); the grenadier always falls in its crouching frames. Empty
// for other kinds.
FrameAnimation deathAnimation(int kind, Pose pose);
// The death sound; r is a random fraction in [0, 1) choosing the numbered variant. The green
// creature's plays kGreenDeathSoundDelay after its death starts.
std::string deathSound(int kind, double r);
constexpr float kGreenDeathSoundDelay = 1.0f;
// The green creature then waits 0.3 s and fades out in 2 s before it is gone.
constexpr float kGreenDeathWaitSeconds = 0.3f, kGreenDeathFadeSeconds = 2.0f;

}  // namespace battle
