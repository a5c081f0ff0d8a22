#pragma once
// A sprite shown in part: a bar that fills along the change rate from the midpoint, or a radial sweep.

#include "engine/Sprite.h"

namespace engine {

class ProgressTimer : public Node {
public:
    enum class Type : uint8_t { Radial, Bar };
    static ProgressTimer* create(Sprite* sprite);
    bool initWithSprite(Sprite* sprite);
    void setType(Type t) { type_ = t; }
    Type getType() const { return type_; }
    // 0..100, clamped.
    void setPercentage(float p);
    float getPercentage() const { return percentage_; }
    // Bar: where the bar starts (0..1 in each axis); radial: the centre of the sweep.
    void setMidpoint(const Vec2& m) { midpoint_ = m; }
    Vec2 getMidpoint() const { return midpoint_; }
    // Bar: (1, 0) fills horizontally only, (0, 1) vertically only.
    void setBarChangeRate(const Vec2& r) { changeRate_ = r; }
    Vec2 getBarChangeRate() const { return changeRate_; }
    // Radial: counter-clockwise instead of clockwise.
    void setReverseDirection(bool r) { reverse_ = r; }
    bool isReverseDirection() const { return reverse_; }
    Sprite* getSprite() const { return sprite_.get(); }

protected:
    ProgressTimer() = default;
    void draw(RenderSink& sink, const AffineTransform& toWorld, uint8_t opacity) override;

private:
    RefPtr<Sprite> sprite_;
    Type type_ = Type::Radial;
    float percentage_ = 0;
    Vec2 midpoint_{0.5f, 0.5f};
    Vec2 changeRate_{1, 1};
    bool reverse_ = false;
};

}  // namespace engine
