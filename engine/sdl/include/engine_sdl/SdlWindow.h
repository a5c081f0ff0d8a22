#pragma once
// The desktop window: resizable, F11 toggles full screen, and the 800 x 480 design area keeps its shape
// in it, centred, with black bars on the two sides left over. The View's frame size follows the
// window size.

#include <SDL.h>

#include <memory>
#include <string>

#include "engine/Director.h"
#include "engine_sdl/SdlRenderSink.h"

namespace engine::sdl {

class SdlWindow final {
public:
    struct Options {
        int width = 800, height = 480;  // window size
        bool hasPosition = false;       // false: centred
        int x = 0, y = 0;               // top-left corner on the desktop
        bool fullscreen = false;
        std::string title = "Crosshair";
    };
    // Null (and `error` set) when there is no display or the window cannot be made.
    static std::unique_ptr<SdlWindow> open(const Options& options, std::string* error);
    ~SdlWindow();
    SdlWindow(const SdlWindow&) = delete;
    SdlWindow& operator=(const SdlWindow&) = delete;

    SDL_Window* window() const { return window_; }
    SDL_Renderer* renderer() const { return renderer_; }
    SdlRenderSink& sink() { return *sink_; }
    Uint32 windowId() const { return SDL_GetWindowID(window_); }

    // The renderer that draws, as "opengl (accelerated, vsync)": for statistics and benchmarks.
    std::string rendererDescription() const;
    // The flags the window asks its renderer for (the software renderer if these fail), so a
    // benchmark can draw with the very renderer the game uses.
    static constexpr Uint32 kRendererFlags = SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC;

    void toggleFullscreen();
    // Full screen on the window's display (also without a window manager); leaving it gives back
    // the window's earlier size and place.
    void setFullscreen(bool on);
    bool isFullscreen() const;
    // Sets the view's frame size to the window size (call after a resize).
    void syncView(View& view) const;
    // Shakes the window for `ms` milliseconds of wall time (the host's vibration).
    void shake(int ms);
    // Draws the director's scene into the back buffer (and waits for the drawing); moves the window
    // while it shakes. present() shows it. With `onlyWhenReady`, draws nothing and returns false while
    // a picture it needs is still being decoded (Director::readyToDraw): the window keeps the last one.
    bool draw(Director& director, bool onlyWhenReady = false);
    void present();
    // Draws the scene as the window shows it, reads it back and writes it as a PNG of the window's
    // own pixels (800 x 480 for the default window, 1600 x 960 for a window that size).
    bool capture(Director& director, const std::string& path);
    // Output pixels per design point: the design area's scale (the smaller of the two axes' fits).
    float pixelsPerPoint() const;
    // The renderer's largest texture side in pixels (0 when it does not say).
    int maxTextureSize() const;

private:
    SdlWindow() = default;
    void updateShake();

    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    std::unique_ptr<SdlRenderSink> sink_;
    Uint32 shakeUntil_ = 0;
    int shakeX_ = 0, shakeY_ = 0;
    bool shaking_ = false;
    int windowedX_ = 0, windowedY_ = 0, windowedWidth_ = 0, windowedHeight_ = 0;
    unsigned shakeStep_ = 0;
};

}  // namespace engine::sdl
