#pragma once
// Drawing the engine's triangles with an SDL_Renderer.
//
// Geometry arrives in design points (origin bottom left, y up) and is mapped onto the design area of
// the renderer's output: the largest rectangle of the design's shape that fits, centred, with black
// bars on the two sides left over (engine::Letterbox, which the input uses too); inside it
// x * areaWidth / designWidth, (designHeight - y) * areaHeight / designHeight. Consecutive triangles with the same texture and blend mode are sent in one
// SDL_RenderGeometry call. Each picture is uploaded once per renderer, and again when its generation
// changes; the uploads die with the picture or with the sink, whichever goes first. On SDL's software
// renderer a large axis-aligned quad is copied as a rectangle (its two triangles do not meet).

#include <SDL.h>

#include <cstdint>
#include <unordered_set>
#include <vector>

#include "engine/Director.h"
#include "engine/Render.h"
#include "engine/Texture.h"

namespace engine::sdl {

SDL_BlendMode toSdlBlendMode(BlendMode mode);

class SdlRenderSink final : public RenderSink {
public:
    // The renderer is not owned and must outlive the sink.
    explicit SdlRenderSink(SDL_Renderer* renderer, Size designSize = {800, 480});
    ~SdlRenderSink() override;
    SdlRenderSink(const SdlRenderSink&) = delete;
    SdlRenderSink& operator=(const SdlRenderSink&) = delete;

    // Reads the output size and clears it to black.
    void beginFrame();
    // Sends what is still batched and gives the whole output back (no viewport). Call before
    // presenting or reading pixels.
    void endFrame();

    void drawTriangles(Texture2D* texture, const Vertex* vertices, size_t count, const int* indices, size_t indexCount,
                       BlendMode blend) override;

    // The uploaded texture for `texture` on this renderer (uploading it now when needed); null on failure.
    SDL_Texture* textureFor(Texture2D* texture);

    SDL_Renderer* renderer() const { return renderer_; }
    // SDL_RenderGeometry calls since beginFrame.
    size_t geometryCalls() const { return calls_; }
    // When on, a picture's CPU copy is freed once this sink has uploaded it (unless the picture keeps
    // its pixels): for the one renderer of a window. Off by default.
    void setReleasePixelsAfterUpload(bool on) { releaseAfterUpload_ = on; }
    // Pictures currently uploaded by this sink.
    size_t uploadedCount() const { return uploaded_.size(); }
    // Design points to pixels of the design area (for tests and benchmarks; at beginFrame's output).
    SDL_FPoint toPixels(float x, float y) const { return {x * sx_, (design_.height - y) * sy_}; }
    // The design area in output pixels, for an output of that size.
    SDL_Rect viewportFor(int outputWidth, int outputHeight) const;

private:
    friend struct SinkUploads;
    void flush();
    // Draws a large (256 output pixels across or more), axis-aligned, whole-texel, one-colour quad with
    // SDL_RenderCopyExF; false (nothing drawn) for any other.
    bool copyRect(SDL_Texture* tex, const Vertex* v, size_t count, const int* indices, size_t indexCount,
                  BlendMode blend, int texW, int texH);
    void forget(Texture2D* texture) { uploaded_.erase(texture); }
    // Adds the batch's triangle a, b, c cut into 4^splits pieces (SDL's software rasteriser needs
    // large textured triangles smaller).
    void addTriangle(int a, int b, int c, int splits);

    SDL_Renderer* renderer_;
    bool software_ = false;
    Size design_;
    float sx_ = 1, sy_ = 1;
    std::unordered_set<Texture2D*> uploaded_;
    // The batch being built.
    SDL_Texture* batchTexture_ = nullptr;
    bool batchOpen_ = false;
    BlendMode batchBlend_ = BlendMode::Alpha;
    std::vector<SDL_Vertex> vertices_;
    std::vector<int> indices_;
    size_t calls_ = 0;
    bool exactRects_ = false;
    bool releaseAfterUpload_ = false;  // the software renderer: rectangles are copied, not triangulated
};

}  // namespace engine::sdl
