#pragma once
// The application object the runner creates at launch.

#include "engine/engine.h"

class GameApplication final : public engine::Application {
public:
    GameApplication() = default;
    // Design size 800 x 480 stretched over the whole window, 60 fps, then the root layer's scene.
    bool applicationDidFinishLaunching() override;
    // Pauses the director, flushes stored settings, pauses the audio.
    void applicationDidEnterBackground() override;
    void applicationWillEnterForeground() override;
    // Closing the window leaves as the confirmed exit does: air strikes and best records stored.
    void applicationCloseRequested() override;
};
