#include "engine/ProgressTimer.h"

#include <algorithm>
#include <cmath>

namespace engine {

ProgressTimer* ProgressTimer::create(Sprite* sprite) {
    auto* p = new ProgressTimer;
    if (!p->initWithSprite(sprite)) {
        delete p;
        return nullptr;
    }
    p->autorelease();
    return p;
}

bool ProgressTimer::initWithSprite(Sprite* sprite) {
    if (!Node::init() || !sprite) return false;
    sprite_ = sprite;
    setAnchorPoint({0.5f, 0.5f});
    setContentSize(sprite->getContentSize());
    percentage_ = 0;
    return true;
}

void ProgressTimer::setPercentage(float p) {
    if (!std::isfinite(p)) p = 0;
    percentage_ = std::clamp(p, 0.0f, 100.0f);
}

namespace {

// Maps fractions of the sprite's picture (0..1, y up) to node space and texture coordinates.
struct PictureMap {
    Rect quad;     // where the picture is drawn, node space
    Rect texRect;  // the sprite's rect in texture pixels
    bool rotated = false;
    float tw = 1, th = 1;
    Color4B color;

    Vertex at(float fx, float fy, const AffineTransform& toWorld) const {
        Vertex v;
        Vec2 p = toWorld.apply({quad.minX() + fx * quad.size.width, quad.minY() + fy * quad.size.height});
        v.x = p.x;
        v.y = p.y;
        if (!rotated) {
            v.u = (texRect.origin.x + fx * texRect.size.width) / tw;
            v.v = (texRect.origin.y + (1 - fy) * texRect.size.height) / th;
        } else {
            v.u = (texRect.origin.x + fy * texRect.size.height) / tw;
            v.v = (texRect.origin.y + fx * texRect.size.width) / th;
        }
        v.color = color;
        return v;
    }
};

// Where a ray from m (inside the unit square) in direction d leaves the square.
Vec2 exitPoint(Vec2 m, Vec2 d) {
    float t = 1e9f;
    if (d.x > 1e-7f) t = std::min(t, (1 - m.x) / d.x);
    if (d.x < -1e-7f) t = std::min(t, -m.x / d.x);
    if (d.y > 1e-7f) t = std::min(t, (1 - m.y) / d.y);
    if (d.y < -1e-7f) t = std::min(t, -m.y / d.y);
    if (t > 1e8f) t = 0;
    return {std::clamp(m.x + d.x * t, 0.0f, 1.0f), std::clamp(m.y + d.y * t, 0.0f, 1.0f)};
}

}  // namespace

void ProgressTimer::draw(RenderSink& sink, const AffineTransform& toWorld, uint8_t opacity) {
    if (!sprite_ || !sprite_->getTexture() || percentage_ <= 0 || opacity == 0) return;
    Texture2D* tex = sprite_->getTexture();
    PictureMap map;
    map.texRect = sprite_->getTextureRect();
    map.rotated = sprite_->isTextureRectRotated();
    map.tw = tex->getContentSize().width;  // the sprite's rect is in the texture's design points
    map.th = tex->getContentSize().height;
    Size content = getContentSize();
    Vec2 off = sprite_->getFrameOffset();
    map.quad =
        Rect((content.width - map.texRect.size.width) / 2 + off.x,
             (content.height - map.texRect.size.height) / 2 + off.y, map.texRect.size.width, map.texRect.size.height);
    // The display's own colour and opacity, times the sprite's colour.
    Color3B own = getColor(), sc = sprite_->getColor();
    map.color = Color4B(uint8_t(own.r * sc.r / 255), uint8_t(own.g * sc.g / 255), uint8_t(own.b * sc.b / 255),
                        uint8_t(unsigned(opacity) * sprite_->getOpacity() / 255));
    BlendMode blend = sprite_->getBlendMode();
    float alpha = percentage_ / 100.0f;

    if (type_ == Type::Bar) {
        // The shown part grows from the midpoint along the change rate; an axis with rate 0 is always full.
        Vec2 half{0.5f * ((1 - changeRate_.x) + alpha * changeRate_.x),
                  0.5f * ((1 - changeRate_.y) + alpha * changeRate_.y)};
        Vec2 lo = midpoint_ - half, hi = midpoint_ + half;
        if (lo.x < 0) hi.x -= lo.x, lo.x = 0;
        if (hi.x > 1) lo.x -= hi.x - 1, hi.x = 1;
        if (lo.y < 0) hi.y -= lo.y, lo.y = 0;
        if (hi.y > 1) lo.y -= hi.y - 1, hi.y = 1;
        Vertex v[4] = {map.at(lo.x, lo.y, toWorld), map.at(hi.x, lo.y, toWorld), map.at(hi.x, hi.y, toWorld),
                       map.at(lo.x, hi.y, toWorld)};
        static const int kQuad[6] = {0, 1, 2, 0, 2, 3};
        sink.drawTriangles(tex, v, 4, kQuad, 6, blend);
        return;
    }

    // Radial: a sweep from twelve o'clock, clockwise (or counter-clockwise when reversed), as a fan.
    Vec2 m{std::clamp(midpoint_.x, 0.0f, 1.0f), std::clamp(midpoint_.y, 0.0f, 1.0f)};
    const float kTwoPi = 6.28318530717958647692f;
    float sweep = alpha * kTwoPi;
    float sx = reverse_ ? -1.0f : 1.0f;
    auto dirAt = [sx](float a) { return Vec2(sx * std::sin(a), std::cos(a)); };
    std::vector<std::pair<float, Vec2>> rim;
    rim.push_back({0, exitPoint(m, dirAt(0))});
    Vec2 corners[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    for (Vec2 c : corners) {
        float a = std::atan2(sx * (c.x - m.x), c.y - m.y);
        if (a < 0) a += kTwoPi;
        if (a > 0 && a < sweep) rim.push_back({a, c});
    }
    rim.push_back({sweep, exitPoint(m, dirAt(sweep))});
    std::sort(rim.begin(), rim.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<Vertex> verts;
    verts.push_back(map.at(m.x, m.y, toWorld));
    for (auto& r : rim) verts.push_back(map.at(r.second.x, r.second.y, toWorld));
    std::vector<int> idx;
    for (int i = 1; i + 1 < int(verts.size()); ++i) {
        idx.push_back(0);
        idx.push_back(i);
        idx.push_back(i + 1);
    }
    sink.drawTriangles(tex, verts.data(), verts.size(), idx.data(), idx.size(), blend);
}

}  // namespace engine
