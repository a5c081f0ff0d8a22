#include "engine_sdl/SdlRenderSink.h"

#include <algorithm>

#include "engine/Log.h"

namespace engine::sdl {

SDL_BlendMode toSdlBlendMode(BlendMode mode) {
    switch (mode) {
        case BlendMode::Alpha: return SDL_BLENDMODE_BLEND;
        case BlendMode::Additive: return SDL_BLENDMODE_ADD;
        case BlendMode::None: return SDL_BLENDMODE_NONE;
    }
    return SDL_BLENDMODE_BLEND;
}

// Hung on a Texture2D: its uploads, one per live sink.
struct SinkUploads {
    struct Entry {
        SdlRenderSink* sink;
        SDL_Texture* texture;
        uint32_t generation;
        int w, h;
    };
    Texture2D* owner;
    std::vector<Entry> entries;

    Entry* find(const SdlRenderSink* sink) {
        for (auto& e : entries)
            if (e.sink == sink) return &e;
        return nullptr;
    }
    void remove(const SdlRenderSink* sink) {
        for (auto it = entries.begin(); it != entries.end(); ++it)
            if (it->sink == sink) {
                SDL_DestroyTexture(it->texture);
                entries.erase(it);
                return;
            }
    }
    // Called when the picture dies: every sink forgets it.
    static void release(void* p) {
        auto* u = static_cast<SinkUploads*>(p);
        for (auto& e : u->entries) {
            e.sink->forget(u->owner);
            SDL_DestroyTexture(e.texture);
        }
        delete u;
    }
};

SdlRenderSink::SdlRenderSink(SDL_Renderer* renderer, Size designSize) : renderer_(renderer), design_(designSize) {
    vertices_.reserve(4096);
    indices_.reserve(6144);
}

SdlRenderSink::~SdlRenderSink() {
    for (Texture2D* t : uploaded_)
        if (auto* u = static_cast<SinkUploads*>(t->getBackendData())) u->remove(this);
}

void SdlRenderSink::beginFrame() {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    sx_ = design_.width > 0 ? float(w) / design_.width : 1;
    sy_ = design_.height > 0 ? float(h) / design_.height : 1;
    calls_ = 0;
    batchOpen_ = false;
    vertices_.clear();
    indices_.clear();
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
}

void SdlRenderSink::endFrame() { flush(); }

SDL_Texture* SdlRenderSink::textureFor(Texture2D* texture) {
    auto* u = static_cast<SinkUploads*>(texture->getBackendData());
    if (!u) {
        u = new SinkUploads{texture, {}};
        texture->setBackendData(u, &SinkUploads::release);
    }
    const int w = texture->getPixelsWide(), h = texture->getPixelsHigh();
    SinkUploads::Entry* e = u->find(this);
    if (e && e->generation == texture->getGeneration()) return e->texture;
    if (e && (e->w != w || e->h != h)) {
        u->remove(this);
        e = nullptr;
    }
    if (!e) {
        SDL_Texture* t = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, w, h);
        if (!t) {
            log("render: cannot upload picture %s (%dx%d): %s", texture->getName().c_str(), w, h, SDL_GetError());
            return nullptr;
        }
        u->entries.push_back({this, t, texture->getGeneration() + 1, w, h});
        uploaded_.insert(texture);
        e = &u->entries.back();
    }
    if (size_t(w) * size_t(h) * 4 <= texture->getPixels().size())
        SDL_UpdateTexture(e->texture, nullptr, texture->getPixels().data(), w * 4);
    e->generation = texture->getGeneration();
    return e->texture;
}

void SdlRenderSink::drawTriangles(Texture2D* texture, const Vertex* vertices, size_t count, const int* indices,
                                  size_t indexCount, BlendMode blend) {
    if (!vertices || count == 0) return;
    SDL_Texture* tex = nullptr;
    if (texture && texture->getPixelsWide() > 0) {
        tex = textureFor(texture);
        if (!tex) return;
    }
    if (batchOpen_ && (tex != batchTexture_ || blend != batchBlend_)) flush();
    batchOpen_ = true;
    batchTexture_ = tex;
    batchBlend_ = blend;

    const int base = int(vertices_.size());
    const float h = design_.height;
    for (size_t i = 0; i < count; ++i) {
        const Vertex& v = vertices[i];
        vertices_.push_back(SDL_Vertex{{v.x * sx_, (h - v.y) * sy_},
                                       {v.color.r, v.color.g, v.color.b, v.color.a},
                                       {v.u, v.v}});
    }
    if (indices) {
        for (size_t i = 0; i + 2 < indexCount; i += 3) {
            const int a = indices[i], b = indices[i + 1], c = indices[i + 2];
            if (a < 0 || b < 0 || c < 0 || size_t(a) >= count || size_t(b) >= count || size_t(c) >= count)
                continue;  // a bad index would read outside the batch
            indices_.push_back(base + a);
            indices_.push_back(base + b);
            indices_.push_back(base + c);
        }
    } else {
        for (size_t i = 0; i + 2 < count; i += 3) {
            indices_.push_back(base + int(i));
            indices_.push_back(base + int(i) + 1);
            indices_.push_back(base + int(i) + 2);
        }
    }
}

void SdlRenderSink::flush() {
    if (batchOpen_ && !indices_.empty()) {
        const SDL_BlendMode mode = toSdlBlendMode(batchBlend_);
        if (batchTexture_)
            SDL_SetTextureBlendMode(batchTexture_, mode);
        else
            SDL_SetRenderDrawBlendMode(renderer_, mode);
        SDL_RenderGeometry(renderer_, batchTexture_, vertices_.data(), int(vertices_.size()), indices_.data(),
                           int(indices_.size()));
        ++calls_;
    }
    batchOpen_ = false;
    batchTexture_ = nullptr;
    vertices_.clear();
    indices_.clear();
}

}  // namespace engine::sdl
