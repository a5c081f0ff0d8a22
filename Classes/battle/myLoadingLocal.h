#pragma once
// The loading screen's private numbers.

namespace myloading {

constexpr int kOnBattleZ = 14;  // on the battle layer, above everything
constexpr int kBackgroundZ = 1;
constexpr int kPreviewZ = 2;
constexpr int kTextZ = 3;
constexpr int kFirstFullBulletZ = 4;

constexpr int kBulletCount = 18;
constexpr int kFirstBulletTag = 100;  // full bullets carry tags 100..117
constexpr int kLastBulletTag = kFirstBulletTag + kBulletCount - 1;
constexpr float kBulletX0 = 111, kBulletStep = 35, kBulletY = 122;

constexpr int kFirstHint = 1031, kLastHint = 1042;
constexpr int kCaptionKey = 1021;
constexpr int kLevelNameKey = 1050;  // + level for levels 1..7
constexpr int kSecondMapNameKey = 1058;

// Seconds.
constexpr float kFirstBulletWait = 0.15f;
constexpr float kBulletWaitMin = 0.05f, kBulletWaitSpread = 0.6f;

}  // namespace myloading
