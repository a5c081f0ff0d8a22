// Any bytes read as a sprite-frame list add frames or nothing, never a crash or a hang; the frames
// that were added can be shown and drawn.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/Log.h"
#include "engine/RecordingRenderSink.h"
#include "engine/Sprite.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace engine;
    static bool quiet = (setLogHandler([](const std::string&) {}), true);
    (void)quiet;
    static Texture2D* sheet = [] {
        Texture2D* t = Texture2D::createWithPixels(64, 64, std::vector<uint8_t>(64 * 64 * 4, 255), "sheet");
        t->retain();
        return t;
    }();
    auto& cache = SpriteFrameCache::shared();
    cache.removeAll();
    ValueMap dict = plist::parseDictionary(data, size, "fuzz.plist");
    cache.addSpriteFramesWithDictionary(dict, sheet, "fuzz.plist");
    Value root(dict);
    const Value& frames = root["frames"];
    NullRenderSink sink;
    for (const auto& [name, f] : frames.asDict()) {
        if (!cache.hasFrame(name)) continue;
        Sprite* s = Sprite::createWithSpriteFrameName(name);
        if (s) {
            s->setFlipX(true);
            s->visit(sink);
        }
    }
    AutoreleasePool::shared().drain();
    return 0;
}
