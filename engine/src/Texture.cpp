#include "engine/Texture.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstring>

#include "engine/FileUtils.h"
#include "engine/Log.h"
#include "engine/WorkerPool.h"

namespace engine {

Texture2D* Texture2D::createWithPixels(int width, int height, std::vector<uint8_t> rgba, std::string name) {
    if (width <= 0 || height <= 0) return nullptr;
    if (rgba.size() != size_t(width) * size_t(height) * 4) rgba.resize(size_t(width) * size_t(height) * 4, 0);
    auto* t = new Texture2D;
    t->width_ = width;
    t->height_ = height;
    t->pixels_ = std::move(rgba);
    t->name_ = std::move(name);
    t->autorelease();
    return t;
}

void Texture2D::replacePixels(int width, int height, std::vector<uint8_t> rgba) {
    if (width < 0 || height < 0) width = height = 0;
    rgba.resize(size_t(width) * size_t(height) * 4, 0);
    width_ = width;
    height_ = height;
    pixels_ = std::move(rgba);
    ++generation_;
}

void Texture2D::releasePixels() {
    if (keepPixels_) return;
    std::vector<uint8_t>().swap(pixels_);
}

void Texture2D::setBackendData(void* data, void (*freeFn)(void*)) {
    if (backendData_ && backendFree_ && backendData_ != data) backendFree_(backendData_);
    backendData_ = data;
    backendFree_ = freeFn;
}

Texture2D::~Texture2D() {
    if (backendData_ && backendFree_) backendFree_(backendData_);
}

TextureCache& TextureCache::shared() {
    static auto* c = new TextureCache;
    return *c;
}

Texture2D* TextureCache::decode(const std::vector<uint8_t>& bytes, const std::string& name) {
    int w = 0, h = 0;
    std::vector<uint8_t> px;
    if (!decodePixels(bytes, w, h, px)) return nullptr;
    return Texture2D::createWithPixels(w, h, std::move(px), name);
}

bool TextureCache::decodePixels(const std::vector<uint8_t>& bytes, int& width, int& height,
                                std::vector<uint8_t>& px) {
    if (bytes.empty() || bytes.size() > 0x7fffffffu) return false;
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), int(bytes.size()));
    if (!rw) return false;
    SDL_Surface* src = IMG_Load_RW(rw, 1);
    if (!src) return false;
    // Straight RGBA8 in memory order R, G, B, A whatever the machine's byte order.
    SDL_Surface* s = SDL_ConvertSurfaceFormat(src, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(src);
    if (!s) return false;
    px.assign(size_t(s->w) * size_t(s->h) * 4, 0);
    SDL_LockSurface(s);
    for (int y = 0; y < s->h; ++y)
        std::memcpy(px.data() + size_t(y) * s->w * 4, static_cast<uint8_t*>(s->pixels) + size_t(y) * s->pitch,
                    size_t(s->w) * 4);
    SDL_UnlockSurface(s);
    width = s->w;
    height = s->h;
    SDL_FreeSurface(s);
    return width > 0 && height > 0;
}

void TextureCache::prefetch(const std::vector<std::string>& fileNames) {
    // The decoders are set up here, on the calling thread, not by the first worker to need them.
    static const bool ready = (IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG), true);
    (void)ready;
    for (const std::string& name : fileNames) {
        if (textures_.count(name) || pending_.count(name)) continue;
        std::string full = FileUtils::shared().fullPathForFilename(name);
        if (full.empty()) continue;  // addImage says so when it is asked for
        auto result = WorkerPool::shared().run([full] {
            Decoded d;
            d.ok = decodePixels(FileUtils::readFile(full), d.width, d.height, d.rgba);
            return d;
        });
        pending_.emplace(name, Pending{full, std::move(result)});
    }
}

void TextureCache::dropPrefetched() {
    for (auto& [name, p] : pending_)
        if (p.result.valid()) p.result.wait();
    pending_.clear();
}

Texture2D* TextureCache::addImage(const std::string& fileName) {
    auto it = textures_.find(fileName);
    if (it != textures_.end()) return it->second.get();
    std::string full = FileUtils::shared().fullPathForFilename(fileName);
    if (full.empty()) {
        log("%s: picture not found", fileName.c_str());
        return nullptr;
    }
    Texture2D* t = nullptr;
    auto p = pending_.find(fileName);
    if (p != pending_.end() && p->second.fullPath == full) {
        Decoded d = p->second.result.get();
        pending_.erase(p);
        if (d.ok) t = Texture2D::createWithPixels(d.width, d.height, std::move(d.rgba), fileName);
    } else {
        if (p != pending_.end()) {
            p->second.result.wait();
            pending_.erase(p);
        }
        t = decode(FileUtils::shared().getFileData(full), fileName);
    }
    if (!t) {
        log("%s: picture could not be decoded", fileName.c_str());
        return nullptr;
    }
    textures_[fileName] = t;
    if (onAdded_) onAdded_(t);
    return t;
}

void TextureCache::addTexture(const std::string& key, Texture2D* tex) {
    if (tex)
        textures_[key] = tex;
    else
        textures_.erase(key);
}

Texture2D* TextureCache::textureForKey(const std::string& key) const {
    auto it = textures_.find(key);
    return it == textures_.end() ? nullptr : it->second.get();
}

void TextureCache::removeAll() {
    dropPrefetched();
    textures_.clear();
}

}  // namespace engine
