#pragma once
// SDL input to the engine's touches and back key.
//
// The left mouse button is touch 0 (a drag while it is held moves it). Real touch-screen fingers are
// touches 1, 2, ... (the lowest free number, so they never clash with the mouse). SDL also turns
// fingers into mouse events (which == SDL_TOUCH_MOUSEID) and may turn the mouse into fingers
// (touchId == SDL_MOUSE_TOUCHID): those copies are dropped so nothing arrives twice.
// Escape, Backspace and the Android back key (AC_BACK) are the back key. Positions become design points
// (origin bottom left) through the View's exact fit.

#include <SDL.h>

#include <functional>
#include <map>
#include <utility>

#include "engine/Director.h"

namespace engine::sdl {

struct InputAction {
    enum class Kind : uint8_t { Touch, Back };
    Kind kind = Kind::Touch;
    Director::TouchPhase phase = Director::TouchPhase::Began;
    int id = 0;
    Vec2 location;  // design points
};

class InputMapper final {
public:
    using Sink = std::function<void(const InputAction&)>;
    explicit InputMapper(Sink sink) : sink_(std::move(sink)) {}
    // Maps one event; returns whether it was an input event (delivered or deliberately dropped).
    // `view` gives the window size (its frame size, in window coordinates) and the design size.
    bool handle(const SDL_Event& event, const View& view);
    // Cancels every touch in progress (the window lost the mouse or the fingers).
    void cancelAll();
    bool isMouseDown() const { return mouseDown_; }
    size_t activeFingers() const { return fingers_.size(); }

private:
    void emit(Director::TouchPhase phase, int id, Vec2 location);
    int fingerId(SDL_TouchID touch, SDL_FingerID finger, bool create);

    Sink sink_;
    bool mouseDown_ = false;
    Vec2 mouseLast_;
    std::map<std::pair<SDL_TouchID, SDL_FingerID>, std::pair<int, Vec2>> fingers_;
};

// Delivers an action to the director's input queue.
void queueToDirector(const InputAction& action);

}  // namespace engine::sdl
