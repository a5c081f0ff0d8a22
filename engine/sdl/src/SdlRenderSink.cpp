#include "engine_sdl/SdlRenderSink.h"

#include <algorithm>
#include <cmath>
#include <cstring>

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
    SDL_RendererInfo info{};
    software_ = renderer_ && SDL_GetRendererInfo(renderer_, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
    // Large axis-aligned quads are copied as rectangles on the software renderer, whose two triangles
    // of a large quad do not meet.
    exactRects_ = software_ || (renderer_ && info.name && std::strcmp(info.name, "software") == 0);
}

namespace {
// SDL's software rasteriser works out texture coordinates in 32-bit integers (positions in half
// pixels): a textured triangle whose doubled area times its largest texel coordinate passes 2^31 comes
// out wrong, a sheared or zoomed half of the picture. A full-window picture at 1600 x 960 is past it.
// The halvings of a triangle's sides that bring it under the limit.
int splitsForSoftware(const SDL_Vertex& a, const SDL_Vertex& b, const SDL_Vertex& c, int texW, int texH) {
    double cross = std::abs(double(b.position.x - a.position.x) * double(c.position.y - a.position.y) -
                            double(b.position.y - a.position.y) * double(c.position.x - a.position.x));
    const double texel = std::max({std::abs(a.tex_coord.x), std::abs(b.tex_coord.x), std::abs(c.tex_coord.x)}) * texW +
                         std::max({std::abs(a.tex_coord.y), std::abs(b.tex_coord.y), std::abs(c.tex_coord.y)}) * texH;
    int n = 0;
    while (n < 8 && cross * 4.0 * (texel + 1) >= double(1 << 30)) {
        cross /= 4;  // each halving of the sides quarters the area
        ++n;
    }
    return n;
}

SDL_Vertex midpoint(const SDL_Vertex& a, const SDL_Vertex& b) {
    auto avg = [](Uint8 x, Uint8 y) { return Uint8((unsigned(x) + unsigned(y) + 1) / 2); };
    return SDL_Vertex{
        {(a.position.x + b.position.x) / 2, (a.position.y + b.position.y) / 2},
        {avg(a.color.r, b.color.r), avg(a.color.g, b.color.g), avg(a.color.b, b.color.b), avg(a.color.a, b.color.a)},
        {(a.tex_coord.x + b.tex_coord.x) / 2, (a.tex_coord.y + b.tex_coord.y) / 2}};
}
}  // namespace

void SdlRenderSink::addTriangle(int a, int b, int c, int splits) {
    if (splits <= 0) {
        indices_.push_back(a);
        indices_.push_back(b);
        indices_.push_back(c);
        return;
    }
    // Four pieces at the sides' midpoints, every piece cut as often (no piece's corner lies on another's
    // side, which would leave a crack); the mapping is affine, so they show the same picture.
    const int ab = int(vertices_.size());
    vertices_.push_back(midpoint(vertices_[a], vertices_[b]));
    vertices_.push_back(midpoint(vertices_[b], vertices_[c]));
    vertices_.push_back(midpoint(vertices_[c], vertices_[a]));
    const int bc = ab + 1, ca = ab + 2;
    addTriangle(a, ab, ca, splits - 1);
    addTriangle(ab, b, bc, splits - 1);
    addTriangle(ca, bc, c, splits - 1);
    addTriangle(ab, bc, ca, splits - 1);
}

namespace {
constexpr float kExactRectPixels = 256;  // output pixels across, from which a quad is copied as a rectangle
// A texel edge: u or v times the picture's size, when it is a whole number.
bool wholeTexel(float t, int size, int& out) {
    const float f = t * float(size);
    out = int(std::lround(f));
    return std::fabs(f - float(out)) < 1e-3f;
}
}  // namespace

