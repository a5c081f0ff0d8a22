#pragma once
// A gamepad through SDL's game controller API: one pad at a time, plugged in before or during play, or
// an SDL virtual game controller that a script plugs in (also headless).
//
// Gamepad is the device: it opens the pad that is there (a virtual one first), notices when it goes,
// reads its buttons and axes once a step, and rumbles it. PadMapper is the edge's rule, a plain
// function of the pad's state step by step: the left stick moves the pointer (a dead zone, then a
// speed growing with the deflection up to a full sweep of the 800-point width in a second); A or the
// right trigger hold the pointer's touch down; the buttons of kPadTable press the game's inputs, as
// the keys do. Nothing here depends on the wall clock, so a recorded pad replays exactly.

#include <SDL.h>

#include <array>
#include <functional>
#include <string>

#include "engine_sdl/SdlInput.h"

namespace engine::sdl {

struct PadState {
    bool connected = false;
    std::array<bool, SDL_CONTROLLER_BUTTON_MAX> buttons{};
    std::array<int16_t, SDL_CONTROLLER_AXIS_MAX> axes{};
};

struct PadBinding {
    SDL_GameControllerButton button;
    GameInput input;
};
// X reload, Y gun change, left shoulder grenade, right shoulder air strike, Start pause, B Escape.
extern const PadBinding kPadTable[6];

class PadMapper final {
public:
    static constexpr int kDeadZone = 8000;      // of 32767, on the stick's distance from centre
    static constexpr float kFullSpeed = 800;    // design points a second at full deflection
    static constexpr int kTriggerDown = 16384;  // the right trigger holds the touch from here
    // Actions: Key (a binding's press or release), Touch Began / Ended (the pointer's button, at the
    // pointer), Hover (the stick moved the pointer; the receiver makes it a drag when the touch is down).
    using Sink = std::function<void(const InputAction&)>;
    explicit PadMapper(Sink sink) : sink_(std::move(sink)) {}
    // One step of `dt` seconds: the pointer starts at `pointer` (design points) and is left where the
    // stick took it, inside the 800 x 480 area.
    void step(const PadState& state, float dt, Vec2& pointer);
    // The stick's speed for its axes' values, design points a second (x right, y up).
    static Vec2 velocity(int16_t x, int16_t y);
    bool isTouchHeld() const { return touchHeld_; }

private:
    void emit(InputAction a) {
        if (sink_) sink_(a);
    }
    Sink sink_;
    PadState last_;
    bool touchHeld_ = false;
};

class Gamepad final {
public:
    Gamepad() = default;
    ~Gamepad();
    Gamepad(const Gamepad&) = delete;
    Gamepad& operator=(const Gamepad&) = delete;

    // Makes real pads known (a windowed run); headless, the pad system starts with the first virtual pad.
    bool start(std::string* error);
    // Plugs in a virtual game controller (its buttons and axes are set below); false when SDL cannot.
    bool addVirtual(std::string* error);
    void removeVirtual();
    bool hasVirtual() const { return virtualJoystick_ != nullptr; }
    // The virtual pad's controls, by SDL's names ("a", "leftx", ...); false without a virtual pad or for
    // an unknown name.
    bool setVirtualButton(const std::string& name, bool down);
    bool setVirtualAxis(const std::string& name, int value);

    // Once a step: opens the pad that is there (the virtual one before any other), closes one that went,
    // and reads it.
    PadState poll();
    bool isOpen() const { return controller_ != nullptr; }
    bool isVirtualOpen() const { return isOpen() && openIsVirtual_; }
    std::string name() const;
    // Rumbles the open pad for `ms` milliseconds; false when there is none or it has no rumble.
    bool rumble(int ms);
    // How often the virtual pad's rumble was called.
    int virtualRumbles() const { return virtualRumbles_; }

private:
    bool ensureStarted(std::string* error);
    void close();
    static int onVirtualRumble(void* self, Uint16 low, Uint16 high);

    bool started_ = false;
    SDL_GameController* controller_ = nullptr;
    bool openIsVirtual_ = false;
    SDL_Joystick* virtualJoystick_ = nullptr;
    SDL_JoystickID virtualId_ = -1;
    int virtualRumbles_ = 0;
};

}  // namespace engine::sdl
