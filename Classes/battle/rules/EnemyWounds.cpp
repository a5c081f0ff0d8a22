/*
 * Maps an enemy's kind and pose, or the zone hit, to the pictures, offset and sound of a wound or
 * death. The functions are independent lookups without state, and the random fraction for a death
 * sound comes from the caller. A kind without an entry gets an empty name or an animation with no
 * frames, which lasts 0 s.
 */
#include "battle/rules/EnemyWounds.h"

#include <cmath>
#include <cstdio>

#include "battle/rules/Frames.h"

namespace battle {

std::string flinchFrame(int kind, Pose pose) {
    const bool standing = pose == Pose::Standing;
    switch (kind) {
    case kRifleman: return standing ? "p2_zhan_zhongqiang.png" : "p2_dun_zhongqiang.png";
    case kRiflemanP1: return standing ? "p1_zhan_zhongqiang.png" : "p1_dun_zhongqiang.png";
    // This kind has one flinch frame, so its pose is ignored.
    case kGrenadeRifleman: return "p3_zhan_zhongqiang.png";
    case kGrenadier: return standing ? "p4_zhan_zhongqiang.png" : "p4_dun_zhongqiang.png";
    default: return "";
    }
}

engine::Vec2 bloodOffset(Zone zone, Pose pose) {
    const bool standing = pose == Pose::Standing;
    if (zone == Zone::Head) return standing ? engine::Vec2(116.5f, 153.5f) : engine::Vec2(103.5f, 93.5f);
    // Any zone but the head shares these body offsets.
    return standing ? engine::Vec2(115.5f, 120.5f) : engine::Vec2(91.5f, 58.5f);
}

// Only kRiflemanP1 chooses its frames by pose; the other kinds fall the same way from either.
FrameAnimation deathAnimation(int kind, Pose pose) {
    const bool standing = pose == Pose::Standing;
    switch (kind) {
    case kRifleman: return {numberedFrames("p2_zhan_daoxia%d.png", 1, 9), 0.1f, 1};
    case kRiflemanP1: return {numberedFrames(standing ? "p1_zhan_daoxia%d.png" : "p1_dun_daoxia%d.png", 1, 9), 0.1f, 1};
    case kGrenadeRifleman: return {numberedFrames("p3_zhan_daoxia%d.png", 1, 9), 0.1f, 1};
    case kGrenadier: return {numberedFrames("p4_dun_daoxia%d.png", 1, 7), 0.1f, 1};
    case kRedCreature: return {numberedFrames("hongshenghuaren_daoxia%d.png", 1, 15), 0.1f, 1};
    case kGreenCreature: return {numberedFrames("lvshenghuaren_daoxia%d.png", 1, 13), 0.1f, 1};
    default: return {};
    }
}

std::string deathSound(int kind, double r) {
    char name[40];
    switch (kind) {
    case kRifleman:
    case kRiflemanP1:
    case kGrenadier:
        // The factor just under 4 keeps the number within 1 to 4 even for r = 1; r = 0.5 gives
        // floor(1.995) + 1 = 2.
        std::snprintf(name, sizeof name, "sound/siwang%d.mp3", static_cast<int>(std::floor(r * 3.99)) + 1);
        return name;
    case kGrenadeRifleman:
        std::snprintf(name, sizeof name, "sound/women_die%d.mp3", static_cast<int>(std::floor(r * 2.99)) + 1);
        return name;
    case kRedCreature:
    case kGreenCreature: return "sound/shenghuaren_die.mp3";
    default: return "";
    }
}

}  // namespace battle
