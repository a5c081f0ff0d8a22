#pragma once
// The player's health: what a hit does, the low-health warning, the health bar's figure, the red
// corner flashes, and the flight of an enemy grenade.
//
// Units: health points 0 to 100; seconds; design points on the battle layer, origin bottom left.

#include "battle/rules/Levels.h"
#include "engine/Types.h"

namespace battle {

constexpr int kPlayerFullHealth = 100;
constexpr int kLowHealthThreshold = 30;  // at or below: warning picture and breathing loop
constexpr int kEnemyGrenadeDamage = 15;

// What one hit does (`hurtXue`).
struct PlayerHit {
    int health;     // after the hit, never below 0
    bool lost;      // the level is lost now
    bool hitSound;  // "sound/wanjiazhongdan.mp3": every hit that leaves the player alive
};
// Once the level is won (its win panel on the way), hits take nothing and never lose it.
PlayerHit hitPlayer(int health, int damage, bool levelWon);
constexpr const char* kPlayerHitSound = "sound/wanjiazhongdan.mp3";

inline bool isLowHealth(int health) { return health <= kLowHealthThreshold; }
// The breathing loop "sound/wanjia_chuanxi.mp3" runs exactly while health is low: start it when low
// and not playing, stop it when not low and playing; otherwise leave it.
enum class Breathing { Start, Stop, Keep };
Breathing breathingChange(int health, bool playing);
constexpr const char* kBreathingSound = "sound/wanjia_chuanxi.mp3";

// Health bars never show 100 %: a fresh one (a new enemy's, the player's when the battle layer is
// built) stands at kFreshBar, the player's full one at kFullBar.
constexpr float kFreshBar = 99.99999f, kFullBar = 99.999f;
// The health bar's percentage: the health, but kFullBar at 100 or more, 0 at 0 or less.
float healthBarPercent(int health);
// 0 or less is set at once; any other value is animated in kHealthBarSeconds.
inline bool healthBarJumps(int health) { return health <= 0; }
constexpr float kHealthBarSeconds = 0.5f;

// Level 1's health tip comes with the first hit of the run; level 2's low-health talk (text 1018)
// with the first fall to low health in the attempt.
inline bool healthTipDue(int level, bool shown) { return level == 1 && !shown; }
inline bool lowHealthTalkDue(int level, int health, bool shown) { return level == 2 && isLowHealth(health) && !shown; }
constexpr int kLowHealthTalkKey = talk::kAirStrike;

// One of the four red corner flashes, tags 0 to 3: top-left, top-right, bottom-left, bottom-right.
// "blood4.png" at z-order 5, opacity 10 -> 255 in 0.3 s, 0.3 s still, back to 10 in 0.3 s, removed.
struct CornerFlash {
    engine::Vec2 centre;  // places the picture so that it touches its corner of the 800 x 480 screen
    bool flipX;
    bool flipY;
};
CornerFlash cornerFlash(int tag, engine::Size picture);
constexpr const char* kCornerFlashFrame = "blood4.png";
constexpr int kCornerFlashZ = 5;
constexpr int kCornerFlashDimOpacity = 10;
constexpr float kCornerFlashStepSeconds = 0.3f;  // fade in, hold, fade out

// An enemy grenade's flight: "play/shoulei.png" on the battle layer at z-order 2 from scale 0.05,
// one jump of 150 points to (400, 120) in 2.3 s while it grows to scale 1; then it lands.
constexpr const char* kEnemyGrenadePicture = "play/shoulei.png";
constexpr int kEnemyGrenadeZ = 2;
constexpr float kEnemyGrenadeStartScale = 0.05f;
constexpr engine::Vec2 kEnemyGrenadeLanding{400, 120};
constexpr float kEnemyGrenadeFlightSeconds = 2.3f;
constexpr float kEnemyGrenadeJumpHeight = 150;
constexpr float kEnemyGrenadeTipDelaySeconds = 0.5f;  // the incoming-grenade tip, once per run
// The landing: fire bursts at (400, 0), 16 of them; backdrop shake for 1 s; vibration 1000 ms.
constexpr engine::Vec2 kEnemyGrenadeBlast{400, 0};
constexpr int kEnemyGrenadeBlastCount = 16;
constexpr float kEnemyGrenadeShakeSeconds = 1.0f;
constexpr int kVibrateMs = 1000;
constexpr const char* kGrenadeBlastSound = "sound/shoulei.mp3";

}  // namespace battle
