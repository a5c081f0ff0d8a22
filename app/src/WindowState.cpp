/*
 * Keeps a window's size, place and full-screen mode in the settings and picks the window to open
 * from them. loadWindowState() gives nothing when the stored size is unusable; chooseWindow() then
 * weighs the stored state against the displays from displayAreas(), and the options have the last
 * word. storeWindowState() sets the keys but does not call flush().
 */
#include "crosshair/WindowState.h"

#include <SDL.h>

#include <algorithm>

#include "engine/UserDefault.h"

namespace crosshair {

namespace {
constexpr const char* kWidth = "window_width";
constexpr const char* kHeight = "window_height";
constexpr const char* kX = "window_x";
constexpr const char* kY = "window_y";
constexpr const char* kFullscreen = "window_fullscreen";
constexpr int kMaxSide = 16384;  // as --window

bool fits(const DisplayArea& d, int w, int h) { return w <= d.w && h <= d.h; }

// Whether a window at (x, y) shows at least its top-left quarter on the display: enough to grab it.
bool onDisplay(const DisplayArea& d, int x, int y, int w, int h) {
    // Negative when the two do not meet. On a display 1920 wide starting at 0, a window 800 wide
    // at x = 1900 shows 1920 - 1900 = 20, below the 64 needed; at x = 1800 it shows 120. The
    // window's top edge must also be on the display.
    const int visibleW = std::min(x + w, d.x + d.w) - std::max(x, d.x);
    const int visibleH = std::min(y + h, d.y + d.h) - std::max(y, d.y);
    return visibleW >= std::min(w, 64) && visibleH >= std::min(h, 64) && y >= d.y && y < d.y + d.h;
}
}  // namespace

std::optional<WindowState> loadWindowState(const engine::UserDefault& settings) {
    if (!settings.hasKey(kWidth) || !settings.hasKey(kHeight)) return std::nullopt;
    WindowState s;
    s.width = settings.getIntegerForKey(kWidth);
    s.height = settings.getIntegerForKey(kHeight);
    // A size out of range discards the whole state, the position and full-screen mode included.
    if (s.width < 1 || s.height < 1 || s.width > kMaxSide || s.height > kMaxSide) return std::nullopt;
    s.hasPosition = settings.hasKey(kX) && settings.hasKey(kY);
    if (s.hasPosition) {
        s.x = settings.getIntegerForKey(kX);
        s.y = settings.getIntegerForKey(kY);
    }
    s.fullscreen = settings.getBoolForKey(kFullscreen);
    return s;
}

void storeWindowState(engine::UserDefault& settings, const WindowState& state) {
    settings.setIntegerForKey(kWidth, state.width);
    settings.setIntegerForKey(kHeight, state.height);
    // Without a position, the x and y stored earlier stay as they are.
    if (state.hasPosition) {
        settings.setIntegerForKey(kX, state.x);
        settings.setIntegerForKey(kY, state.y);
    }
    settings.setBoolForKey(kFullscreen, state.fullscreen);
}

WindowState chooseWindow(const Options& options, const std::optional<WindowState>& stored,
                         const std::vector<DisplayArea>& displays) {
    WindowState out;
    if (stored) {
        // With no displays known the size is taken on trust, but the position is dropped, since
        // any_of over an empty list is false.
        const bool sizeFits = displays.empty() ||
                              std::any_of(displays.begin(), displays.end(),
                                          [&](const DisplayArea& d) { return fits(d, stored->width, stored->height); });
        if (sizeFits) {
            out.width = stored->width;
            out.height = stored->height;
            out.hasPosition =
                stored->hasPosition && std::any_of(displays.begin(), displays.end(), [&](const DisplayArea& d) {
                    return onDisplay(d, stored->x, stored->y, out.width, out.height);
                });
            if (out.hasPosition) out.x = stored->x, out.y = stored->y;
        }
        // Full screen is kept even when the stored size fits no display.
        out.fullscreen = stored->fullscreen;
    }
    if (options.windowGiven) {
        out.width = options.windowWidth;
        out.height = options.windowHeight;
        out.hasPosition = false;
        out.fullscreen = false;
    }
    // Comes after the window option, which clears full screen, so with both given full screen
    // wins.
    if (options.fullscreen) out.fullscreen = true;
    return out;
}

std::vector<DisplayArea> displayAreas() {
    std::vector<DisplayArea> out;
    const int n = SDL_GetNumVideoDisplays();
    for (int i = 0; i < n; ++i) {
        SDL_Rect r{};
        // The full bounds are the fallback for the usable ones; a display that gives neither is
        // skipped.
        if (SDL_GetDisplayUsableBounds(i, &r) != 0 && SDL_GetDisplayBounds(i, &r) != 0) continue;
        if (r.w > 0 && r.h > 0) out.push_back({r.x, r.y, r.w, r.h});
    }
    return out;
}

}  // namespace crosshair
