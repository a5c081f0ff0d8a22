/*
 * Builds sprites and frame animations, and turns a sprite's current picture region into one
 * textured quad. The create functions allocate, run init() and one initWith step, and hand back an
 * autoreleased object, or null when a step fails. Those steps end in setTexture() or
 * setDisplayFrame(), which together with setTextureRect() keep the region, its turn, its offset
 * and the content size in agreement. draw() reads that shared state and the node's colour to work
 * out the corners and texture coordinates for the sink.
 */
#include "engine/Sprite.h"

#include <utility>

#include "engine/Log.h"

namespace engine {

// --- SpriteFrame ---

SpriteFrame* SpriteFrame::create(Texture2D* texture, const Rect& rect, bool rotated, Vec2 offset, Size originalSize) {
    auto* f = new SpriteFrame;
    f->texture_ = texture;
    f->rect_ = rect;
    f->rotated_ = rotated;
    f->offset_ = offset;
    // A size without two positive sides counts as not given, so the frame is treated as untrimmed.
    f->originalSize_ = (originalSize.width > 0 && originalSize.height > 0) ? originalSize : rect.size;
    f->autorelease();
    return f;
}

// --- Sprite ---

Sprite::Sprite() = default;

namespace {
// Takes ownership of s: a failed sprite is deleted here, so callers must not touch it after a null
// result.
Sprite* finish(Sprite* s, bool ok) {
    if (!ok) {
        delete s;
        return nullptr;
    }
    s->autorelease();
    return s;
}
}  // namespace

Sprite* Sprite::create(const std::string& fileName) {
    auto* s = new Sprite;
    return finish(s, s->init() && s->initWithFile(fileName));
}

// Falls back to a sprite with no texture, which draw() skips, so callers can still place it in the
// scene.
Sprite* Sprite::createOrEmpty(const std::string& fileName) {
    Sprite* sprite = create(fileName);
    return sprite ? sprite : create();
}
Sprite* Sprite::createWithTexture(Texture2D* texture) {
    auto* s = new Sprite;
    return finish(s, s->init() && s->initWithTexture(texture));
}
Sprite* Sprite::createWithSpriteFrame(SpriteFrame* frame) {
    auto* s = new Sprite;
    return finish(s, s->init() && s->initWithSpriteFrame(frame));
}
Sprite* Sprite::createWithSpriteFrameName(const std::string& frameName) {
    auto* s = new Sprite;
    return finish(s, s->init() && s->initWithSpriteFrameName(frameName));
}
Sprite* Sprite::create() {
    auto* s = new Sprite;
    return finish(s, s->init());
}

bool Sprite::init() {
    if (!Node::init()) return false;
    setAnchorPoint({0.5f, 0.5f});
    return true;
}

bool Sprite::initWithFile(const std::string& fileName) {
    Texture2D* tex = TextureCache::shared().addImage(fileName);  // logs when missing
    if (!tex) return false;
    return initWithTexture(tex);
}

bool Sprite::initWithTexture(Texture2D* texture) {
    if (!texture) return false;
    setTexture(texture);
    return true;
}

bool Sprite::initWithSpriteFrame(SpriteFrame* frame) {
    if (!frame) return false;
    setDisplayFrame(frame);
    return true;
}

bool Sprite::initWithSpriteFrameName(const std::string& frameName) {
    return initWithSpriteFrame(SpriteFrameCache::shared().spriteFrameByName(frameName));
}

// A null frame leaves the current picture as it is. The content size becomes the untrimmed size,
// so trimmed frames of differing sizes keep their place under the same anchor.
void Sprite::setDisplayFrame(SpriteFrame* frame) {
    if (!frame) return;
    // Keeps the argument alive while texture_ and frame_ let go of what they held.
    RefPtr<SpriteFrame> hold(frame);
    texture_ = frame->getTexture();
    frame_ = frame;
    rect_ = frame->getRect();
    rotated_ = frame->isRotated();
    offset_ = frame->getOffset();
    setContentSize(frame->getOriginalSize());
}

void Sprite::setDisplayFrameName(const std::string& frameName) {
    if (SpriteFrame* f = SpriteFrameCache::shared().spriteFrameByName(frameName)) setDisplayFrame(f);
}

// A different frame object also matches when it shows the same region of the same texture with the
// same turn; offset and original size are not compared.
bool Sprite::isFrameDisplayed(const SpriteFrame* frame) const {
    if (!frame) return false;
    if (frame == frame_.get()) return true;
    return frame->getTexture() == texture_.get() && frame->getRect() == rect_ && frame->isRotated() == rotated_;
}

// Shows the whole texture and clears what an earlier frame left behind. Null gives an empty region
// and a zero content size.
void Sprite::setTexture(Texture2D* texture) {
    RefPtr<Texture2D> hold(texture);
    texture_ = texture;
    frame_ = nullptr;
    rotated_ = false;
    offset_ = {};
    rect_ = texture ? Rect(Vec2(), texture->getContentSize()) : Rect();
    setContentSize(rect_.size);
}

// Keeps the texture but drops the frame, since the region no longer comes from it. The rect has
// the upright picture's size even when rotated is true.
void Sprite::setTextureRect(const Rect& rect, bool rotated, const Size& untrimmedSize) {
    rect_ = rect;
    rotated_ = rotated;
    offset_ = {};
    frame_ = nullptr;
    setContentSize(untrimmedSize.width > 0 && untrimmedSize.height > 0 ? untrimmedSize : rect.size);
}

void Sprite::draw(RenderSink& sink, const AffineTransform& toWorld, uint8_t opacity) {
    if (!texture_ || opacity == 0 || rect_.size.width <= 0 || rect_.size.height <= 0) return;
    const Size content = getContentSize();
    const float w = rect_.size.width, h = rect_.size.height;
    // The trimmed picture sits where it was in the original, moved by the frame's offset.
    float x0 = (content.width - w) / 2 + offset_.x;
    float y0 = (content.height - h) / 2 + offset_.y;
    // Mirrors within the full content box, not the trimmed picture. With content 100 wide, a
    // picture 60 wide and offset 5, x0 is 20 + 5 = 25, and flipped 100 - 25 - 60 = 15.
    if (flipX_) x0 = content.width - x0 - w;
    if (flipY_) y0 = content.height - y0 - h;

    Vertex v[4];
    const Color3B& c = getColor();
    quadVertices(toWorld, Rect(x0, y0, w, h), Color4B(c.r, c.g, c.b, opacity), v);

    const float tw = texture_->getContentSize().width, th = texture_->getContentSize().height;
    const float rw = rotated_ ? h : w, rh = rotated_ ? w : h;  // the region as it lies in the texture
    // Region and texture size are both in points, so the content scale cancels out in the
    // division.
    const float left = rect_.origin.x / tw, right = (rect_.origin.x + rw) / tw;
    const float top = rect_.origin.y / th, bottom = (rect_.origin.y + rh) / th;
    // Corners bottom-left, bottom-right, top-right, top-left of the picture as shown.
    std::pair<float, float> uv[4];
    if (!rotated_) {
        uv[0] = {left, bottom};
        uv[1] = {right, bottom};
        uv[2] = {right, top};
        uv[3] = {left, top};
    } else {
        // Stored turned 90 degrees clockwise: the picture's top-left is the region's top-right.
        uv[0] = {left, top};
        uv[1] = {left, bottom};
        uv[2] = {right, bottom};
        uv[3] = {right, top};
    }
    // Only the texture coordinates change places; the corners keep their order, so the triangles'
    // winding stays the same.
    if (flipX_) {
        std::swap(uv[0], uv[1]);
        std::swap(uv[2], uv[3]);
    }
    if (flipY_) {
        std::swap(uv[0], uv[3]);
        std::swap(uv[1], uv[2]);
    }
    for (int k = 0; k < 4; ++k) {
        v[k].u = uv[k].first;
        v[k].v = uv[k].second;
    }
    // Two triangles sharing the diagonal from bottom-left to top-right.
    static const int kQuad[6] = {0, 1, 2, 0, 2, 3};
    sink.drawTriangles(texture_.get(), v, 4, kQuad, 6, blend_);
}

// --- Animation ---

Animation* Animation::create() { return autoreleased<Animation>(); }

// Null entries are dropped by addSpriteFrame(), so the animation can end up with fewer frames than
// the list.
Animation* Animation::createWithSpriteFrames(const std::vector<SpriteFrame*>& frames, float delay, unsigned loops) {
    auto* a = create();
    for (SpriteFrame* f : frames) a->addSpriteFrame(f);
    a->delay_ = delay;
    a->loops_ = loops;
    return a;
}

void Animation::addSpriteFrame(SpriteFrame* frame) {
    if (frame) frames_.emplace_back(frame);
}

// Adds the whole picture as one frame; a picture that cannot be loaded leaves the animation
// unchanged.
void Animation::addSpriteFrameWithFileName(const std::string& fileName) {
    Texture2D* tex = TextureCache::shared().addImage(fileName);  // logs when missing
    if (!tex) return;
    addSpriteFrame(SpriteFrame::create(tex, Rect(Vec2(), tex->getContentSize())));
}

}  // namespace engine
