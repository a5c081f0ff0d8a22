#include "engine/Texture.h"

#include <SDL.h>
#include <SDL_image.h>

#include <chrono>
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

bool Texture2D::loadPixels() {
    if (hasPixels()) return true;
    if (!isFromFile() || damaged_) return false;
    return TextureCache::shared().fill(*this);
}

void Texture2D::unload() {
    if (!isFromFile()) return;
    std::vector<uint8_t>().swap(pixels_);
    setBackendData(nullptr, nullptr);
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
    for (const std::string& name : fileNames) {
        if (textures_.count(name)) continue;
        int from = 1;
        const std::string full = pathInSet(name, scale_, from);
        if (!full.empty()) decodeAhead(name, full, from);  // a missing one: addImage says so when asked for
    }
}

void TextureCache::dropPrefetched() {
    queued_.clear();
    for (auto& [name, p] : pending_)
        if (p.result.valid()) p.result.wait();
    pending_.clear();
    inFlightBytes_ = 0;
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

// A picture known by the size its file's header gives, its pixels not decoded yet; null when the
// header gives none (another format, or a damaged header: the caller decodes it in place). A size
// beyond the bounds is refused here with its log line (`refused`).
Texture2D* TextureCache::fromHeader(const std::string& fileName, const std::string& full, int from, bool& refused,
                                    bool quiet) {
    refused = false;
    uint64_t w = 0, h = 0;
    const std::vector<uint8_t> bytes = FileUtils::readFile(full);
    if (!headerSize(bytes, w, h) || w == 0 || h == 0) return nullptr;
    if (tooLarge(w, h) || truncatedJpeg(bytes)) {
        refused = true;
        if (quiet) return nullptr;
        log("%s: %s", fileName.c_str(),
            tooLarge(w, h) ? (sizeText(w, h) + "; not loaded").c_str()
                           : "damaged picture (the JPEG is cut short); not loaded");
        return nullptr;
    }
    auto* t = new Texture2D;
    t->autorelease();
    return t->adoptFile(fileName, full, from, int(w), int(h)) ? t : nullptr;
}

bool Texture2D::adoptFile(const std::string& name, const std::string& fullPath, int scale, int width, int height) {
    if (width <= 0 || height <= 0 || fullPath.empty()) return false;
    name_ = name;
    sourcePath_ = fullPath;
    sourceScale_ = scale;
    damaged_ = false;
    width_ = width;
    height_ = height;
    contentSize_ = Size(float(width) / float(scale), float(height) / float(scale));
    return true;
}

Texture2D* TextureCache::addImage(const std::string& fileName) {
    auto it = textures_.find(fileName);
    if (it != textures_.end()) return it->second.get();
    int from = 1;
    std::string full = pathInSet(fileName, scale_, from);
    if (full.empty()) {
        log("%s: picture not found", fileName.c_str());
        return nullptr;
    }
    bool refused = false;
    Texture2D* t = fromHeader(fileName, full, from, refused);
    if (!t && refused && from != 1) {  // the larger set's copy is refused: the standard one may do
        from = 1;
        full = FileUtils::shared().fullPathForFilename(fileName);
        t = fromHeader(fileName, full, from, refused);
    }
    if (refused) return nullptr;
    if (!t) {
        // No size in the header: decoded now, as a picture of another format always is.
        if (auto p = pending_.find(fileName); p != pending_.end()) {
            if (p->second.result.valid()) p->second.result.wait();
            forgetPending(p);
        }
        if (from != 1) t = loadFromSet(fileName, from);
        if (!t) {
            from = 1;
            t = loadFromSet(fileName, 1);
        }
        if (!t) return nullptr;
        t->sourcePath_ = from == 1 ? FileUtils::shared().fullPathForFilename(fileName)
                                   : FileUtils::shared().fullPathForFilename(largeSetName(fileName));
        t->sourceScale_ = from;
    }
    textures_[fileName] = t;
    loadedFrom_[fileName] = from;
    if (onAdded_ && isWanted(fileName)) onAdded_(t);
    return t;
}

bool TextureCache::fill(Texture2D& t) {
    Decoded d;
    auto p = pending_.find(t.getName());
    const bool ahead = p != pending_.end() && p->second.fullPath == t.sourcePath_ && p->second.result.valid();
    const bool ready =
        ahead && p->second.result.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
    if (ahead) {
        d = p->second.result.get();
        forgetPending(p);
    } else {
        if (p != pending_.end()) {  // read from elsewhere (the search path or the set changed since)
            if (p->second.result.valid()) p->second.result.wait();
            forgetPending(p);
        }
        for (auto q = queued_.begin(); q != queued_.end(); ++q)
            if (q->name == t.getName()) {
                queued_.erase(q);
                break;
            }
        d.ok = decodePixels(FileUtils::readFile(t.sourcePath_), d.width, d.height, d.rgba, &d.why);
    }
    if (!ready && onAdded_) {
        ++waitedLoads_;
        if (onWaited_) onWaited_(t.getName());
    }
    if (!d.ok) {
        t.damaged_ = true;
        log("%s: %s", t.getName().c_str(), d.why.empty() ? "picture could not be decoded" : d.why.c_str());
        return false;
    }
    if (d.width != t.width_ || d.height != t.height_) {
        // The file changed since its header was read: the pixels are taken at the same content scale.
        t.replacePixels(d.width, d.height, std::move(d.rgba));
        return true;
    }
    t.pixels_ = std::move(d.rgba);
    return true;
}

void TextureCache::decodeAhead(const std::string& name, const std::string& full, int from, bool first) {
    if (pending_.count(name)) return;
    for (auto it = queued_.begin(); it != queued_.end(); ++it)
        if (it->name == name) {
            if (!first) return;
            queued_.erase(it);
            break;
        }
    auto known = textures_.find(name);
    const size_t bytes = known != textures_.end() ? size_t(known->second->getPixelsWide()) *
                                                        size_t(known->second->getPixelsHigh()) * 4
                                                  : kUnknownBytes;
    Queued q{name, full, from, bytes};
    if (first)
        queued_.push_front(std::move(q));
    else
        queued_.push_back(std::move(q));
    pump();
}

// Starts queued decodings while the decoded pixels not yet handed over stay under the bound (one at
// least): all of a screen's pictures decoded at once would sit in memory beside their uploads.
void TextureCache::pump() {
    // The decoders are set up here, on the calling thread, not by the first worker to need them.
    static const bool ready = (IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG), true);
    (void)ready;
    while (!queued_.empty() && (pending_.empty() || inFlightBytes_ + queued_.front().bytes <= kMaxBytesAhead)) {
        Queued q = std::move(queued_.front());
        queued_.pop_front();
        if (pending_.count(q.name)) continue;
        auto result = WorkerPool::shared().run([full = q.fullPath, from = q.from] {
            Decoded d;
            d.scale = from;
            d.ok = decodePixels(FileUtils::readFile(full), d.width, d.height, d.rgba, &d.why);
            return d;
        });
        inFlightBytes_ += q.bytes;
        pending_.emplace(q.name, Pending{q.fullPath, std::move(result), q.bytes});
    }
}