bool SdlRenderSink::copyRect(SDL_Texture* tex, const Vertex* v, size_t count, const int* indices, size_t indexCount,
                             BlendMode blend, int texW, int texH) {
    if (!tex || count != 4 || !indices || indexCount != 6) return false;
    for (size_t i = 0; i < 6; ++i)
        if (indices[i] < 0 || indices[i] > 3) return false;
    // The two triangles must cover the four corners.
    bool used[4] = {};
    for (size_t i = 0; i < 6; ++i) used[indices[i]] = true;
    if (!(used[0] && used[1] && used[2] && used[3])) return false;
    float minX = v[0].x, maxX = v[0].x, minY = v[0].y, maxY = v[0].y;
    for (size_t i = 1; i < 4; ++i) {
        minX = std::min(minX, v[i].x), maxX = std::max(maxX, v[i].x);
        minY = std::min(minY, v[i].y), maxY = std::max(maxY, v[i].y);
    }
    if (!(maxX > minX) || !(maxY > minY)) return false;
    // Small quads meet well enough and stay in their batch.
    if ((maxX - minX) * sx_ < kExactRectPixels && (maxY - minY) * sy_ < kExactRectPixels) return false;
    // Axis-aligned: every corner on the box, one colour, u following x and v following y alone.
    float uAt[2] = {}, vAt[2] = {};  // u at the left and right edges, v at the bottom and top edges
    bool hasU[2] = {}, hasV[2] = {}, seen[4] = {};
    for (size_t i = 0; i < 4; ++i) {
        const int xi = v[i].x == minX ? 0 : v[i].x == maxX ? 1 : -1;
        const int yi = v[i].y == minY ? 0 : v[i].y == maxY ? 1 : -1;
        if (xi < 0 || yi < 0 || !(v[i].color == v[0].color) || seen[xi + 2 * yi]) return false;
        seen[xi + 2 * yi] = true;
        if ((hasU[xi] && uAt[xi] != v[i].u) || (hasV[yi] && vAt[yi] != v[i].v)) return false;
        uAt[xi] = v[i].u, hasU[xi] = true;
        vAt[yi] = v[i].v, hasV[yi] = true;
    }
    const float uAtMinX = uAt[0], uAtMaxX = uAt[1], vAtMinY = vAt[0], vAtMaxY = vAt[1];
    int u0, u1, v0, v1;
    if (!wholeTexel(uAtMinX, texW, u0) || !wholeTexel(uAtMaxX, texW, u1) || !wholeTexel(vAtMaxY, texH, v0) ||
        !wholeTexel(vAtMinY, texH, v1) || u0 == u1 || v0 == v1)
        return false;
    int flip = SDL_FLIP_NONE;
    if (u0 > u1) std::swap(u0, u1), flip |= SDL_FLIP_HORIZONTAL;
    if (v0 > v1) std::swap(v0, v1), flip |= SDL_FLIP_VERTICAL;
    if (u0 < 0 || v0 < 0 || u1 > texW || v1 > texH) return false;
    flush();
    const SDL_Rect src{u0, v0, u1 - u0, v1 - v0};
    const float h = design_.height;
    const SDL_FRect dst{minX * sx_, (h - maxY) * sy_, (maxX - minX) * sx_, (maxY - minY) * sy_};
    const Color4B c = v[0].color;
    SDL_SetTextureBlendMode(tex, toSdlBlendMode(blend));
    SDL_SetTextureColorMod(tex, c.r, c.g, c.b);
    SDL_SetTextureAlphaMod(tex, c.a);
    SDL_RenderCopyExF(renderer_, tex, &src, &dst, 0, nullptr, SDL_RendererFlip(flip));
    SDL_SetTextureColorMod(tex, 255, 255, 255);
    SDL_SetTextureAlphaMod(tex, 255);
    ++calls_;
    return true;
}

SdlRenderSink::~SdlRenderSink() {
    for (Texture2D* t : uploaded_)
        if (auto* u = static_cast<SinkUploads*>(t->getBackendData())) u->remove(this);
}

void SdlRenderSink::beginFrame() {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    calls_ = 0;
    batchOpen_ = false;
    vertices_.clear();
    indices_.clear();
    // The whole output black (the bars), then everything drawn inside the design area's viewport,
    // clipped to it (a backdrop wider than the screen never spills onto a bar).
    SDL_RenderSetViewport(renderer_, nullptr);
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    const SDL_Rect area = viewportFor(w, h);
    sx_ = design_.width > 0 ? float(area.w) / design_.width : 1;
    sy_ = design_.height > 0 ? float(area.h) / design_.height : 1;
    if (area.w > 0 && area.h > 0 && (area.w != w || area.h != h)) {
        SDL_RenderSetViewport(renderer_, &area);
        const SDL_Rect clip{0, 0, area.w, area.h};
        SDL_RenderSetClipRect(renderer_, &clip);
    }
}

