#include "engine/Texture.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cmath>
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

namespace {

uint32_t be32(const uint8_t* p) { return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | p[3]; }

// The pixel size a PNG or JPEG says it has, read from its header before anything is decoded; false
// when the format is another or the header is not there.
bool headerSize(const std::vector<uint8_t>& b, uint64_t& w, uint64_t& h) {
    const size_t n = b.size();
    if (n >= 24 && std::memcmp(b.data(), "\x89PNG\r\n\x1a\n", 8) == 0 && std::memcmp(b.data() + 12, "IHDR", 4) == 0) {
        w = be32(b.data() + 16);
        h = be32(b.data() + 20);
        return true;
    }
    if (n < 4 || b[0] != 0xFF || b[1] != 0xD8) return false;
    // JPEG: walk the markers to the first start of frame (SOF0 to SOF15 but DHT, JPG and DAC).
    size_t i = 2;
    while (i + 4 <= n && b[i] == 0xFF) {
        const uint8_t m = b[i + 1];
        if (m == 0xFF) {
            ++i;
            continue;
        }
        const size_t len = size_t(b[i + 2]) << 8 | b[i + 3];
        if (m >= 0xC0 && m <= 0xCF && m != 0xC4 && m != 0xC8 && m != 0xCC) {
            if (i + 9 > n) return false;
            h = uint64_t(b[i + 5]) << 8 | b[i + 6];
            w = uint64_t(b[i + 7]) << 8 | b[i + 8];
            return true;
        }
        if (len < 2) return false;
        i += 2 + len;
    }
    return false;
}

bool tooLarge(uint64_t w, uint64_t h) {
    return w > uint64_t(TextureCache::kMaxSide) || h > uint64_t(TextureCache::kMaxSide) ||
           w * h > TextureCache::kMaxPixels;
}

std::string sizeText(uint64_t w, uint64_t h) {
    return "a picture of " + std::to_string(w) + " x " + std::to_string(h) + " pixels is larger than allowed (" +
           std::to_string(TextureCache::kMaxSide) + " a side, " + std::to_string(TextureCache::kMaxPixels >> 20) +
           " million pixels)";
}

// A JPEG whose end-of-image marker is missing was cut short: its decoder would fill the rest in grey
// without a word.
bool truncatedJpeg(const std::vector<uint8_t>& b) {
    if (b.size() < 4 || b[0] != 0xFF || b[1] != 0xD8) return false;
    size_t end = b.size();
    while (end > 2 && b[end - 1] == 0) --end;
    return !(end >= 4 && b[end - 2] == 0xFF && b[end - 1] == 0xD9);
}

}  // namespace

TextureCache& TextureCache::shared() {
    static auto* c = new TextureCache;
    return *c;
}

Texture2D* TextureCache::decode(const std::vector<uint8_t>& bytes, const std::string& name, std::string* why) {
    int w = 0, h = 0;
    std::vector<uint8_t> px;
    if (!decodePixels(bytes, w, h, px, why)) return nullptr;
    return Texture2D::createWithPixels(w, h, std::move(px), name);
}

