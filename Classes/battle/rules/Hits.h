#pragma once
// What a shot hits and what the hit does: the order over the battle's lists, the cover, the hit
// boxes of every enemy kind and pose, damage by gun and zone, what kills, score, and the headshot
// streak's announcer.
//
// Boxes are (x, y, width, height) with (x, y) the lower-left corner, in design points with origin
// bottom left. Enemy boxes are in the enemy sprite's own unscaled coordinates; cover rectangles in
// the backdrop's own coordinates. A point on a box's edge is inside.

#include <optional>
#include <span>

#include "engine/Types.h"

namespace battle {

// Enemy kinds.
constexpr int kRifleman = 1;         // figure "p2", standing only
constexpr int kRiflemanP1 = 2;       // figure "p1", standing or crouching
constexpr int kGrenadeRifleman = 3;  // figure "p3", standing only
constexpr int kGrenadier = 4;        // figure "p4", crouching at its post
constexpr int kRedCreature = 5;
constexpr int kGreenCreature = 6;
inline bool isSoldier(int kind) { return kind >= 1 && kind <= 4; }

constexpr int kEnemyHealth = 99;  // every kind starts with it

enum class Pose { Standing, Crouching };
inline Pose poseOf(bool isStanding) { return isStanding ? Pose::Standing : Pose::Crouching; }

struct HitBoxes {
    engine::Rect body;
    engine::Rect head;
};
// The boxes of a soldier (kinds 1 to 4) in a pose, or of the red creature (one pair for any pose);
// none for the green creature (gunfire passes through it) or any other kind.
std::optional<HitBoxes> hitBoxes(int kind, Pose pose);

enum class Zone { None, Head, Body };
// Where a point in the enemy's own coordinates hits it: the head box first, then the body box. The
// red creature's two boxes both count as body.
Zone zoneOf(int kind, Pose pose, engine::Vec2 local);

// The health-bar highlight under the crosshair (`focusEnemy`); exposure is not looked at.
enum class Focus { Show, Hide, Leave };
Focus focusOf(int kind, Pose pose, engine::Vec2 local);

// Damage of a body hit on a soldier: pistol 20, AK47 20, sniper rifle 50, Gatling gun 20; 0 for no
// gun. A soldier's head hit always kills.
int bodyDamage(int gunId);
constexpr int kRedCreatureDamage = 10;  // from any gun

constexpr int kHeadshotScore = 400;
constexpr int kBodyKillScore = 250;
constexpr int kRedCreatureKillScore = 250;

// One enemy as the shot sees it, with the aim point already converted into its own coordinates.
struct EnemyTarget {
    int kind;
    bool isStanding;  // the pose the boxes use
    bool isExposed;   // soldiers can be hit only once out of cover
    int health;
    engine::Vec2 local;
};

// What a hit on one enemy does.
struct EnemyHit {
    bool took = false;  // the enemy took the shot (false: the shot goes on to older enemies)
    Zone zone = Zone::None;
    bool kills = false;
    int damage = 0;          // health taken by a hit that does not kill (0 for a kill)
    int score = 0;           // added to the level's score
    bool countsHit = false;  // adds one to the level's hits (soldiers only)
    bool headshot = false;   // a soldier's head hit: adds to the headshots and the streak
};
EnemyHit resolveEnemyHit(const EnemyTarget& enemy, int gunId);

// An enemy grenade in flight: the aim point in the grenade sprite's own coordinates and its content
// size; the rectangle (0, 0, width, height) takes the shot.
struct GrenadeTarget {
    engine::Vec2 local;
    engine::Size size;
};

// The solid parts of the cover that stop shots, in the backdrop's coordinates: backdrop 1's nine in
// level 1, backdrop 2's five in every other level (tested against backdrop 2's own position).
std::span<const engine::Rect> coverRects(int level);
bool coverStopsShot(int level, engine::Vec2 inBackdrop);

enum class ShotTarget { None, Grenade, Cover, Enemy };
struct ShotResult {
    ShotTarget target = ShotTarget::None;
    int index = -1;  // the grenade's or enemy's index in the list given, -1 otherwise
    EnemyHit hit;    // for ShotTarget::Enemy
};
// Resolves one accepted shot. The lists are in the battle's order (oldest first); each is tested
// newest first. Grenades come before cover, cover before enemies; the first that takes the shot
// ends it. An enemy whose boxes miss, the green creature and a soldier not yet exposed let the shot
// through to older ones.
ShotResult resolveShot(std::span<const GrenadeTarget> grenades, int level, engine::Vec2 aimInCover,
                       std::span<const EnemyTarget> enemies, int gunId);

// Sounds of a shot's outcome.
constexpr const char* kBodyKillSound = "sound/die_body.mp3";

// The kill announcer (`showBaoTou`): every announced kill plays kAnnouncerSound, then maybe a voice.
constexpr const char* kAnnouncerSound = "sound/baotou.mp3";
struct Announcement {
    const char* voice;    // second sound, or null
    const char* picture;  // added at (400, 180), z-order 7
};
constexpr float kAnnouncementX = 400, kAnnouncementY = 180;
constexpr int kAnnouncementZ = 7;
constexpr float kAnnouncementStartScale = 0.7f, kAnnouncementPeakScale = 1.5f;
constexpr float kAnnouncementScaleSeconds = 0.1f;  // up to the peak, then back to 1 in the same time
constexpr float kAnnouncementFadeSeconds = 1.2f;   // to opacity 150, then removed
constexpr int kAnnouncementFadeOpacity = 150;

// Consecutive headshot kills. A headshot kill counts up; the ninth in a row starts the count again,
// so the tenth is announced as the first. A soldier's body kill resets it. Misses, hits that do not
// kill, the red creature and blast kills leave it.
class HeadshotStreak final {
public:
    Announcement headshotKill();
    Announcement bodyKill();
    int count() const { return count_; }
    void reset() { count_ = 0; }

private:
    int count_ = 0;
};

}  // namespace battle
