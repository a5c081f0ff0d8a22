/*
 * Implements the scene tree: nodes own their children by reference count, place themselves
 * relative to their parent, and draw in z-order. Adding, reordering and removing all work on one
 * child list, which may be left unsorted for a while and is put in order before it is drawn,
 * searched by tag or handed out. A running parent starts the children it is given, and removal
 * stops them before they are detached. Timers and actions are forwarded to the shared scheduler
 * and action manager with the node as the key, so the destructor has to withdraw them there.
 */
#include "engine/Node.h"

#include <algorithm>
#include <cmath>

#include "engine/Actions.h"
#include "engine/Director.h"
#include "engine/Log.h"
#include "engine/Scheduler.h"
#include "engine/Touch.h"

namespace engine {

namespace {
// The counter is shared by all nodes and only grows, so two siblings never hold the same number
// and the order of additions can be rebuilt by sorting on it.
unsigned long nextArrival() {
    static unsigned long counter = 0;
    return ++counter;
}
constexpr float kPi = 3.14159265358979323846f;
}  // namespace

Node::Node() = default;

// The new node is handed to autorelease, so a caller who wants it to last must retain it or add it
// to a parent, which retains it.
Node* Node::create() {
    auto* n = new Node;
    if (!n->init()) {
        delete n;
        return nullptr;
    }
    n->autorelease();
    return n;
}

bool Node::init() { return true; }

Node::~Node() {
    // Timers and actions refer to this node without owning it.
    Scheduler::shared().unscheduleAllForTarget(this);
    ActionManager::shared().removeAllActionsFromTarget(this);
    for (Node* child : children_) {
        // A child may outlive this node if someone else holds it. Its back pointer has to go
        // before the release, or it would later walk up into freed memory.
        child->parent_ = nullptr;
        child->release();
    }
    children_.clear();
}

// --- hierarchy ---

void Node::addChild(Node* child) { addChild(child, child ? child->zOrder_ : 0, child ? child->tag_ : kInvalidTag); }

void Node::addChild(Node* child, int zOrder) { addChild(child, zOrder, child ? child->tag_ : kInvalidTag); }

// The other overloads end here, passing the child's current z-order and tag where none is given. A
// child that still has a parent is refused, so moving a node means removing it first.
void Node::addChild(Node* child, int zOrder, int tag) {
    if (!child) {
        log("addChild: null child ignored");
        return;
    }
    if (child->parent_ || child == this) {
        log("addChild: the node already has a parent; ignored");
        return;
    }
    child->retain();
    // The z-order and arrival number must be set before the insertion below, which places the
    // child by them.
    child->zOrder_ = zOrder;
    child->tag_ = tag;
    child->orderOfArrival_ = nextArrival();
    child->parent_ = this;
    insertChildInOrder(child);
    // Entering comes last, so that the child's handler already finds its parent set and itself in
    // the list.
    if (running_) child->onEnter();
}

Node* Node::getChildByTag(int tag) const {
    // Sorting first makes the answer definite when several children share a tag: the one drawn
    // earliest is returned.
    sortChildren();
    for (Node* c : children_)
        if (c->tag_ == tag) return c;
    return nullptr;
}

// The reference is to the live list. Adding, removing or reordering children while walking it can
// invalidate iterators, which is why the methods here that call handlers walk a snapshot.
const std::vector<Node*>& Node::getChildren() const {
    sortChildren();
    return children_;
}

size_t Node::getChildrenCount() const { return children_.size(); }

void Node::removeFromParent() { removeFromParentAndCleanup(true); }

void Node::removeFromParentAndCleanup(bool cleanup) {
    if (parent_) parent_->removeChild(this, cleanup);
}

void Node::removeChild(Node* child, bool cleanup) {
    if (!child) return;
    auto it = std::find(children_.begin(), children_.end(), child);
    if (it == children_.end()) return;
    // Keep the child alive until it is fully detached, even if its exit handlers drop other references.
    RefPtr<Node> hold(child);
    // Exit runs before cleanup, and both run while the child still has its parent, so handlers can
    // still reach the tree.
    if (child->running_) child->onExit();
    if (cleanup) child->cleanup();
    it = std::find(children_.begin(), children_.end(), child);  // handlers may have changed the list
    if (it == children_.end()) return;
    children_.erase(it);
    child->parent_ = nullptr;
    // Gives back the reference taken by addChild. The local hold keeps the child valid until this
    // method returns.
    child->release();
}

void Node::removeChildByTag(int tag, bool cleanup) {
    Node* c = getChildByTag(tag);
    if (c)
        removeChild(c, cleanup);
    else
        log("removeChildByTag: no child with tag %d", tag);
}

void Node::removeAllChildren() { removeAllChildrenWithCleanup(true); }

void Node::removeAllChildrenWithCleanup(bool cleanup) {
    // Handlers run by removeChild may change the list, so the loop walks a copy that also keeps
    // each child alive. A child already removed by an earlier handler is not found by removeChild
    // and is skipped.
    std::vector<RefPtr<Node>> snapshot(children_.begin(), children_.end());
    for (auto& c : snapshot) removeChild(c.get(), cleanup);
}

void Node::reorderChild(Node* child, int zOrder) {
    if (!child || child->parent_ != this) return;
    auto it = std::find(children_.begin(), children_.end(), child);
    if (it == children_.end()) return;
    // The reference count is untouched, because the list's reference simply moves with the child
    // to its new place.
    children_.erase(it);
    // A reordered child goes last among its new z-order, as if added now.
    child->zOrder_ = zOrder;
    child->orderOfArrival_ = nextArrival();
    insertChildInOrder(child);
}

void Node::insertChildInOrder(Node* child) {
    // The child is the newest arrival. On top of the others (the usual case) it simply goes last and
    // the order holds. Below the top, the first few such changes between two visits are inserted in
    // place (after every child of the same or a lower z-order); beyond that the child goes last and
    // the list is sorted once, before it is next read or drawn, however many more changes come.
    if (children_.empty() || children_.back()->zOrder_ <= child->zOrder_) {
        // If the list is already marked unsorted the mark stays, so appending here is right even
        // when the last entry is not the highest.
        children_.push_back(child);
    } else if (!childrenDirty_ && placedSinceVisit_ < kPlacedInPlace) {
        ++placedSinceVisit_;
        // With z-orders 0, 0, 5 and a new child of 0, the search stops at the 5 and the list
        // becomes 0, 0, new, 5, so equal z-orders keep their order of arrival.
        auto at = std::upper_bound(children_.begin(), children_.end(), child->zOrder_,
                                   [](int z, const Node* c) { return z < c->zOrder_; });
        children_.insert(at, child);
    } else {
        children_.push_back(child);
        childrenDirty_ = true;
    }
}

void Node::sortChildren() const {
    // The allowance for in-place insertions is renewed on each call, even when nothing needs
    // sorting.
    placedSinceVisit_ = 0;
    if (!childrenDirty_) return;
    // The sort is not stable by itself; the arrival number breaks ties, so equal z-orders keep a
    // fixed drawing order.
    std::sort(children_.begin(), children_.end(), [](const Node* a, const Node* b) {
        if (a->zOrder_ != b->zOrder_) return a->zOrder_ < b->zOrder_;
        return a->orderOfArrival_ < b->orderOfArrival_;
    });
    childrenDirty_ = false;
}

// --- geometry ---

void Node::setPosition(const Vec2& p) { position_ = p; }
void Node::setAnchorPoint(const Vec2& a) { anchor_ = a; }
// The anchor is a fraction of the content size: 0.5, 0.5 on a 100 by 40 node gives the point 50,
// 20.
Vec2 Node::getAnchorPointInPoints() const { return {anchor_.x * contentSize_.width, anchor_.y * contentSize_.height}; }
void Node::setContentSize(const Size& s) { contentSize_ = s; }
void Node::setScale(float s) { scaleX_ = scaleY_ = s; }
void Node::setScaleX(float s) { scaleX_ = s; }
void Node::setScaleY(float s) { scaleY_ = s; }
void Node::setRotation(float degrees) { rotation_ = degrees; }

// The box is in the parent's space and covers this node's own content size, not its children. All
// four corners are needed because of rotation: a 100 by 40 node turned by 90 degrees gives a box
// about 40 wide and 100 high.
Rect Node::boundingBox() const {
    AffineTransform t = nodeToParentTransform();
    Vec2 p[4] = {t.apply({0, 0}), t.apply({contentSize_.width, 0}), t.apply({contentSize_.width, contentSize_.height}),
                 t.apply({0, contentSize_.height})};
    float minX = p[0].x, maxX = p[0].x, minY = p[0].y, maxY = p[0].y;
    for (auto& q : p) {
        minX = std::min(minX, q.x);
        maxX = std::max(maxX, q.x);
        minY = std::min(minY, q.y);
        maxY = std::max(maxY, q.y);
    }
    return Rect(minX, minY, maxX - minX, maxY - minY);
}

// --- spaces ---

AffineTransform Node::nodeToParentTransform() const {
    // Scale, then rotate clockwise, about the anchor; then move the anchor to the position.
    float rad = rotation_ * kPi / 180.0f;
    float cs = rotation_ == 0 ? 1.0f : std::cos(rad);
    float sn = rotation_ == 0 ? 0.0f : std::sin(rad);
    AffineTransform t;
    t.a = cs * scaleX_;
    t.b = -sn * scaleX_;
    t.c = sn * scaleY_;
    t.d = cs * scaleY_;
    Vec2 ap = getAnchorPointInPoints();
    // Chosen so that the anchor lands exactly on the position. With size 100 by 40, anchor 0.5,
    // 0.5, scale 2 and position 200, 100, the offset is 200 - 2 * 50 = 100 and 100 - 2 * 20 = 60.
    t.tx = position_.x - (t.a * ap.x + t.c * ap.y);
    t.ty = position_.y - (t.b * ap.x + t.d * ap.y);
    return t;
}

AffineTransform Node::nodeToWorldTransform() const {
    AffineTransform t = nodeToParentTransform();
    // Each ancestor goes on the left, so a point passes through this node's own transform first
    // and the root's last.
    for (const Node* p = parent_; p; p = p->parent_) t = p->nodeToParentTransform().concat(t);
    return t;
}

AffineTransform Node::worldToNodeTransform() const { return nodeToWorldTransform().inverse(); }
Vec2 Node::convertToNodeSpace(const Vec2& worldPoint) const { return worldToNodeTransform().apply(worldPoint); }
Vec2 Node::convertToWorldSpace(const Vec2& nodePoint) const { return nodeToWorldTransform().apply(nodePoint); }
Vec2 Node::convertTouchToNodeSpace(const Touch* touch) const {
    return touch ? convertToNodeSpace(touch->getLocation()) : Vec2();
}

// --- running ---

void Node::onEnter() {
    // Set before the children are entered, so a child added by one of their handlers is started by
    // addChild at once.
    running_ = true;
    std::vector<RefPtr<Node>> snapshot(children_.begin(), children_.end());
    for (auto& c : snapshot)
        if (c->parent_ == this && !c->running_) c->onEnter();
}

// Children stop before their parent, the reverse of onEnter. The parent check skips those that an
// earlier handler has moved away.
void Node::onExit() {
    std::vector<RefPtr<Node>> snapshot(children_.begin(), children_.end());
    for (auto& c : snapshot)
        if (c->parent_ == this && c->running_) c->onExit();
    running_ = false;
}

// Stops actions and timers in the whole subtree, but does not detach anything.
void Node::cleanup() {
    stopAllActions();
    unscheduleAllSelectors();
    std::vector<RefPtr<Node>> snapshot(children_.begin(), children_.end());
    for (auto& c : snapshot) c->cleanup();
}

void Node::setRunningRecursive(bool entering) {
    if (entering)
        onEnter();
    else
        onExit();
}

// --- actions ---

Action* Node::runAction(Action* action) {
    if (!action) {
        log("runAction: null action ignored");
        return nullptr;
    }
    ActionManager::shared().addAction(action, this, false);
    return action;
}

void Node::stopAllActions() { ActionManager::shared().removeAllActionsFromTarget(this); }
void Node::stopAction(Action* action) { ActionManager::shared().removeAction(action); }
void Node::stopActionByTag(int tag) { ActionManager::shared().removeActionByTag(tag, this); }
Action* Node::getActionByTag(int tag) const { return ActionManager::shared().getActionByTag(tag, this); }
size_t Node::getNumberOfRunningActions() const { return ActionManager::shared().numberOfRunningActionsInTarget(this); }

// --- timers ---

void Node::schedule(const std::string& key, TimerFn fn, float interval, unsigned repeat, float delay) {
    Scheduler::shared().schedule(this, key, std::move(fn), interval, repeat, delay);
}
void Node::scheduleOnce(const std::string& key, TimerFn fn, float delay) {
    // A repeat count of 0 asks for no further calls, and a negative delay is taken as no delay.
    Scheduler::shared().schedule(this, key, std::move(fn), 0, 0, delay < 0 ? 0 : delay);
}
void Node::unschedule(const std::string& key) { Scheduler::shared().unschedule(this, key); }
bool Node::isScheduled(const std::string& key) const { return Scheduler::shared().isScheduled(this, key); }
void Node::unscheduleAllSelectors() { Scheduler::shared().unscheduleAllForTarget(this); }
void Node::scheduleUpdate() { Scheduler::shared().scheduleUpdate(this); }
void Node::unscheduleUpdate() { Scheduler::shared().unscheduleUpdate(this); }

// Only this node is paused; its children keep their own timers and actions.
void Node::pauseSchedulerAndActions() {
    Scheduler::shared().pauseTarget(this);
    ActionManager::shared().pauseTarget(this);
}
void Node::resumeSchedulerAndActions() {
    Scheduler::shared().resumeTarget(this);
    ActionManager::shared().resumeTarget(this);
}

// --- drawing ---

void Node::visit(RenderSink& sink, const AffineTransform& parentToWorld, uint8_t parentOpacity) {
    // Hiding a node hides its whole subtree, since the children are reached only from here.
    if (!visible_) return;
    AffineTransform toWorld = parentToWorld.concat(nodeToParentTransform());
    // Adding 127 rounds to the nearest value: 128 under a parent of 128 gives (16384 + 127) / 255
    // = 64, and 255 under 255 stays 255.
    uint8_t shown = uint8_t((unsigned(opacity_) * parentOpacity + 127) / 255);
    // Without cascading, the children start again from full opacity, so fading this node or its
    // ancestors leaves them unchanged.
    uint8_t forChildren = cascadeOpacity_ ? shown : 255;
    sortChildren();
    size_t i = 0;
    // Drawing never changes the tree, so the list is walked as it is.
    for (; i < children_.size() && children_[i]->zOrder_ < 0; ++i) children_[i]->visit(sink, toWorld, forChildren);
    draw(sink, toWorld, shown);
    // The index carries on from the loop above: negative z-orders are drawn behind this node's own
    // picture, zero and higher in front of it.
    for (; i < children_.size(); ++i) children_[i]->visit(sink, toWorld, forChildren);
}

void Node::quadVertices(const AffineTransform& toWorld, const Rect& r, Color4B color, Vertex out[4]) {
    // Corners run from minimum x and y along the bottom edge and round to the top left; the
    // texture coordinates below rely on this order.
    Vec2 c[4] = {{r.minX(), r.minY()}, {r.maxX(), r.minY()}, {r.maxX(), r.maxY()}, {r.minX(), r.maxY()}};
    for (int k = 0; k < 4; ++k) {
        Vec2 w = toWorld.apply(c[k]);
        out[k].x = w.x;
        out[k].y = w.y;
        out[k].color = color;
    }
    // Texture coordinates for a whole picture (v = 0 at the top).
    out[0].u = 0, out[0].v = 1;
    out[1].u = 1, out[1].v = 1;
    out[2].u = 1, out[2].v = 0;
    out[3].u = 0, out[3].v = 0;
}

// --- Scene ---

Scene* Scene::create() {
    auto* s = new Scene;
    if (!s->init()) {
        delete s;
        return nullptr;
    }
    s->autorelease();
    return s;
}

bool Scene::init() {
    // The window size is read once, at creation.
    setContentSize(Director::shared().getWinSize());
    return true;
}

}  // namespace engine
