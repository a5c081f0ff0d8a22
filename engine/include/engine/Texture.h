#pragma once
// Pictures in memory. Decoding happens headless (SDL2_image, no window needed), so a picture's pixel
// size is always known; the drawing backend uploads the pixels when it first draws them.

#include <cstdint>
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
    // Decodes an image file held in memory (PNG, JPEG...); null on failure, with the reason in `why`: a
    // picture larger than the bounds below (checked from the header before decoding where the format
    // allows), or damaged (a JPEG cut short included).
    static Texture2D* decode(const std::vector<uint8_t>& bytes, const std::string& name, std::string* why = nullptr);
    static constexpr int kMaxSide = 8192;                      // pixels
    static constexpr uint64_t kMaxPixels = uint64_t(16) << 20;  // 4096 x 4096

private:
    std::map<std::string, RefPtr<Texture2D>> textures_;
};

}  // namespace engine
