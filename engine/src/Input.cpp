/*
 * Fans game input out to registered delegates and keeps the shared state of the cursor and the
 * pad's pointer. Each dispatch call walks the same delegate list with one event, and a delegate's
 * destructor takes it off that list. The cursor and pad calls are static and work on one state
 * object made at first use.
 */
#include "engine/Input.h"

#include "engine/Ref.h"

namespace engine {

const char* gameInputName(GameInput input) {
    switch (input) {
        case GameInput::Reload: return "reload";
        case GameInput::Grenade: return "grenade";
        case GameInput::AirStrike: return "air_strike";
        case GameInput::GunChange: return "gun_change";
        case GameInput::Pause: return "pause";
        case GameInput::Primary: return "primary";
        case GameInput::Escape: return "escape";
        case GameInput::Left: return "left";
        case GameInput::Right: return "right";
    }
    // Reached by a value without a case above, so the caller gets a printable string rather than
    // null.
    return "?";
}

// Runs whether or not the delegate was ever added, so the list does not keep a pointer to a dead
// object.
InputDelegate::~InputDelegate() { InputDispatcher::shared().removeDelegate(this); }

InputDispatcher& InputDispatcher::shared() {
    // Never freed, so a delegate destroyed while the program exits still finds a live dispatcher.
    static auto* d = new InputDispatcher;
    return *d;
}

void InputDispatcher::addDelegate(InputDelegate* d) { delegates_.add(d); }
void InputDispatcher::removeDelegate(InputDelegate* d) { delegates_.remove(d); }
bool InputDispatcher::hasDelegate(const InputDelegate* d) const { return delegates_.has(d); }

void InputDispatcher::dispatchPressed(GameInput input, bool down) {
    delegates_.each([&](InputDelegate* d) { down ? d->inputPressed(input) : d->inputReleased(input); });
}

void InputDispatcher::dispatchHover(Vec2 location) {
    delegates_.each([&](InputDelegate* d) { d->pointerHovered(location); });
}

void InputDispatcher::dispatchFocus(bool focused) {
    delegates_.each([&](InputDelegate* d) { d->focusChanged(focused); });
}

// --- the cursor and the pad's pointer ---

namespace {
struct PointerState {
    bool cursorVisible = true;
    std::function<void(bool)> handler;
    bool padShown = false;
    Vec2 padLocation;
};
PointerState& pointerState() {
    static auto* s = new PointerState;
    return *s;
}
}  // namespace

void Cursor::setVisible(bool visible) {
    PointerState& s = pointerState();
    // Repeats stop here: starting visible, the calls true, true, false reach the handler once,
    // with false.
    if (s.cursorVisible == visible) return;
    s.cursorVisible = visible;
    if (s.handler) s.handler(visible);
}

bool Cursor::isVisible() { return pointerState().cursorVisible; }

void Cursor::setHandler(std::function<void(bool)> handler) {
    PointerState& s = pointerState();
    s.handler = std::move(handler);
    // A new handler hears the current state at once instead of waiting for the next change.
    if (s.handler) s.handler(s.cursorVisible);
}

void Cursor::resetForTesting() {
    PointerState& s = pointerState();
    // The handler is dropped first, so the return to visible is silent.
    s.handler = nullptr;
    s.cursorVisible = true;
    s.padShown = false;
    s.padLocation = {};
}

void PadPointer::show(Vec2 location) {
    pointerState().padShown = true;
    pointerState().padLocation = location;
}
// Clears only the flag; location() still gives the last place shown.
void PadPointer::hide() { pointerState().padShown = false; }
bool PadPointer::isShown() { return pointerState().padShown; }
Vec2 PadPointer::location() { return pointerState().padLocation; }

}  // namespace engine
