// The scene graph: spaces, order, life in the running scene, and changes during traversal.

#include <cmath>
#include <string>
#include <vector>

#include "EngineTest.h"

using namespace engine;

namespace {
// Checks the node tree: coordinate conversion, child order, entering and leaving the running
// scene, reference counts and drawing. Several tests change the tree or its actions from inside a
// callback, while the engine is still walking them, and then check that the remaining nodes were
// handled properly. Nodes become running through the fixture's scene, actions advance with
// steps(), and drawing is read back from a recording sink.
class NodeTest : public enginetest::EngineTest {};

// Rotation goes through floating-point trigonometry, so points are compared within 0.001 per axis.
void expectNear(Vec2 a, Vec2 b) {
    EXPECT_NEAR(a.x, b.x, 1e-3);
    EXPECT_NEAR(a.y, b.y, 1e-3);
}

// Records enter before calling the base and exit after it. The base calls pass the event on to the
// children, so the log shows the parent around them. The log pointer must be set before the node
// enters a running scene.
struct Logged : Node {
    std::string name;
    std::vector<std::string>* log = nullptr;
    void onEnter() override {
        log->push_back("enter " + name);
        Node::onEnter();
    }
    void onExit() override {
        Node::onExit();
        log->push_back("exit " + name);
    }
};
}  // namespace

TEST_F(NodeTest, ConversionsHonourAnchorScaleRotationAndAncestors) {
    Node* parent = runningNode();
    parent->setPosition(100, 100);
    parent->setScale(2);
    Node* child = Node::create();
    child->setContentSize(Size(50, 20));
    child->setAnchorPoint({0.5f, 0.5f});
    child->setPosition(10, 10);
    child->setRotation(90);  // clockwise
    parent->addChild(child);

    struct Case {
        Vec2 local, world;
    };
    // Trace of {50, 10}: it is (25, 0) from the anchor, a clockwise quarter turn makes that (0,
    // -25), the position gives (10, -15), and the parent's scale and offset give (120, 70).
    const Case cases[] = {
        {{25, 10}, {120, 120}},  // the anchor sits on the position
        {{50, 10}, {120, 70}},   // its right edge turned to point down, twice as far
        {{25, 20}, {140, 120}},  // its top edge turned to point right
        {{0, 0}, {100, 170}},
    };
    for (const auto& c : cases) {
        expectNear(child->convertToWorldSpace(c.local), c.world);
        expectNear(child->convertToNodeSpace(c.world), c.local);
    }
    // The parent's box in the scene, and the child's box in the parent.
    parent->setContentSize(Size(10, 10));
    EXPECT_EQ(parent->boundingBox(), Rect(100, 100, 20, 20));
    // Measured in the parent's space, so the parent's scale plays no part. The turned 50 x 20 box
    // is 20 wide and 50 high around (10, 10), hence x 0..20 and y -15..35.
    Rect cb = child->boundingBox();
    EXPECT_NEAR(cb.origin.x, 0, 1e-3);
    EXPECT_NEAR(cb.origin.y, -15, 1e-3);
    EXPECT_NEAR(cb.size.width, 20, 1e-3);
    EXPECT_NEAR(cb.size.height, 50, 1e-3);
}

TEST_F(NodeTest, InsideTheNodeMeansInsideItsContentBox) {
    auto* s = Sprite::createWithTexture(Texture2D::createWithPixels(40, 30, {}));
    s->setPosition(200, 100);  // anchor (0.5, 0.5): box 180..220 x 85..115
    s->setScaleX(-1);
    scene()->addChild(s);
    Vec2 p = s->convertToNodeSpace({185, 90});
    EXPECT_TRUE(Rect(0, 0, 40, 30).containsPoint(p));
    // The flip is about the anchor at x 200: a point 15 to its left lands 15 right of the local
    // centre, 20 + 15 = 35. The next point, 21 to the left, gives 41 and falls outside.
    EXPECT_NEAR(p.x, 35, 1e-3);  // mirrored
    EXPECT_FALSE(Rect(0, 0, 40, 30).containsPoint(s->convertToNodeSpace({179, 90})));
}

