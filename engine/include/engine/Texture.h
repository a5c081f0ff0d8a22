#pragma once
// Pictures in memory. A picture read from a file is known by its size, which comes from the file's
// header, before its pixels: they are decoded (SDL2_image, no window needed) when something draws it,
// or ahead of that on the loading pool for the pictures the screens in reach draw (TextureCache::
// setWanted). The drawing backend uploads the pixels when it first draws them (or when the cache has
// them, if the window asks), and may then free the CPU copy (releasePixels). A file picture no screen
// in reach draws is let go (its pixels and uploads; its size stays, so what shows it needs no change).
//
// Picture sets. The data holds every picture twice: the standard set, one pixel a design point, and
// a larger set under "hd/" with the same names, two pixels a point. The texture cache's content scale
// factor says which set it loads; a texture knows its own content scale, and everything the game
// reads of it (content size, frame rects, offsets and sizes) is in design points whichever set it
// came from.

#include <cstdint>
#include <deque>
#include <functional>
#include <future>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/Ref.h"
#include "engine/Types.h"

namespace engine {

class Texture2D final : public Ref {
public:
    // Straight (not premultiplied) RGBA8, rows top to bottom. Null when width or height is 0.
    static Texture2D* createWithPixels(int width, int height, std::vector<uint8_t> rgba, std::string name = {});
    int getPixelsWide() const { return width_; }
    int getPixelsHigh() const { return height_; }
    // The size in design points: the pixel size divided by the content scale.
    Size getContentSize() const { return contentSize_; }
    // Pixels per design point across (1 for the standard pictures, 2 for the larger set, the output's
    // scale for text).
    float getContentScale() const { return contentSize_.width > 0 ? float(width_) / contentSize_.width : 1.0f; }
    // The design size the pixels cover (a text's box, a larger picture's standard size).
    void setContentSize(const Size& points);
    const std::vector<uint8_t>& getPixels() const { return pixels_; }
    const std::string& getName() const { return name_; }
    // Bumped whenever the pixels change, so a backend knows to upload again.
    uint32_t getGeneration() const { return generation_; }
    // New pixels at the same content scale.
    void replacePixels(int width, int height, std::vector<uint8_t> rgba);
    // Frees the CPU copy once the backend holds the picture (the size stays); unless keepPixels is on.
    void releasePixels();
    bool hasPixels() const { return !pixels_.empty(); }
    // For a picture whose pixels something reads back, or that more than one renderer draws.
    void setKeepPixels(bool keep) { keepPixels_ = keep; }
    bool keepsPixels() const { return keepPixels_; }
    // A backend may hang its own object here (e.g. an uploaded texture) with a function that frees it.
    void setBackendData(void* data, void (*freeFn)(void*));
    void* getBackendData() const { return backendData_; }
    ~Texture2D() override;

    // Read from a file, so its pixels can be let go and decoded again.
    bool isFromFile() const { return !sourcePath_.empty(); }
    // Ready to draw without decoding: its pixels are in memory or a backend holds them.
    bool isResident() const { return hasPixels() || backendData_ != nullptr; }
    // Makes sure a file picture's pixels are in memory, decoding them now if need be (taking them from
    // the loading pool when they are on the way). False when it has none: a file whose pixels are
    // damaged, named in the log the first time.
    bool loadPixels();
    // Lets go of a file picture's pixels and uploads (nothing for any other picture).
    void unload();

    Texture2D() = default;

private:
    friend class TextureCache;
    // Makes this the picture of a file, `width` x `height` pixels of the set of `scale`, not decoded.
    bool adoptFile(const std::string& name, const std::string& fullPath, int scale, int width, int height);
    int width_ = 0, height_ = 0;
    Size contentSize_;
    std::string sourcePath_;  // the file it was read from ("" for one the program made)
    int sourceScale_ = 1;     // the picture set of that file
    bool damaged_ = false;    // its pixels could not be decoded
    std::vector<uint8_t> pixels_;
    std::string name_;
    uint32_t generation_ = 0;
    bool keepPixels_ = false;
    void* backendData_ = nullptr;
    void (*backendFree_)(void*) = nullptr;
};

// Textures by file name, loaded once. A missing or undecodable picture gives null and one log line.
class TextureCache final {
public:
    static TextureCache& shared();
    // The larger set's folder and scale.
    static constexpr const char* kLargeSetFolder = "hd/";
    static constexpr int kLargeSetScale = 2;
    // The set for an output of `pixelsPerPoint` output pixels a design point: the larger above 1.25.
    static int contentScaleFor(float pixelsPerPoint);
    // 1 (the default) loads the standard pictures, 2 the larger set wherever it has the picture (a
    // relative name with no larger copy falls back to the standard one). Changing it reloads every
    // texture loaded from a file in place from the other set: content sizes stay, so frames and sprites
    // made earlier stay right (the two sets share one layout in points).
    void setContentScaleFactor(int scale);
    // After the search path changed (another language's folder): reloads in place every texture loaded
    // from a file that is now found elsewhere, at the same content size (a picture of another size is
    // kept as it was, with a log line). Returns how many were reloaded.
    int reloadMovedFiles();
    int getContentScaleFactor() const { return scale_; }
    // A file name as the larger set holds it ("" for an absolute name).
    static std::string largeSetName(const std::string& fileName);
    Texture2D* addImage(const std::string& fileName);
    // A texture made by the program itself (particle image data, text) under a key.
    void addTexture(const std::string& key, Texture2D* tex);
    Texture2D* textureForKey(const std::string& key) const;
    // Forgets one texture (a picture shown only once, such as the loading picture): it is freed, and its
    // upload with it, once nothing else holds it; a later addImage loads it again.
    void removeTextureForKey(const std::string& key);
    void removeAll();
    // Decodes an image file held in memory (PNG, JPEG...); null on failure, with the reason in `why`: a
    // picture larger than the bounds below (checked from the header before decoding where the format
    // allows), or damaged (a JPEG cut short included).
    static Texture2D* decode(const std::vector<uint8_t>& bytes, const std::string& name, std::string* why = nullptr);
    static constexpr int kMaxSide = 8192;                       // pixels
    static constexpr uint64_t kMaxPixels = uint64_t(16) << 20;  // 4096 x 4096
    // The same into straight RGBA8 pixels, with the same bounds; safe on any thread. False on failure,
    // with the reason in `why`.
    static bool decodePixels(const std::vector<uint8_t>& bytes, int& width, int& height, std::vector<uint8_t>& rgba,
                             std::string* why = nullptr);