bool TextureCache::decodePixels(const std::vector<uint8_t>& bytes, int& width, int& height, std::vector<uint8_t>& px,
                                std::string* why) {
    auto refuse = [&](const std::string& reason) {
        if (why) *why = reason;
        return false;
    };
    if (bytes.empty() || bytes.size() > 0x7fffffffu) return refuse("picture could not be decoded");
    // The size is checked before decoding, since a small file can hold a picture of gigabytes.
    uint64_t hw = 0, hh = 0;
    if (headerSize(bytes, hw, hh) && tooLarge(hw, hh)) return refuse(sizeText(hw, hh) + "; not loaded");
    if (truncatedJpeg(bytes)) return refuse("damaged picture (the JPEG is cut short); not loaded");
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), int(bytes.size()));
    if (!rw) return refuse("picture could not be decoded");
    SDL_Surface* src = IMG_Load_RW(rw, 1);
    if (!src) return refuse(std::string("damaged picture (") + IMG_GetError() + "); not loaded");
    if (tooLarge(uint64_t(src->w), uint64_t(src->h))) {
        const std::string reason = sizeText(uint64_t(src->w), uint64_t(src->h)) + "; not loaded";
        SDL_FreeSurface(src);
        return refuse(reason);
    }
    // Straight RGBA8 in memory order R, G, B, A whatever the machine's byte order.
    SDL_Surface* s = SDL_ConvertSurfaceFormat(src, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(src);
    if (!s) return refuse("picture could not be decoded");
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

namespace {
// Where `name` is found for the set of `scale`: the larger set's file where that set has it, else the
// standard one (`from` says which); empty when neither is found.
std::string pathInSet(const std::string& name, int scale, int& from) {
    from = 1;
    if (scale != 1) {
        const std::string large = TextureCache::largeSetName(name);
        if (!large.empty()) {
            std::string full = FileUtils::shared().fullPathForFilename(large);
            if (!full.empty()) {
                from = scale;
                return full;
            }
        }
    }
    return FileUtils::shared().fullPathForFilename(name);
}
}  // namespace

void TextureCache::prefetch(const std::vector<std::string>& fileNames) {
    // The decoders are set up here, on the calling thread, not by the first worker to need them.
    static const bool ready = (IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG), true);
    (void)ready;
    for (const std::string& name : fileNames) {
        if (textures_.count(name) || pending_.count(name)) continue;
        int from = 1;
        const std::string full = pathInSet(name, scale_, from);
        if (full.empty()) continue;  // addImage says so when it is asked for
        auto result = WorkerPool::shared().run([full, from] {
            Decoded d;
            d.scale = from;
            d.ok = decodePixels(FileUtils::readFile(full), d.width, d.height, d.rgba, &d.why);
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
    std::string why;
    Texture2D* t = TextureCache::decode(FileUtils::shared().getFileData(full), fileName, &why);
    if (!t) {
        log("%s: %s", name.c_str(), why.empty() ? "picture could not be decoded" : why.c_str());
        return nullptr;
    }
    t->setContentSize(Size(float(t->getPixelsWide()) / float(scale), float(t->getPixelsHigh()) / float(scale)));
    return t;
}
}  // namespace

Texture2D* TextureCache::addImage(const std::string& fileName) {
    auto it = textures_.find(fileName);
    if (it != textures_.end()) return it->second.get();
    int from = 1;
    const std::string full = pathInSet(fileName, scale_, from);
    Texture2D* t = nullptr;
    auto p = pending_.find(fileName);
    if (p != pending_.end() && !full.empty() && p->second.fullPath == full) {
        Decoded d = p->second.result.get();
        pending_.erase(p);
        if (d.ok) {
            t = Texture2D::createWithPixels(d.width, d.height, std::move(d.rgba), fileName);
            if (t) t->setContentSize(Size(float(d.width) / float(from), float(d.height) / float(from)));
        } else {
            log("%s: %s", fileName.c_str(), d.why.empty() ? "picture could not be decoded" : d.why.c_str());
            if (from == 1) return nullptr;
        }
    } else {
        if (p != pending_.end()) {  // read from elsewhere (the search path or the set changed since)
            p->second.result.wait();
            pending_.erase(p);
        }
        if (scale_ != 1) t = loadFromSet(fileName, scale_);
    }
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
    loadedPath_[fileName] = pathInSet(fileName, from, from);
    if (onAdded_) onAdded_(t);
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
        if (!other) continue;  // that set lacks it: keep the one there is
        if (!replaceKeepingSize(name, it->second.get(), other.get(), scale == 1 ? "standard set's" : "larger set's"))
            continue;
        from = scale;
        int unused = 1;
        loadedPath_[name] = pathInSet(name, scale, unused);
    }
}

bool TextureCache::replaceKeepingSize(const std::string& name, Texture2D* t, Texture2D* other, const char* what) {
    const Size was = t->getContentSize();
    if (other->getContentSize() != was) {
        log("%s: the %s picture is %gx%g points, not %gx%g; kept the other", name.c_str(), what,
            other->getContentSize().width, other->getContentSize().height, was.width, was.height);
        return false;
    }
    t->replacePixels(other->getPixelsWide(), other->getPixelsHigh(), other->getPixels());
    t->setContentSize(was);
    return true;
}

int TextureCache::reloadMovedFiles() {
    dropPrefetched();
    int reloaded = 0;
    for (auto& [name, from] : loadedFrom_) {
        auto it = textures_.find(name);
        if (it == textures_.end()) continue;
        int now = 1;
        const std::string full = pathInSet(name, scale_, now);
        if (full.empty() || full == loadedPath_[name]) continue;
        RefPtr<Texture2D> other(loadFromSet(name, now));
        if (!other || !replaceKeepingSize(name, it->second.get(), other.get(), "other language's")) continue;
        from = now;
        loadedPath_[name] = full;
        ++reloaded;
    }
    return reloaded;
}

void TextureCache::addTexture(const std::string& key, Texture2D* tex) {
    loadedFrom_.erase(key);
    loadedPath_.erase(key);
    if (tex)
        textures_[key] = tex;
    else
        textures_.erase(key);
}

Texture2D* TextureCache::textureForKey(const std::string& key) const {
    auto it = textures_.find(key);
    return it == textures_.end() ? nullptr : it->second.get();
}

void TextureCache::removeTextureForKey(const std::string& key) {
    textures_.erase(key);
    loadedFrom_.erase(key);
    loadedPath_.erase(key);
}

void TextureCache::removeAll() {
    dropPrefetched();
    textures_.clear();
    loadedFrom_.clear();
    loadedPath_.clear();
}

}  // namespace engine
