#pragma once
// Pictures in memory. Decoding happens headless (SDL2_image, no window needed), so a picture's pixel
// size is always known; the drawing backend uploads the pixels when it first draws them (or when the
// cache adds the picture, if the window asks), and may then free the CPU copy (releasePixels).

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
    // One pixel is one design point.
    Size getContentSize() const { return Size(float(width_), float(height_)); }
    const std::vector<uint8_t>& getPixels() const { return pixels_; }
    const std::string& getName() const { return name_; }
    // Bumped whenever the pixels change, so a backend knows to upload again.
    uint32_t getGeneration() const { return generation_; }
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
    Texture2D* addImage(const std::string& fileName);
    // A texture made by the program itself (particle image data, text) under a key.
    void addTexture(const std::string& key, Texture2D* tex);
    Texture2D* textureForKey(const std::string& key) const;
    void removeAll();
    // Decodes an image file held in memory (PNG, JPEG...); null on failure.
    static Texture2D* decode(const std::vector<uint8_t>& bytes, const std::string& name);
    // The same into straight RGBA8 pixels; safe on any thread. False on failure.
    static bool decodePixels(const std::vector<uint8_t>& bytes, int& width, int& height, std::vector<uint8_t>& rgba);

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
        std::vector<uint8_t> rgba;
    };
    std::map<std::string, RefPtr<Texture2D>> textures_;
    struct Pending {
        std::string fullPath;  // where it was read from (the search path may change before it is asked for)
        std::future<Decoded> result;
    };
    std::map<std::string, Pending> pending_;
    std::function<void(Texture2D*)> onAdded_;
};

}  // namespace engine
