/*
 * Turns SDL events into script events stamped with the session's current frame and schedules them
 * there, rather than acting on input at once. handle() is the way in: it deals with closing, F11
 * and window changes itself and gives the rest to input_, which comes back through onInput().
 * Moves to the background and back go straight to the application, and resizing and full screen go
 * to the hooks.
 */
#include "crosshair/WindowEvents.h"

namespace crosshair {

// input_ keeps a call-back holding this, so the object must stay at the same address while in use.
WindowEvents::WindowEvents(Session& session, engine::View& view, Hooks hooks)
    : session_(session),
      view_(view),
      hooks_(std::move(hooks)),
      input_([this](const engine::sdl::InputAction& a) { onInput(a); }) {}

void WindowEvents::onInput(const engine::sdl::InputAction& a) {
    using Phase = engine::Director::TouchPhase;
    ScriptEvent e;
    e.frame = session_.frame();
    using Kind = engine::sdl::InputAction::Kind;
    e.x = a.location.x;
    e.y = a.location.y;
    switch (a.kind) {
        case Kind::Back: e.action = ScriptAction::Back; break;
        case Kind::Hover: e.action = ScriptAction::Hover; break;
        case Kind::Key:
            e.action = ScriptAction::Key;
            e.name = SDL_GetKeyName(a.key);
            e.down = a.down;
            break;
        case Kind::Touch:
            if (a.source == engine::TouchSource::Pointer) {
                // Any phase other than Began or Moved counts as a release, so a press is not left
                // held. Only the finger events below carry an id.
                e.action = a.phase == Phase::Began   ? ScriptAction::MouseDown
                           : a.phase == Phase::Moved ? ScriptAction::MouseMove
                                                     : ScriptAction::MouseUp;
            } else {
                e.action = a.phase == Phase::Began   ? ScriptAction::Down
                           : a.phase == Phase::Moved ? ScriptAction::Move
                                                     : ScriptAction::Up;
                e.id = a.id;
            }
            break;
    }
    session_.schedule(e);
}

void WindowEvents::askClose() {
    // SDL can send both a window close and SDL_QUIT for one closing; the flag lets a single Quit
    // through.
    if (closeAsked_) return;
    closeAsked_ = true;
    ScriptEvent q;
    q.frame = session_.frame();
    q.action = ScriptAction::Quit;
    session_.schedule(q);
}

void WindowEvents::handle(const SDL_Event& e) {
    engine::Application* app = session_.application();
    if (e.type == SDL_QUIT) {
        askClose();
        return;
    }
    if (e.type == SDL_KEYDOWN && e.key.keysym.sym == SDLK_F11) {
        // Holding the key sends repeats, which would switch back and forth. They are swallowed
        // too, so F11 presses do not reach the session.
        if (!e.key.repeat && hooks_.toggleFullscreen) hooks_.toggleFullscreen();
        return;
    }
    if (e.type != SDL_WINDOWEVENT) {
        input_.handle(e, view_);
        return;
    }
    switch (e.window.event) {
        case SDL_WINDOWEVENT_SIZE_CHANGED:
        case SDL_WINDOWEVENT_RESIZED:
            if (hooks_.resized) hooks_.resized();
            break;
        case SDL_WINDOWEVENT_MINIMIZED:
        case SDL_WINDOWEVENT_HIDDEN:
            // Minimizing and hiding may both be reported. background_ lets only the first through,
            // so each pause is matched by one resume.
            if (!background_ && app) {
                background_ = true;
                app->applicationDidEnterBackground();
            }
            break;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_SHOWN:
        case SDL_WINDOWEVENT_MAXIMIZED:
            if (background_ && app) {
                background_ = false;
                app->applicationWillEnterForeground();
            }
            break;
        case SDL_WINDOWEVENT_CLOSE: askClose(); break;
        case SDL_WINDOWEVENT_FOCUS_LOST:
        case SDL_WINDOWEVENT_FOCUS_GAINED: {
            ScriptEvent f;
            f.frame = session_.frame();
            f.action = ScriptAction::Focus;
            f.down = e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED;
            session_.schedule(f);
            break;
        }
        default: break;
    }
}

}  // namespace crosshair
