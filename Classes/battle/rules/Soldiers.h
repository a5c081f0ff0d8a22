#pragma once
// The soldiers' script as data (kinds 1 to 4): how each comes out of its opening, when it becomes
// hittable, its bursts and reloads with the player's damage, and its one grenade throw. The enemy's
// action sequences only play these tables.
//
// Units: seconds; design points in the backdrop's own coordinates, origin bottom left.

#include <optional>
#include <string>
#include <vector>

#include "battle/rules/Hits.h"
#include "engine/Types.h"

namespace battle {

enum class EntryMove {
    None,     // this kind never comes out of this opening: no script starts
    Stay,     // standing at once; the stand routine follows at once
    Rise,     // from a crouch to standing (kind 2)
    Crouch,   // crouching at once; the crouch routine follows at once (kinds 2 and 4)
    Advance,  // a step forward (kind 2)
    Walk,     // a straight walk to the target, exposed from its start
    Jump,     // a jump down to the target (kinds 2 and 3)
};

struct Entry {
    EntryMove move = EntryMove::None;
    engine::Vec2 target;  // where Walk and Jump end
};
// The entry of a soldier of `kind` at `opening` of `battlefield` (1 to 3); None when not listed.
Entry entryMove(int battlefield, int opening, int kind);

// The pose the hit boxes use during the entry move, and from its end on. A walking grenadier ends
// its walk drawn crouching, so from then on it is hit in its crouching boxes.
Pose entryPose(EntryMove move);
Pose poseAfterEntry(int kind, EntryMove move);
// Whether the soldier can be hit from the start of the move; otherwise from its end (the stand
// routine sets it).
bool exposedDuringEntry(EntryMove move);

// The frames of an entry move, played in this order: show `firstFrame`; play `frames` at
// `frameSeconds` each (a walk moves to the target in `moveSeconds` at the same time; a jump moves
// after its frames); show `holdFrame` for `holdSeconds`.
struct EntryAnimation {
    std::string firstFrame;
    std::vector<std::string> frames;
    float frameSeconds = 0;
    float moveSeconds = 0;
    std::string holdFrame;
    float holdSeconds = 0;
};
EntryAnimation entryAnimation(int kind, EntryMove move);

// What a soldier does next, after `kRoutineDelaySeconds`.
enum class SoldierStep { FireStanding, FireCrouching, ThrowGrenade };
constexpr float kRoutineDelaySeconds = 1.0f;
// After the entry move: Stay, Rise, Advance and Jump go through the stand routine, Crouch through the
// crouch routine; a walk ends with kinds 1 and 2 firing standing and kind 4 in the crouch routine.
SoldierStep afterStandRoutine(int kind);   // 1, 2: fire standing; 3: throw
SoldierStep afterCrouchRoutine(int kind);  // 4: throw; others: fire crouching
SoldierStep afterWalk(int kind);
SoldierStep afterThrow(int kind);  // 3: fire standing; 4: fire crouching
// Whether the end of this move runs the crouch routine (else the stand routine; a walk: afterWalk).
bool entryEndsCrouching(int kind, EntryMove move);

// A burst and the reload after it. Fire frames run kBurstLoops times at kCombatFrameSeconds; the
// player is hurt by `damage` when the burst is over, then the reload frames run once, the soldier
// waits kAfterReloadSeconds and fires again, for ever.
constexpr float kCombatFrameSeconds = 0.12f;
constexpr int kBurstLoops = 3;
constexpr float kAfterReloadSeconds = 1.0f;
struct Burst {
    std::vector<std::string> fireFrames;
    std::vector<std::string> reloadFrames;  // ending on the pose's still frame
    int damage = 0;
};
// The burst of a kind in a pose; none for a pose the kind never fires in.
std::optional<Burst> burst(int kind, Pose pose);
float burstSeconds(const Burst& b);   // fire frames x loops x frame time
float reloadSeconds(const Burst& b);  // reload frames x frame time
float cycleSeconds(const Burst& b);   // burst + reload + the wait
int burstDamage(int kind);            // 4 for kinds 1 and 3, 8 for kinds 2 and 4, 0 otherwise

// "sound/direnShoot_%d.mp3" with floor(r x 4.999) + 1 (1 to 5), r a random fraction in [0, 1).
std::string burstSound(double r);

// The muzzle flash of a burst, on battlefield 1 only: a sprite on backdrop 1 at z-order 5.
struct FlashPlacement {
    engine::Vec2 point;
    float scale;
};
constexpr int kMuzzleFlashZ = 5;
std::optional<FlashPlacement> muzzleFlash(int battlefield, int opening);
// Its frames, which also run kBurstLoops times.
std::vector<std::string> muzzleFlashFrames(int kind, Pose pose);

// The one grenade throw of kinds 3 and 4.
constexpr float kThrowFrameSeconds = 0.1f;
constexpr float kThrowReleaseSeconds = 0.2f;  // from the throw's start to the grenade's release
constexpr float kThrowRetrySeconds = 2.0f;    // wait while another grenade is in the air
// The throw frames, ending on the still frame the soldier fires from; empty for other kinds.
std::vector<std::string> throwFrames(int kind);
// A soldier throws only while no enemy grenade is in flight and no other soldier is throwing.
inline bool mayThrowGrenade(int grenadesOnScreen) { return grenadesOnScreen <= 0; }

}  // namespace battle
