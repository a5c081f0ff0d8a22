#pragma once
// The two biochemical creatures as data: the red one's leap, breath and claw, the green one's
// entrance (silhouette run, rise, leap, landing) and its slam and roar, with the moments they hurt
// the player. The creature's action sequences only play these.
//
// Units: seconds; positions in the backdrop's own coordinates (the battle layer's for the silhouette
// and the claw marks), design points with origin bottom left.

#include <array>
#include <string>
#include <vector>

#include "battle/rules/Frames.h"
#include "engine/Types.h"

namespace battle {

// One step of a leap: move (and scale) there in moveSeconds, then wait waitSeconds.
struct LeapStep {
    engine::Vec2 to;
    float scale;
    float moveSeconds;
    float waitSeconds;
};

// --- The red creature (kind 5) ---
constexpr engine::Vec2 kRedStart{577, 417};
constexpr float kRedStartScale = 0.3f;
constexpr engine::Vec2 kRedHealthBarFrame{160, 190};  // in its own coordinates
constexpr int kRedStrikeDamage = 10;
constexpr float kRedStrikeIntoClawSeconds = 0.7f;

FrameAnimation redLeapAnimation();    // 13 frames, 1.1 / 13 s each, twice: 2.2 s
FrameAnimation redBreathAnimation();  // 6 frames, 0.1 s, twice: 1.2 s
FrameAnimation redClawAnimation();    // 7 frames, 0.1 s, twice: 1.4 s

// The four bounds from x0 (the creature's x) to its landing spot, which falls on the same screen
// spot in every view (1 to 3). `contentWidth` is its unscaled width; `redCount` the red creatures
// already listed (0 in play).
std::array<LeapStep, 4> redLeap(float x0, float contentWidth, int viewPos, int redCount);

// Seconds from the red creature's start to its n-th strike (n from 1): leap, breath, then 0.7 s into
// each claw; one strike per breath-and-claw after that.
float redStrikeSeconds(int n);

// The claw marks of a strike: "play/redHand.png" twice on the battle layer at z-order 5, the second
// flipped upside down; each waits 0.3 s, fades to opacity 0 in 1.3 s and is removed.
struct RedHands {
    engine::Vec2 first;   // left part of the screen
    engine::Vec2 second;  // right part, flipped vertically
};
RedHands redHands(double r1, double r2, double r3, double r4);
constexpr int kRedHandsZ = 5;
constexpr float kRedHandsWaitSeconds = 0.3f, kRedHandsFadeSeconds = 1.3f;

// --- The green creature (kind 6) ---
// Silhouette run on the battle layer, before the creature exists.
constexpr const char* kSilhouetteFrame = "lvshenghuaren_huxi1.png";
constexpr int kSilhouetteOpacity = 200;
constexpr float kSilhouetteScale = 1.33f;
constexpr int kSilhouetteZ = 9;
constexpr engine::Vec2 kSilhouetteStart{1000, 240};
constexpr engine::Vec2 kSilhouetteTurn{-200, 240};
constexpr float kSilhouetteMoveSeconds = 1.8f, kSilhouetteWaitSeconds = 0.2f;  // out, wait, back, wait
constexpr float kSilhouetteSlamDelaySeconds = 0.2f, kSilhouetteSlamGapSeconds = 0.6f;
constexpr float silhouetteRunSeconds() { return 2 * (kSilhouetteMoveSeconds + kSilhouetteWaitSeconds); }

constexpr engine::Vec2 kGreenStart{585, 291};  // on backdrop 2
constexpr float kGreenStartScale = 0.402f;
constexpr int kGreenStrikeDamage = 10;  // at the start of every roar but the first

FrameAnimation greenRoarAnimation();  // frames 2..7..3 of "lvshenghuaren_daoxia%d.png", 0.15 s, twice: 3 s
FrameAnimation greenRiseAnimation();  // frames 2, 3, 4, 0.15 s, once
FrameAnimation greenSlamAnimation();  // "lvshenghuaren_danmianzha%d.png" 1 to 15, 0.1 s: 1.5 s
FrameAnimation slamFlashAnimation();  // 15 frames, 0.1 s, on a sprite at scale 2
constexpr const char* kSlamFlashFrame = "p1_zhan_qianghuo.png";
constexpr float kSlamFlashScale = 2;

// The rise and leap forward after the first roar: two steps.
std::array<LeapStep, 2> greenLeap();

// Seconds from the green creature's creation to its n-th strike (n from 1): roar, rise and leap,
// landing slam, slam; then one strike per slam and roar. Paused time is not counted.
float greenStrikeSeconds(int n);

// Sounds of both creatures.
constexpr const char* kCreatureStartSound = "sound/shenghuar_bg.mp3";
constexpr const char* kRedBreathSound = "sound/shenghuaren_huxi.mp3";
constexpr const char* kCreatureAttackSound = "sound/shenghuar_gongji.mp3";
constexpr const char* kGreenRoarSound = "sound/green_paoxiao.mp3";
constexpr const char* kGreenLandingSound = "sound/shenghuaren_luodi.mp3";

}  // namespace battle
