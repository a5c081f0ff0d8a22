#pragma once
// Pictures in memory. Decoding happens headless (SDL2_image, no window needed), so a picture's pixel
// size is always known; the drawing backend uploads the pixels when it first draws them (or when the
// cache adds the picture, if the window asks), and may then free the CPU copy (releasePixels).
//
// Picture sets. The data holds every picture twice: the standard set, one pixel a design point, and
// a larger set under "hd/" with the same names, two pixels a point. The texture cache's content scale
// factor says which set it loads; a texture knows its own content scale, and everything the game
// reads of it (content size, frame rects, offsets and sizes) is in design points whichever set it
// came from.

#include <cstdint>
#include <functional>
#include <future>
#include <map>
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

    Texture2D() = default;

private:
    int width_ = 0, height_ = 0;
    Size contentSize_;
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
    size_t prefetchedCount() const { return pending_.size(); }
    // Called with each picture addImage adds (a window uploads it then rather than on first draw).
    void setOnAdded(std::function<void(Texture2D*)> fn) { onAdded_ = std::move(fn); }

private:
    struct Decoded {
        bool ok = false;
        int width = 0, height = 0;
        int scale = 1;  // the set it came from
        std::vector<uint8_t> rgba;
        std::string why;  // what was wrong, when not ok
    };
    std::map<std::string, RefPtr<Texture2D>> textures_;
    std::map<std::string, int> loadedFrom_;  // textures loaded from files: the set each came from
    std::map<std::string, std::string> loadedPath_;  // ... and the file each was read from
    // Puts the pixels of `other` into `t` when the sizes match; false (logged) when not.
    static bool replaceKeepingSize(const std::string& name, Texture2D* t, Texture2D* other, const char* what);
    int scale_ = 1;
    struct Pending {
        std::string fullPath;  // where it was read from (the search path may change before it is asked for)
        std::future<Decoded> result;
    };
    std::map<std::string, Pending> pending_;
    std::function<void(Texture2D*)> onAdded_;
};

}  // namespace engine
