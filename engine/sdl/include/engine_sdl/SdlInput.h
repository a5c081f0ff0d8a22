#pragma once
// SDL input to the engine's inputs: touches, the back key, the game's own key presses, the pointer's
// hover.
//
// The left mouse button is touch 0, from the pointer (TouchSource::Pointer; a drag while it is held
// moves it); the mouse moved with no button held is a hover. Real touch-screen fingers are touches 1,
// 2, ... (the lowest free number, so they never clash with the mouse), from a finger. SDL also turns
// fingers into mouse events (which == SDL_TOUCH_MOUSEID) and may turn the mouse into fingers
// (touchId == SDL_MOUSE_TOUCHID): those copies are dropped so nothing arrives twice.
// Backspace and the Android back key (AC_BACK) are the phone's back key; the keys of kKeyTable are the
// game's inputs (Escape among them, which the game turns into the back key where a desktop has no
// other meaning for it); key repeat is dropped. Positions become design points (origin bottom left)
// through the View's letterbox: a press or a hover on a bar is dropped, a drag that leaves the design
// area is held at its edge.

#include <SDL.h>

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <utility>

#include "engine/Director.h"

namespace engine::sdl {

struct InputAction {
    enum class Kind : uint8_t { Touch, Back, Key, Hover };
    Kind kind = Kind::Touch;
    Director::TouchPhase phase = Director::TouchPhase::Began;
    int id = 0;
    Vec2 location;  // design points
    TouchSource source = TouchSource::Finger;
    // Key: the key (its SDL name is SDL_GetKeyName(key)), what it presses, and down or up.
    SDL_Keycode key = SDLK_UNKNOWN;
    GameInput input = GameInput::Primary;
    bool down = true;
};

// The one table of the keys the game hears, by SDL key name as SDL_GetKeyFromName reads them
// (case-insensitive): R reload, G grenade, F air strike, Q gun change, P pause, Return, Keypad Enter
// and Space primary, Escape, Left, Right.
struct KeyBinding {
    SDL_Keycode key;
    GameInput input;
};
extern const KeyBinding kKeyTable[11];
std::optional<GameInput> gameInputForKey(SDL_Keycode key);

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
    void emit(Director::TouchPhase phase, int id, Vec2 location, TouchSource source);
    int fingerId(SDL_TouchID touch, SDL_FingerID finger, bool create);
    bool handleKey(const SDL_KeyboardEvent& key, bool down);

    Sink sink_;
    bool mouseDown_ = false;
    Vec2 mouseLast_;
    bool hoverKnown_ = false;
    std::map<std::pair<SDL_TouchID, SDL_FingerID>, std::pair<int, Vec2>> fingers_;
};

// Delivers an action to the director's input queue.
void queueToDirector(const InputAction& action);

}  // namespace engine::sdl
