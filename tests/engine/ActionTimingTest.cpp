// When actions and their call-backs fire, counted in director steps of 1/60 s (step 1 is the first).

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "EngineTest.h"

using namespace engine;

namespace {

// Runs actions on nodes for a counted number of steps, then checks on which step their call-backs
// fired and what values the nodes hold. Marks made by the fixture append their name and step to
// one shared list, for example "a@30", which a test compares with the list it expects. The order
// is fixed: run the action, take the steps, then read the list. At 1/60 s a step, a time of t
// seconds falls on step 60 t, so 0.5 s means step 30.
class ActionTiming : public enginetest::EngineTest {
protected:
    // The step now being run (the director counts a frame once its step is over).
    static int stepNow() { return int(Director::shared().getFrameCount()) + 1; }
    // The name is copied into the call-back, which may fire after the caller's string is gone. The
    // step is read when the call-back fires, not when it is made.
    CallFunc* mark(const std::string& name) {
        return CallFunc::create([this, name] { events.push_back(name + "@" + std::to_string(stepNow())); });
    }
    std::vector<std::string> events;
};

// The marking function is passed to make as an argument, so the table needs no access to the
// fixture, and a row's actions are built only when its turn comes.
struct TimingCase {
    const char* name;
    std::function<Action*(std::function<CallFunc*(const std::string&)>)> make;
    int stepsToRun;
    std::vector<std::string> expected;
};

}  // namespace

