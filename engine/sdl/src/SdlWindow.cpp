/*
 * Owns the application's SDL window, its renderer and the sink through which a Director's picture
 * is drawn. open() builds them in that order and the destructor takes them down in reverse. A
 * frame is draw() followed by present(); draw() also moves the window along while a shake is
 * running. Window sizes are in points, while capture() and pixelsPerPoint() work with the
 * renderer's output size in pixels.
 */
#include "engine_sdl/SdlWindow.h"

#include <SDL_image.h>

#include <algorithm>

#include "engine/Log.h"

namespace engine::sdl {

// Returns nullptr on failure, with the reason in `error` if one was passed.
std::unique_ptr<SdlWindow> SdlWindow::open(const Options& o, std::string* error) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        if (error) *error = std::string("no display: ") + SDL_GetError();
        return nullptr;
    }
    // From here on an early return destroys `w`, whose destructor releases whatever was made so
    // far and balances SDL_InitSubSystem. The return above comes before that, as nothing was
    // initialised.
    std::unique_ptr<SdlWindow> w(new SdlWindow());
    const Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    const int x = o.hasPosition ? o.x : int(SDL_WINDOWPOS_CENTERED),
              y = o.hasPosition ? o.y : int(SDL_WINDOWPOS_CENTERED);
    w->window_ = SDL_CreateWindow(o.title.c_str(), x, y, o.width, o.height, flags);
    if (!w->window_) {
        if (error) *error = std::string("cannot open a window: ") + SDL_GetError();
        return nullptr;
    }
    w->renderer_ = SDL_CreateRenderer(w->window_, -1, kRendererFlags);
    // Falls back to SDL's software renderer when none fits the preferred flags.
    if (!w->renderer_) w->renderer_ = SDL_CreateRenderer(w->window_, -1, SDL_RENDERER_SOFTWARE);
    if (!w->renderer_) {
        if (error) *error = std::string("cannot draw in the window: ") + SDL_GetError();
        return nullptr;
    }
    // SDL reads this hint when a texture is created, so it has to be set before the first one is
    // made.
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    w->sink_ = std::make_unique<SdlRenderSink>(w->renderer_, Size(800, 480));
    if (o.fullscreen) w->setFullscreen(true);  // opened at its windowed size, to come back to it
    return w;
}

// The sink goes first because it was built on the renderer, and the renderer goes before its
// window.
SdlWindow::~SdlWindow() {
    sink_.reset();
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (window_) SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

std::string SdlWindow::rendererDescription() const {
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(renderer_, &info) != 0) return "unknown";
    std::string out = info.name ? info.name : "unknown";
    out += (info.flags & SDL_RENDERER_ACCELERATED) ? " (accelerated" : " (software";
    out += (info.flags & SDL_RENDERER_PRESENTVSYNC) ? ", vsync)" : ", no vsync)";
    return out;
}

bool SdlWindow::isFullscreen() const {
    return (SDL_GetWindowFlags(window_) & (SDL_WINDOW_FULLSCREEN | SDL_WINDOW_FULLSCREEN_DESKTOP)) != 0;
}

void SdlWindow::toggleFullscreen() { setFullscreen(!isFullscreen()); }

void SdlWindow::setFullscreen(bool on) {
    // Also protects the saved geometry: a second call with true would otherwise store the
    // fullscreen size as the windowed one.
    if (on == isFullscreen()) return;
    if (on) {
        SDL_GetWindowPosition(window_, &windowedX_, &windowedY_);
        SDL_GetWindowSize(window_, &windowedWidth_, &windowedHeight_);
        // Without a window manager nobody makes the window cover the display, yet SDL reports the
        // display's size and the picture is drawn for it into the small window, cut off. Cover the
        // display first; a window manager then takes it over as usual.
        SDL_Rect bounds{};
        const int display = SDL_GetWindowDisplayIndex(window_);
        if (display >= 0 && SDL_GetDisplayBounds(display, &bounds) == 0 && bounds.w > 0 && bounds.h > 0) {
            SDL_SetWindowPosition(window_, bounds.x, bounds.y);
            SDL_SetWindowSize(window_, bounds.w, bounds.h);
        }
        SDL_SetWindowFullscreen(window_, SDL_WINDOW_FULLSCREEN_DESKTOP);
    } else {
        // Fullscreen must end before the old geometry is set, so that size and position apply to
        // the normal window.
        SDL_SetWindowFullscreen(window_, 0);
        if (windowedWidth_ > 0 && windowedHeight_ > 0) {  // back to the window it was before
            SDL_SetWindowSize(window_, windowedWidth_, windowedHeight_);
            SDL_SetWindowPosition(window_, windowedX_, windowedY_);
        }
    }
}

