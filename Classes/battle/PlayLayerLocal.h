#pragma once
// The battle layer's private numbers, shared by its sources: z-orders on the layer, action tags, timer
// keys and durations. Every tag and key of the layer is here, so two concerns never pick the same one.

namespace playlayer {

// z-orders on the battle layer, bottom to top.
constexpr int kBackdropZ = 0;
constexpr int kSparkZ = 1;
constexpr int kCrosshairZ = 3;
constexpr int kFireBurstZ = 3;
constexpr int kGunZ = 4;
constexpr int kHudZ = 8;  // HUD boxes, the button menu and captions
constexpr int kDimZ = 9;
constexpr int kTipZ = 10;  // tutorial pictures, tips, the hold-on message
constexpr int kTalkZ = 11;
constexpr int kPanelZ = 12;
constexpr int kExitZ = 13;
// The loading screen puts itself at 14, above everything. The rules give the z-orders of enemy
// grenades (2), the reload indicator and the corner flashes (5) and the kill announcer (7).

// z-orders on a gun sprite.
constexpr int kFlashZ = -1;
// z-orders in the health box.
constexpr int kLowHealthZ = -1;

// Action tags on the battle layer itself.
constexpr int kReleaseTag = 20;  // a pending release of the wave scheduler (and its retries)
// Action tags on a gun sprite.
constexpr int kGunMoveTag = 0;  // the gun following the finger
constexpr int kGunFireTag = 1;  // the firing animation
// Child tags on the battle layer.
constexpr int kReloadIndicatorTag = 30;
// Tag of the four red corner flashes: 0..3 (top-left, top-right, bottom-left, bottom-right) are the
// flashes' own numbers; the layer's other children keep clear of them.
constexpr int kFirstCornerFlashTag = 0;
constexpr int kAirStrikeHandTag = 999;  // the air-strike tip's hand
constexpr int kSilhouetteTag = 998;     // the green creature's silhouette run

// Action tags of the area weapons, pauses and results.
constexpr int kGrenadeThrowTag = 41;  // on the gun sprite: the hand throwing
constexpr int kSweepTag = 42;         // on the battle layer: a later sweep of a blast
constexpr int kShakeStopTag = 43;     // on the battle layer: the end of a blast's shake
constexpr int kTipFadeTag = 44;       // on a tip: its fade-in
constexpr int kPanelSlideTag = 45;    // on a result panel: its slide

// Medal children of a result panel carry the tags 11, 12, 13 (battle::kFirstMedalTag).

// Durations of tips and panels, seconds.
constexpr float kTipFadeIn = 1.0f, kTipHold = 2.0f, kTipFinish = 0.5f;  // tips 1 and 2: 250, then 255
constexpr unsigned char kTipAlmost = 250;
constexpr float kHealthTipFade = 1.0f, kHealthTipHold = 3.0f;
constexpr float kEnemyGrenadeTipFade = 1.0f;
constexpr float kAirStrikeHandFrame = 0.2f;
constexpr float kWinPanelDelay = 2.0f;
constexpr float kPanelSlide = 0.3f;
constexpr float kPanelOffX = -500;

// Timer keys on the battle layer.
constexpr const char* kLevel5TalkTimer = "timerForShowTalk";
constexpr const char* kBatchTimer = "makeEnemy";  // the endless battle: 4 releases, 1 s apart
constexpr const char* kWaitLogTimer = "logWaitingReleases";

// Durations, seconds.
constexpr float kBatchInterval = 1.0f;
constexpr int kBatchSize = 4;
constexpr float kReleaseRetry = 0.5f;  // a release that found no free opening is tried again after this
constexpr float kLevel5TalkDelay = 1.5f;
constexpr float kLowHealthBlink = 0.5f;

// The hold-on message's text key.
constexpr int kHoldOnKey = 1050;

// The pause overlay's caption left of its quit item: its text key, size and box, design points.
constexpr int kQuitCaptionKey = 1059;
constexpr float kQuitCaptionSize = 22;
constexpr float kQuitCaptionWidth = 260;
constexpr float kQuitCaptionGap = 10;

// Opacity of the dark veils (dim layer, pause overlay).
constexpr unsigned char kVeilOpacity = 200;

}  // namespace playlayer
