// Helpers for the data tests: the manifest, property lists, pictures and atlas frames as pixels.
#pragma once

#include <cairo.h>
#include <plist/plist.h>

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace arttest {

struct Entry {
    std::string kind, path, atlas;
    int w = 0, h = 0;  // a "scale" line: w = h = the factor, path = the folder ("hd/")
};
std::vector<Entry> readManifest();

std::string dataPath(const std::string& relative);
bool fileExists(const std::string& path);
std::string readFile(const std::string& path);

struct PlistDeleter {
    void operator()(plist_t p) const { plist_free(p); }
};
using Plist = std::unique_ptr<void, PlistDeleter>;
Plist loadPlist(const std::string& path);             // XML or binary; null when unreadable
std::string stringAt(plist_t dict, const char* key);  // "" when missing or not a string
bool hasKey(plist_t dict, const char* key);

// "{a,b}" and "{{a,b},{c,d}}" as numbers; empty when malformed.
std::vector<double> numbers(const std::string& s);

// Picture size: PNG through cairo, JPEG from its frame header. {0, 0} when unreadable.
std::pair<int, int> pictureSize(const std::string& path);

// An untrimmed frame rebuilt from its atlas, straight (not premultiplied) alpha, top-left origin.
struct FramePixels {
    int w = 0, h = 0;
    std::vector<uint8_t> alpha;
    uint8_t at(int x, int y) const { return (x < 0 || y < 0 || x >= w || y >= h) ? 0 : alpha[y * w + x]; }
};
class Atlas {
public:
    explicit Atlas(const std::string& pngPath);  // data-relative path of the texture
    ~Atlas();
    bool ok() const { return texture_ && frames_; }
    bool has(const std::string& frame) const;
    // Rebuilds the frame from "frame", "rotated", "offset" and "sourceSize".
    bool pixels(const std::string& frame, FramePixels& out, std::string& error) const;

private:
    cairo_surface_t* texture_ = nullptr;
    Plist list_;
    plist_t frames_ = nullptr;
};

}  // namespace arttest
