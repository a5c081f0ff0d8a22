#pragma once
// The scene graph.
//
// Geometry: a node's position places its anchor point in the parent's space. The anchor point is a
// fraction of the content size ((0, 0) bottom left, (0.5, 0.5) centre). A node's own space has its
// origin at the bottom left of its content box, so "inside the node" means inside
// (0, 0, width, height). Scale and rotation (degrees, clockwise) turn about the anchor point.
// Defaults: Node and Layer anchor (0, 0); Sprite, labels and progress displays (0.5, 0.5).
//
// Children are drawn and ordered by z-order, ties in the order they were added; children with a
// negative z-order are drawn before their parent, the others after it.
//
// Running: a node is running while it is in the running scene. onEnter() is called parent first, then
// children; onExit() children first, then the parent. Actions and timers given to a node that is not
// running wait and start when it enters.
//
// Changes during traversal: a touch handler, timer, update or action call-back may add or remove nodes
// (itself included), run or stop actions and schedule or unschedule timers at any time. The traversal
// in progress works on a snapshot: a node removed during it is not visited again in it (its pending
// call-backs in that step are skipped), a node or timer added during it is first visited in the next
// step, and nothing is freed while the traversal still holds it.
//
// Removing with clean-up stops the node's actions and timers and those of all its descendants.

#include <functional>
#include <string>
#include <vector>

#include "engine/Ref.h"
#include "engine/Render.h"
#include "engine/Types.h"

namespace engine {

class Action;
class Touch;

class Node : public Ref {
public:
    static Node* create();
    virtual bool init();
    ~Node() override;

    // --- hierarchy ---
    virtual void addChild(Node* child);
    virtual void addChild(Node* child, int zOrder);
    virtual void addChild(Node* child, int zOrder, int tag);
    Node* getChildByTag(int tag) const;  // the first child with that tag, or null
    // Children in drawing order (z-order, then order of adding).
    const std::vector<Node*>& getChildren() const;
    size_t getChildrenCount() const;
    Node* getParent() const { return parent_; }
    void removeFromParent();  // with clean-up
    void removeFromParentAndCleanup(bool cleanup);
    virtual void removeChild(Node* child, bool cleanup = true);
    void removeChildByTag(int tag, bool cleanup = true);
    void removeAllChildren();  // with clean-up
    void removeAllChildrenWithCleanup(bool cleanup);
    void reorderChild(Node* child, int zOrder);
    int getZOrder() const { return zOrder_; }
    int getTag() const { return tag_; }
    void setTag(int tag) { tag_ = tag; }
    static constexpr int kInvalidTag = -1;

    // --- geometry ---
    virtual void setPosition(const Vec2& p);
    void setPosition(float x, float y) { setPosition(Vec2(x, y)); }
    const Vec2& getPosition() const { return position_; }
    float getPositionX() const { return position_.x; }
    float getPositionY() const { return position_.y; }
    void setPositionX(float x) { setPosition(Vec2(x, position_.y)); }
    void setPositionY(float y) { setPosition(Vec2(position_.x, y)); }
    virtual void setAnchorPoint(const Vec2& a);
    const Vec2& getAnchorPoint() const { return anchor_; }
    Vec2 getAnchorPointInPoints() const;
    virtual void setContentSize(const Size& s);
    const Size& getContentSize() const { return contentSize_; }
    virtual void setScale(float s);
    virtual void setScaleX(float s);
    virtual void setScaleY(float s);
    float getScale() const { return scaleX_; }  // the x scale when they differ
    float getScaleX() const { return scaleX_; }
    float getScaleY() const { return scaleY_; }
    virtual void setRotation(float degrees);
    float getRotation() const { return rotation_; }
    virtual void setVisible(bool v) { visible_ = v; }
    bool isVisible() const { return visible_; }
    // The box of the content in the parent's space (axis-aligned around the transformed box).
    Rect boundingBox() const;

    // --- colour (0..255); opacity and colour are the node's own unless cascading is on ---
    virtual void setOpacity(uint8_t o) { opacity_ = o; }
    uint8_t getOpacity() const { return opacity_; }
    virtual void setColor(const Color3B& c) { color_ = c; }
    const Color3B& getColor() const { return color_; }
    // When on, the node's opacity multiplies that of its children when drawn.
    void setCascadeOpacityEnabled(bool on) { cascadeOpacity_ = on; }
    bool isCascadeOpacityEnabled() const { return cascadeOpacity_; }

