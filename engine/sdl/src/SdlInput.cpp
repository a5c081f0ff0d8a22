/*
 * Turns SDL mouse, finger and keyboard events into InputActions, with positions in design
 * coordinates, and hands them to sink_. InputMapper::handle is the way in; it returns true for an
 * event it has dealt with, even when nothing is emitted, and false for one it has no use for.
 * mouseDown_ and fingers_ remember the presses that were accepted, so a release without one is
 * dropped and cancelAll can end those still open. queueToDirector passes an action on to the
 * shared Director's queues.
 */
#include "engine_sdl/SdlInput.h"

#include <set>

namespace engine::sdl {

// Three keys share Primary, and each sends its own down and up: letting go of one sends an up even
// while another is held.
const KeyBinding kKeyTable[11] = {
    {SDLK_r, GameInput::Reload},         {SDLK_g, GameInput::Grenade},     {SDLK_f, GameInput::AirStrike},
    {SDLK_q, GameInput::GunChange},      {SDLK_p, GameInput::Pause},       {SDLK_RETURN, GameInput::Primary},
    {SDLK_KP_ENTER, GameInput::Primary}, {SDLK_SPACE, GameInput::Primary}, {SDLK_ESCAPE, GameInput::Escape},
    {SDLK_LEFT, GameInput::Left},        {SDLK_RIGHT, GameInput::Right},
};

std::optional<GameInput> gameInputForKey(SDL_Keycode key) {
    for (const KeyBinding& b : kKeyTable)
        if (b.key == key) return b.input;
    return std::nullopt;
}

void InputMapper::emit(Director::TouchPhase phase, int id, Vec2 location, TouchSource source) {
    // Callers update their press tracking whether or not a sink is set.
    if (!sink_) return;
    InputAction a;
    a.phase = phase;
    a.id = id;
    a.location = location;
    a.source = source;
    sink_(a);
}

// Gives a finger the smallest positive id not in use; 0 belongs to the mouse. With ids 1 and 3
// down, a new finger gets 2. When create is false an unknown finger yields -1 and nothing is
// stored.
int InputMapper::fingerId(SDL_TouchID touch, SDL_FingerID finger, bool create) {
    auto key = std::make_pair(touch, finger);
    auto it = fingers_.find(key);
    if (it != fingers_.end()) return it->second.first;
    if (!create) return -1;
    std::set<int> used;
    for (auto& [k, v] : fingers_) used.insert(v.first);
    int id = 1;
    while (used.count(id)) ++id;
    fingers_.emplace(key, std::make_pair(id, Vec2{}));
    return id;
}

bool InputMapper::handleKey(const SDL_KeyboardEvent& key, bool down) {
    // Auto-repeat is swallowed for every key, bound or not, so holding a key gives one down.
    if (key.repeat) return true;
    const SDL_Keycode k = key.keysym.sym;
    // Back acts on the press alone; its release is consumed without an action.
    if (k == SDLK_BACKSPACE || k == SDLK_AC_BACK) {
        if (down && sink_) {
            InputAction a;
            a.kind = InputAction::Kind::Back;
            sink_(a);
        }
        return true;
    }
    const std::optional<GameInput> input = gameInputForKey(k);
    if (!input) return false;
    if (sink_) {
        InputAction a;
        a.kind = InputAction::Kind::Key;
        a.key = k;
        a.input = *input;
        a.down = down;
        sink_(a);
    }
    return true;
}

bool InputMapper::handle(const SDL_Event& e, const View& view) {
    using Phase = Director::TouchPhase;
    const Size frame = view.getFrameSize();
    switch (e.type) {
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            // SDL can make mouse events out of touches. The finger cases below handle the touch
            // itself, so taking these too would report it twice.
            if (e.button.which == SDL_TOUCH_MOUSEID) return true;
            if (e.button.button != SDL_BUTTON_LEFT) return true;
            const Vec2 p = view.windowToDesign(Vec2(float(e.button.x), float(e.button.y)));
            if (e.type == SDL_MOUSEBUTTONDOWN) {
                if (mouseDown_ || !view.isInDesignArea(p)) return true;  // a press on a bar does nothing
                mouseDown_ = true;
                mouseLast_ = p;
                emit(Phase::Began, 0, p, TouchSource::Pointer);
            } else {
                if (!mouseDown_) return true;
                mouseDown_ = false;
                // A drag may end over a bar; its Ended is still sent, pulled to the nearest place
                // the clamp allows.
                mouseLast_ = view.clampToDesignArea(p);
                emit(Phase::Ended, 0, mouseLast_, TouchSource::Pointer);
            }
            return true;
        }
        case SDL_MOUSEMOTION: {
            if (e.motion.which == SDL_TOUCH_MOUSEID) return true;
            const Vec2 raw = view.windowToDesign(Vec2(float(e.motion.x), float(e.motion.y)));
            if (!mouseDown_) {
                if (!view.isInDesignArea(raw)) return true;  // over a bar
                // mouseLast_ means nothing before the first report, so hoverKnown_ lets the first
                // hover through even if it happens to equal the initial value.
                if (hoverKnown_ && raw == mouseLast_) return true;
                hoverKnown_ = true;
                mouseLast_ = raw;
                if (sink_) {
                    InputAction a;
                    a.kind = InputAction::Kind::Hover;
                    a.location = raw;
                    a.source = TouchSource::Pointer;
                    sink_(a);
                }
                return true;
            }
            const Vec2 p = view.clampToDesignArea(raw);
            // Once clamped, a drag moving further out past an edge can stay on the same point,
            // which is not sent again.
            if (p == mouseLast_) return true;
            mouseLast_ = p;
            emit(Phase::Moved, 0, p, TouchSource::Pointer);
            return true;
        }
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            // The reverse case: touches SDL makes out of the mouse, already handled as mouse
            // events.
            if (e.tfinger.touchId == SDL_MOUSE_TOUCHID) return true;
            // SDL gives finger positions as fractions of the window: 0.5 across a frame 1600 wide
            // is 800.
            const Vec2 raw = view.windowToDesign(Vec2(e.tfinger.x * frame.width, e.tfinger.y * frame.height));
            const bool down = e.type == SDL_FINGERDOWN;
            if (down && !view.isInDesignArea(raw)) return true;  // a finger on a bar
            const Vec2 p = view.clampToDesignArea(raw);
            const int id = fingerId(e.tfinger.touchId, e.tfinger.fingerId, down);
            if (id < 0) return true;  // a finger we never saw go down
            auto key = std::make_pair(e.tfinger.touchId, e.tfinger.fingerId);
            if (down) {
                fingers_[key].second = p;
                emit(Phase::Began, id, p, TouchSource::Finger);
            } else if (e.type == SDL_FINGERMOTION) {
                if (fingers_[key].second == p) return true;
                fingers_[key].second = p;
                emit(Phase::Moved, id, p, TouchSource::Finger);
            } else {
                // Erasing frees the id for the next finger; the local id and p still serve the
                // Ended action.
                fingers_.erase(key);
                emit(Phase::Ended, id, p, TouchSource::Finger);
            }
            return true;
        }
        case SDL_KEYDOWN: return handleKey(e.key, true);
        case SDL_KEYUP: return handleKey(e.key, false);
        default: return false;
    }
}

// Ends each open press at its last known position, after which late moves and releases of those
// fingers are ignored.
void InputMapper::cancelAll() {
    if (mouseDown_) {
        mouseDown_ = false;
        emit(Director::TouchPhase::Cancelled, 0, mouseLast_, TouchSource::Pointer);
    }
    // The sink runs while fingers_ is being walked, so it must not call back into handle or
    // cancelAll.
    for (auto& [key, v] : fingers_) emit(Director::TouchPhase::Cancelled, v.first, v.second, TouchSource::Finger);
    fingers_.clear();
}

// Only the game input of a key goes on; the keycode in a.key is dropped here.
void queueToDirector(const InputAction& a) {
    Director& d = Director::shared();
    switch (a.kind) {
        case InputAction::Kind::Back: d.queueBackKey(); break;
        case InputAction::Kind::Key: d.queueGameInput(a.input, a.down); break;
        case InputAction::Kind::Hover: d.queueHover(a.location); break;
        case InputAction::Kind::Touch: d.queueTouch(a.phase, a.id, a.location, a.source); break;
    }
}

}  // namespace engine::sdl