void SdlRenderSink::endFrame() {
    flush();
    // The whole output again, so reading it back (a shot) gets the bars too.
    SDL_RenderSetViewport(renderer_, nullptr);
    SDL_RenderSetClipRect(renderer_, nullptr);
}

SDL_Rect SdlRenderSink::viewportFor(int outputWidth, int outputHeight) const {
    if (outputWidth <= 0 || outputHeight <= 0) return {0, 0, outputWidth, outputHeight};
    const Letterbox box = Letterbox::fit(Size(float(outputWidth), float(outputHeight)), design_);
    // Whole pixels: the bars are split evenly, the area keeps the full length of its longer fit.
    const int areaW = std::min(outputWidth, int(std::lround(box.width)));
    const int areaH = std::min(outputHeight, int(std::lround(box.height)));
    return {(outputWidth - areaW) / 2, (outputHeight - areaH) / 2, areaW, areaH};
}

SDL_Texture* SdlRenderSink::textureFor(Texture2D* texture) {
    auto* u = static_cast<SinkUploads*>(texture->getBackendData());
    if (!u) {
        u = new SinkUploads{texture, {}};
        texture->setBackendData(u, &SinkUploads::release);
    }
    const int w = texture->getPixelsWide(), h = texture->getPixelsHigh();
    SinkUploads::Entry* e = u->find(this);
    if (e && e->generation == texture->getGeneration()) return e->texture;
    // A file picture not in memory is decoded now (the frame waits for it); one whose pixels are
    // damaged draws nothing.
    if (texture->isFromFile() && !texture->loadPixels()) return nullptr;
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
    else
        log("render: picture %s has no pixels to upload (freed after another renderer took it)",
            texture->getName().c_str());
    e->generation = texture->getGeneration();
    if (releaseAfterUpload_) texture->releasePixels();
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
    // The software renderer's triangles do not meet on large quads (one is drawn shifted against the
    // other along the diagonal): a large whole-texel, axis-aligned quad is copied as a rectangle instead.
    if (exactRects_ && tex &&
        copyRect(tex, vertices, count, indices, indexCount, blend, texture->getPixelsWide(), texture->getPixelsHigh()))
        return;
    if (batchOpen_ && (tex != batchTexture_ || blend != batchBlend_)) flush();
    batchOpen_ = true;
    batchTexture_ = tex;
    batchBlend_ = blend;

    const int base = int(vertices_.size());
    const float h = design_.height;
    for (size_t i = 0; i < count; ++i) {
        const Vertex& v = vertices[i];
        vertices_.push_back(
            SDL_Vertex{{v.x * sx_, (h - v.y) * sy_}, {v.color.r, v.color.g, v.color.b, v.color.a}, {v.u, v.v}});
    }
    std::vector<int> tri;
    if (indices) {
        for (size_t i = 0; i + 2 < indexCount; i += 3) {
            const int a = indices[i], b = indices[i + 1], c = indices[i + 2];
            if (a < 0 || b < 0 || c < 0 || size_t(a) >= count || size_t(b) >= count || size_t(c) >= count)
                continue;  // a bad index would read outside the batch
            tri.insert(tri.end(), {base + a, base + b, base + c});
        }
    } else {
        for (size_t i = 0; i + 2 < count; i += 3)
            tri.insert(tri.end(), {base + int(i), base + int(i) + 1, base + int(i) + 2});
    }
    // For the software rasteriser, every triangle of one call (a sprite's quad) is cut as often, so
    // their shared sides meet.
    int splits = 0;
    if (software_ && tex)
        for (size_t i = 0; i < tri.size(); i += 3)
            splits = std::max(splits, splitsForSoftware(vertices_[tri[i]], vertices_[tri[i + 1]], vertices_[tri[i + 2]],
                                                        texture->getPixelsWide(), texture->getPixelsHigh()));
    if (splits == 0) {
        indices_.insert(indices_.end(), tri.begin(), tri.end());
        return;
    }
    for (size_t i = 0; i < tri.size(); i += 3) addTriangle(tri[i], tri[i + 1], tri[i + 2], splits);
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