    // --- spaces ---
    AffineTransform nodeToParentTransform() const;
    AffineTransform nodeToWorldTransform() const;
    AffineTransform worldToNodeTransform() const;
    Vec2 convertToNodeSpace(const Vec2& worldPoint) const;
    Vec2 convertToWorldSpace(const Vec2& nodePoint) const;
    Vec2 convertTouchToNodeSpace(const Touch* touch) const;

    // --- life in the running scene ---
    bool isRunning() const { return running_; }
    virtual void onEnter();
    virtual void onExit();
    // Stops this node's actions and timers and those of its children.
    virtual void cleanup();

    // --- actions (see Actions.h) ---
    // Runs the action on this node and returns it. A node not yet running starts it when it enters.
    Action* runAction(Action* action);
    void stopAllActions();
    void stopAction(Action* action);
    // Stops the first running action with that tag.
    void stopActionByTag(int tag);
    Action* getActionByTag(int tag) const;
    // Actions running or waiting on this node (paused ones included).
    size_t getNumberOfRunningActions() const;

    // --- timers (see Scheduler.h); `key` names the timer on this node ---
    using TimerFn = std::function<void(float dt)>;
    // Calls fn every `interval` seconds (0: every frame), `repeat` more times after the first call
    // (kRepeatForever for no end), the first call `delay` seconds from now (or `interval` when delay < 0).
    // Scheduling a key that exists changes its interval and keeps it running.
    void schedule(const std::string& key, TimerFn fn, float interval = 0, unsigned repeat = kRepeatForever,
                  float delay = -1);
    void scheduleOnce(const std::string& key, TimerFn fn, float delay);
    void unschedule(const std::string& key);
    bool isScheduled(const std::string& key) const;
    void unscheduleAllSelectors();  // every timer and the per-frame update
    // Per-frame update: update(dt) is called every step after the timers.
    void scheduleUpdate();
    void unscheduleUpdate();
    virtual void update(float /*dt*/) {}
    static constexpr unsigned kRepeatForever = 0xffffffffu;

    // Freezes exactly the actions and timers this node has now; ones started later run.
    // Touches are not affected.
    void pauseSchedulerAndActions();
    // Unfreezes every action and timer of this node.
    void resumeSchedulerAndActions();

    // --- user data, not owned / retained ---
    void setUserData(void* p) { userData_ = p; }
    void* getUserData() const { return userData_; }
    void setUserObject(Ref* obj) { userObject_ = obj; }
    Ref* getUserObject() const { return userObject_.get(); }

    // --- drawing ---
    // Draws this node and its children, visible ones only, into `sink`.
    void visit(RenderSink& sink, const AffineTransform& parentToWorld, uint8_t parentOpacity);
    // Entry point for the whole tree.
    void visit(RenderSink& sink) { visit(sink, AffineTransform::identity(), 255); }

protected:
    Node();
    // Draws this node's own content; `toWorld` maps its own space to the world; `opacity` is the
    // displayed opacity (own, or own times cascaded).
    virtual void draw(RenderSink& /*sink*/, const AffineTransform& /*toWorld*/, uint8_t /*opacity*/) {}
    // Fills `out` (4 vertices, bottom-left, bottom-right, top-right, top-left) with a quad of the
    // rectangle `r` in node space.
    static void quadVertices(const AffineTransform& toWorld, const Rect& r, Color4B color, Vertex out[4]);

private:
    void insertChildInOrder(Node* child);
    void sortChildren() const;
    void setRunningRecursive(bool entering);

    Node* parent_ = nullptr;
    mutable std::vector<Node*> children_;  // retained; in drawing order unless childrenDirty_
    mutable bool childrenDirty_ = false;
    mutable uint8_t placedSinceVisit_ = 0;  // children inserted in place since the list was last read
    static constexpr uint8_t kPlacedInPlace = 4;
    int zOrder_ = 0;
    unsigned long orderOfArrival_ = 0;
    int tag_ = kInvalidTag;
    Vec2 position_;
    Vec2 anchor_;
    Size contentSize_;
    float scaleX_ = 1, scaleY_ = 1, rotation_ = 0;
    bool visible_ = true;
    bool running_ = false;
    bool cascadeOpacity_ = false;
    uint8_t opacity_ = 255;
    Color3B color_;
    void* userData_ = nullptr;
    RefPtr<Ref> userObject_;
};

// The root of what is shown. Its content size is the design size.
class Scene : public Node {
public:
    static Scene* create();
    bool init() override;
};

}  // namespace engine
