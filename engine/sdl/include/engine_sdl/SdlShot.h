#pragma once
// A picture of the design area drawn by SDL's software renderer: headless screenshots, render tests
// and benchmarks. It draws exactly what a window of its size draws (800 x 480 unless asked).

#include <SDL.h>

#include <memory>
#include <string>

#include "engine/Director.h"
#include "engine_sdl/SdlRenderSink.h"

namespace engine::sdl {

class SoftwareCanvas final {
public:
    // Pixels of the output; the design area keeps its shape in it, centred between black bars.
    explicit SoftwareCanvas(int width = 800, int height = 480, Size designSize = {800, 480});
    ~SoftwareCanvas();
    SoftwareCanvas(const SoftwareCanvas&) = delete;
    SoftwareCanvas& operator=(const SoftwareCanvas&) = delete;
    bool ok() const { return renderer_ != nullptr; }

    // Clears, draws the running scene, and finishes drawing.
    void drawScene(Director& director);
    // Clears and draws a node tree (the root's world is the design area).
    void drawNode(Node& root);
    SdlRenderSink& sink() { return *sink_; }
    SDL_Renderer* renderer() const { return renderer_; }
    SDL_Surface* surface() const { return surface_; }
    // The colour at output pixel (x, y), origin top left.
    Color4B pixel(int x, int y) const;
    // The colour under a design point (origin bottom left).
    Color4B pixelAtDesign(float x, float y) const;
    bool savePng(const std::string& path) const;

private:
    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    std::unique_ptr<SdlRenderSink> sink_;
    Size design_;
};

}  // namespace engine::sdl
