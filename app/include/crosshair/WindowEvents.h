#pragma once
// What the window's events do to a session.
//
// Mouse, touch, key, back-key and focus events become scripted input at the current frame (so they are
// delivered before its update and recorded like a script's: `mouse`, `hover`, `down`/`move`/`up` for
// fingers, `key NAME down|up`, `back`, `focus out|in`). Minimising or hiding the window enters the
// background (the application's hook, once), restoring or showing it returns to the foreground; the
// close button (or SDL_QUIT, or askClose() for SIGINT/SIGTERM) schedules a quit, which calls the
// application's close hook. Resizes and F11 go to the callbacks the window gives.

#include <SDL.h>

#include <functional>

#include "crosshair/Session.h"
#include "engine_sdl/SdlInput.h"

namespace crosshair {

class WindowEvents final {
public:
    struct Hooks {
        std::function<void()> resized;           // the window changed size
        std::function<void()> toggleFullscreen;  // F11
    };
    WindowEvents(Session& session, engine::View& view, Hooks hooks);
    void handle(const SDL_Event& e);
    // Leave as the game's own confirmed exit does (once).
    void askClose();
    bool inBackground() const { return background_; }
    bool closeAsked() const { return closeAsked_; }

private:
    void onInput(const engine::sdl::InputAction& a);

    Session& session_;
    engine::View& view_;
    Hooks hooks_;
    engine::sdl::InputMapper input_;
    bool background_ = false;
    bool closeAsked_ = false;
};

}  // namespace crosshair
