/*
 * Answers what a soldier shows and does next, from constant tables and switches on its kind. A
 * sequence starts with entryMove; the move it returns goes into entryAnimation for the pictures
 * and into entryPose, poseAfterEntry and exposedDuringEntry for the hit state. The routine
 * functions then pick the next step, and burst, throwFrames and muzzleFlash give what that step
 * plays. No state is kept between calls, so results depend on the arguments alone.
 */
#include "battle/rules/Soldiers.h"

#include <cmath>
#include <cstdio>

#include "battle/rules/Frames.h"

namespace battle {

using engine::Vec2;

namespace {

using M = EntryMove;
constexpr M N = M::None;

struct EntryRow {
    int openings[3];  // 0 ends the list
    M kinds[4];       // kinds 1 to 4
    Vec2 target;
};

constexpr M kWalk[4] = {M::Walk, M::Walk, N, M::Walk};
constexpr M kJump[4] = {N, M::Jump, M::Jump, N};

// An array member can't be initialised from another array, so the macros spell out the four
// elements in braces.
#define WALK \
    { kWalk[0], kWalk[1], kWalk[2], kWalk[3] }
#define JUMP \
    { kJump[0], kJump[1], kJump[2], kJump[3] }

// An opening stands in one row at most: findEntry stops at the first match, so a second row for it
// would never be reached.
constexpr EntryRow kBattlefield1[] = {
    {{1, 2, 7}, {M::Stay, M::Rise, M::Stay, N}, {}},
    {{3, 4, 5}, {N, M::Advance, N, N}, {}},
    {{6, 10, 13}, {N, M::Crouch, N, M::Crouch}, {}},
    {{8}, WALK, {407, 283}},
    {{9}, WALK, {81, 311.5f}},
    {{11}, JUMP, {627, 254.5f}},
    {{12}, JUMP, {742.5f, 267}},
};
constexpr EntryRow kBattlefield2[] = {
    {{1}, WALK, {1087, 247.5f}},
    {{2}, WALK, {1102, 309}},
    {{3, 8}, {N, M::Advance, N, N}, {}},
    {{4, 10}, {M::Stay, M::Rise, M::Stay, N}, {}},
    {{5, 6}, {M::Stay, M::Rise, M::Stay, M::Crouch}, {}},
    {{7}, JUMP, {656, 313}},
    {{9}, JUMP, {465, 313}},
    {{11}, WALK, {144, 309}},
    {{12}, WALK, {173, 247.5f}},
};
constexpr EntryRow kBattlefield3[] = {
    {{1}, WALK, {515.5f, 203}},
    {{2}, WALK, {324, 204.5f}},
    {{3}, WALK, {716.5f, 318}},
    {{4}, {N, M::Crouch, N, M::Crouch}, {}},
    {{5, 11}, {M::Stay, M::Rise, M::Stay, N}, {}},
    {{6}, {N, M::Advance, N, N}, {}},
    {{7}, WALK, {140, 480.5f}},
    {{8}, JUMP, {413.5f, 308}},
    {{9}, JUMP, {553.5f, 317}},
    {{10}, JUMP, {264.5f, 337}},
};

#undef WALK
#undef JUMP

// Ordered by opening: entry opening - 1 belongs to that opening of battlefield 1, so the 13
// entries must keep their places.
constexpr FlashPlacement kFlashes[] = {
    {{761.5f, 261.5f}, 1},    {{880.5f, 262.5f}, 0.8f}, {{819.5f, 258.5f}, 0.85f}, {{640.5f, 253.5f}, 0.7f},
    {{1121.5f, 234.5f}, 1},   {{522.5f, 229}, 0.7f},    {{185.5f, 267.5f}, 0.7f},  {{386.5f, 270.5f}, 0.5f},
    {{52.5f, 296.5f}, 0.55f}, {{363.5f, 406}, 0.65f},   {{605.5f, 243.5f}, 0.55f}, {{717.5f, 251.5f}, 0.65f},
    {{860.5f, 405}, 0.5f},
};

std::vector<std::string> withLast(std::vector<std::string> frames, const char* last) {
    frames.emplace_back(last);
    return frames;
}

template <size_t N>
Entry findEntry(const EntryRow (&rows)[N], int opening, int kind) {
    // Unused places in openings are 0, and skipping them keeps opening 0 from matching. kind - 1
    // is not range-checked here, so the caller must filter kinds first. For opening 2 and kind 2
    // on battlefield 1 the first row matches and kinds[1] gives Rise.
    for (const EntryRow& row : rows)
        for (int o : row.openings)
            if (o != 0 && o == opening) return {row.kinds[kind - 1], row.target};
    return {};
}

}  // namespace

Entry entryMove(int battlefield, int opening, int kind) {
    if (!isSoldier(kind)) return {};
    switch (battlefield) {
    case 1: return findEntry(kBattlefield1, opening, kind);
    case 2: return findEntry(kBattlefield2, opening, kind);
    case 3: return findEntry(kBattlefield3, opening, kind);
    default: return {};
    }
}

Pose entryPose(EntryMove move) { return move == EntryMove::Crouch ? Pose::Crouching : Pose::Standing; }

// Differs from entryPose only for kGrenadier after a Walk, and must agree with entryEndsCrouching,
// which picks the routine for the same cases.
Pose poseAfterEntry(int kind, EntryMove move) {
    if (move == EntryMove::Walk && kind == kGrenadier) return Pose::Crouching;
    return entryPose(move);
}

bool exposedDuringEntry(EntryMove move) {
    return move == EntryMove::Stay || move == EntryMove::Crouch || move == EntryMove::Walk;
}

// A kind without pictures for the move gets the empty default: no frames and all times 0.
EntryAnimation entryAnimation(int kind, EntryMove move) {
    EntryAnimation a;
    switch (move) {
    case EntryMove::Rise:
        if (kind != kRiflemanP1) break;
        a.firstFrame = "p1_dun_kaiqiang1.png";
        a.frames = {"p1_dun_kaiqiang1.png", "p1_zhan_kaiqiang1.png"};
        a.frameSeconds = 0.2f;
        break;
    case EntryMove::Crouch:
        if (kind == kRiflemanP1) a.firstFrame = "p1_dun_kaiqiang1.png";
        if (kind == kGrenadier) a.firstFrame = "p4_dun_kaiqiang1.png";
        break;
    case EntryMove::Advance:
        if (kind != kRiflemanP1) break;
        a.frames = numberedFrames("p1_zhan_qianjin%d.png", 1, 9);
        a.frameSeconds = 0.06f;
        break;
    case EntryMove::Walk:
        if (kind == kRifleman) a.frames = numberedFrames("p2_dun_yidong%d.png", 1, 7);
        if (kind == kRiflemanP1) a.frames = numberedFrames("p1_zhan_yidong%d.png", 1, 8);
        if (kind == kGrenadier) a.frames = numberedFrames("p4_zhan_yidong%d.png", 1, 8);
        // A kind without walk frames leaves here with zero times. The eight-frame walks take 8 x
        // 0.12 = 0.96 s, just the time of the move; the seven frames of kRifleman add up to 0.84
        // s.
        if (a.frames.empty()) break;
        a.frameSeconds = 0.12f;
        a.moveSeconds = 0.96f;
        break;
    case EntryMove::Jump:
        if (kind == kRiflemanP1) {
            a.frames = numberedFrames("p1_zhan_tiao%d.png", 1, 8);
            a.holdFrame = "p1_zhan_kaiqiang1.png";
        } else if (kind == kGrenadeRifleman) {
            a.frames = numberedFrames("p3_tiao%d.png", 1, 14);
            a.holdFrame = "p3_zhan_kaiqiang1.png";
        } else {
            // Leaving here keeps front() below from running on an empty list.
            break;
        }
        a.firstFrame = a.frames.front();
        a.frameSeconds = 0.08f;
        a.moveSeconds = 0.04f;
        a.holdSeconds = 0.1f;
        break;
    case EntryMove::Stay:
    case EntryMove::None: break;
    }
    return a;
}

SoldierStep afterStandRoutine(int kind) {
    return kind == kGrenadeRifleman ? SoldierStep::ThrowGrenade : SoldierStep::FireStanding;
}

SoldierStep afterCrouchRoutine(int kind) {
    return kind == kGrenadier ? SoldierStep::ThrowGrenade : SoldierStep::FireCrouching;
}

SoldierStep afterWalk(int kind) { return kind == kGrenadier ? afterCrouchRoutine(kind) : SoldierStep::FireStanding; }

// Steers each thrower to the pose it can fire in: burst gives kGrenadier nothing standing and
// kGrenadeRifleman nothing crouching.
SoldierStep afterThrow(int kind) { return kind == kGrenadier ? SoldierStep::FireCrouching : SoldierStep::FireStanding; }

bool entryEndsCrouching(int kind, EntryMove move) {
    return move == EntryMove::Crouch || (move == EntryMove::Walk && kind == kGrenadier);
}

// The last value of each Burst is its damage and has to match burstDamage, which repeats it by
// kind. The still frame added by withLast counts as one more reload frame.
std::optional<Burst> burst(int kind, Pose pose) {
    const bool standing = pose == Pose::Standing;
    switch (kind) {
    case kRifleman:
        if (!standing) return std::nullopt;
        return Burst{numberedFrames("p2_zhan_kaiqiang%d.png", 1, 4),
                     withLast(numberedFrames("p2_zhan_huandan%d.png", 1, 13), "p2_zhanqi.png"), 4};
    case kRiflemanP1:
        if (standing)
            return Burst{numberedFrames("p1_zhan_kaiqiang%d.png", 1, 6),
                         withLast(numberedFrames("p1_zhan_huandan%d.png", 1, 6), "p1_zhan_kaiqiang1.png"), 8};
        return Burst{numberedFrames("p1_dun_kaiqiang%d.png", 1, 5),
                     withLast(numberedFrames("p1_dun_huandan%d.png", 1, 6), "p1_dun_kaiqiang1.png"), 8};
    case kGrenadeRifleman:
        if (!standing) return std::nullopt;
        return Burst{numberedFrames("p3_zhan_kaiqiang%d.png", 1, 6),
                     withLast(numberedFrames("p3_zhan_huandan%d.png", 1, 7), "p3_zhan_kaiqiang1.png"), 4};
    case kGrenadier:
        if (standing) return std::nullopt;
        return Burst{numberedFrames("p4_dun_kaiqiang%d.png", 1, 6),
                     withLast(numberedFrames("p4_dun_huandan%d.png", 1, 13), "p4_dun_kaiqiang1.png"), 8};
    default: return std::nullopt;
    }
}

// For kRifleman, 4 frames x 3 loops x 0.12 = 1.44 s; the reload has 13 + 1 frames, 1.68 s; with
// the 1 s wait a cycle lasts 4.12 s.
float burstSeconds(const Burst& b) { return b.fireFrames.size() * kBurstLoops * kCombatFrameSeconds; }
float reloadSeconds(const Burst& b) { return b.reloadFrames.size() * kCombatFrameSeconds; }
float cycleSeconds(const Burst& b) { return burstSeconds(b) + reloadSeconds(b) + kAfterReloadSeconds; }

int burstDamage(int kind) {
    if (kind == kRifleman || kind == kGrenadeRifleman) return 4;
    if (kind == kRiflemanP1 || kind == kGrenadier) return 8;
    return 0;
}

// r = 0.5 gives floor(2.4995) + 1 = 3. With 4.999 in place of 5, even r = 1 stays at 5.
std::string burstSound(double r) {
    char name[40];
    std::snprintf(name, sizeof name, "sound/direnShoot_%d.mp3", static_cast<int>(std::floor(r * 4.999)) + 1);
    return name;
}

std::optional<FlashPlacement> muzzleFlash(int battlefield, int opening) {
    // The range check has to come before the table access; opening 8 reads entry 7, with scale
    // 0.5.
    if (battlefield != 1 || opening < 1 || opening > static_cast<int>(std::size(kFlashes))) return std::nullopt;
    return kFlashes[opening - 1];
}

std::vector<std::string> muzzleFlashFrames(int kind, Pose pose) {
    if (!isSoldier(kind)) return {};
    if (pose == Pose::Standing) {
        // The first standing picture has no number in its name, so it is put in by hand and the
        // numbered ones start at 2, six frames in all.
        std::vector<std::string> frames{"p1_zhan_qianghuo.png"};
        for (std::string& f : numberedFrames("p1_zhan_qianghuo%d.png", 2, 6)) frames.push_back(std::move(f));
        return frames;
    }
    return numberedFrames("p1_dun_qianghuo%d.png", 1, kind == kRifleman ? 4 : 5);
}

// At kThrowFrameSeconds each, the ten frames of kGrenadeRifleman last 1.0 s and the nine of
// kGrenadier 0.9 s, so the release at 0.2 s falls early in both.
std::vector<std::string> throwFrames(int kind) {
    if (kind == kGrenadeRifleman) return withLast(numberedFrames("p3_zhan_ren%d.png", 1, 9), "p3_zhan_kaiqiang1.png");
    if (kind == kGrenadier) return withLast(numberedFrames("p4_zhan_renglei%d.png", 1, 8), "p4_dun_kaiqiang1.png");
    return {};
}

}  // namespace battle
