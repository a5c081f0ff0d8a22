// The window as it was left: what is stored, what comes back, and what the command line overrides.
#include <gtest/gtest.h>

#include "crosshair/WindowState.h"
#include "engine/UserDefault.h"

using namespace crosshair;

namespace {

// Stands in for a parsed command line. The size is set together with windowGiven; without it the
// options keep their defaults. Full screen is independent of both.
Options withArgs(bool window, bool fullscreen) {
    Options o;
    if (window) {
        o.windowGiven = true;
        o.windowWidth = 1024;
        o.windowHeight = 600;
    }
    o.fullscreen = fullscreen;
    return o;
}

// Each area is x, y, width and height. The second display starts at x 1920, where the first one
// ends.
const std::vector<DisplayArea> kOneDisplay = {{0, 0, 1920, 1040}};
const std::vector<DisplayArea> kTwoDisplays = {{0, 0, 1920, 1040}, {1920, 0, 2560, 1400}};

}  // namespace

// The settings object is shared by the whole process, so the test clears it in memory first, to
// start with no stored window, and again at the end, to leave none for other tests.
TEST(WindowState, StoredAndLoadedThroughTheSettings) {
    engine::UserDefault& u = engine::UserDefault::shared();
    u.clearInMemory();
    EXPECT_FALSE(loadWindowState(u).has_value());
    // The negative y must survive the round trip: storing keeps a place as it is, and whether it
    // can be used is decided later by chooseWindow.
    WindowState s{1280, 768, true, 40, -12, true};
    storeWindowState(u, s);
    EXPECT_EQ(u.getIntegerForKey("window_width"), 1280);
    EXPECT_TRUE(u.getBoolForKey("window_fullscreen"));
    ASSERT_TRUE(loadWindowState(u).has_value());
    EXPECT_EQ(*loadWindowState(u), s);
    // A hand-edited size that is no size is no stored window.
    u.setIntegerForKey("window_width", 0);
    EXPECT_FALSE(loadWindowState(u).has_value());
    // 1 << 20 is 1048576, far too wide for a window. The height is still a valid 768, so one bad
    // dimension is enough to discard the stored window.
    u.setIntegerForKey("window_width", 1 << 20);
    EXPECT_FALSE(loadWindowState(u).has_value());
    u.clearInMemory();
}

// Size and place are judged separately. 3000 by 1800 exceeds the 1920 by 1040 display, so the
// default 800 by 480 is used and the place goes too; a bad place alone, such as y -40, costs just
// the position. 2400 by 1300 at (1950, 20) ends at (4350, 1320), inside the second display's
// corner at (4480, 1400).
TEST(WindowState, ChoiceOfTheWindowToOpen) {
    struct Case {
        const char* name;
        std::optional<WindowState> stored;
        bool windowArg, fullscreenArg;
        std::vector<DisplayArea> displays;
        WindowState expected;
    };
    // The two differ in the full screen flag alone, so a case that swaps one for the other shows
    // the effect of that flag.
    const WindowState placed{1280, 768, true, 100, 50, false};
    const WindowState full{1280, 768, true, 100, 50, true};
    const std::vector<Case> cases = {
        {"nothing stored: the default window, centred",
         std::nullopt,
         false,
         false,
         kOneDisplay,
         {800, 480, false, 0, 0, false}},
        {"stored: size and place come back", placed, false, false, kOneDisplay, placed},
        {"stored full screen comes back full screen", full, false, false, kOneDisplay, full},
        {"--window wins over size, place and full screen",
         full,
         true,
         false,
         kOneDisplay,
         {1024, 600, false, 0, 0, false}},
        {"--fullscreen wins, keeping the stored window for later",
         placed,
         false,
         true,
         kOneDisplay,
         {1280, 768, true, 100, 50, true}},
        {"a size larger than every display is ignored",
         WindowState{3000, 1800, true, 10, 10, false},
         false,
         false,
         kOneDisplay,
         {800, 480, false, 0, 0, false}},
        {"a size that fits the second display is kept",
         WindowState{2400, 1300, true, 1950, 20, false},
         false,
         false,
         kTwoDisplays,
         {2400, 1300, true, 1950, 20, false}},
        {"a place off every display is centred",
         WindowState{1280, 768, true, 5000, 4000, false},
         false,
         false,
         kTwoDisplays,
         {1280, 768, false, 0, 0, false}},
        {"a title bar above the display is centred",
         WindowState{1280, 768, true, 100, -40, false},
         false,
         false,
         kOneDisplay,
         {1280, 768, false, 0, 0, false}},
        {"no display known: the stored size is kept, the place dropped",
         placed,
         false,
         false,
         {},
         {1280, 768, false, 0, 0, false}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const WindowState got = chooseWindow(withArgs(c.windowArg, c.fullscreenArg), c.stored, c.displays);
        EXPECT_EQ(got.width, c.expected.width);
        EXPECT_EQ(got.height, c.expected.height);
        EXPECT_EQ(got.hasPosition, c.expected.hasPosition);
        // Without a position x and y carry no meaning, and the zeros in the table are fillers. If
        // just one side has a position, the check above has already failed.
        if (got.hasPosition && c.expected.hasPosition) {
            EXPECT_EQ(got.x, c.expected.x);
            EXPECT_EQ(got.y, c.expected.y);
        }
        EXPECT_EQ(got.fullscreen, c.expected.fullscreen);
    }
}
