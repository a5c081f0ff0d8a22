#include "crosshair/Script.h"

#include <cctype>
#include <charconv>
#include <cmath>

namespace crosshair {

namespace {

bool endsWithPng(const std::string& path) {
    if (path.size() < 4) return false;
    std::string ext = path.substr(path.size() - 4);
    for (char& c : ext) c = char(std::tolower(static_cast<unsigned char>(c)));
    return ext == ".png";
}

// Relative, and never climbing out with "..".
bool shotPathStaysInside(std::string_view path) {
    if (path.empty() || path[0] == '/') return false;
    size_t i = 0;
    while (i <= path.size()) {
        size_t j = path.find('/', i);
        if (j == std::string_view::npos) j = path.size();
        if (path.substr(i, j - i) == "..") return false;
        i = j + 1;
    }
    return true;
}

constexpr float kMaxCoordinate = 1.0e6f;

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
        const bool exponentSign = (c == '+' || c == '-') && i > 0 && (s[i - 1] == 'e' || s[i - 1] == 'E');
        if (!((c >= '0' && c <= '9') || (c == '-' && i == 0) || c == '.' || c == 'e' || c == 'E' || exponentSign))
            return false;
    }
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && end == s.data() + s.size() && std::isfinite(out) && std::fabs(out) <= kMaxCoordinate;
}

std::string quoted(std::string_view s) {
    std::string q = "'";
    q.append(s.substr(0, 40));
    if (s.size() > 40) q += "...";
    return q + "'";
}

}  // namespace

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
    }
    return "?";
}

LineKind parseScriptLine(std::string_view line, ScriptEvent& out, std::string& error) {
    if (line.size() > kMaxScriptLine) {
        error = "line longer than " + std::to_string(kMaxScriptLine) + " bytes";
        return LineKind::Error;
    }
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (auto hash = line.find('#'); hash != std::string_view::npos) line = line.substr(0, hash);
    for (char c : line)
        if ((static_cast<unsigned char>(c) < 0x20 && c != '\t') || c == 0x7f) {
            error = "control character in line";
            return LineKind::Error;
        }
    const std::vector<std::string_view> t = tokens(line);
    if (t.empty()) return LineKind::Blank;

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
        error = "unknown action " + quoted(act) + " (down, move, up, tap, back, shot, state, quit)";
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

std::string_view withoutByteOrderMark(std::string_view text) {
    if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
    return text;
}

ParsedScript parseScript(std::string_view text) {
    text = withoutByteOrderMark(text);
    ParsedScript r;
    size_t lineNo = 0, pos = 0;
    EventOrder order;
    while (pos < text.size()) {
        size_t nl = text.find('\n', pos);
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

std::string formatScriptEvent(const ScriptEvent& e) {
    auto num = [](float v) {
        char buf[32];
        auto [end, ec] = std::to_chars(buf, buf + sizeof buf, v);
        return std::string(buf, end);
    };
    std::string s = std::to_string(e.frame) + " " + actionName(e.action);
    switch (e.action) {
        case ScriptAction::Down:
        case ScriptAction::Move:
        case ScriptAction::Up:
            s += " " + num(e.x) + " " + num(e.y);
            if (e.id != 0) s += " " + std::to_string(e.id);
            break;
        case ScriptAction::Tap: s += " " + num(e.x) + " " + num(e.y); break;
        case ScriptAction::Shot: s += " " + e.path; break;
        default: break;
    }
    return s;
}

}  // namespace crosshair
