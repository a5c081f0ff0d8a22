#pragma once
// The game's own inputs besides touches and the back key: the presses that keys and gamepad buttons
// make, the pointer's hover, the window's focus, and the system cursor the game shows or hides.
//
// Devices are mapped to these at the edge (the SDL backend and the runner): a key or a pad button
// becomes a GameInput, a mouse or pad pointer moved with no button held becomes a hover, and its button
// a touch whose source is TouchSource::Pointer. The game never learns which key or pad it was.
//
// Delivery: the director delivers queued inputs at the start of a step, in the order they came, mixed
// with the touches and the back key (Director.h). Every registered delegate hears each one, in order
// of registration; a delegate added or removed while one is delivered takes effect for the next.

#include <cstdint>
#include <functional>
#include <vector>

#include "engine/DelegateList.h"
#include "engine/Types.h"

namespace engine {

// What a key or a gamepad button presses.
enum class GameInput : uint8_t {
    Reload,     // the battle's reload button
    Grenade,    // the grenade button
    AirStrike,  // the air-strike button
    GunChange,  // the gun-change button
    Pause,      // the battle's pause button
    Primary,    // the primary button of what is shown (Start, a dialog's positive button, ...)
    Escape,     // a desktop's Escape: a dialog's negative button, a screen's back button, else the back key
    Left,       // the previous card of a carousel
    Right,      // the next card
};
constexpr int kGameInputCount = 9;
// "reload", "grenade", "air_strike", "gun_change", "pause", "primary", "escape", "left", "right".
const char* gameInputName(GameInput input);

class InputDelegate {
public:
    virtual ~InputDelegate();
    // A key or button went down (repeats of a held key are never delivered) or came up.
    virtual void inputPressed(GameInput /*input*/) {}
    virtual void inputReleased(GameInput /*input*/) {}
    // The mouse or pad pointer moved with no button held; design points, origin bottom left, always
    // inside the design area.
    virtual void pointerHovered(Vec2 /*location*/) {}
    // The window lost (false) or got back (true) the keyboard's focus.
    virtual void focusChanged(bool /*focused*/) {}
};

class InputDispatcher final {
public:
    static InputDispatcher& shared();
    // Adding a delegate that is already there changes nothing.
    void addDelegate(InputDelegate* d);
    void removeDelegate(InputDelegate* d);
    bool hasDelegate(const InputDelegate* d) const;
    void clearForTesting() { delegates_.clear(); }

    // The director calls these when it delivers queued input.
    void dispatchPressed(GameInput input, bool down);
    void dispatchHover(Vec2 location);
    void dispatchFocus(bool focused);

private:
    DelegateList<InputDelegate> delegates_;
};

// The system cursor (the mouse arrow) as the game wants it: shown over menus, hidden where the game
// draws its own aim. The state is kept headless too; a windowed backend installs a handler that shows
// or hides the real cursor. Shown at start.
class Cursor final {
public:
    static void setVisible(bool visible);
    static bool isVisible();
    static void setHandler(std::function<void(bool visible)> handler);
    static void resetForTesting();
};

// The gamepad's pointer, which the left stick moves: drawn by the engine over the scene (a small
// arrow) while the cursor is shown and the pad moved last, so the menus show where A will tap. The
// edge that moves it sets it; design points.
class PadPointer final {
public:
    static void show(Vec2 location);
    static void hide();
    static bool isShown();
    static Vec2 location();
};

}  // namespace engine
