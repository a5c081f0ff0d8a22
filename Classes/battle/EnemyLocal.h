#pragma once
// The enemy's private numbers: tags, z-orders and durations, shared by its sources.

namespace enemy {

// Tag of every effect sprite an enemy puts on its backdrop (muzzle flashes, blood), so a level reset
// finds and removes them with the enemies.
constexpr int kBackdropEffectTag = 7700;

// Action tags on the enemy.
constexpr int kScriptTag = 1;  // the behaviour script
constexpr int kDieTag = 2;     // the death

// The health bar's frame, in the enemy's own points.
constexpr float kHealthBarX = 66, kHealthBarY = 140;

}  // namespace enemy