TEST_F(NodeTest, ChildrenAreOrderedByZThenByArrival) {
    Node* p = Node::create();
    Node* a = Node::create();
    Node* b = Node::create();
    Node* c = Node::create();
    Node* d = Node::create();
    p->addChild(a, 1);
    p->addChild(b, -1);
    p->addChild(c, 1, 42);
    p->addChild(d, 0);
    // Both a and c have z 1, so a comes first as the earlier arrival.
    EXPECT_EQ(p->getChildren(), (std::vector<Node*>{b, d, a, c}));
    EXPECT_EQ(p->getChildByTag(42), c);
    p->reorderChild(a, 1);  // reordering counts as arriving again
    EXPECT_EQ(p->getChildren(), (std::vector<Node*>{b, d, c, a}));
    p->removeChildByTag(42);
    EXPECT_EQ(p->getChildrenCount(), 3u);
    // The pool still holds c until the next step, so it can be read after its parent has dropped
    // it.
    EXPECT_EQ(c->getParent(), nullptr);
}

TEST_F(NodeTest, EnterParentFirstExitChildrenFirst) {
    std::vector<std::string> log;
    auto make = [&](const char* name) {
        auto* n = new Logged;
        n->name = name;
        n->log = &log;
        n->autorelease();
        return n;
    };
    auto* top = make("top");
    auto* mid = make("mid");
    auto* leaf = make("leaf");
    top->addChild(mid);
    mid->addChild(leaf);
    // Building the tree outside a running scene enters nothing; the whole subtree enters when top
    // is added.
    EXPECT_TRUE(log.empty());
    scene()->addChild(top);
    EXPECT_TRUE(leaf->isRunning());
    top->removeFromParent();
    EXPECT_FALSE(leaf->isRunning());
    EXPECT_EQ(log,
              (std::vector<std::string>{"enter top", "enter mid", "enter leaf", "exit leaf", "exit mid", "exit top"}));
}

TEST_F(NodeTest, CallBackMayRemoveItsOwnNodeMidSequence) {
    Node* n = runningNode();
    int after = 0;
    n->runAction(
        Sequence::create({DelayTime::create(0.5f), CallFuncN::create([](Node* self) { self->removeFromParent(); }),
                          CallFunc::create([&] { ++after; })}));
    // A second node with the same delay shows that removing the first in mid-update does not make
    // the engine skip or repeat others.
    Node* other = runningNode();
    int otherCalls = 0;
    other->runAction(Sequence::create({DelayTime::create(0.5f), CallFunc::create([&] { ++otherCalls; })}));
    // Twice the 30 steps the delay needs, so a surviving sequence would have had ample time to
    // reach its last call.
    steps(60);
    EXPECT_EQ(after, 0);  // removed with clean-up: the rest of its sequence never runs
    EXPECT_EQ(otherCalls, 1);
    EXPECT_EQ(scene()->getChildrenCount(), 1u);
}

TEST_F(NodeTest, CallBackMayStopAnotherNodesActionsAndAddNodes) {
    Node* a = runningNode();
    Node* b = runningNode();
    int bCalls = 0, added = 0;
    a->runAction(Sequence::create({DelayTime::create(0.5f), CallFunc::create([&] {
                                       b->stopAllActions();
                                       Node* fresh = Node::create();
                                       fresh->runAction(CallFunc::create([&] { ++added; }));
                                       scene()->addChild(fresh);
                                   })}));
    b->runAction(Sequence::create({DelayTime::create(0.5f), CallFunc::create([&] { ++bCalls; })}));
    // Both delays end on step 30. Node a was given its action first, so its callback stops b
    // before b's own call comes due in that same frame.
    steps(30);
    EXPECT_EQ(bCalls, 0);
    EXPECT_EQ(added, 0);  // its first step is the next frame
    steps(1);
    EXPECT_EQ(added, 1);
}

TEST_F(NodeTest, ParentKeepsChildrenAndThePoolLetsGoOfTheRest) {
    Node* kept = runningNode();
    Node* loose = Node::create();
    RefPtr<Node> watch(loose);
    // One reference is the pool's and one is watch's; the step drains the pool and leaves the
    // latter.
    EXPECT_EQ(loose->getReferenceCount(), 2u);
    steps(1);
    EXPECT_EQ(loose->getReferenceCount(), 1u);
    EXPECT_EQ(kept->getReferenceCount(), 1u);  // the scene's
}

