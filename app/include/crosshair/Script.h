#pragma once
// Scripted input: one event per line, `FRAME ACTION ARGS`; `#` starts a comment.
//
//   FRAME down X Y [ID]   touch ID (0 when left out) goes down at design point (X, Y)
//   FRAME move X Y [ID]   ... moves
//   FRAME up X Y [ID]     ... lifts
//   FRAME tap X Y         down at FRAME, up at FRAME + 1 (touch 0)
//   FRAME back            the phone's back key
//   FRAME mouse down|move|up X Y   the mouse's left button at the pointer (touch 0, from the pointer)
//   FRAME hover X Y       the mouse pointer moves to (X, Y) with no button held
//   FRAME key NAME [down|up]   a key by its SDL name, any case ("g", "Escape", "Return", "Space");
//                         bare: pressed and released on the same frame
//   FRAME focus out|in    the window loses or gets back the keyboard's focus
//   FRAME pad add|remove  a gamepad (an SDL virtual game controller) is plugged in or pulled out
//   FRAME pad BUTTON down|up   one of its buttons by SDL's name ("a", "b", "x", "y", "start", ...)
//   FRAME pad axis NAME VALUE  one of its axes ("leftx", "lefty", ..., "righttrigger"), -32768..32767
//   FRAME shot PATH       a PNG of the design area, PATH relative to the shot folder (no "..")
//   FRAME state           a "state" line in the trace
//   FRAME quit            leave as the game's own confirmed exit does
//
// FRAME counts from 0 at start-up; an event is delivered before that frame's update. X, Y are design
// points, origin bottom left. Scripts come from anyone, so every line is parsed strictly: whole numbers
// without signs for frames and ids, finite decimals for positions, nothing left over, frames that
// never go back, and at most kMaxEventsPerFrame lines on one frame.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace crosshair {

// clang-format off
enum class ScriptAction : uint8_t {
    Down, Move, Up, Tap, Back, Shot, State, Quit,
    MouseDown, MouseMove, MouseUp, Hover, Key, Focus, PadAdd, PadRemove, PadButton, PadAxis,
};
// clang-format on

struct ScriptEvent {
    uint64_t frame = 0;
    ScriptAction action = ScriptAction::State;
    float x = 0, y = 0;  // design points
    int id = 0;          // touch id
    std::string path;    // shot
    std::string name;    // key: its name as written; pad: the button or axis
    bool down = true;    // key, pad button: down (true) or up; focus: in (true) or out
    bool bare = false;   // key without down or up: pressed and released on the same frame
    int value = 0;       // pad axis
    bool operator==(const ScriptEvent&) const = default;
};

constexpr uint64_t kMaxScriptFrame = 1000000000000ull;  // about 500 years at 60 steps a second
constexpr size_t kMaxScriptLine = 4096;                 // bytes
constexpr size_t kMaxEventsPerFrame = 4096;

enum class LineKind : uint8_t { Event, Blank, Error };

// Parses one line (without its newline). Blank and comment-only lines give Blank.
LineKind parseScriptLine(std::string_view line, ScriptEvent& out, std::string& error);

struct ParsedScript {
    bool ok = true;
    std::vector<ScriptEvent> events;  // in file order
    size_t errorLine = 0;             // 1-based, when !ok
    std::string error;
};

// A text editor's UTF-8 byte-order mark at the start of a script is not part of its first line.
std::string_view withoutByteOrderMark(std::string_view text);

// A whole script. The first bad line (or a frame that goes back) stops the parse.
ParsedScript parseScript(std::string_view text);

// The order of a script's events, checked as they come: frames never go back, and one frame holds at
// most kMaxEventsPerFrame events (all of a frame's events are held at once before it runs).
class EventOrder final {
public:
    // Whether `e` may follow the events taken so far (it is then taken); when not, `error` says why.
    bool take(const ScriptEvent& e, std::string& error);

private:
    uint64_t frame_ = 0;
    size_t onFrame_ = 0;  // events taken on frame_
};

// The event as a script line (no newline); parsing it gives the same event back.
std::string formatScriptEvent(const ScriptEvent& e);

const char* actionName(ScriptAction a);

// A key's name (any case) as SDL_GetKeyFromName reads it, "Enter" also as Return; SDLK_UNKNOWN (0)
// when SDL knows no such key.
int32_t keyFromName(const std::string& name);

}  // namespace crosshair
