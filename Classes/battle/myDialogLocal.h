#pragma once
// The talk dialog's private numbers.

namespace mydialog {

constexpr float kCommanderX = 207, kPlayerX = 593, kPortraitY = 293;
constexpr float kCommanderOffX = -300, kPlayerOffX = 1100;
constexpr int kArrowZ = 2;
// Seconds.
constexpr float kFadeIn = 0.5f;
constexpr float kSlideIn = 0.5f;

}  // namespace mydialog
