/*
 * Provides window-sized nodes that can take touches and keys, and a variant filled with one
 * colour. The enabled flags record what a layer wants; it registers with the dispatchers on entry,
 * or at once when already running, and leaves them on exit. The flags outlive an exit, so entering
 * again registers again.
 */
#include "engine/Layer.h"

#include "engine/Director.h"

namespace engine {

Layer* Layer::create() {
    auto* l = new Layer;
    if (!l->init()) {
        delete l;
        return nullptr;
    }
    l->autorelease();
    return l;
}

// Reads the window size once, when the layer is made.
bool Layer::init() {
    setContentSize(Director::shared().getWinSize());
    setAnchorPoint({0, 0});
    return true;
}

// Both removals run whatever the flags say, so neither dispatcher keeps a pointer to a dead layer.
Layer::~Layer() {
    TouchDispatcher::shared().removeDelegate(this);
    KeypadDispatcher::shared().removeDelegate(this);
}

void Layer::setTouchEnabled(bool on) {
    if (touchEnabled_ == on) return;
    touchEnabled_ = on;
    // Before entry only the flag is noted; onEnter() acts on it.
    if (!isRunning()) return;
    if (on)
        registerWithTouchDispatcher();
    else
        TouchDispatcher::shared().removeDelegate(this);
}

void Layer::registerWithTouchDispatcher() {
    TouchDispatcher::shared().addTargetedDelegate(this, touchPriority_, swallowsTouches_);
}

void Layer::setKeypadEnabled(bool on) {
    if (keypadEnabled_ == on) return;
    keypadEnabled_ = on;
    if (!isRunning()) return;
    if (on)
        KeypadDispatcher::shared().addDelegate(this);
    else
        KeypadDispatcher::shared().removeDelegate(this);
}

// The layer registers before its children enter, so a menu inside it (registered as it enters) comes
// later and is asked first at the same priority: a dialog's buttons work although the dialog swallows.
void Layer::onEnter() {
    if (touchEnabled_) registerWithTouchDispatcher();
    if (keypadEnabled_) KeypadDispatcher::shared().addDelegate(this);
    Node::onEnter();
}

// Leaves the dispatchers before the children exit, so the layer takes no input while its tree is
// coming down.
void Layer::onExit() {
    if (touchEnabled_) TouchDispatcher::shared().removeDelegate(this);
    if (keypadEnabled_) KeypadDispatcher::shared().removeDelegate(this);
    Node::onExit();
}

// --- LayerColor ---

LayerColor* LayerColor::create(const Color4B& color) {
    Size s = Director::shared().getWinSize();
    return create(color, s.width, s.height);
}

LayerColor* LayerColor::create(const Color4B& color, float width, float height) {
    auto* l = new LayerColor;
    if (!l->initWithColor(color, width, height)) {
        delete l;
        return nullptr;
    }
    l->autorelease();
    return l;
}

bool LayerColor::initWithColor(const Color4B& color, float width, float height) {
    if (!Layer::init()) return false;
    // Replaces the window size that Layer::init() has just set.
    setContentSize(Size(width, height));
    setColor(Color3B(color.r, color.g, color.b));
    // The node's colour has no alpha, so it is kept as the opacity. draw() uses the opacity handed
    // to it rather than reading this one.
    setOpacity(color.a);
    return true;
}

void LayerColor::draw(RenderSink& sink, const AffineTransform& toWorld, uint8_t opacity) {
    if (opacity == 0) return;
    Vertex v[4];
    const Color3B& c = getColor();
    quadVertices(toWorld, Rect(Vec2(), getContentSize()), Color4B(c.r, c.g, c.b, opacity), v);
    static const int kQuad[6] = {0, 1, 2, 0, 2, 3};
    sink.drawTriangles(nullptr, v, 4, kQuad, 6, BlendMode::Alpha);
}

}  // namespace engine
