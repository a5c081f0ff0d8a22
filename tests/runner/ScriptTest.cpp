// The script parser: what it takes, what it refuses and where.
#include <gtest/gtest.h>

#include "crosshair/Script.h"

using namespace crosshair;

namespace {

// Builds the expected event for an action that carries a point, a touch id or a path. The name,
// down, bare and value fields stay as a new ScriptEvent has them, so key, focus, pad button and
// pad axis cases go through named() instead.
ScriptEvent ev(uint64_t frame, ScriptAction a, float x = 0, float y = 0, int id = 0, std::string path = "") {
    ScriptEvent e;
    e.frame = frame;
    e.action = a;
    e.x = x;
    e.y = y;
    e.id = id;
    e.path = std::move(path);
    return e;
}

// A key, focus or pad event.
ScriptEvent named(uint64_t frame, ScriptAction a, std::string name, bool down = true, bool bare = false,
                  int value = 0) {
    // Point, id and path stay at the zeros and the empty string of ev(), since such a line gives
    // none of them. Here bare marks a key line written without a down or up word, and value
    // carries the position of a pad axis.
    ScriptEvent e = ev(frame, a);
    e.name = std::move(name);
    e.down = down;
    e.bare = bare;
    e.value = value;
    return e;
}

// A case passes when the line is taken as an event and that event equals one built by hand. The
// table therefore also pins what a line leaves out: a down without an id gets touch id 0, and a
// key without a state word counts as down and bare.
TEST(ScriptLine, GoodLines) {
    struct Case {
        const char* line;
        ScriptEvent want;
    };
    // Letter case depends on the field: the key "RETURN" keeps its spelling, the pad button "A" is
    // stored as "a", and "mouse UP" is accepted in capitals. Tabs, a trailing carriage return and
    // a # comment after the arguments leave no trace in the event. The axis values -32768 and
    // 32767 are the outermost ones taken; the table of bad lines holds their neighbours.
    const Case cases[] = {
        {"0 down 400 240", ev(0, ScriptAction::Down, 400, 240, 0, "")},
        {"12 move 1.5 -2.25 3", ev(12, ScriptAction::Move, 1.5f, -2.25f, 3, "")},
        {"7\tup\t10  20\t1   # lifted", ev(7, ScriptAction::Up, 10, 20, 1, "")},
        {"3 tap 400 240", ev(3, ScriptAction::Tap, 400, 240, 0, "")},
        {"100 back", ev(100, ScriptAction::Back, 0, 0, 0, "")},
        {"5 shot out/a.png", ev(5, ScriptAction::Shot, 0, 0, 0, "out/a.png")},
        {"6 state\r", ev(6, ScriptAction::State, 0, 0, 0, "")},
        {"  9 quit", ev(9, ScriptAction::Quit, 0, 0, 0, "")},
        {"1 down 1e2 2.5E1", ev(1, ScriptAction::Down, 100, 25, 0, "")},
        // The desktop's devices.
        {"2 mouse down 10 20", ev(2, ScriptAction::MouseDown, 10, 20, 0, "")},
        {"2 mouse move 11 21", ev(2, ScriptAction::MouseMove, 11, 21, 0, "")},
        {"2 mouse UP 12 22", ev(2, ScriptAction::MouseUp, 12, 22, 0, "")},
        {"3 hover 400.5 240", ev(3, ScriptAction::Hover, 400.5f, 240, 0, "")},
        {"4 key g", named(4, ScriptAction::Key, "g", true, true)},
        {"4 key Escape down", named(4, ScriptAction::Key, "Escape", true, false)},
        {"4 key RETURN up", named(4, ScriptAction::Key, "RETURN", false, false)},
        {"4 key Space", named(4, ScriptAction::Key, "Space", true, true)},
        {"4 key Enter", named(4, ScriptAction::Key, "Enter", true, true)},
        {"5 focus out", named(5, ScriptAction::Focus, "", false)},
        {"5 focus in", named(5, ScriptAction::Focus, "", true)},
        {"6 pad add", ev(6, ScriptAction::PadAdd)},
        {"6 pad remove", ev(6, ScriptAction::PadRemove)},
        {"6 pad A down", named(6, ScriptAction::PadButton, "a", true)},
        {"6 pad leftshoulder up", named(6, ScriptAction::PadButton, "leftshoulder", false)},
        {"6 pad axis leftx -32768", named(6, ScriptAction::PadAxis, "leftx", true, false, -32768)},
        {"6 pad axis righttrigger 32767", named(6, ScriptAction::PadAxis, "righttrigger", true, false, 32767)},
    };
    for (const Case& c : cases) {
        // A new event for each case, so that nothing filled in by the line before can make this
        // one match.
        ScriptEvent e;
        std::string err;
        // ASSERT ends the test here, because comparing the event of a refused line would say
        // nothing; the parser's reason goes into the message.
        ASSERT_EQ(parseScriptLine(c.line, e, err), LineKind::Event) << c.line << ": " << err;
        EXPECT_EQ(e, c.want) << c.line;
    }
}

// Blank is a result of its own, neither event nor error. The lone \r is what an empty line of a
// file with CRLF endings leaves once the text is split at \n.
TEST(ScriptLine, BlankAndCommentLines) {
    for (const char* line : {"", "   ", "\t", "# a comment", "   # indented comment", "\r"}) {
        ScriptEvent e;
        std::string err;
        EXPECT_EQ(parseScriptLine(line, e, err), LineKind::Blank) << "'" << line << "'";
    }
}

// Checking the result alone would let a case pass because some other rule caught the line first,
// so the reason is checked too. It is matched by a fragment, which leaves the rest of the wording
// free to change.
TEST(ScriptLine, BadLinesAreRefusedWithAReason) {
    struct Case {
        // A std::string, because one case has a NUL within its length: a plain C string would end
        // there and read as the valid "5 back".
        std::string line;
        const char* reasonHas;
    };
    // Some cases fix which rule speaks first. The 5000-letter shot path lacks .png as well, yet
    // its length must be reported; "../a.png" has the right ending, so the '..' rule has to catch
    // it. "5 DOWN" is refused although "mouse UP" is taken. In the NUL case the count 7 is the six
    // characters of "5 back" plus the NUL itself.
    const Case cases[] = {
        {"down 1 2", "bad frame"},
        {"-1 back", "bad frame"},
        {"+1 back", "bad frame"},
        {"1.5 back", "bad frame"},
        {"99999999999999999999 back", "bad frame"},
        {"1000000000001 back", "bad frame"},
        {"5", "missing action"},
        {"5 jump", "unknown action"},
        {"5 DOWN 1 2", "unknown action"},
        {"5 down", "needs X and Y"},
        {"5 down 1", "needs X and Y"},
        {"5 down x 2", "bad X"},
        {"5 down 1 y", "bad Y"},
        {"5 down 1 2 -1", "bad touch id"},
        {"5 down 1 2 1.5", "bad touch id"},
        {"5 down 1 2 99999999999", "bad touch id"},
        {"5 down 1 2 3 4", "unexpected"},
        {"5 tap 1 2 3", "unexpected"},
        {"5 back now", "unexpected"},
        {"5 state 1", "unexpected"},
        {"5 quit please", "unexpected"},
        {"5 shot", "needs a PATH"},
        {"5 shot a.png b.png", "unexpected"},
        {"5 shot save/settings.plist", "must end in .png"},  // a script writes pictures, never other files
        {"5 shot png", "must end in .png"},
        {"5 shot ../a.png", "without '..'"},
        {"5 shot out/../../a.png", "without '..'"},
        {"5 shot /tmp/a.png", "relative to the shot folder"},
        {"5 down inf 2", "bad X"},
        {"5 down nan 2", "bad X"},
        {"5 down 0x10 2", "bad X"},
        {"5 down +1 2", "bad X"},
        {"5 down 1e9 2", "bad X"},
        {"5 down 1-2 2", "bad X"},
        {std::string("5 back\0", 7), "control character"},
        {"5 back\x1b", "control character"},
        {"5 shot " + std::string(5000, 'a'), "longer than"},
        {"5 mouse 1 2", "needs down, move or up"},
        {"5 mouse press 1 2", "takes down, move or up"},
        {"5 mouse down 1", "needs down, move or up"},
        {"5 mouse down x 2", "bad X"},
        {"5 hover 1", "needs X and Y"},
        {"5 hover 1 2 3", "unexpected"},
        {"5 key", "needs a key NAME"},
        {"5 key nosuchkey", "unknown key"},
        {"5 key g sideways", "expected 'down' or 'up'"},
        {"5 key g down now", "unexpected"},
        {"5 focus", "needs out or in"},
        {"5 focus away", "takes out or in"},
        {"5 pad", "needs add, remove"},
        {"5 pad add 1", "unexpected"},
        {"5 pad z down", "unknown pad button"},
        {"5 pad a", "needs down or up"},
        {"5 pad a pressed", "expected 'down' or 'up'"},
        {"5 pad axis leftx", "needs a NAME and a VALUE"},
        {"5 pad axis sideways 3", "unknown pad axis"},
        {"5 pad axis leftx 32768", "bad axis value"},
        {"5 pad axis leftx -32769", "bad axis value"},
        {"5 pad axis leftx 1.5", "bad axis value"},
        {"5 pad axis leftx +3", "bad axis value"},
    };
    for (const Case& c : cases) {
        ScriptEvent e;
        std::string err;
        EXPECT_EQ(parseScriptLine(c.line, e, err), LineKind::Error) << c.line;
        // Cut to 60 characters so that the 5000-letter line does not flood the message.
        EXPECT_NE(err.find(c.reasonHas), std::string::npos) << c.line.substr(0, 60) << " gave: " << err;
    }
}

TEST(Script, ByteOrderMarkIsNotPartOfTheFirstLine) {
    // The mark stands in a literal of its own because a \x escape swallows the hex digits that
    // follow it: written together, \xBF and the 0 of "0 state" would be read as one escape.
    const ParsedScript s = parseScript(
        "\xEF\xBB\xBF"
        "0 state\n4 quit\n");
    ASSERT_TRUE(s.ok) << s.error;
    EXPECT_EQ(s.events.size(), 2u);
    // The same three bytes in front of the second line are ordinary characters, so they spoil the
    // frame number there and the whole script is refused.
    EXPECT_FALSE(parseScript("0 state\n\xEF\xBB\xBF"
                             "4 quit\n")
                     .ok);  // only at the start
}

TEST(Script, WholeFileIsRefusedAtTheFirstBadLineWithItsNumber) {
    // Six lines give four events, as the comment and the empty line add none. Two events share
    // frame 5: frames may repeat but not go back.
    const ParsedScript good = parseScript("# start\n0 tap 1 2\n\n5 state\n5 back\n9 quit\n");
    ASSERT_TRUE(good.ok) << good.error;
    ASSERT_EQ(good.events.size(), 4u);
    EXPECT_EQ(good.events[3].action, ScriptAction::Quit);

    EXPECT_TRUE(parseScript("1 state").ok);  // no final newline
    EXPECT_TRUE(parseScript("").ok);

    std::string full;  // as many events on frame 5 as one frame may hold, with a comment among them
    // The comment goes in before the tenth event, so the text has one line more than it has
    // events. This shows that the limit counts events, not lines.
    for (size_t i = 0; i < kMaxEventsPerFrame; ++i) full += i == 9 ? "# a comment\n5 back\n" : "5 back\n";
    const ParsedScript fullFrame = parseScript("4 state\n" + full + "6 state\n");
    ASSERT_TRUE(fullFrame.ok) << fullFrame.error;
    // The two extra events are the state lines on frames 4 and 6; they do not count towards the
    // limit of frame 5.
    EXPECT_EQ(fullFrame.events.size(), kMaxEventsPerFrame + 2);

    struct Bad {
        const char* name;
        std::string script;
        size_t line;
        const char* reasonHas;
    };
    const Bad cases[] = {
        {"bad line", "0 state\n# fine\n3 tup 1 2\n4 nonsense\n", 3, "unknown action"},
        {"frame going back", "10 state\n10 back\n9 state\n", 3, "must not go back"},
        // A flood of events on one frame would all be held at once before that frame runs.
        {"one event too many on a frame", "4 state\n" + full + "5 state\n", kMaxEventsPerFrame + 3,
         "more than 4096 events on frame 5"},
    };
    for (const Bad& c : cases) {
        SCOPED_TRACE(c.name);
        const ParsedScript bad = parseScript(c.script);
        EXPECT_FALSE(bad.ok);
        EXPECT_EQ(bad.errorLine, c.line);
        EXPECT_NE(bad.error.find(c.reasonHas), std::string::npos) << bad.error;
        // Good lines came before the bad one in these scripts, yet none of their events may be
        // handed out.
        EXPECT_TRUE(bad.events.empty());
    }
}

TEST(Script, FormattedEventsParseBackExactly) {
    // The floats are chosen to be hard to print: the text needs enough digits to give back the
    // same float, and up to nine significant ones can be necessary. "Return" that is down but not
    // bare must be written with its state word, or it would come back as bare.
    const ScriptEvent events[] = {
        ev(0, ScriptAction::Down, 123.456789f, 0.1f, 0, ""),
        ev(1, ScriptAction::Move, -0.000123f, 479.99998f, 7, ""),
        ev(2, ScriptAction::Up, 1e-7f, 999999.9f, 0, ""),
        ev(3, ScriptAction::Tap, 400, 240, 0, ""),
        ev(4, ScriptAction::Back, 0, 0, 0, ""),
        ev(5, ScriptAction::Shot, 0, 0, 0, "x.png"),
        ev(6, ScriptAction::State, 0, 0, 0, ""),
        ev(7, ScriptAction::Quit, 0, 0, 0, ""),
        ev(8, ScriptAction::MouseDown, 1.25f, 2, 0, ""),
        ev(8, ScriptAction::MouseMove, 3, 4, 0, ""),
        ev(8, ScriptAction::MouseUp, 5, 6, 0, ""),
        ev(9, ScriptAction::Hover, 799.5f, 0.5f, 0, ""),
        named(10, ScriptAction::Key, "Return", true, false),
        named(10, ScriptAction::Key, "Return", false, false),
        named(10, ScriptAction::Key, "g", true, true),
        named(11, ScriptAction::Focus, "", false),
        named(11, ScriptAction::Focus, "", true),
        ev(12, ScriptAction::PadAdd),
        named(12, ScriptAction::PadButton, "rightshoulder", false),
        named(12, ScriptAction::PadAxis, "lefty", true, false, -123),
        ev(13, ScriptAction::PadRemove),
    };
    for (const ScriptEvent& e : events) {
        const std::string line = formatScriptEvent(e);
        ScriptEvent back;
        std::string err;
        ASSERT_EQ(parseScriptLine(line, back, err), LineKind::Event) << line << ": " << err;
        EXPECT_EQ(back, e) << line;
    }
}

}  // namespace
