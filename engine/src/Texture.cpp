#include "engine/Texture.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cmath>
#include <cstring>

#include "engine/FileUtils.h"
#include "engine/Log.h"

namespace engine {

Texture2D* Texture2D::createWithPixels(int width, int height, std::vector<uint8_t> rgba, std::string name) {
    if (width <= 0 || height <= 0) return nullptr;
    if (rgba.size() != size_t(width) * size_t(height) * 4) rgba.resize(size_t(width) * size_t(height) * 4, 0);
    auto* t = new Texture2D;
    t->width_ = width;
    t->height_ = height;
    t->contentSize_ = Size(float(width), float(height));
    t->pixels_ = std::move(rgba);
    t->name_ = std::move(name);
    t->autorelease();
    return t;
}

void Texture2D::setContentSize(const Size& points) {
    if (points.width > 0 && points.height > 0 && std::isfinite(points.width) && std::isfinite(points.height))
        contentSize_ = points;
}

void Texture2D::replacePixels(int width, int height, std::vector<uint8_t> rgba) {
    if (width < 0 || height < 0) width = height = 0;
    rgba.resize(size_t(width) * size_t(height) * 4, 0);
    const float scale = getContentScale();
    contentSize_ = Size(float(width) / scale, float(height) / scale);
    width_ = width;
    height_ = height;
    pixels_ = std::move(rgba);
    ++generation_;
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
    if (bytes.empty() || bytes.size() > 0x7fffffffu) return nullptr;
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), int(bytes.size()));
    if (!rw) return nullptr;
    SDL_Surface* src = IMG_Load_RW(rw, 1);
    if (!src) return nullptr;
    // Straight RGBA8 in memory order R, G, B, A whatever the machine's byte order.
    SDL_Surface* s = SDL_ConvertSurfaceFormat(src, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(src);
    if (!s) return nullptr;
    std::vector<uint8_t> px(size_t(s->w) * size_t(s->h) * 4);
    SDL_LockSurface(s);
    for (int y = 0; y < s->h; ++y)
        std::memcpy(px.data() + size_t(y) * s->w * 4, static_cast<uint8_t*>(s->pixels) + size_t(y) * s->pitch,
                    size_t(s->w) * 4);
    SDL_UnlockSurface(s);
    int w = s->w, h = s->h;
    SDL_FreeSurface(s);
    return Texture2D::createWithPixels(w, h, std::move(px), name);
}

int TextureCache::contentScaleFor(float pixelsPerPoint) { return pixelsPerPoint > 1.25f ? kLargeSetScale : 1; }

std::string TextureCache::largeSetName(const std::string& fileName) {
    if (fileName.empty() || fileName[0] == '/') return {};
    return kLargeSetFolder + fileName;
}

namespace {
// The picture `fileName` from the set of `scale`, decoded, with its content scale; null when that set
// does not have it (no log line) or it cannot be decoded (one).
Texture2D* loadFromSet(const std::string& fileName, int scale) {
    const std::string name = scale == 1 ? fileName : TextureCache::largeSetName(fileName);
    if (name.empty()) return nullptr;
    std::string full = FileUtils::shared().fullPathForFilename(name);
    if (full.empty()) return nullptr;
    Texture2D* t = TextureCache::decode(FileUtils::shared().getFileData(full), fileName);
    if (!t) {
        log("%s: picture could not be decoded", name.c_str());
        return nullptr;
    }
    t->setContentSize(Size(float(t->getPixelsWide()) / float(scale), float(t->getPixelsHigh()) / float(scale)));
    return t;
}
}  // namespace

Texture2D* TextureCache::addImage(const std::string& fileName) {
    auto it = textures_.find(fileName);
    if (it != textures_.end()) return it->second.get();
    int from = scale_;
    Texture2D* t = scale_ != 1 ? loadFromSet(fileName, scale_) : nullptr;
    if (!t) {
        from = 1;
        if (FileUtils::shared().fullPathForFilename(fileName).empty()) {
            log("%s: picture not found", fileName.c_str());
            return nullptr;
        }
        t = loadFromSet(fileName, 1);
        if (!t) return nullptr;
    }
    textures_[fileName] = t;
    loadedFrom_[fileName] = from;
    return t;
}

void TextureCache::setContentScaleFactor(int scale) {
    scale = scale == kLargeSetScale ? kLargeSetScale : 1;
    if (scale == scale_) return;
    scale_ = scale;
    for (auto& [name, from] : loadedFrom_) {
        auto it = textures_.find(name);
        if (it == textures_.end() || from == scale) continue;
        RefPtr<Texture2D> other(loadFromSet(name, scale));
        Texture2D* t = it->second.get();
        if (!other) continue;  // that set lacks it: keep the one there is
        const Size was = t->getContentSize();
        if (other->getContentSize() != was) {
            log("%s: the %s set's picture is %gx%g points, not %gx%g; kept the other", name.c_str(),
                scale == 1 ? "standard" : "larger", other->getContentSize().width, other->getContentSize().height,
                was.width, was.height);
            continue;
        }
        t->replacePixels(other->getPixelsWide(), other->getPixelsHigh(), other->getPixels());
        t->setContentSize(was);
        from = scale;
    }
}

void TextureCache::addTexture(const std::string& key, Texture2D* tex) {
    loadedFrom_.erase(key);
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
    textures_.clear();
    loadedFrom_.clear();
}

}  // namespace engine
