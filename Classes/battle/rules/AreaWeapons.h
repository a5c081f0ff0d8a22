#pragma once
// The player's grenades and air strikes: what a button press does with the stock, the talks'
// grants, the moments the blasts sweep the field, and the blasts as data. Both kill every enemy on
// the field, exposed or not, and every enemy grenade in flight; neither gives score.
//
// Units: seconds; design points on the battle layer, origin bottom left.

#include <array>
#include <vector>

#include "battle/rules/Levels.h"
#include "engine/Types.h"

namespace battle {

// A press of the grenade or air-strike button, after its own checks.
struct StockPress {
    bool fires;  // throw the grenade / launch the air strike
    int stock;   // the stock shown afterwards
};
// An empty grenade stock (below 1) restocks 5 and throws nothing; otherwise one is thrown.
constexpr int kGrenadeRestock = 5;
StockPress pressGrenade(int grenadeCount);
// An empty air-strike stock (below 1) restocks 3 and launches nothing; otherwise one is launched.
// A fresh installation starts with 0, so its first press shows 3.
constexpr int kAirStrikeRestock = 3;
StockPress pressAirStrike(int airStrikeCount);

// Grants at the end of the talks: moving on from line 1014 gives 5 grenades, from line 1018 three
// air strikes; closing a talk early gives nothing.
constexpr int kGrenadeGrantKey = talk::kGrenadeGrant, kGrenadeGrant = 5;
constexpr int kAirStrikeGrantKey = talk::kAirStrike, kAirStrikeGrant = 3;

// A row of fire bursts (`showFireParticle`): "fire.png" systems at z-order 3, life 0.8 s (variance
// 0.2), speed 250 (variance 10), start size 65; emission stops after 0.6 s.
std::vector<engine::Vec2> fireBurstPoints(engine::Vec2 at, int count);
constexpr float kFireBurstLife = 0.8f, kFireBurstLifeVar = 0.2f;
constexpr float kFireBurstSpeed = 250, kFireBurstSpeedVar = 10;
constexpr float kFireBurstStartSize = 65;
constexpr float kFireBurstEmitSeconds = 0.6f;
constexpr int kFireBurstZ = 3;
constexpr int kShotGrenadeBurstCount = 4;  // an enemy grenade shot down, at the aim point

// The player's grenade: the hand throws ("shoulei_%d.png" 1 to 10 at 0.1 s on the gun sprite), then
// the blast in the middle of the field.
constexpr int kPlayerThrowFrames = 10;
constexpr float kPlayerThrowFrameSeconds = 0.1f;
constexpr engine::Vec2 kGrenadeBlastPoint{400, 190};
constexpr int kGrenadeBlastCount = 10;
constexpr float kGrenadeShakeSeconds = 1.5f;
// From the blast: every enemy on the field dies now, 0.6 s and 1.2 s later.
constexpr std::array<float, 3> kGrenadeSweeps{0, 0.6f, 1.2f};

// The air strike: seven blasts 0.2 s apart, each at a random point of the field.
constexpr int kAirStrikeBlasts = 7;
constexpr float kAirStrikeBlastSeconds = 0.2f;
constexpr int kAirStrikeBlastCount = 7;
engine::Vec2 airStrikeBlastPoint(double r1, double r2);  // (100 + 600 r1, 80 + 200 r2)
constexpr float kAirStrikeShakeSeconds = 2.5f;
// From the launch: every enemy on the field dies now, 1 s and 2.2 s later.
constexpr std::array<float, 3> kAirStrikeSweeps{0, 1.0f, 2.2f};
constexpr const char* kAirStrikeSound = "sound/kongxi.mp3";

}  // namespace battle
