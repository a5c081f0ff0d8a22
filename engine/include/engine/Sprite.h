#pragma once
// Sprites, sprite frames and their atlases.

#include <map>
#include <string>
#include <vector>

#include "engine/Node.h"
#include "engine/Texture.h"
#include "engine/Value.h"

namespace engine {

// A rectangle of a texture. `rect` is in design points of the texture (its pixels divided by its
// content scale; for a rotated frame its width and height are the unrotated ones, the texture holds it
// turned 90 degrees clockwise). `offset` is the trimmed rect's
// centre minus the original picture's centre (y up); `originalSize` the untrimmed size.
class SpriteFrame final : public Ref {
public:
    static SpriteFrame* create(Texture2D* texture, const Rect& rect, bool rotated = false, Vec2 offset = {},
                               Size originalSize = {});
    Texture2D* getTexture() const { return texture_.get(); }
    const Rect& getRect() const { return rect_; }
    bool isRotated() const { return rotated_; }
    Vec2 getOffset() const { return offset_; }
    Size getOriginalSize() const { return originalSize_; }
    SpriteFrame() = default;

private:
    RefPtr<Texture2D> texture_;
    Rect rect_;
    bool rotated_ = false;
    Vec2 offset_;
    Size originalSize_;
};

// Frames by name. Atlases are texture-packer frame lists (formats 0 to 3: rotated and trimmed frames,
// aliases, geometry strings such as "{{2,3},{40,50}}", with spaces or fractions).
class SpriteFrameCache final {
public:
    static SpriteFrameCache& shared();
    // Adds the frames of `plistFile`, cut from `textureFile`; a missing or damaged list or texture adds
    // nothing and logs one line.
    void addSpriteFramesWithFile(const std::string& plistFile, const std::string& textureFile);
    // The texture is the list's own "textureFileName" (beside the list), else the list's name with .png.
    void addSpriteFramesWithFile(const std::string& plistFile);
    void addSpriteFrame(SpriteFrame* frame, const std::string& name);
    // The frames of an already-read frame list, cut from `texture` (the list's numbers are its pixels);
    // `what` names the list in log lines.
    void addSpriteFramesWithDictionary(const ValueMap& dict, Texture2D* texture, const std::string& what);
    // Null and one log line when there is no such frame.
    SpriteFrame* spriteFrameByName(const std::string& name) const;
    bool hasFrame(const std::string& name) const;
    size_t frameCount() const { return frames_.size(); }
    void removeAll();

private:
    void addFrames(const ValueMap& dict, const std::string& plistFile, const std::string& textureFile);
    // The list's numbers are `pixelsPerPoint` times design points.
    void addFrameList(const ValueMap& dict, Texture2D* texture, const std::string& what, float pixelsPerPoint);
    bool checkFrameList(const ValueMap& dict, const std::string& what) const;
    std::map<std::string, RefPtr<SpriteFrame>> frames_;
    std::map<std::string, std::string> aliases_;
};

class Sprite : public Node {
public:
    // A whole picture. Null (and a log line) when the file is missing.
    static Sprite* create(const std::string& fileName);
    // The same, but an empty sprite (size 0, draws nothing) when the file is missing, so a screen built
    // from pictures keeps all its parts whatever is missing.
    static Sprite* createOrEmpty(const std::string& fileName);
    static Sprite* createWithTexture(Texture2D* texture);
    static Sprite* createWithSpriteFrame(SpriteFrame* frame);
    // Null (and a log line) when there is no such frame.
    static Sprite* createWithSpriteFrameName(const std::string& frameName);
    // An empty sprite (no texture, size 0) that a frame or picture can be given later.
    static Sprite* create();

    bool init() override;
    // Re-initialises this sprite from another picture: texture, rect and content size follow.
    virtual bool initWithFile(const std::string& fileName);
    virtual bool initWithTexture(Texture2D* texture);
    virtual bool initWithSpriteFrame(SpriteFrame* frame);
    bool initWithSpriteFrameName(const std::string& frameName);

    // Shows that frame; the content size becomes the frame's original size.
    void setDisplayFrame(SpriteFrame* frame);
    // By name; a missing frame leaves the sprite as it is (and logs).
    void setDisplayFrameName(const std::string& frameName);
    SpriteFrame* displayFrame() const { return frame_.get(); }
    bool isFrameDisplayed(const SpriteFrame* frame) const;
    Texture2D* getTexture() const { return texture_.get(); }
    void setTexture(Texture2D* texture);  // shows the whole texture
    // `rect` in design points of the texture (see SpriteFrame).
    void setTextureRect(const Rect& rect, bool rotated = false, const Size& untrimmedSize = {});
    const Rect& getTextureRect() const { return rect_; }
    // Whether the shown rect lies turned in its texture (see SpriteFrame), and the trim offset.
    bool isTextureRectRotated() const { return rotated_; }
    Vec2 getFrameOffset() const { return offset_; }

    void setFlipX(bool f) { flipX_ = f; }
    void setFlipY(bool f) { flipY_ = f; }
    bool isFlipX() const { return flipX_; }
    bool isFlipY() const { return flipY_; }
    void setBlendMode(BlendMode m) { blend_ = m; }
    BlendMode getBlendMode() const { return blend_; }

protected:
    Sprite();
    void draw(RenderSink& sink, const AffineTransform& toWorld, uint8_t opacity) override;

private:
    RefPtr<Texture2D> texture_;
    RefPtr<SpriteFrame> frame_;
    Rect rect_;
    bool rotated_ = false;
    Vec2 offset_;
    bool flipX_ = false, flipY_ = false;
    BlendMode blend_ = BlendMode::Alpha;
};

// A series of frames for the Animate action.
class Animation final : public Ref {
public:
    static Animation* create();
    // `delay` seconds per frame; loops = how many times the series plays.
    static Animation* createWithSpriteFrames(const std::vector<SpriteFrame*>& frames, float delay, unsigned loops = 1);
    void addSpriteFrame(SpriteFrame* frame);  // null is skipped
    // A whole picture as one frame; a missing picture is skipped with a log line.
    void addSpriteFrameWithFileName(const std::string& fileName);
    void setDelayPerUnit(float seconds) { delay_ = seconds; }
    float getDelayPerUnit() const { return delay_; }
    void setLoops(unsigned loops) { loops_ = loops; }
    unsigned getLoops() const { return loops_; }
    // Whether the sprite shows its earlier frame again when the animation stops.
    void setRestoreOriginalFrame(bool r) { restore_ = r; }
    bool getRestoreOriginalFrame() const { return restore_; }
    const std::vector<RefPtr<SpriteFrame>>& getFrames() const { return frames_; }
    float getDuration() const { return delay_ * frames_.size() * loops_; }
    Animation() = default;

private:
    std::vector<RefPtr<SpriteFrame>> frames_;
    float delay_ = 0;
    unsigned loops_ = 1;
    bool restore_ = false;
};

}  // namespace engine