TEST_F(ActionTiming, CallBacksFireOnTheStepTheirTimeFalls) {
    // Each row runs past its last expected mark, so a call-back that fired twice or once too often
    // would show up as an extra entry.
    const std::vector<TimingCase> cases = {
        {"call-back alone fires on the next step", [](auto m) { return m("a"); }, 3, {"a@1"}},
        {"instant actions in one frame keep their order",
         [](auto m) {
             return Sequence::create({m("a"), m("b"), m("c")});
         },
         3,
         {"a@1", "b@1", "c@1"}},
        {"2 s delays end at exactly 2, 4 and 6 s",
         [](auto m) {
             // Each delay is 120 steps. If every delay lost one step on the way, the marks would
             // drift to 121, 242 and 363.
             return Sequence::create(
                 {DelayTime::create(2), m("a"), DelayTime::create(2), m("b"), DelayTime::create(2), m("c")});
         },
         400,
         {"a@120", "b@240", "c@360"}},
        {"fractional delays carry their remainder",
         [](auto m) {
             // The delays are 6, 15 and 20 steps, which puts the marks on 6, 6 + 15 = 21 and 21 +
             // 20 = 41. 0.1f is slightly more than a tenth, yet that rounding must not push the
             // first mark to step 7.
             return Sequence::create({DelayTime::create(0.1f), m("a"), DelayTime::create(0.25f), m("b"),
                                      DelayTime::create(1.0f / 3), m("c")});
         },
         100,
         {"a@6", "b@21", "c@41"}},
        {"repeat of a delay and a call-back",
         [](auto m) {
             // Four rounds of 30 steps end at step 120. The 80 steps left over show that no fifth
             // round starts.
             return Repeat::create(Sequence::create({DelayTime::create(0.5f), m("r")}), 4);
         },
         200,
         {"r@30", "r@60", "r@90", "r@120"}},
        {"repeat for ever keeps its phase",
         [](auto m) {
             // 0.2 s is 12 steps, so five rounds fit into 61 steps and the sixth would be due at
             // step 72.
             return RepeatForever::create(Sequence::create({DelayTime::create(0.2f), m("f")}));
         },
         61,
         {"f@12", "f@24", "f@36", "f@48", "f@60"}},
        {"spawn lasts as long as its longest part",
         [](auto m) {
             // The inner mark fires at step 30, but the sequence moves on only when the 1 s delay
             // beside it is over, at step 60.
             return Sequence::create(
                 {Spawn::create({DelayTime::create(1), Sequence::create({DelayTime::create(0.5f), m("in")})}),
                  m("after")});
         },
         100,
         {"in@30", "after@60"}},
        {"a sequence nested in a sequence",
         [](auto m) {
             return Sequence::create(
                 {Sequence::create({DelayTime::create(0.5f), m("a")}), DelayTime::create(0.5f), m("b")});
         },
         100,
         {"a@30", "b@60"}},
        {"a repeat inside a sequence carries its leftover",
         [](auto m) {
             // Three rounds of 18 steps end at step 54, and the 6 steps of the last delay lead to
             // step 60.
             return Sequence::create(
                 {Repeat::create(DelayTime::create(0.3f), 3), m("a"), DelayTime::create(0.1f), m("b")});
         },
         100,
         {"a@54", "b@60"}},
        {"zero-length parts happen at once",
         [](auto m) {
             // Neither the empty delay nor the zero-length move may use up a step, so both marks
             // land on step 1.
             return Sequence::create({DelayTime::create(0), m("a"), MoveBy::create(0, Vec2(1, 1)), m("b")});
         },
         3,
         {"a@1", "b@1"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The expected lists count from step 1, so the frame count has to start again for each
        // row. The node is made after the reset, not before it.
        Director::shared().resetForTesting();
        events.clear();
        Node* n = runningNode();
        n->runAction(c.make([this](const std::string& s) { return mark(s); }));
        steps(c.stepsToRun);
        EXPECT_EQ(events, c.expected);
    }
}

TEST_F(ActionTiming, IntervalActionsEndExactlyOnTheirLastStep) {
    Node* n = runningNode();
    n->setPosition(0, 0);
    auto* move = MoveTo::create(1, Vec2(60, 30));
    n->runAction(move);
    steps(30);
    // Half of the 60 steps gives half of the way, 30 of 60, with the action still counted as
    // running.
    EXPECT_FLOAT_EQ(n->getPositionX(), 30);
    EXPECT_EQ(n->getNumberOfRunningActions(), 1u);
    steps(30);
    // The target is compared exactly, and the action must already be gone in the same step that
    // reaches it.
    EXPECT_EQ(n->getPosition(), Vec2(60, 30));
    EXPECT_EQ(n->getNumberOfRunningActions(), 0u);
}

// A sequence adds its parts (1 + 0.5 + 0), a spawn takes the longest one, and a repeat multiplies
// (6 x 0.25). The chosen numbers are exact in binary, so no rounding blurs the result, and no step
// needs to run.
TEST_F(ActionTiming, DurationsAddUp) {
    auto* seq = Sequence::create({DelayTime::create(1), MoveBy::create(0.5f, Vec2()), CallFunc::create([] {})});
    EXPECT_DOUBLE_EQ(seq->getDurationExact(), 1.5);
    auto* sp = Spawn::create({DelayTime::create(1), DelayTime::create(2.5f)});
    EXPECT_DOUBLE_EQ(sp->getDurationExact(), 2.5);
    auto* rep = Repeat::create(DelayTime::create(0.25f), 6);
    EXPECT_DOUBLE_EQ(rep->getDurationExact(), 1.5);
}

TEST_F(ActionTiming, AnimationShowsEachFrameWhenItsTimeIsUp) {
    auto* tex = Texture2D::createWithPixels(8, 2, std::vector<uint8_t>(8 * 2 * 4, 255));
    std::vector<SpriteFrame*> frames;
    for (int i = 0; i < 4; ++i) frames.push_back(SpriteFrame::create(tex, Rect(float(i) * 2, 0, 2, 2)));
    auto* sprite = Sprite::createWithSpriteFrame(frames[0]);
    scene()->addChild(sprite);
    auto* anim = Animation::createWithSpriteFrames(frames, 0.1f, 2);
    std::vector<std::pair<int, int>> shown;  // (step, frame index) whenever the frame changed
    SpriteFrame* last = sprite->displayFrame();
    int doneAt = 0;
    // The call-back reads the step while it is still running, so doneAt is the step in which the
    // second round of the animation ends.
    sprite->runAction(Sequence::create({Animate::create(anim), CallFunc::create([&] { doneAt = stepNow(); })}));
    for (int s = 1; s <= 60; ++s) {
        steps(1);
        // Only changes are recorded. The list ends with frame 3 at step 42, so the sprite must
        // keep that frame after the animation is over; going back to frame 0 would add an entry.
        if (sprite->displayFrame() != last) {
            last = sprite->displayFrame();
            int idx = int(std::find(frames.begin(), frames.end(), last) - frames.begin());
            shown.push_back({s, idx});
        }
    }
    // Frame 0 is already shown, so the first change is frame 1 at 0.1 s; 8 frames of 0.1 s end at 0.8 s.
    std::vector<std::pair<int, int>> expected = {{6, 1}, {12, 2}, {18, 3}, {24, 0}, {30, 1}, {36, 2}, {42, 3}};
    EXPECT_EQ(shown, expected);
    EXPECT_EQ(doneAt, 48);
}

// Frame 1 is due at step 30. The animation may set a frame only when its turn comes: writing frame
// 0 again on every step would wipe out the hand-set frame at step 11.
TEST_F(ActionTiming, FrameSetByHandStaysUntilTheNextFrameIsDue) {
    auto* tex = Texture2D::createWithPixels(4, 2, std::vector<uint8_t>(4 * 2 * 4, 255));
    auto* f0 = SpriteFrame::create(tex, Rect(0, 0, 2, 2));
    auto* f1 = SpriteFrame::create(tex, Rect(2, 0, 2, 2));
    RefPtr<SpriteFrame> byHand = SpriteFrame::create(tex, Rect(0, 0, 1, 1));  // kept past the pool
    auto* sprite = Sprite::createWithSpriteFrame(f0);
    scene()->addChild(sprite);
    sprite->runAction(Animate::create(Animation::createWithSpriteFrames({f0, f1}, 0.5f)));
    steps(10);
    sprite->setDisplayFrame(byHand);
    steps(19);  // step 29: frame 1 not yet due
    EXPECT_EQ(sprite->displayFrame(), byHand.get());
    steps(1);
    EXPECT_EQ(sprite->displayFrame(), f1);
}

TEST_F(ActionTiming, ActionsOnANodeNotRunningStartWhenItEnters) {
    // Held by a RefPtr because no parent keeps the node alive during the first 30 steps.
    RefPtr<Node> n = Node::create();
    n->runAction(Sequence::create({DelayTime::create(1), mark("a")}));
    steps(30);
    EXPECT_TRUE(events.empty());
    scene()->addChild(n);
    steps(100);
    // The 30 steps outside the scene do not count towards the delay, so the mark comes 60 steps
    // after entering, at 30 + 60 = 90.
    EXPECT_EQ(events, std::vector<std::string>{"a@90"});
}

// The timer fires in step 10. The action it starts must wait for step 11, even though a lone
// call-back needs no time.
TEST_F(ActionTiming, ActionRunDuringAStepTakesItsFirstStepInTheNext) {
    Node* n = runningNode();
    n->scheduleOnce(
        "start", [&](float) { n->runAction(mark("a")); }, 10.0f / 60);
    steps(20);
    EXPECT_EQ(events, std::vector<std::string>{"a@11"});
}

TEST_F(ActionTiming, ActionsRunOnHiddenNodes) {
    Node* n = runningNode();
    n->setVisible(false);
    n->runAction(Sequence::create({DelayTime::create(0.5f), mark("a")}));
    steps(30);
    EXPECT_EQ(events, std::vector<std::string>{"a@30"});
}

TEST_F(ActionTiming, StopByTagLeavesTheOthers) {
    Node* n = runningNode();
    auto* a = n->runAction(Sequence::create({DelayTime::create(1), mark("tagged")}));
    a->setTag(7);
    n->runAction(Sequence::create({DelayTime::create(1), mark("other")}));
    EXPECT_EQ(n->getActionByTag(7), a);
    // The stop comes after 10 steps and 60 more follow. That is past step 60, where the stopped
    // action would have left its mark.
    steps(10);
    n->stopActionByTag(7);
    EXPECT_EQ(n->getActionByTag(7), nullptr);
    EXPECT_EQ(n->getNumberOfRunningActions(), 1u);
    steps(60);
    EXPECT_EQ(events, std::vector<std::string>{"other@60"});
}

// The five actions change different properties, so they can share one spawn without overwriting
// each other.
TEST_F(ActionTiming, ValuesFollowTheirActions) {
    Node* n = runningNode();
    n->setRotation(350);
    n->runAction(Spawn::create({RotateTo::create(1, 10), ScaleTo::create(1, 2, 3), FadeTo::create(1, 55),
                                TintTo::create(1, 0, 100, 200), JumpBy::create(1, Vec2(100, 0), 50, 2)}));
    steps(15);  // a quarter: the top of the first hop
    EXPECT_NEAR(n->getPositionY(), 50, 1e-3);
    // The short way from 350 to 10 is +20 degrees, so a quarter gives 355. Adding 360 before the
    // modulo makes -5 and 355 count as the same angle.
    EXPECT_NEAR(std::fmod(n->getRotation() + 360, 360), 355, 1e-3);  // the short way round, through 360
    steps(45);
    EXPECT_NEAR(n->getRotation(), 10, 1e-3);
    EXPECT_FLOAT_EQ(n->getScaleX(), 2);
    EXPECT_FLOAT_EQ(n->getScaleY(), 3);
    EXPECT_EQ(n->getOpacity(), 55);
    EXPECT_EQ(n->getColor(), Color3B(0, 100, 200));
    EXPECT_NEAR(n->getPositionX(), 100, 1e-3);
    EXPECT_NEAR(n->getPositionY(), 0, 1e-3);
}

TEST_F(ActionTiming, SineInEasingStartsSlowAndEndsOnTarget) {
    Node* n = runningNode();
    n->runAction(EaseSineIn::create(MoveTo::create(1, Vec2(100, 0))));
    steps(30);
    // Sine easing gives 1 - cos(45 degrees), about 0.293, at half time. The node is therefore near
    // 29.3, not at 50.
    EXPECT_NEAR(n->getPositionX(), 100 * (1 - std::cos(3.14159265 / 4)), 1e-2);
    steps(30);
    EXPECT_FLOAT_EQ(n->getPositionX(), 100);
}

TEST_F(ActionTiming, BlinkRestoresVisibility) {
    Node* n = runningNode();
    n->runAction(Blink::create(1, 4));
    int hiddenSteps = 0;
    // Stops one step short of the end so that the last step alone shows the node being made
    // visible again. The bound of 20 is loose and does not pin down which steps are hidden.
    for (int i = 0; i < 59; ++i) {
        steps(1);
        if (!n->isVisible()) ++hiddenSteps;
    }
    EXPECT_GT(hiddenSteps, 20);
    steps(1);
    EXPECT_TRUE(n->isVisible());
}

TEST_F(ActionTiming, CloneRunsOnAnotherNode) {
    Node* a = runningNode();
    Node* b = runningNode();
    auto* seq = Sequence::create({MoveBy::create(0.5f, Vec2(10, 0)), mark("x")});
    a->runAction(seq);
    // The clone is taken after the original has started, and it must still run its full half
    // second on its own node. Both copies mark the same list, hence two equal entries.
    b->runAction(seq->clone());
    steps(30);
    EXPECT_EQ(events, (std::vector<std::string>{"x@30", "x@30"}));
    EXPECT_EQ(a->getPosition(), b->getPosition());
}