void TextureCache::forgetPending(std::map<std::string, Pending>::iterator p) {
    inFlightBytes_ -= std::min(inFlightBytes_, p->second.bytes);
    pending_.erase(p);
}

void TextureCache::setWanted(const std::vector<std::string>& names) {
    wanted_ = std::set<std::string>(names.begin(), names.end());
    wantedSet_ = true;
    asked_.clear();
    framesSinceWanted_ = 0;
    for (auto& [name, tex] : textures_) {
        Texture2D* t = tex.get();
        if (!t->isFromFile()) continue;
        follow(name, *t);
        if (!wanted_.count(name)) t->unload();
    }
    for (auto q = queued_.begin(); q != queued_.end();) q = wanted_.count(q->name) ? q + 1 : queued_.erase(q);
    if (!onAdded_) return;  // no window: nothing is decoded ahead
    // In the order given (the current screen's first). A picture not added yet is added now by its
    // header (one whose header is bad is left to addImage, which says so), so that its pixels go to
    // the window as soon as they are decoded and addImage finds it in memory.
    for (const std::string& name : names) {
        auto it = textures_.find(name);
        if (it == textures_.end()) {
            int from = 1;
            const std::string full = pathInSet(name, scale_, from);
            bool refused = false;
            Texture2D* t = full.empty() ? nullptr : fromHeader(name, full, from, refused, true);
            if (!t) continue;
            it = textures_.emplace(name, t).first;
            loadedFrom_[name] = from;
        }
        Texture2D* t = it->second.get();
        if (t->isFromFile() && !t->isResident() && !t->damaged_) decodeAhead(name, t->sourcePath_, t->sourceScale_);
    }
}

// Residency goes by the file a name resolves to now: when the search path has changed (another
// language's folder, say), the picture held from the old file is let go and the name takes the new one
// (of the same size in points; one of another size is kept from the old file, with a log line).
void TextureCache::follow(const std::string& name, Texture2D& t) {
    int from = 1;
    const std::string full = pathInSet(name, scale_, from);
    if (full.empty() || full == t.sourcePath_) return;
    bool refused = false;
    RefPtr<Texture2D> next(fromHeader(name, full, from, refused, true));
    if (!next) return;
    const Size was = t.getContentSize();
    if (next->getContentSize() != was) {
        log("%s: %s is %gx%g points, not %gx%g; kept the other", name.c_str(), full.c_str(),
            next->getContentSize().width, next->getContentSize().height, was.width, was.height);
        return;
    }
    t.unload();
    t.adoptFile(name, full, from, next->width_, next->height_);
    t.setContentSize(was);
    ++t.generation_;
    loadedFrom_[name] = from;
}

