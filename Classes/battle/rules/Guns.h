#pragma once
// The player's four guns: which touches fire them, how fast, how many rounds a magazine holds, the
// reload, and the firing animation of each. Plain data and functions; the battle layer sequences them.
//
// Units: milliseconds on the game's 64-bit clock (the director's, which counts fixed steps), seconds
// for animation times, design points with origin bottom left.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace battle {

// Battle gun ids: the weapon catalogue's type plus 1 (the grenade, type 4, is no gun here).
constexpr int kPistol = 1;  // Desert Eagle
constexpr int kAK47 = 2;
constexpr int kSniper = 3;  // AWM
constexpr int kGatling = 4;

struct Gun {
    int id;
    int magazine;         // rounds in a full magazine
    int64_t intervalMs;   // a shot needs more than this since the last accepted shot
    int bodyDamage;       // damage of a body hit on a soldier
    bool firesWhileHeld;  // also fires when the finger touches and while it moves
    const char* fireSound;
    const char* reloadSound;
    const char* idleFrame;  // the gun sprite's resting frame
};

// The gun with this battle id, or null for any other id (such as 5, which hides every gun).
const Gun* gunById(int gunId);
inline bool isGun(int gunId) { return gunById(gunId) != nullptr; }

// Frame shown on every muzzle flash at rest.
constexpr const char* kIdleFlashFrame = "AK47_huo_3.png";

enum class TouchPhase { Began, Moved, Ended };

// Whether a touch of this phase tries to fire the gun: the pistol and the sniper rifle fire only when
// the finger lifts; the AK47 and the Gatling gun also when it touches and while it moves.
bool touchTriesToFire(int gunId, TouchPhase phase);

// The time of the last accepted shot. Empty at a level's start, so the first shot of a level is
// never refused, however early on the game clock it comes.
class ShotClock final {
public:
    // Whether a shot at nowMs is accepted: more than the gun's interval from the last accepted shot,
    // in either direction. An unknown gun never fires.
    bool accepts(int gunId, int64_t nowMs) const;
    void accept(int64_t nowMs) { last_ = nowMs; }
    void reset() { last_.reset(); }
    std::optional<int64_t> lastShotTime() const { return last_; }

private:
    std::optional<int64_t> last_;
};

// What a lifted finger does with the magazine as it is (after the scene's own overlay and grenade
// checks): below 0 (an empty magazine whose reload a grenade cancelled) it starts the reload, for
// every gun; otherwise it tries to fire.
enum class LiftAction { TryFire, StartReload };
LiftAction liftAction(int bulletNum);

// The outcome of an attempt to fire (`runFire`).
enum class FireOutcome {
    Ignored,      // reloading, or inside the gun's interval: nothing at all happens
    EmptyReload,  // the magazine was empty: a reload starts, no round is spent, nothing is hit
    Fired,        // one round spent: animation, sound, spark, and the shot is resolved
};

struct FireResult {
    FireOutcome outcome;
    int bulletNum;  // the magazine after the attempt (-1 at the lowest: an empty gun reads -1)
};

// Decides one attempt and updates the clock for an accepted shot. The clock is not touched by an
// ignored attempt nor by a shot on an empty magazine.
FireResult tryFire(int gunId, int bulletNum, bool isReloading, int64_t nowMs, ShotClock& clock);

// The shot that leaves the magazine at exactly 0 starts the reload when its animation ends.
inline bool reloadsAfterShotAnimation(int bulletNum) { return bulletNum == 0; }

// The HUD's bullet display: "%d/%d" with the rounds left and the magazine of the gun ("" for no gun).

// Reload: the gun drops, the indicator turns for 2 s, the gun rises, the magazine is full.
constexpr float kReloadDropSeconds = 0.2f;  // gun moves down to y = kReloadDropY
constexpr float kReloadDropY = -300;
constexpr float kReloadFrameSeconds = 0.25f;  // indicator frames "danLoading_%d.png"
constexpr int kReloadFrames = 8;              // 1 to 8: 2 s in all
constexpr float kReloadRiseSeconds = 0.1f;    // gun back to y = half its height
constexpr float kReloadIndicatorX = 402, kReloadIndicatorY = 199;
constexpr int kReloadIndicatorZ = 5;
constexpr const char* kReloadIndicatorFrame = "danLoading_1.png";
constexpr const char* kReloadIndicatorFrameFormat = "danLoading_%d.png";
constexpr const char* kReloadTextFrame = "danLoadingTxt.png";  // child at (indicator width / 2, -60)
constexpr float kReloadTextOffsetY = -60;

// The firing animation of a gun (`runGunAct`): frames are sprite-frame names.
struct GunAnimation {
    std::vector<std::string> gunFrames;
    float gunFrameSeconds;
    int gunLoops;                          // the gun frames are played this many times
    std::vector<std::string> flashFrames;  // the muzzle flash, started only if it is not animating
    float flashFrameSeconds;
    bool jitter;  // the Gatling gun's short backdrop jitter
};
// The animation of a gun, or an empty one (no frames) for any other id.
GunAnimation gunAnimation(int gunId);

}  // namespace battle
