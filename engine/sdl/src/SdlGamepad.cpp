/*
 * Polls one SDL game controller into a PadState and turns successive states into InputActions.
 * Gamepad owns the SDL side: the started subsystem, the open controller and an optional virtual
 * joystick whose buttons and axes are set by name. Its poll gives a full snapshot; PadMapper::step
 * compares a snapshot with the last one it kept and emits the differences, plus hover moves while
 * the stick is deflected. Until start or addVirtual has brought the subsystem up, poll reports a
 * disconnected pad, and step answers that by letting go of what was held.
 */
#include "engine_sdl/SdlGamepad.h"

#include <algorithm>
#include <cmath>

#include "engine/Log.h"

namespace engine::sdl {

// Buttons that act as keys. A is absent because step joins it with the right trigger to make the
// touch. The bound is written out, so a seventh row needs it raised.
const PadBinding kPadTable[6] = {
    {SDL_CONTROLLER_BUTTON_X, GameInput::Reload},
    {SDL_CONTROLLER_BUTTON_Y, GameInput::GunChange},
    {SDL_CONTROLLER_BUTTON_LEFTSHOULDER, GameInput::Grenade},
    {SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, GameInput::AirStrike},
    {SDL_CONTROLLER_BUTTON_START, GameInput::Pause},
    {SDL_CONTROLLER_BUTTON_B, GameInput::Escape},
};

// --- the rule ---

Vec2 PadMapper::velocity(int16_t x, int16_t y) {
    const float fx = float(x) / 32767.0f, fy = float(y) / 32767.0f;
    // Capped because a stick reporting both axes at full gives about 1.41, which would push t past
    // 1 and the speed past kFullSpeed.
    const float distance = std::min(1.0f, std::hypot(fx, fy));
    const float dead = float(kDeadZone) / 32767.0f;
    // Leaving here for a centred stick also keeps the division by len below away from zero.
    if (distance <= dead) return {};
    // Past the dead zone the speed grows with the square of the deflection: fine aim near the centre,
    // a full sweep at the edge. The stick's y grows downwards, the design's upwards.
    const float t = (distance - dead) / (1.0f - dead);
    // Halfway between dead zone and edge, t is 0.5 and the speed a quarter of kFullSpeed.
    const float speed = kFullSpeed * t * t;
    // The uncapped length, so that (fx, fy) / len is a unit vector. At a full diagonal each
    // component is about 0.71 of the speed; dividing by the capped distance would give the whole
    // speed on both axes.
    const float len = std::hypot(fx, fy);
    return {speed * fx / len, -speed * fy / len};
}

// Order matters: the pointer moves first, then keys, then the touch, so a press made in the same
// step lands where the pointer has just arrived. The touch lambda reads pointer by reference for
// that reason.
void PadMapper::step(const PadState& state, float dt, Vec2& pointer) {
    using Phase = Director::TouchPhase;
    auto touch = [&](Phase phase) {
        InputAction a;
        a.phase = phase;
        a.location = pointer;
        a.source = TouchSource::Pointer;
        emit(a);
    };
    auto key = [&](GameInput input, bool down) {
        InputAction a;
        a.kind = InputAction::Kind::Key;
        a.input = input;
        a.down = down;
        emit(a);
    };
    if (!state.connected) {
        // Pulled out: what it held is let go.
        if (touchHeld_) touch(Phase::Cancelled);
        touchHeld_ = false;
        for (const PadBinding& b : kPadTable)
            if (last_.buttons[b.button]) key(b.input, false);
        // With everything cleared, further disconnected steps emit nothing, and a button already
        // down on reconnecting counts as a new press.
        last_ = PadState{};
        return;
    }
    const Vec2 v = velocity(state.axes[SDL_CONTROLLER_AXIS_LEFTX], state.axes[SDL_CONTROLLER_AXIS_LEFTY]);
    if (v.x != 0 || v.y != 0) {
        const Vec2 next = View::shared().clampToDesignArea(Vec2(pointer.x + v.x * dt, pointer.y + v.y * dt));
        // A pointer pushed against the edge of the design area clamps to the same spot and sends
        // no hover.
        if (!(next == pointer)) {
            pointer = next;
            InputAction a;
            a.kind = InputAction::Kind::Hover;
            a.location = pointer;
            a.source = TouchSource::Pointer;
            emit(a);
        }
    }
    for (const PadBinding& b : kPadTable)
        if (state.buttons[b.button] != last_.buttons[b.button]) key(b.input, state.buttons[b.button]);
    // Either control holds the one touch: pulling the trigger while A is down begins no second
    // touch, and the touch ends only when both are up.
    const bool held =
        state.buttons[SDL_CONTROLLER_BUTTON_A] || state.axes[SDL_CONTROLLER_AXIS_TRIGGERRIGHT] >= kTriggerDown;
    if (held != touchHeld_) {
        touchHeld_ = held;
        touch(held ? Phase::Began : Phase::Ended);
    }
    last_ = state;
}

// --- the device ---

Gamepad::~Gamepad() {
    // The controller goes before the virtual joystick it may be reading, and both before the
    // subsystem. SDL counts subsystem starts, so the quit is made only if this object's own start
    // succeeded.
    close();
    removeVirtual();
    if (started_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

bool Gamepad::ensureStarted(std::string* error) {
    if (started_) return true;
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) {
        if (error) *error = std::string("no game controller support: ") + SDL_GetError();
        return false;
    }
    started_ = true;
    return true;
}

bool Gamepad::start(std::string* error) { return ensureStarted(error); }

// SDL calls this as a plain function, with the object passed as userdata. Strengths are ignored,
// so a call with zero strength is counted too; returning 0 reports success.
int Gamepad::onVirtualRumble(void* self, Uint16, Uint16) {
    ++static_cast<Gamepad*>(self)->virtualRumbles_;
    return 0;
}

bool Gamepad::addVirtual(std::string* error) {
    if (virtualJoystick_) return true;
    if (!ensureStarted(error)) return false;
    SDL_VirtualJoystickDesc desc{};
    desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
    desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
    desc.naxes = SDL_CONTROLLER_AXIS_MAX;
    desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
    // One bit for each button and axis, marking all of them as present: with 6 axes, (1 << 6) - 1
    // is 63, the six low bits.
    desc.button_mask = (1u << SDL_CONTROLLER_BUTTON_MAX) - 1;
    desc.axis_mask = (1u << SDL_CONTROLLER_AXIS_MAX) - 1;
    desc.name = "Crosshair virtual pad";
    // SDL keeps this pointer for the rumble callback, so the Gamepad must stay at the same address
    // while the pad is attached.
    desc.userdata = this;
    desc.Rumble = &Gamepad::onVirtualRumble;
    const int index = SDL_JoystickAttachVirtualEx(&desc);
    if (index < 0) {
        if (error) *error = std::string("cannot attach a virtual pad: ") + SDL_GetError();
        return false;
    }
    virtualJoystick_ = SDL_JoystickOpen(index);
    if (!virtualJoystick_) {
        if (error) *error = std::string("cannot open the virtual pad: ") + SDL_GetError();
        // Detached again, so a failed open leaves no stray device and a later call can try afresh.
        SDL_JoystickDetachVirtual(index);
        return false;
    }
    // The instance id stays with the device, while its index can shift as others come and go;
    // removeVirtual and poll find the pad by this id.
    virtualId_ = SDL_JoystickInstanceID(virtualJoystick_);
    // Centred triggers rest at their low end, as a real pad's do.
    SDL_JoystickSetVirtualAxis(virtualJoystick_, SDL_CONTROLLER_AXIS_TRIGGERLEFT, 0);
    SDL_JoystickSetVirtualAxis(virtualJoystick_, SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 0);
    return true;
}

void Gamepad::removeVirtual() {
    if (!virtualJoystick_) return;
    if (openIsVirtual_) close();
    for (int i = 0, n = SDL_NumJoysticks(); i < n; ++i)
        if (SDL_JoystickGetDeviceInstanceID(i) == virtualId_) {
            SDL_JoystickClose(virtualJoystick_);
            SDL_JoystickDetachVirtual(i);
            break;
        }
    virtualJoystick_ = nullptr;
    virtualId_ = -1;
}

bool Gamepad::setVirtualButton(const std::string& name, bool down) {
    const SDL_GameControllerButton b = SDL_GameControllerGetButtonFromString(name.c_str());
    if (!virtualJoystick_ || b == SDL_CONTROLLER_BUTTON_INVALID) return false;
    return SDL_JoystickSetVirtualButton(virtualJoystick_, b, down ? SDL_PRESSED : SDL_RELEASED) == 0;
}

bool Gamepad::setVirtualAxis(const std::string& name, int value) {
    const SDL_GameControllerAxis a = SDL_GameControllerGetAxisFromString(name.c_str());
    if (!virtualJoystick_ || a == SDL_CONTROLLER_AXIS_INVALID) return false;
    // Clamped before narrowing: 40000 becomes 32767 instead of wrapping to a negative value.
    return SDL_JoystickSetVirtualAxis(virtualJoystick_, a, Sint16(std::clamp(value, -32768, 32767))) == 0;
}

void Gamepad::close() {
    if (!controller_) return;
    SDL_GameControllerClose(controller_);
    controller_ = nullptr;
    openIsVirtual_ = false;
}

std::string Gamepad::name() const {
    const char* n = controller_ ? SDL_GameControllerName(controller_) : nullptr;
    return n ? n : "";
}

PadState Gamepad::poll() {
    PadState state;
    if (!started_) return state;
    SDL_GameControllerUpdate();
    // The pad is read here, once a step; its queued events would only pile up.
    SDL_FlushEvents(SDL_JOYAXISMOTION, SDL_CONTROLLERSENSORUPDATE);
    if (controller_ && !SDL_GameControllerGetAttached(controller_)) close();
    if (controller_ && virtualJoystick_ && !openIsVirtual_) close();  // a scripted pad takes over
    // With no pad open the devices are scanned on every poll, so one plugged in later is picked
    // up. The first that opens wins, but while a virtual pad exists only that one is considered.
    if (!controller_) {
        for (int i = 0, n = SDL_NumJoysticks(); i < n && !controller_; ++i) {
            const bool isVirtual = SDL_JoystickGetDeviceInstanceID(i) == virtualId_;
            if (virtualJoystick_ && !isVirtual) continue;
            if (!SDL_IsGameController(i)) continue;
            controller_ = SDL_GameControllerOpen(i);
            openIsVirtual_ = controller_ && isVirtual;
            if (controller_) log("pad: %s", name().c_str());
        }
    }
    if (!controller_) return state;
    state.connected = true;
    for (int b = 0; b < SDL_CONTROLLER_BUTTON_MAX; ++b)
        state.buttons[size_t(b)] = SDL_GameControllerGetButton(controller_, SDL_GameControllerButton(b)) != 0;
    for (int a = 0; a < SDL_CONTROLLER_AXIS_MAX; ++a)
        state.axes[size_t(a)] = SDL_GameControllerGetAxis(controller_, SDL_GameControllerAxis(a));
    return state;
}

bool Gamepad::rumble(int ms) {
    if (!controller_ || ms <= 0) return false;
    return SDL_GameControllerRumble(controller_, 0xC000, 0xC000, Uint32(ms)) == 0;
}

}  // namespace engine::sdl