void TextureCache::askAhead(const std::vector<Texture2D*>& textures) {
    for (Texture2D* t : textures)
        if (t && t->isFromFile() && !t->isResident() && !t->damaged_)
            if (asked_.insert(t->getName()).second)
                decodeAhead(t->getName(), t->sourcePath_, t->sourceScale_, true);  // the window waits for it
}

void TextureCache::update() {
    if (framesSinceWanted_ < kSettleFrames) ++framesSinceWanted_;
    for (auto p = pending_.begin(); p != pending_.end();) {
        auto it = textures_.find(p->first);
        if (it == textures_.end() || !p->second.result.valid() ||
            p->second.result.wait_for(std::chrono::seconds(0)) != std::future_status::ready) {
            ++p;
            continue;
        }
        Texture2D* t = it->second.get();
        const bool asked = asked_.erase(p->first) > 0;
        if (t->isResident() || !(asked || isWanted(p->first)) || p->second.fullPath != t->sourcePath_) {
            auto gone = p++;
            forgetPending(gone);  // no longer needed (its result is thrown away)
            continue;
        }
        ++p;
        fill(*t);  // ready: takes it without waiting (and erases it)
        if (onAdded_ && t->hasPixels()) onAdded_(t);
    }
    pump();
}

TextureCache::Residency TextureCache::residency() const {
    Residency r;
    for (const auto& [name, tex] : textures_) {
        if (!tex->isFromFile()) continue;
        ++r.fromFiles;
        if (!tex->isResident()) continue;
        ++r.resident;
        r.residentBytes += size_t(tex->getPixelsWide()) * size_t(tex->getPixelsHigh()) * 4;
    }
    return r;
}

void TextureCache::setContentScaleFactor(int scale) {
    scale = scale == kLargeSetScale ? kLargeSetScale : 1;
    if (scale == scale_) return;
    scale_ = scale;
    for (auto& [name, from] : loadedFrom_) {
        auto it = textures_.find(name);
        if (it == textures_.end() || from == scale) continue;
        const std::string other = FileUtils::shared().fullPathForFilename(scale == 1 ? name : largeSetName(name));
        if (other.empty()) continue;  // that set lacks it: keep the one there is
        bool refused = false;
        RefPtr<Texture2D> next(fromHeader(name, other, scale, refused));
        if (!next && !refused) next = loadFromSet(name, scale);  // no size in its header: decoded now
        if (!next) continue;
        Texture2D* t = it->second.get();
        const Size was = t->getContentSize();
        if (next->getContentSize() != was) {
            log("%s: the %s set's picture is %gx%g points, not %gx%g; kept the other", name.c_str(),
                scale == 1 ? "standard" : "larger", next->getContentSize().width, next->getContentSize().height,
                was.width, was.height);
            continue;
        }
        const bool resident = t->isResident();
        t->unload();
        t->pixels_ = std::move(next->pixels_);
        t->adoptFile(name, other, scale, next->width_, next->height_);
        t->setContentSize(was);
        ++t->generation_;
        from = scale;
        // A picture on show is uploaded again from the other set at once.
        if (resident && onAdded_ && isWanted(name)) onAdded_(t);
    }
}

// A language switch moves names to other files: each picture whose name now resolves elsewhere lets its
// old file's pixels go and takes the new file (same size only); one on show is decoded again ahead.
int TextureCache::reloadMovedFiles() {
    dropPrefetched();
    int reloaded = 0;
    for (auto& [name, t] : textures_) {
        if (!t || !t->isFromFile()) continue;
        const std::string was = t->sourcePath_;
        const bool resident = t->isResident();
        follow(name, *t);
        if (t->sourcePath_ == was) continue;
        ++reloaded;
        if (resident && isWanted(name)) decodeAhead(name, t->sourcePath_, t->sourceScale_);
    }
    return reloaded;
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

void TextureCache::removeTextureForKey(const std::string& key) {
    textures_.erase(key);
    loadedFrom_.erase(key);
}

void TextureCache::removeAll() {
    dropPrefetched();
    textures_.clear();
    loadedFrom_.clear();
    wanted_.clear();
    wantedSet_ = false;
    asked_.clear();
    waitedLoads_ = 0;
    framesSinceWanted_ = kSettleFrames;
}

}  // namespace engine
