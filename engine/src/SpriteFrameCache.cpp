// Texture-packer frame lists, formats 0 to 3.
//   0: x, y, width, height, offsetX, offsetY, originalWidth, originalHeight (numbers)
//   1, 2: "frame" {{x,y},{w,h}}, "offset" {x,y}, "rotated" (2 only), "sourceColorRect", "sourceSize"
//   3: "textureRect", "spriteOffset", "textureRotated", "spriteSourceSize", "spriteSize", "aliases"
// Rects are in texture pixels from the top left; offsets are y up. A list is read from the picture set
// its texture came from (the larger set's list beside its texture under "hd/"), and its pixels are
// divided by the texture's content scale, so every frame is in design points whichever set is in use.

#include <cmath>

#include "Internal.h"
#include "engine/FileUtils.h"
#include "engine/Log.h"
#include "engine/Sprite.h"

namespace engine {

namespace {

// Refuses NaN, infinities and magnitudes above ten million. Whole numbers up to that bound are
// still exact as float, so the later conversions lose no pixel.
bool finite(std::initializer_list<double> v) {
    for (double d : v)
        if (!std::isfinite(d) || std::fabs(d) > 1e7) return false;
    return true;
}

// Needs exactly four numbers and no negative size; out is written only on success.
bool readRect(const Value& v, Rect& out) {
    auto n = detail::numbersIn(v.asString());
    if (n.size() != 4 || !finite({n[0], n[1], n[2], n[3]}) || n[2] < 0 || n[3] < 0) return false;
    out = Rect(float(n[0]), float(n[1]), float(n[2]), float(n[3]));
    return true;
}

// Both outputs stay untouched on failure. Negative values pass, as offsets need them.
bool readPair(const Value& v, float& a, float& b) {
    auto n = detail::numbersIn(v.asString());
    if (n.size() != 2 || !finite({n[0], n[1]})) return false;
    a = float(n[0]);
    b = float(n[1]);
    return true;
}

// One list entry as read, still in the list's own pixels; addFrameList() does the division into
// points. The rect holds the upright picture's size even when rotated is set.
struct FrameEntry {
    Rect rect;
    bool rotated = false;
    Vec2 offset;
    Size original;
    std::vector<std::string> aliases;
};

// Expects a freshly made entry: keys that are absent leave offset, rotated and aliases at their
// defaults. On false the entry may be half filled and must be thrown away.
bool readFrame(const Value& f, int format, FrameEntry& out) {
    if (f.type() != Value::Type::Dictionary) return false;
    switch (format) {
        case 0: {
            double w = f["width"].asDouble(), h = f["height"].asDouble();
            double x = f["x"].asDouble(), y = f["y"].asDouble();
            double ox = f["offsetX"].asDouble(), oy = f["offsetY"].asDouble();
            // The sign of the original size is ignored, so -64 reads as 64; a zero side falls back
            // to the frame's own size.
            double ow = std::fabs(f["originalWidth"].asDouble()), oh = std::fabs(f["originalHeight"].asDouble());
            if (!finite({w, h, x, y, ox, oy, ow, oh}) || w < 0 || h < 0) return false;
            out.rect = Rect(float(x), float(y), float(w), float(h));
            out.offset = Vec2(float(ox), float(oy));
            out.original = (ow > 0 && oh > 0) ? Size(float(ow), float(oh)) : out.rect.size;
            return true;
        }
        case 1:
        case 2: {
            if (!readRect(f["frame"], out.rect)) return false;
            // An optional key may be absent, but one that is present and unreadable makes the
            // whole entry damaged.
            if (f.hasKey("offset") && !readPair(f["offset"], out.offset.x, out.offset.y)) return false;
            // Format 1 has no turned frames, so a "rotated" key there is ignored.
            out.rotated = format == 2 && f["rotated"].asBool();
            out.original = out.rect.size;
            if (f.hasKey("sourceSize") && !readPair(f["sourceSize"], out.original.width, out.original.height))
                return false;
            return true;
        }
        case 3: {
            Rect tr;
            Size size;
            if (!readRect(f["textureRect"], tr) || !readPair(f["spriteSize"], size.width, size.height)) return false;
            // Only the origin of textureRect is used; the size comes from spriteSize.
            out.rect = Rect(tr.origin, size);
            if (f.hasKey("spriteOffset") && !readPair(f["spriteOffset"], out.offset.x, out.offset.y)) return false;
            out.rotated = f["textureRotated"].asBool();
            out.original = size;
            if (f.hasKey("spriteSourceSize") &&
                !readPair(f["spriteSourceSize"], out.original.width, out.original.height))
                return false;
            // Aliases that are empty or not strings are passed over without failing the frame.
            for (const Value& a : f["aliases"].asArray())
                if (a.type() == Value::Type::String && !a.asString().empty()) out.aliases.push_back(a.asString());
            return true;
        }
        default: return false;
    }
}

// A frame's rectangle (turned a quarter when rotated) lies within its texture.
bool insideTexture(const FrameEntry& e, const Texture2D& t) {
    // A turned frame takes up its height across. At x 980 in a texture 1024 wide, a 30 x 50 frame
    // ends at 1010 upright but at 1030 when turned, and is refused.
    const float w = e.rotated ? e.rect.size.height : e.rect.size.width;
    const float h = e.rotated ? e.rect.size.width : e.rect.size.height;
    return e.rect.origin.x >= 0 && e.rect.origin.y >= 0 && e.rect.origin.x + w <= float(t.getPixelsWide()) &&
           e.rect.origin.y + h <= float(t.getPixelsHigh());
}

// A dot counts only after the last slash: "ui/list.plist" becomes "ui/list.png", while "v1.2/list"
// becomes "v1.2/list.png".
std::string replaceExtension(const std::string& path, const std::string& ext) {
    size_t slash = path.rfind('/');
    size_t dot = path.rfind('.');
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return path + ext;
    return path.substr(0, dot) + ext;
}

}  // namespace

// Never deleted, so the frames it holds are not released during static destruction at exit.
SpriteFrameCache& SpriteFrameCache::shared() {
    static auto* c = new SpriteFrameCache;
    return *c;
}

// The texture is the one the metadata names, looked up beside the list, with textureFileName
// preferred over realTextureFileName. When neither is given, the list's own path with ".png" is
// used.
void SpriteFrameCache::addSpriteFramesWithFile(const std::string& plistFile) {
    ValueMap dict = plist::readDictionary(plistFile);  // logs when unreadable
    if (dict.empty()) return;
    const Value& meta = dict["metadata"];
    std::string tex = meta["textureFileName"].asString();
    if (tex.empty()) tex = meta["realTextureFileName"].asString();
    tex = tex.empty() ? replaceExtension(plistFile, ".png") : FileUtils::siblingPath(plistFile, tex);
    addFrames(dict, plistFile, tex);
}

void SpriteFrameCache::addSpriteFramesWithFile(const std::string& plistFile, const std::string& textureFile) {
    ValueMap dict = plist::readDictionary(plistFile);  // logs when unreadable
    if (dict.empty()) return;
    addFrames(dict, plistFile, textureFile);
}

// Tells whether the list can be read at all, logging the reason when not. A list without metadata
// counts as format 0, and an empty "frames" dictionary passes.
bool SpriteFrameCache::checkFrameList(const ValueMap& dict, const std::string& what) const {
    auto framesIt = dict.find("frames");
    if (framesIt == dict.end() || framesIt->second.type() != Value::Type::Dictionary) {
        log("%s: no \"frames\" dictionary; no frames added", what.c_str());
        return false;
    }
    auto metaIt = dict.find("metadata");
    int format = metaIt == dict.end() ? 0 : metaIt->second["format"].asInt();
    if (format < 0 || format > 3) {
        log("%s: frame list format %d is not supported; no frames added", what.c_str(), format);
        return false;
    }
    return true;
}

void SpriteFrameCache::addFrames(const ValueMap& dict, const std::string& plistFile, const std::string& textureFile) {
    // Checked before the picture is asked for, so a useless list does not bring a texture into the
    // cache.
    if (!checkFrameList(dict, plistFile)) return;
    Texture2D* texture = TextureCache::shared().addImage(textureFile);
    if (!texture) {
        log("%s: its texture %s is missing; no frames added", plistFile.c_str(), textureFile.c_str());
        return;
    }
    // A scale other than 1 means the texture came from the larger set, whose list gives other
    // coordinates than the standard one.
    if (texture->getContentScale() != 1.0f) {
        // The larger texture's own list; without one, the standard list's points fit it too.
        const std::string large = TextureCache::largeSetName(plistFile);
        if (!large.empty() && FileUtils::shared().isFileExist(large)) {
            ValueMap largeDict = plist::readDictionary(large);
            // A larger list that is unreadable or unsupported falls through to the standard list
            // below.
            if (checkFrameList(largeDict, large)) {
                addFrameList(largeDict, texture, large, texture->getContentScale());
                return;
            }
        }
        addFrameList(dict, texture, plistFile, 1.0f);
        return;
    }
    addFrameList(dict, texture, plistFile, 1.0f);
}

// The list's numbers must be in the given texture's own pixels, since they are divided by its
// content scale. A null texture adds nothing and logs nothing.
void SpriteFrameCache::addSpriteFramesWithDictionary(const ValueMap& dict, Texture2D* texture,
                                                     const std::string& what) {
    if (texture) addFrameList(dict, texture, what, texture->getContentScale());
}

// Each entry stands alone: a bad one is skipped and counted while the others are added, and a
// frame already cached under its name stays. Skipped entries share one log line per kind.
void SpriteFrameCache::addFrameList(const ValueMap& dict, Texture2D* texture, const std::string& what,
                                    float pixelsPerPoint) {
    // This check also guarantees that "frames" exists for the at() call below.
    if (!texture || !checkFrameList(dict, what)) return;
    const float k = pixelsPerPoint > 0 ? pixelsPerPoint : 1.0f;
    const Value& frames = dict.at("frames");
    auto metaIt = dict.find("metadata");
    int format = metaIt == dict.end() ? 0 : metaIt->second["format"].asInt();
    unsigned bad = 0, outside = 0;
    std::string firstBad, firstOutside;
    for (const auto& [name, f] : frames.asDict()) {
        FrameEntry entry;
        if (!readFrame(f, format, entry)) {
            // The count is tested before it goes up, so only the first name is kept for the log.
            if (!bad++) firstBad = name;
            continue;
        }
        // Must come before the division by k, because the bounds are the texture's size in pixels.
        if (!insideTexture(entry, *texture)) {
            if (!outside++) firstOutside = name;
            continue;
        }
        // With k = 2, a rect of 100, 40, 64, 32 in pixels becomes 50, 20, 32, 16 in points.
        const Rect rect(entry.rect.origin.x / k, entry.rect.origin.y / k, entry.rect.size.width / k,
                        entry.rect.size.height / k);
        const Size original(entry.original.width / k, entry.original.height / k);
        // Replaces an earlier frame of this name; sprites already showing that one keep it through
        // their own reference.
        frames_[name] =
            SpriteFrame::create(texture, rect, entry.rotated, Vec2(entry.offset.x / k, entry.offset.y / k), original);
        // The name now stands for a frame of its own, so an old alias would be stale.
        aliases_.erase(name);
        // When two frames claim the same alias, the one handled last wins.
        for (const std::string& a : entry.aliases) aliases_[a] = name;
    }
    if (bad) log("%s: %u damaged frame entries skipped (first: %s)", what.c_str(), bad, firstBad.c_str());
    if (outside)
        log("%s: %u frames reach outside their %dx%d texture; skipped (first: %s)", what.c_str(), outside,
            texture->getPixelsWide(), texture->getPixelsHigh(), firstOutside.c_str());
}

void SpriteFrameCache::addSpriteFrame(SpriteFrame* frame, const std::string& name) {
    if (!frame) return;
    frames_[name] = frame;
    aliases_.erase(name);
}

// Real names are tried before aliases, so an alias cannot hide a frame. An alias is followed one
// step only, and its target must be a real frame name. The cache keeps its own reference, so a
// caller who stores the result must hold one too.
SpriteFrame* SpriteFrameCache::spriteFrameByName(const std::string& name) const {
    auto it = frames_.find(name);
    if (it != frames_.end()) return it->second.get();
    auto al = aliases_.find(name);
    if (al != aliases_.end()) {
        it = frames_.find(al->second);
        if (it != frames_.end()) return it->second.get();
    }
    log("no sprite frame named %s", name.c_str());
    return nullptr;
}

// Same lookup order as spriteFrameByName(), but a miss is not logged, which suits names that may
// well be absent.
bool SpriteFrameCache::hasFrame(const std::string& name) const {
    if (frames_.count(name)) return true;
    auto al = aliases_.find(name);
    return al != aliases_.end() && frames_.count(al->second);
}

// Drops only the cache's references; a sprite on show keeps its frame and texture. Textures held
// by TextureCache stay there.
void SpriteFrameCache::removeAll() {
    frames_.clear();
    aliases_.clear();
}

}  // namespace engine
