#pragma once
// Where the finger aims, where the gun and crosshair go, the three views of the wide backdrop and
// the resting point of its shakes.
//
// Units: design points on the battle layer, origin bottom left (backdrop points where said); seconds.

#include <optional>

#include "battle/rules/Levels.h"
#include "engine/Types.h"

namespace battle {

// The crosshair picture is drawn 30 points above the finger; its green dot, where shots land and
// aiming is tested, 57 points above that. A mouse pointer hides nothing: the dot sits under it (a lift
// of 0), the picture 57 points below.
constexpr float kCrosshairAboveFinger = 30;
constexpr float kAimAboveFinger = 87;
constexpr float kDotAboveCrosshair = kAimAboveFinger - kCrosshairAboveFinger;
constexpr float kAimAbovePointer = 0;
inline engine::Vec2 aimPoint(engine::Vec2 finger, float lift = kAimAboveFinger) { return {finger.x, finger.y + lift}; }
inline engine::Vec2 crosshairPoint(engine::Vec2 finger, float lift = kAimAboveFinger) {
    return {finger.x, finger.y + lift - kDotAboveCrosshair};
}
// The green dot inside the crosshair picture, and the bullet spark's point for a crosshair at
// `crosshair` whose picture is `picture` in size.
constexpr engine::Vec2 kCrosshairDot{52, 153};
inline engine::Vec2 sparkPoint(engine::Vec2 crosshair, engine::Size picture) {
    return {crosshair.x + kCrosshairDot.x - picture.width / 2, crosshair.y + kCrosshairDot.y - picture.height / 2};
}

// The gun follows the finger sideways: a 0.2 s move to x = finger x + 180 at its own height.
constexpr float kGunFollowSeconds = 0.2f;
inline float gunX(float fingerX) { return fingerX + 180; }

// The crosshair's idle drift: to within 10 points of the last aim in 0.4 to 0.7 s, r fractions in
// [0, 1).
inline float driftSeconds(double r) { return static_cast<float>(0.4 + 0.3 * r); }
inline engine::Vec2 driftTarget(engine::Vec2 aim, double r1, double r2) {
    return {static_cast<float>(aim.x - 10 + 20 * r1), static_cast<float>(aim.y - 10 + 20 * r2)};
}

// The backdrop's centre in view 1 (left), 2 (middle) and 3 (right); none for any other view, which
// changes the view number only. Each higher view shows the backdrop 200 points further right.
std::optional<engine::Vec2> viewCentre(int view);
constexpr float kViewMoveSeconds = 0.4f;
// The shakes return to the view's centre, or to (400, 240) in the endless battle.
engine::Vec2 shakeRest(int level, int view);

// One step of the continuous shake (`shakeBg`): 0.005 to 0.015 s to within (10, 5) of the rest.
inline float shakeStepSeconds(double r) { return static_cast<float>(0.005 + 0.01 * r); }
inline engine::Vec2 shakeStep(engine::Vec2 rest, double r1, double r2) {
    return {static_cast<float>(rest.x - 10 + 20 * r1), static_cast<float>(rest.y - 5 + 10 * r2)};
}
// The Gatling gun's jitter: ten steps of 0.01 to 0.02 s to within (4, 2) of the rest.
constexpr int kJitterSteps = 10;
inline float jitterStepSeconds(double r) { return static_cast<float>(0.01 + 0.01 * r); }
inline engine::Vec2 jitterStep(engine::Vec2 rest, double r1, double r2) {
    return {static_cast<float>(rest.x - 4 + 8 * r1), static_cast<float>(rest.y - 2 + 4 * r2)};
}

}  // namespace battle
