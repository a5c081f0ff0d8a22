#pragma once
// The built-in test scene: a few sprites, a label with Chinese text, a bar at 50 %, a particle burst
// and a menu button that plays a sound. It shows the backend on its own (`crosshair --test-scene`) and
// gives the runner's tests a small, known application.
//
// Layout (design points, origin bottom left): a dark blue background; a red 100 x 100 square centred
// at (150, 330) over a green one at (190, 300) (red above); a yellow 120 x 60 square turned 30 degrees
// at (650, 330); the label "测试场景：你好，世界" centred at (400, 420); a 300 x 30 bar from x = 250 to
// 550 at y = 120, filled from the left to 50 %; the button (160 x 60, centred at (400, 220)).
// Pressing the button plays "sound/button.mp3", restarts the burst and emits a "test_button" trace
// event {presses}. Its state: {"scene": "test", "presses": N, "paused": bool, "luck": 0..999}, where
// luck is one draw of the game's random generator at launch (so the seed shows in the trace).

#include "engine/Director.h"

namespace crosshair {

class TestSceneApplication final : public engine::Application {
public:
    bool applicationDidFinishLaunching() override;
    void applicationDidEnterBackground() override;
    void applicationWillEnterForeground() override;
    void applicationCloseRequested() override;
    int presses() const { return presses_; }

    static constexpr float kButtonX = 400, kButtonY = 220;

private:
    int presses_ = 0;
};

}  // namespace crosshair