TEST_F(NodeTest, DrawingOrderAndCascadedOpacity) {
    struct Box : Node {
        static Box* make(float id) {
            auto* b = new Box;
            b->autorelease();
            b->setContentSize(Size(id, id));
            return b;
        }
        void draw(RenderSink& sink, const AffineTransform& /*t*/, uint8_t opacity) override {
            Vertex v[3];
            // The width goes into x as an identity, so each recorded triangle tells which box drew
            // it.
            for (auto& x : v) x.color = Color4B(255, 255, 255, opacity), x.x = getContentSize().width;
            sink.drawTriangles(nullptr, v, 3, nullptr, 0, BlendMode::Alpha);
        }
    };
    Box* parent = Box::make(1);
    parent->setOpacity(128);
    // Cascading passes the parent's 128 down, so a child with no opacity set also draws at 128.
    parent->setCascadeOpacityEnabled(true);
    Box* below = Box::make(2);
    Box* above = Box::make(3);
    Box* hidden = Box::make(4);
    hidden->setVisible(false);
    parent->addChild(above, 1);
    parent->addChild(below, -1);
    parent->addChild(hidden, 2);
    scene()->addChild(parent);
    RecordingRenderSink sink;
    Director::shared().drawScene(sink);
    // Four boxes give three draws because the hidden one is skipped. Negative z comes before the
    // parent's own draw and positive z after it, so the widths read 2, 1, 3.
    ASSERT_EQ(sink.draws.size(), 3u);
    EXPECT_EQ(sink.draws[0].triangles[0].x, 2);
    EXPECT_EQ(sink.draws[1].triangles[0].x, 1);
    EXPECT_EQ(sink.draws[2].triangles[0].x, 3);
    EXPECT_EQ(sink.draws[1].triangles[0].color.a, 128);
    EXPECT_EQ(sink.draws[2].triangles[0].color.a, 128);
}

// Children come out in z-order, ties in the order of adding, however they were added: on top, a few
// below the top between two visits (placed in place), or many at once (sorted before the next read);
// a reordered child goes last among its new z-order.
TEST_F(NodeTest, ChildrenKeepZOrderThenArrivalThroughMixedAddsAndReorders) {
    struct Case {
        const char* name;
        int children;
        int zSpread;  // z-orders 0 .. zSpread-1, in a scrambled sequence; 0: rising
    };
    const Case cases[] = {{"rising, all on top", 30, 0}, {"a few below the top", 3, 5}, {"many mixed", 60, 7}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Node* parent = Node::create();
        scene()->addChild(parent);
        std::vector<std::pair<int, int>> want;                                    // (z, arrival)
        for (int i = 0; i < 12; ++i) parent->addChild(Node::create(), i % 4, i);  // settled before
        // Reading the list settles the first twelve, so the adds below meet children already in
        // order.
        parent->getChildren();
        for (int i = 0; i < 12; ++i) want.push_back({i % 4, i});
        for (int i = 0; i < c.children; ++i) {
            // A spread of 7 gives 3, 1, 6, 4, 2, 0, 5 and repeats, mixing new children among the
            // settled z 0..3. Spread 0 starts at 10, above all of them.
            const int z = c.zSpread ? (i * 5 + 3) % c.zSpread : 10 + i;
            parent->addChild(Node::create(), z, 100 + i);
            want.push_back({z, 100 + i});
        }
        parent->reorderChild(parent->getChildByTag(2), 1);  // tag 2 (z 2) to the end of z 1
        // The moved child gets arrival 1000, beyond the largest real one (159), so it sorts last
        // within z 1. It is turned back into tag 2 further down.
        for (auto& w : want)
            if (w.second == 2) w = {1, 1000};
        // Pairs compare by z and then by arrival, which is exactly the order expected of the
        // children.
        std::sort(want.begin(), want.end());
        std::vector<int> got, wantTags;
        for (Node* n : parent->getChildren()) got.push_back(n->getTag());
        for (auto& w : want) wantTags.push_back(w.second == 1000 ? 2 : w.second);
        EXPECT_EQ(got, wantTags);
        parent->removeFromParent();
    }
}
