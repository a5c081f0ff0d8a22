/*
 * Turns text lines of the input script into ScriptEvent values and back into text. parseScriptLine
 * handles one line: it drops the comment, splits the rest into tokens, reads the frame, offers the
 * action to parseDeviceAction and then tries the touch, shot and control words itself. Failures
 * are reported through an error string, and the caller's event is written only once the line has
 * passed its checks. parseScript runs this over a whole text and puts the events through
 * EventOrder, which holds the rules that span lines. formatScriptEvent writes the same grammar, so
 * a change to the syntax on one side needs the same change on the other.
 */
#include "crosshair/Script.h"

#include <cctype>
#include <charconv>
#include <cmath>

#include <SDL.h>

namespace crosshair {

namespace {

// The ending is compared in lower case, so "A.PNG" passes; paths shorter than four bytes are
// refused before substr could be given a wrapped-around start.
bool endsWithPng(const std::string& path) {
    if (path.size() < 4) return false;
    std::string ext = path.substr(path.size() - 4);
    for (char& c : ext) c = char(std::tolower(static_cast<unsigned char>(c)));
    return ext == ".png";
}

// Relative, and never climbing out with "..".
bool shotPathStaysInside(std::string_view path) {
    // The empty test comes first because path[0] must not be read on an empty view.
    if (path.empty() || path[0] == '/') return false;
    size_t i = 0;
    // The bound is <= so that the piece after the last slash is examined even when it is empty:
    // for "a/", i reaches 2, the piece is "", and i = 3 then ends the loop. Only a whole ".."
    // piece is refused: "a/../b.png" fails, while "a..b.png" passes.
    while (i <= path.size()) {
        size_t j = path.find('/', i);
        if (j == std::string_view::npos) j = path.size();
        if (path.substr(i, j - i) == "..") return false;
        i = j + 1;
    }
    return true;
}

// Largest coordinate accepted, in either direction and inclusive: "1e6" passes and "1000001" does
// not.
constexpr float kMaxCoordinate = 1.0e6f;

// Splits at runs of spaces and tabs, so there are no empty tokens. The results are views into `s`
// and must not outlive the text behind it; whatever an event keeps is copied into a std::string.
std::vector<std::string_view> tokens(std::string_view s) {
    std::vector<std::string_view> out;
    size_t i = 0;
    while (i < s.size()) {
        while (i < s.size() && (s[i] == ' ' || s[i] == '\t')) ++i;
        const size_t start = i;
        while (i < s.size() && s[i] != ' ' && s[i] != '\t') ++i;
        if (i > start) out.push_back(s.substr(start, i - start));
    }
    return out;
}

// The whole token must be digits that fit 64 bits. `out` may have changed even when this returns
// false: "12x" stores 12 before the end check fails, so callers must look at the result first.
bool parseUnsigned(std::string_view s, uint64_t& out) {
    if (s.empty() || s[0] < '0' || s[0] > '9') return false;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && end == s.data() + s.size();
}

bool parseCoordinate(std::string_view s, float& out) {
    if (s.empty() || s[0] == '+') return false;
    // Only plain decimals: from_chars would also take "inf", "nan" and hexadecimal forms.
    for (size_t i = 0; i < s.size(); ++i) {
        const char c = s[i];
        // A sign inside the number is allowed only right after the exponent letter: "1e-3" passes,
        // "1-3" does not. The plus form matters for recordings, since std::to_chars writes 100000
        // as "1e+05".
        const bool exponentSign = (c == '+' || c == '-') && i > 0 && (s[i - 1] == 'e' || s[i - 1] == 'E');
        if (!((c >= '0' && c <= '9') || (c == '-' && i == 0) || c == '.' || c == 'e' || c == 'E' || exponentSign))
            return false;
    }
    // The character filter lets through shapes such as "1e" or "1.2.3"; the end check refuses
    // those, because from_chars stops before the leftover text.
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && end == s.data() + s.size() && std::isfinite(out) && std::fabs(out) <= kMaxCoordinate;
}

// Puts user text into an error message, cut after 40 bytes so that a very long token cannot swamp
// it.
std::string quoted(std::string_view s) {
    std::string q = "'";
    q.append(s.substr(0, 40));
    if (s.size() > 40) q += "...";
    return q + "'";
}

std::string lowered(std::string_view s) {
    std::string out(s);
    // The cast is needed because std::tolower is undefined for negative values, which bytes from
    // 0x80 up would be where char is signed.
    for (char& c : out) c = char(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

}  // namespace

// Gives SDLK_UNKNOWN for a name SDL does not know, which parseDeviceAction turns into an error.
// "enter" is handled here as another name for Return.
int32_t keyFromName(const std::string& name) {
    if (lowered(name) == "enter") return SDLK_RETURN;
    return SDL_GetKeyFromName(name.c_str());  // SDL reads names in any case
}

// The word that stands second on a script line. The mouse actions share "mouse" and the pad
// actions share "pad", so the word alone does not identify the action; formatScriptEvent adds the
// part that tells them apart.
const char* actionName(ScriptAction a) {
    switch (a) {
        case ScriptAction::Down: return "down";
        case ScriptAction::Move: return "move";
        case ScriptAction::Up: return "up";
        case ScriptAction::Tap: return "tap";
        case ScriptAction::Back: return "back";
        case ScriptAction::Shot: return "shot";
        case ScriptAction::State: return "state";
        case ScriptAction::Quit: return "quit";
        case ScriptAction::MouseDown:
        case ScriptAction::MouseMove:
        case ScriptAction::MouseUp: return "mouse";
        case ScriptAction::Hover: return "hover";
        case ScriptAction::Key: return "key";
        case ScriptAction::Focus: return "focus";
        case ScriptAction::PadAdd:
        case ScriptAction::PadRemove:
        case ScriptAction::PadButton:
        case ScriptAction::PadAxis: return "pad";
    }
    return "?";
}

namespace {

// Reads X from t[at] and Y from t[at + 1] without checking the size, so argCount must have passed
// first.
bool parsePoint(const std::vector<std::string_view>& t, size_t at, ScriptEvent& e, std::string& error) {
    if (!parseCoordinate(t[at], e.x)) {
        error = "bad X " + quoted(t[at]) + ": expected a decimal number of design points";
        return false;
    }
    if (!parseCoordinate(t[at + 1], e.y)) {
        error = "bad Y " + quoted(t[at + 1]) + ": expected a decimal number of design points";
        return false;
    }
    return true;
}

bool argCount(const std::vector<std::string_view>& t, size_t min, size_t max, const char* usage, std::string& error) {
    // Frame and action are not counted. The subtraction needs at least two tokens, which
    // parseScriptLine makes sure of before any action is looked at.
    const size_t n = t.size() - 2;
    if (n < min) {
        error = std::string("'") + std::string(t[1]) + "' needs " + usage;
        return false;
    }
    if (n > max) {
        // Names the first surplus token: for "5 hover 1 2 3" the maximum is 2, so t[4], the "3",
        // is reported.
        error = "unexpected " + quoted(t[2 + max]) + " after '" + std::string(t[1]) + "'";
        return false;
    }
    return true;
}

// down or up; false (and `error`) for anything else.
bool parseUpDown(std::string_view word, bool& down, std::string& error) {
    const std::string w = lowered(word);
    if (w != "down" && w != "up") {
        error = "expected 'down' or 'up', not " + quoted(word);
        return false;
    }
    down = w == "down";
    return true;
}

// The desktop's devices: mouse, hover, key, focus, pad. Returns Blank when `act` is none of them.
LineKind parseDeviceAction(const std::vector<std::string_view>& t, ScriptEvent& e, std::string& error) {
    // The action word is matched exactly, in lower case, while the words after it (down, in, axis
    // and so on) go through lowered() and may be in any case.
    const std::string_view act = t[1];
    if (act == "mouse") {
        if (!argCount(t, 3, 3, "down, move or up and X and Y", error)) return LineKind::Error;
        const std::string phase = lowered(t[2]);
        if (phase == "down")
            e.action = ScriptAction::MouseDown;
        else if (phase == "move")
            e.action = ScriptAction::MouseMove;
        else if (phase == "up")
            e.action = ScriptAction::MouseUp;
        else {
            error = "'mouse' takes down, move or up, not " + quoted(t[2]);
            return LineKind::Error;
        }
        return parsePoint(t, 3, e, error) ? LineKind::Event : LineKind::Error;
    }
    if (act == "hover") {
        e.action = ScriptAction::Hover;
        if (!argCount(t, 2, 2, "X and Y", error)) return LineKind::Error;
        return parsePoint(t, 2, e, error) ? LineKind::Event : LineKind::Error;
    }
    if (act == "key") {
        e.action = ScriptAction::Key;
        if (!argCount(t, 1, 2, "a key NAME", error)) return LineKind::Error;
        e.name = std::string(t[2]);
        // Looked up here only to refuse an unknown name while the script is being read; the event
        // keeps the name, not the key code.
        if (keyFromName(e.name) == SDLK_UNKNOWN) {
            error = "unknown key " + quoted(t[2]) + " (SDL's key names: g, Escape, Return, Space, Left, ...)";
            return LineKind::Error;
        }
        // With three tokens, as in "5 key g", no direction was given: `bare` records that and
        // `down` is not set. "5 key g up" has four, so the direction is parsed.
        e.bare = t.size() == 3;
        if (!e.bare && !parseUpDown(t[3], e.down, error)) return LineKind::Error;
        return LineKind::Event;
    }
    if (act == "focus") {
        e.action = ScriptAction::Focus;
        if (!argCount(t, 1, 1, "out or in", error)) return LineKind::Error;
        const std::string w = lowered(t[2]);
        if (w != "out" && w != "in") {
            error = "'focus' takes out or in, not " + quoted(t[2]);
            return LineKind::Error;
        }
        e.down = w == "in";
        return LineKind::Event;
    }
    // Blank sends parseScriptLine on to its own action words; an Error here would make those
    // unreachable.
    if (act != "pad") return LineKind::Blank;
    // A loose bound covering the three pad forms; each form checks its exact token count below.
    if (!argCount(t, 1, 3, "add, remove, a BUTTON with down or up, or axis NAME VALUE", error)) return LineKind::Error;
    const std::string what = lowered(t[2]);
    if (what == "add" || what == "remove") {
        e.action = what == "add" ? ScriptAction::PadAdd : ScriptAction::PadRemove;
        if (t.size() > 3) {
            error = "unexpected " + quoted(t[3]) + " after 'pad " + what + "'";
            return LineKind::Error;
        }
        return LineKind::Event;
    }
    if (what == "axis") {
        e.action = ScriptAction::PadAxis;
        if (t.size() != 5) {
            error = "'pad axis' needs a NAME and a VALUE";
            return LineKind::Error;
        }
        e.name = lowered(t[3]);
        if (SDL_GameControllerGetAxisFromString(e.name.c_str()) == SDL_CONTROLLER_AXIS_INVALID) {
            error = "unknown pad axis " + quoted(t[3]) + " (leftx, lefty, rightx, righty, lefttrigger, righttrigger)";
            return LineKind::Error;
        }
        const std::string_view v = t[4];
        const bool negative = !v.empty() && v[0] == '-';
        uint64_t magnitude = 0;
        // The sign is taken off first because parseUnsigned accepts digits only. The limit then
        // depends on it: "-32768" gives magnitude 32768 and passes, "32768" is refused, and a lone
        // "-" leaves an empty string, which fails.
        if (!parseUnsigned(negative ? v.substr(1) : v, magnitude) || magnitude > (negative ? 32768u : 32767u)) {
            error = "bad axis value " + quoted(v) + ": expected a whole number from -32768 to 32767";
            return LineKind::Error;
        }
        e.value = negative ? -int(magnitude) : int(magnitude);
        return LineKind::Event;
    }
    // Any other word is taken as a button name, and the name is checked before the token count, so
    // a misspelt word is reported as an unknown button and not as a missing direction.
    e.action = ScriptAction::PadButton;
    e.name = what;
    if (SDL_GameControllerGetButtonFromString(e.name.c_str()) == SDL_CONTROLLER_BUTTON_INVALID) {
        error = "unknown pad button " + quoted(t[2]) + " (a, b, x, y, start, leftshoulder, rightshoulder, ...)";
        return LineKind::Error;
    }
    if (t.size() != 4) {
        error = "'pad " + what + "' needs down or up";
        return LineKind::Error;
    }
    return parseUpDown(t[3], e.down, error) ? LineKind::Event : LineKind::Error;
}

}  // namespace

LineKind parseScriptLine(std::string_view line, ScriptEvent& out, std::string& error) {
    if (line.size() > kMaxScriptLine) {
        error = "line longer than " + std::to_string(kMaxScriptLine) + " bytes";
        return LineKind::Error;
    }
    // Lines ending in CR LF keep their CR when split at LF; it must go before the control
    // character test, which would refuse it.
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    // A '#' starts a comment even inside a token: "12 shot a#1.png" becomes "12 shot a" and then
    // fails the .png test. Cutting before the next check also means control characters within a
    // comment do no harm.
    if (auto hash = line.find('#'); hash != std::string_view::npos) line = line.substr(0, hash);
    // Tab is the one control character allowed, as a separator. The unsigned cast keeps bytes from
    // 0x80 up, as in UTF-8 paths, from looking like values below 0x20.
    for (char c : line)
        if ((static_cast<unsigned char>(c) < 0x20 && c != '\t') || c == 0x7f) {
            error = "control character in line";
            return LineKind::Error;
        }
    const std::vector<std::string_view> t = tokens(line);
    if (t.empty()) return LineKind::Blank;

    // Filled locally and moved to `out` only on success, so a failed line never leaves a half-read
    // event with the caller.
    ScriptEvent e;
    if (!parseUnsigned(t[0], e.frame) || e.frame > kMaxScriptFrame) {
        error = "bad frame " + quoted(t[0]) + ": expected a whole number from 0 to " + std::to_string(kMaxScriptFrame);
        return LineKind::Error;
    }
    if (t.size() < 2) {
        error = "missing action after the frame";
        return LineKind::Error;
    }
    const std::string_view act = t[1];
    if (const LineKind k = parseDeviceAction(t, e, error); k != LineKind::Blank) {
        if (k == LineKind::Event) out = std::move(e);
        return k;
    }
    // Both stay 0 for back, state and quit, which therefore refuse any argument.
    size_t minArgs = 0, maxArgs = 0;
    if (act == "down" || act == "move" || act == "up") {
        e.action = act == "down" ? ScriptAction::Down : act == "move" ? ScriptAction::Move : ScriptAction::Up;
        minArgs = 2;
        maxArgs = 3;
    } else if (act == "tap") {
        e.action = ScriptAction::Tap;
        minArgs = maxArgs = 2;
    } else if (act == "back" || act == "state" || act == "quit") {
        e.action = act == "back" ? ScriptAction::Back : act == "state" ? ScriptAction::State : ScriptAction::Quit;
    } else if (act == "shot") {
        e.action = ScriptAction::Shot;
        minArgs = maxArgs = 1;
    } else {
        error = "unknown action " + quoted(act) +
                " (down, move, up, tap, back, shot, state, quit, mouse, hover, key, focus, pad)";
        return LineKind::Error;
    }
    const size_t nargs = t.size() - 2;
    if (nargs < minArgs) {
        error = std::string("'") + actionName(e.action) + "' needs " +
                (e.action == ScriptAction::Shot ? "a PATH" : "X and Y");
        return LineKind::Error;
    }
    if (nargs > maxArgs) {
        error = "unexpected " + quoted(t[2 + maxArgs]) + " after '" + actionName(e.action) + "'";
        return LineKind::Error;
    }
    if (e.action == ScriptAction::Shot) {
        // A script may come from someone else: it writes pictures, never over other files.
        e.path = std::string(t[2]);
        if (!endsWithPng(e.path)) {
            error = "shot " + quoted(t[2]) + ": the PATH must end in .png";
            return LineKind::Error;
        }
        if (!shotPathStaysInside(e.path)) {
            error = "shot " + quoted(t[2]) + ": the PATH must be relative to the shot folder, without '..'";
            return LineKind::Error;
        }
    } else if (minArgs == 2) {
        if (!parseCoordinate(t[2], e.x)) {
            error = "bad X " + quoted(t[2]) + ": expected a decimal number of design points";
            return LineKind::Error;
        }
        if (!parseCoordinate(t[3], e.y)) {
            error = "bad Y " + quoted(t[3]) + ": expected a decimal number of design points";
            return LineKind::Error;
        }
        // Only down, move and up get here, since tap allows two arguments. The id limit is the
        // largest 32-bit int, so the conversion below cannot overflow.
        if (nargs == 3) {
            uint64_t id = 0;
            if (!parseUnsigned(t[4], id) || id > 2147483647u) {
                error = "bad touch id " + quoted(t[4]) + ": expected a whole number from 0";
                return LineKind::Error;
            }
            e.id = int(id);
        }
    }
    out = std::move(e);
    return LineKind::Event;
}

// Call once per event, in script order. Equal frames are fine and share one count: frames 3, 3, 5
// count 1, 2, then 1 again, and a following 4 is refused.
bool EventOrder::take(const ScriptEvent& e, std::string& error) {
    if (e.frame < frame_) {
        error = "frame " + std::to_string(e.frame) + " comes after frame " + std::to_string(frame_) +
                " (frames must not go back)";
        return false;
    }
    if (e.frame > frame_) {
        frame_ = e.frame;
        onFrame_ = 0;
    }
    if (++onFrame_ > kMaxEventsPerFrame) {
        error = "more than " + std::to_string(kMaxEventsPerFrame) + " events on frame " + std::to_string(e.frame);
        return false;
    }
    return true;
}

// Without this the mark would stick to the first frame number and make that line a bad frame.
// Texts shorter than three bytes are fine, as substr clamps its length.
std::string_view withoutByteOrderMark(std::string_view text) {
    if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
    return text;
}

// All or nothing: the first bad line stops the parse and drops the events gathered so far.
ParsedScript parseScript(std::string_view text) {
    text = withoutByteOrderMark(text);
    ParsedScript r;
    size_t lineNo = 0, pos = 0;
    EventOrder order;
    while (pos < text.size()) {
        size_t nl = text.find('\n', pos);
        // A last line without a newline still counts; pos then moves past the end and the loop
        // stops.
        if (nl == std::string_view::npos) nl = text.size();
        const std::string_view line = text.substr(pos, nl - pos);
        pos = nl + 1;
        ++lineNo;
        ScriptEvent e;
        std::string err;
        const LineKind k = parseScriptLine(line, e, err);
        if (k == LineKind::Error || (k == LineKind::Event && !order.take(e, err))) {
            r.ok = false;
            r.errorLine = lineNo;
            r.error = err;
            r.events.clear();
            return r;
        }
        if (k == LineKind::Event) r.events.push_back(std::move(e));
    }
    return r;
}

// Gives one line without a newline, which the caller adds; Recorder in Runner.cpp does so for each
// event.
std::string formatScriptEvent(const ScriptEvent& e) {
    auto num = [](float v) {
        char buf[32];
        // Without a precision, to_chars writes the shortest text that reads back as the same
        // float, so a replay gets the recorded coordinates exactly. That text fits well within 32
        // bytes, hence no look at `ec`.
        auto [end, ec] = std::to_chars(buf, buf + sizeof buf, v);
        return std::string(buf, end);
    };
    std::string s = std::to_string(e.frame) + " " + actionName(e.action);
    switch (e.action) {
        case ScriptAction::Down:
        case ScriptAction::Move:
        case ScriptAction::Up:
            s += " " + num(e.x) + " " + num(e.y);
            // Id 0 is left out, giving the two-argument form that parseScriptLine also accepts.
            if (e.id != 0) s += " " + std::to_string(e.id);
            break;
        case ScriptAction::Tap:
        case ScriptAction::Hover: s += " " + num(e.x) + " " + num(e.y); break;
        case ScriptAction::Shot: s += " " + e.path; break;
        case ScriptAction::MouseDown: s += " down " + num(e.x) + " " + num(e.y); break;
        case ScriptAction::MouseMove: s += " move " + num(e.x) + " " + num(e.y); break;
        case ScriptAction::MouseUp: s += " up " + num(e.x) + " " + num(e.y); break;
        case ScriptAction::Key:
            s += " " + e.name;
            // A bare key must stay without a direction, or reading the line back would give an
            // event with `bare` false.
            if (!e.bare) s += e.down ? " down" : " up";
            break;
        case ScriptAction::Focus: s += e.down ? " in" : " out"; break;
        case ScriptAction::PadAdd: s += " add"; break;
        case ScriptAction::PadRemove: s += " remove"; break;
        case ScriptAction::PadButton: s += " " + e.name + (e.down ? " down" : " up"); break;
        case ScriptAction::PadAxis: s += " axis " + e.name + " " + std::to_string(e.value); break;
        // Back, state and quit are complete with the action word alone.
        default: break;
    }
    return s;
}

}  // namespace crosshair
