#pragma once
// Layers: nodes the size of the screen that can take touches and the back key.

#include "engine/Node.h"
#include "engine/Touch.h"

namespace engine {

class Layer : public Node, public TouchDelegate, public KeypadDelegate {
public:
    static Layer* create();
    bool init() override;  // content size = design size, anchor (0, 0)
    ~Layer() override;

    // Registers the layer as a targeted touch delegate now if it is running, else when it enters;
    // unregisters on exit. The default registration is registerWithTouchDispatcher().
    void setTouchEnabled(bool on);
    bool isTouchEnabled() const { return touchEnabled_; }
    // Registers with TouchDispatcher at getTouchPriority(), swallowing if isSwallowsTouches().
    virtual void registerWithTouchDispatcher();
    void setTouchPriority(int p) { touchPriority_ = p; }
    int getTouchPriority() const { return touchPriority_; }
    void setSwallowsTouches(bool s) { swallowsTouches_ = s; }
    bool isSwallowsTouches() const { return swallowsTouches_; }

    // The back key: keyBackClicked() while enabled and running.
    void setKeypadEnabled(bool on);
    bool isKeypadEnabled() const { return keypadEnabled_; }

    // TouchDelegate: a plain layer claims nothing.
    bool touchBegan(Touch* /*touch*/) override { return false; }

    void onEnter() override;
    void onExit() override;

protected:
    Layer() = default;

private:
    bool touchEnabled_ = false;
    bool keypadEnabled_ = false;
    int touchPriority_ = 0;
    bool swallowsTouches_ = false;
};

// A layer filled with one colour.
class LayerColor : public Layer {
public:
    static LayerColor* create(const Color4B& color);
    static LayerColor* create(const Color4B& color, float width, float height);
    bool initWithColor(const Color4B& color, float width, float height);
    // Colour and opacity are the node's colour and opacity.

protected:
    LayerColor() = default;
    void draw(RenderSink& sink, const AffineTransform& toWorld, uint8_t opacity) override;
};

}  // namespace engine