    // Starts reading and decoding these pictures on the loading pool. addImage of one of them then
    // takes its pixels (waiting if need be) instead of decoding; the texture is still made on the
    // calling thread, when and in the order addImage is called, with the same log lines. Names
    // already loaded or missing are skipped here.
    void prefetch(const std::vector<std::string>& fileNames);
    // Forgets prefetched pictures nobody asked for (waiting for those still decoding).
    void dropPrefetched();
    size_t prefetchedCount() const { return pending_.size() + queued_.size(); }
    // Called with each picture addImage adds (a window uploads it then rather than on first draw) and
    // with each wanted picture whose pixels come in. Set only by a window: without it nothing is decoded
    // ahead, and pictures are decoded only when something draws them (a shot).
    void setOnAdded(std::function<void(Texture2D*)> fn) { onAdded_ = std::move(fn); }

    // Residency. `names` are the pictures (file names as addImage takes them, atlas pictures included)
    // that the current screen and the screens in reach draw. Every file picture outside them is let go;
    // with a window, every one inside that is not in memory starts decoding on the loading pool, and
    // update() hands those that are done to the window. Until it is first called every picture stays.
    // A name goes by the file it resolves to at the call: one whose file has changed since (the search
    // path has, for another language) lets the old file's picture go and takes the new file.
    void setWanted(const std::vector<std::string>& names);
    bool isWanted(const std::string& name) const { return !wantedSet_ || wanted_.count(name) > 0; }
    // Starts decoding these file pictures on the loading pool (a window is about to draw them), unless
    // they are in memory or on the way already.
    void askAhead(const std::vector<Texture2D*>& textures);
    // Once a frame on the main thread: takes in the pictures decoded ahead. Never waits.
    void update();
    // Pictures are on their way in (decoding ahead, or a change of screen less than a second ago).
    bool isSettling() const {
        return !pending_.empty() || !queued_.empty() || !asked_.empty() || framesSinceWanted_ < kSettleFrames;
    }
    // Decoded pixels not yet handed over, at most (bytes; one picture at least).
    static constexpr size_t kMaxBytesAhead = size_t(8) << 20;
    static constexpr unsigned kSettleFrames = 60;
    // Pictures decoded on the frame that drew them (not in memory when asked for), since the start.
    unsigned waitedLoads() const { return waitedLoads_; }
    // Each such picture's name goes to this (tests and statistics).
    void setOnWaited(std::function<void(const std::string&)> fn) { onWaited_ = std::move(fn); }
    // What the cache holds: textures from files, how many of them are resident, their pixel bytes.
    struct Residency {
        size_t fromFiles = 0, resident = 0;
        size_t residentBytes = 0;
    };
    Residency residency() const;

private:
    friend class Texture2D;
    bool fill(Texture2D& t);  // Texture2D::loadPixels
    static Texture2D* fromHeader(const std::string& fileName, const std::string& full, int from, bool& refused,
                                 bool quiet = false);
    // Queues a decoding on the loading pool (`first`: ahead of the others).
    void decodeAhead(const std::string& name, const std::string& fullPath, int from, bool first = false);
    void pump();
    void follow(const std::string& name, Texture2D& t);
    struct Decoded {
        bool ok = false;
        int width = 0, height = 0;
        int scale = 1;  // the set it came from
        std::vector<uint8_t> rgba;
        std::string why;  // what was wrong, when not ok
    };
    std::map<std::string, RefPtr<Texture2D>> textures_;
    std::map<std::string, int> loadedFrom_;  // textures loaded from files: the set each came from
    // Puts the pixels of `other` into `t` when the sizes match; false (logged) when not.
    int scale_ = 1;
    struct Pending {
        std::string fullPath;  // where it was read from (the search path may change before it is asked for)
        std::future<Decoded> result;
        size_t bytes = 0;  // its pixels, as far as known
    };
    std::map<std::string, Pending> pending_;
    void forgetPending(std::map<std::string, Pending>::iterator p);
    struct Queued {
        std::string name, fullPath;
        int from = 1;
        size_t bytes = 0;
    };
    static constexpr size_t kUnknownBytes = size_t(256) << 10;  // a picture not added yet (a guess)
    std::deque<Queued> queued_;
    size_t inFlightBytes_ = 0;
    std::function<void(Texture2D*)> onAdded_;
    std::set<std::string> wanted_;
    bool wantedSet_ = false;
    std::set<std::string> asked_;  // drawn though not wanted: decoding ahead for the next picture
    unsigned waitedLoads_ = 0;
    unsigned framesSinceWanted_ = kSettleFrames;
    std::function<void(const std::string&)> onWaited_;
};

}  // namespace engine