void SdlWindow::syncView(View& view) const {
    int w = 0, h = 0;
    SDL_GetWindowSize(window_, &w, &h);
    // A window that reports no size leaves the view's frame as it was.
    if (w > 0 && h > 0) view.setFrameSize(float(w), float(h));
}

// Starts or renews a shake of at most 400 ms: shake(1000) at tick 5000 ends at 5400. Ignored in
// fullscreen.
void SdlWindow::shake(int ms) {
    if (isFullscreen() || ms <= 0) return;
    // The resting position is read only when no shake is running; during one the window is off its
    // place, and it would end up there.
    if (!shaking_) SDL_GetWindowPosition(window_, &shakeX_, &shakeY_);
    shaking_ = true;
    shakeUntil_ = SDL_GetTicks() + Uint32(std::min(ms, 400));
}

void SdlWindow::updateShake() {
    if (!shaking_) return;
    // The macro compares by signed difference, so it still works when the 32-bit tick counter
    // wraps.
    if (SDL_TICKS_PASSED(SDL_GetTicks(), shakeUntil_)) {
        SDL_SetWindowPosition(window_, shakeX_, shakeY_);
        shaking_ = false;
        return;
    }
    static const int kOffsets[][2] = {{6, 0}, {-6, 2}, {4, -4}, {-4, 4}, {2, -2}, {-2, 0}};
    const auto& off = kOffsets[shakeStep_++ % 6];
    SDL_SetWindowPosition(window_, shakeX_ + off[0], shakeY_ + off[1]);
}

// Returns whether a frame was drawn. The shake is updated before the readiness check, so the
// window gets back to its place even while the director has nothing ready.
bool SdlWindow::draw(Director& director, bool onlyWhenReady) {
    updateShake();
    if (onlyWhenReady && !director.readyToDraw()) return false;
    sink_->beginFrame();
    director.drawVisible(*sink_);
    sink_->endFrame();
    // Sends the queued commands to the renderer without showing them; that is left to present().
    SDL_RenderFlush(renderer_);
    return true;
}

void SdlWindow::present() { SDL_RenderPresent(renderer_); }

// Draws a new frame instead of reading the last one, because the back buffer's content is
// undefined after a present. The frame is read back without being presented.
bool SdlWindow::capture(Director& director, const std::string& path) {
    sink_->beginFrame();
    director.drawVisible(*sink_);
    sink_->endFrame();
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    SDL_Surface* full = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    bool ok = full &&
              SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, full->pixels, full->pitch) == 0 &&
              IMG_SavePNG(full, path.c_str()) == 0;
    if (!ok) log("shot: cannot capture the window to %s: %s", path.c_str(), SDL_GetError());
    if (full) SDL_FreeSurface(full);
    return ok;
}

// The smaller of the two limits, so that it holds for both sides; 0 if the renderer gives no
// information.
int SdlWindow::maxTextureSize() const {
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(renderer_, &info) != 0) return 0;
    return std::min(info.max_texture_width, info.max_texture_height);
}

// The smaller ratio wins, so the whole 800 by 480 area fits: an output of 1600 by 1200 gives
// min(2, 2.5) = 2. Falls back to 1 when the output size is unknown.
float SdlWindow::pixelsPerPoint() const {
    int w = 0, h = 0;
    if (SDL_GetRendererOutputSize(renderer_, &w, &h) != 0 || w <= 0 || h <= 0) return 1.0f;
    return std::min(float(w) / 800.0f, float(h) / 480.0f);  // the design area's own scale
}

}  // namespace engine::sdl
