/*
 * Works out what a single shot strikes and returns the outcome as plain values, without changing a
 * target's health itself. The aim point must already be converted into the coordinates of each
 * grenade, the cover and each enemy. resolveShot walks those three groups in turn and hands
 * enemies to resolveEnemyHit, which gets the struck zone from zoneOf and, through it, the boxes
 * from hitBoxes. focusOf uses the same zones for soldiers, so crosshair and shot agree on their
 * outline. Only HeadshotStreak keeps state between calls, and resolveShot does not advance it.
 */
#include "battle/rules/Hits.h"

#include "battle/rules/Guns.h"

namespace battle {

using engine::Rect;
using engine::Vec2;

namespace {

struct SoldierBoxes {
    HitBoxes standing;
    HitBoxes crouching;
};

// By kind 1 to 4: {body, head} standing, then crouching.
constexpr SoldierBoxes kSoldierBoxes[] = {
    {{Rect(42, 3, 54, 126), Rect(51, 100, 30, 29)}, {Rect(35, 6, 60, 105), Rect(50, 82, 26, 29)}},
    {{Rect(38, 8, 62, 116), Rect(45, 101, 25, 26)}, {Rect(33, 9, 63, 87), Rect(45, 65, 30, 31)}},
    {{Rect(67, 4, 48, 132), Rect(73, 108, 31, 30)}, {Rect(33, 9, 63, 87), Rect(45, 65, 30, 31)}},
    {{Rect(59, 5, 64, 129), Rect(67, 101, 38, 35)}, {Rect(59, 5, 55, 94), Rect(66, 64, 33, 35)}},
};

constexpr HitBoxes kRedCreatureBoxes = {Rect(121, 11, 70, 153), Rect(114, 127, 74, 34)};
// The red creature's health bar shows while the crosshair is in this larger box.
constexpr Rect kRedCreatureFocusBox(152, 7, 132, 228);

constexpr Rect kCoverLevel1[] = {
    Rect(697.5f, 164, 107, 60), Rect(683, 66.5f, 222, 107), Rect(859.5f, 142.5f, 165, 55),
    Rect(522, 170.5f, 64, 43),  Rect(181, 151.5f, 72, 59),  Rect(389.5f, 197.5f, 45, 39),
    Rect(52, 197.5f, 52, 49),   Rect(368, 349.5f, 56, 49),  Rect(859.5f, 360, 47, 38),
};
constexpr Rect kCoverBackdrop2[] = {
    Rect(0, 0, 122, 480),    Rect(367, 340, 122, 55), Rect(560, 340, 160, 56),
    Rect(813, 342, 160, 64), Rect(1124, 0, 76, 480),
};

constexpr const char* kMultiKillVoices[] = {
    "sound/MultiKill_2_BL.mp3", "sound/MultiKill_3_BL.mp3", "sound/MultiKill_4_BL.mp3", "sound/MultiKill_5_BL.mp3",
    "sound/MultiKill_6_BL.mp3", "sound/MultiKill_7_BL.mp3", "sound/MultiKill_8_BL.mp3",
};
constexpr const char* kHeadshotVoice = "sound/Headshot_BL.mp3";

bool inGrenade(const GrenadeTarget& g) { return Rect(0, 0, g.size.width, g.size.height).containsPoint(g.local); }

}  // namespace

std::optional<HitBoxes> hitBoxes(int kind, Pose pose) {
    if (isSoldier(kind)) {
        // Kinds start at 1 and the table at 0; the isSoldier test keeps the index within 0 to 3.
        const SoldierBoxes& boxes = kSoldierBoxes[kind - 1];
        return pose == Pose::Standing ? boxes.standing : boxes.crouching;
    }
    if (kind == kRedCreature) return kRedCreatureBoxes;
    return std::nullopt;
}

Zone zoneOf(int kind, Pose pose, Vec2 local) {
    const std::optional<HitBoxes> boxes = hitBoxes(kind, pose);
    if (!boxes) return Zone::None;
    const bool head = boxes->head.containsPoint(local), body = boxes->body.containsPoint(local);
    if (kind == kRedCreature) return head || body ? Zone::Body : Zone::None;
    // Head and body boxes overlap, so the order decides: (60, 110) on a standing kind 1 lies in
    // both and must count as a head hit.
    if (head) return Zone::Head;
    return body ? Zone::Body : Zone::None;
}

Focus focusOf(int kind, Pose pose, Vec2 local) {
    if (kind == kRedCreature) return kRedCreatureFocusBox.containsPoint(local) ? Focus::Show : Focus::Hide;
    // Leave differs from Hide: the bar keeps whatever state it had.
    if (!isSoldier(kind)) return Focus::Leave;
    return zoneOf(kind, pose, local) == Zone::None ? Focus::Hide : Focus::Show;
}

int bodyDamage(int gunId) {
    const Gun* gun = gunById(gunId);
    return gun ? gun->bodyDamage : 0;
}

EnemyHit resolveEnemyHit(const EnemyTarget& enemy, int gunId) {
    EnemyHit hit;
    if (enemy.kind == kRedCreature) {
        // The pose passed is arbitrary because this kind has one pair of boxes; isExposed is not
        // consulted either.
        if (zoneOf(enemy.kind, Pose::Standing, enemy.local) == Zone::None) return hit;
        hit.took = true;
        hit.zone = Zone::Body;
        // A hit that would bring health to exactly 0 kills. From 99, nine hits of 10 leave 9 and
        // the tenth kills.
        if (enemy.health - kRedCreatureDamage > 0) {
            hit.damage = kRedCreatureDamage;
        } else {
            hit.kills = true;
            hit.score = kRedCreatureKillScore;
        }
        return hit;
    }
    // Returning with took still false lets resolveShot carry on to the next enemy.
    if (!isSoldier(enemy.kind) || !enemy.isExposed) return hit;
    hit.zone = zoneOf(enemy.kind, poseOf(enemy.isStanding), enemy.local);
    if (hit.zone == Zone::None) return hit;
    hit.took = true;
    hit.countsHit = true;
    if (hit.zone == Zone::Head) {
        hit.kills = true;
        hit.headshot = true;
        hit.score = kHeadshotScore;
        return hit;
    }
    const int damage = bodyDamage(gunId);
    // With 99 health and 20 damage, four hits leave 19 and the fifth kills; with 50 damage the
    // second does. An unknown gun does 0 damage, yet the hit still counts and stops the shot.
    if (enemy.health - damage > 0) {
        hit.damage = damage;
    } else {
        hit.kills = true;
        hit.score = kBodyKillScore;
    }
    return hit;
}

std::span<const Rect> coverRects(int level) {
    if (level == 1) return kCoverLevel1;
    return kCoverBackdrop2;
}

bool coverStopsShot(int level, Vec2 inBackdrop) {
    for (const Rect& r : coverRects(level))
        if (r.containsPoint(inBackdrop)) return true;
    return false;
}

ShotResult resolveShot(std::span<const GrenadeTarget> grenades, int level, Vec2 aimInCover,
                       std::span<const EnemyTarget> enemies, int gunId) {
    ShotResult result;
    // The index is unsigned, so it is compared before being decremented: an empty list runs no
    // pass and index 0 is still tested.
    for (size_t i = grenades.size(); i-- > 0;) {
        if (inGrenade(grenades[i])) {
            result.target = ShotTarget::Grenade;
            result.index = static_cast<int>(i);
            return result;
        }
    }
    if (coverStopsShot(level, aimInCover)) {
        result.target = ShotTarget::Cover;
        return result;
    }
    for (size_t i = enemies.size(); i-- > 0;) {
        const EnemyHit hit = resolveEnemyHit(enemies[i], gunId);
        // Taking the shot is enough to end it, whether or not the enemy dies. If nobody takes it,
        // the result keeps target None and index -1.
        if (hit.took) {
            result.target = ShotTarget::Enemy;
            result.index = static_cast<int>(i);
            result.hit = hit;
            return result;
        }
    }
    return result;
}

Announcement HeadshotStreak::headshotKill() {
    ++count_;
    // Counts 2 to 8 map to voices 0 to 6, exactly the table's seven entries; widening this range
    // needs more voices.
    if (count_ >= 2 && count_ <= 8) return {kMultiKillVoices[count_ - 2], "play/logoBaotou2.png"};
    if (count_ > 8) {
        // The ninth kill clears the count before returning, so count() reads 0 right after it.
        count_ = 0;
        return {kHeadshotVoice, "play/logoBaotou2.png"};
    }
    return {kHeadshotVoice, "play/logoBaotou.png"};
}

Announcement HeadshotStreak::bodyKill() {
    count_ = 0;
    return {nullptr, "play/logoDie.png"};
}

}  // namespace battle
