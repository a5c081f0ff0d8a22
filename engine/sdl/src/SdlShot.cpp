/*
 * Draws a scene or a single node into a picture in memory, using SDL's software renderer behind an
 * SdlRenderSink, then reads its pixels or saves it as a PNG. The constructor builds surface,
 * renderer and sink in turn, each on the one before, and stops at the first failure.
 */
#include "engine_sdl/SdlShot.h"

#include <SDL_image.h>

#include <cmath>

#include "engine/Log.h"

namespace engine::sdl {

SoftwareCanvas::SoftwareCanvas(int width, int height, Size designSize) : design_(designSize) {
    surface_ = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    if (!surface_) {
        log("render: cannot make a %dx%d picture: %s", width, height, SDL_GetError());
        return;
    }
    renderer_ = SDL_CreateSoftwareRenderer(surface_);
    if (!renderer_) {
        log("render: no software renderer: %s", SDL_GetError());
        return;
    }
    sink_ = std::make_unique<SdlRenderSink>(renderer_, designSize);
}

SoftwareCanvas::~SoftwareCanvas() {
    // Reverse order of creation: the sink's textures belong to the renderer, which draws into the
    // surface.
    sink_.reset();
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (surface_) SDL_FreeSurface(surface_);
}

void SoftwareCanvas::drawScene(Director& director) {
    if (!ok()) return;
    sink_->beginFrame();
    director.drawVisible(*sink_);
    sink_->endFrame();
    // SDL may still hold queued commands; pixel and savePng read the surface directly and need
    // them carried out.
    SDL_RenderFlush(renderer_);
}

void SoftwareCanvas::drawNode(Node& root) {
    if (!ok()) return;
    sink_->beginFrame();
    root.visit(*sink_);
    sink_->endFrame();
    SDL_RenderFlush(renderer_);
}

Color4B SoftwareCanvas::pixel(int x, int y) const {
    if (!surface_ || x < 0 || y < 0 || x >= surface_->w || y >= surface_->h) return Color4B(0, 0, 0, 0);
    // Rows are pitch bytes apart, which may exceed w * 4.
    const auto* p = static_cast<const uint8_t*>(surface_->pixels) + y * surface_->pitch + x * 4;
    return Color4B(p[0], p[1], p[2], p[3]);
}

Color4B SoftwareCanvas::pixelAtDesign(float x, float y) const {
    if (!surface_) return Color4B(0, 0, 0, 0);
    // Through the letterbox, as the sink draws.
    const SDL_Rect area = sink_->viewportFor(surface_->w, surface_->h);
    const float px = float(area.x) + x * float(area.w) / design_.width;
    const float py = float(area.y) + (design_.height - y) * float(area.h) / design_.height;
    // Floor, since a plain cast would turn -0.5 into pixel 0; as -1 it falls outside and reads as
    // transparent.
    return pixel(int(std::floor(px)), int(std::floor(py)));
}

bool SoftwareCanvas::savePng(const std::string& path) const {
    if (!surface_) return false;
    if (IMG_SavePNG(surface_, path.c_str()) != 0) {
        log("shot: cannot write %s: %s", path.c_str(), IMG_GetError());
        return false;
    }
    return true;
}

}  // namespace engine::sdl
