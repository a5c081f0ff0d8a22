/*
 * Holds the gun table and decides from it whether a touch may fire and what an attempt does to the
 * magazine. tryFire asks the shot clock first, then looks at the rounds, and stamps the clock only
 * when a round leaves. The caller keeps the magazine count and the clock between calls.
 */
#include "battle/rules/Guns.h"

#include <algorithm>

#include "battle/rules/Frames.h"

namespace battle {

namespace {

constexpr Gun kGuns[] = {
    {kPistol, 7, 800, 20, false, "sound/zuolun.mp3", "sound/zunlunhuandan.mp3", "shouqiang_kaihuo_1.png"},
    {kAK47, 30, 300, 20, true, "sound/ak.mp3", "sound/akhuandan.mp3", "AK47_kaihuo1.png"},
    {kSniper, 10, 800, 50, false, "sound/jujiqiang.mp3", "sound/jujiqianghuandan.mp3", "jujiqiang_kaihuo1.png"},
    {kGatling, 99, 100, 20, true, "sound/jiatelin.mp3", "sound/jiatelinhuandan.mp3", "jiatelin_kaihuo1.png"},
};

}  // namespace

const Gun* gunById(int gunId) {
    for (const Gun& gun : kGuns)
        if (gun.id == gunId) return &gun;
    return nullptr;
}

bool touchTriesToFire(int gunId, TouchPhase phase) {
    const Gun* gun = gunById(gunId);
    if (!gun) return false;
    return phase == TouchPhase::Ended || gun->firesWhileHeld;
}

bool ShotClock::accepts(int gunId, int64_t nowMs) const {
    const Gun* gun = gunById(gunId);
    if (!gun) return false;
    if (!last_) return true;
    const int64_t since = nowMs - *last_;
    // The comparison is strict: a pistol shot 800 ms after the last is refused, one at 801 is
    // accepted. The negated test lets shots through again if the clock has jumped far back.
    return since > gun->intervalMs || -since > gun->intervalMs;
}

// An empty magazine at 0 still goes to tryFire, which turns it into -1 and asks for the reload
// itself.
LiftAction liftAction(int bulletNum) { return bulletNum < 0 ? LiftAction::StartReload : LiftAction::TryFire; }

FireResult tryFire(int gunId, int bulletNum, bool isReloading, int64_t nowMs, ShotClock& clock) {
    // Tested before the magazine, so an empty gun inside its interval starts no reload yet.
    if (isReloading || !clock.accepts(gunId, nowMs)) return {FireOutcome::Ignored, bulletNum};
    if (bulletNum <= 0) return {FireOutcome::EmptyReload, -1};
    clock.accept(nowMs);
    return {FireOutcome::Fired, bulletNum - 1};
}

GunAnimation gunAnimation(int gunId) {
    const std::string h1 = "AK47_huo_1.png", h2 = "AK47_huo_2.png", h3 = kIdleFlashFrame;
    switch (gunId) {
    case kPistol:
        return {numberedFrames("shouqiang_kaihuo_%d.png", 1, 5), 0.1f, 1, {h3, h1, h3, h3, h3, h3}, 0.1f, false};
    case kAK47: return {numberedFrames("AK47_kaihuo%d.png", 1, 2), 0.1f, 1, {h3, h1, h3, h2, h3}, 0.1f, false};
    case kSniper: return {numberedFrames("jujiqiang_kaihuo%d.png", 1, 10), 0.1f, 1, {h3, h1, h3}, 0.1f, false};
    // Two frames played twice last 0.4 s.
    case kGatling: return {numberedFrames("jiatelin_kaihuo%d.png", 1, 2), 0.1f, 2, {h1, h3, h1}, 0.07f, true};
    default: return {{}, 0, 0, {}, 0, false};
    }
}

}  // namespace battle
