#pragma once
// The window as the player left it, kept with the other stored settings (settings.plist):
//   "window_width", "window_height"  the windowed size in pixels (kept while in full screen, so leaving
//                                    full screen next time gives that window back)
//   "window_x", "window_y"           the windowed position on the desktop, when the desktop told it
//   "window_fullscreen"              whether the game was left in full screen
// At start the command line wins (--window gives a window of that size, --fullscreen full screen);
// else the stored state is used, but a stored size that fits no display is ignored, and so is a
// position that would put the window off every display.

#include <optional>
#include <vector>

#include "crosshair/Options.h"

namespace engine {
class UserDefault;
}

namespace crosshair {

struct WindowState {
    int width = 800, height = 480;  // windowed size, pixels
    bool hasPosition = false;       // false: centred
    int x = 0, y = 0;               // top-left corner on the desktop, pixels
    bool fullscreen = false;
    bool operator==(const WindowState&) const = default;
};

// A display's usable area on the desktop, pixels.
struct DisplayArea {
    int x = 0, y = 0, w = 0, h = 0;
};

// Null when no window was stored yet (or the stored size is not a size).
std::optional<WindowState> loadWindowState(const engine::UserDefault& settings);
void storeWindowState(engine::UserDefault& settings, const WindowState& state);

// The window to open (see above). With no display known, a stored size is kept.
WindowState chooseWindow(const Options& options, const std::optional<WindowState>& stored,
                         const std::vector<DisplayArea>& displays);

// The usable areas of the displays SDL knows (its video part must be started); empty when none.
std::vector<DisplayArea> displayAreas();

}  // namespace crosshair
