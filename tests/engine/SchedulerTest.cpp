// Timers: when they fire, how often, and what happens when call-backs change things mid-step.

#include <string>
#include <vector>

#include "EngineTest.h"

using namespace engine;

namespace {
// Checks on which step each timer fires, and what happens when call-backs add, remove or change
// timers and nodes in the middle of a step. record() appends the current step number to the shared
// fired list, counting from 1, so expected values are absolute steps at 60 a second. Tests
// schedule on a running node, advance with steps() and compare the list.
class SchedulerTest : public enginetest::EngineTest {
protected:
    static int stepNow() { return int(Director::shared().getFrameCount()) + 1; }
    std::vector<int> fired;
    Node::TimerFn record() {
        return [this](float) { fired.push_back(stepNow()); };
    }
};

// repeat counts the calls after the first, so 3 means four calls in all. A delay of -1 means the
// first call comes after one interval; otherwise the delay alone sets it: interval 1/3 s with
// delay 0.5 s fires at 30, 50 and 70.
struct TimerCase {
    const char* name;
    float interval;
    unsigned repeat;
    float delay;
    int run;
    std::vector<int> expected;
};
}  // namespace

TEST_F(SchedulerTest, RepeatingTimersFireOnTheirSteps) {
    const std::vector<TimerCase> cases = {
        {"4 times 1.0 s apart, the first 1.0 s from now", 1.0f, 3, 1.0f, 400, {60, 120, 180, 240}},
        {"every 0.2 s, six repeats after the first call", 0.2f, 6, -1, 200, {12, 24, 36, 48, 60, 72, 84}},
        {"once after 2 s", 0, 0, 2.0f, 300, {120}},
        {"every step for three steps", 0, 2, 0, 10, {1, 2, 3}},
        {"every 0.5 s for ever", 0.5f, Node::kRepeatForever, -1, 150, {30, 60, 90, 120, 150}},
        {"first after a delay, then every 1/3 s", 1.0f / 3, 2, 0.5f, 200, {30, 50, 70}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Starts the step count afresh, since the expected steps of each case are counted from its
        // own beginning.
        Director::shared().resetForTesting();
        fired.clear();
        Node* n = runningNode();
        n->schedule("t", record(), c.interval, c.repeat, c.delay);
        steps(c.run);
        EXPECT_EQ(fired, c.expected);
        EXPECT_EQ(n->isScheduled("t"), c.repeat == Node::kRepeatForever);
    }
}

TEST_F(SchedulerTest, ALongStepFiresATimerAsManyTimesAsItsTimeFalls) {
    Node* n = runningNode();
    int calls = 0;
    n->schedule(
        "t", [&](float) { ++calls; }, 0.2f);
    // One update of a whole second, past the usual stepping. 0.2f is a hair above 0.2, so the
    // fifth call counts only if rounding is allowed for.
    Scheduler::shared().update(1.0f);
    EXPECT_EQ(calls, 5);
}

TEST_F(SchedulerTest, TimerScheduledDuringAStepFirstRunsInTheNext) {
    Node* n = runningNode();
    n->scheduleOnce(
        "a", [&](float) { n->scheduleOnce("b", record(), 0); }, 5.0f / 60);
    steps(10);
    // "a" fires at step 5 and schedules "b" with no delay; "b" waits for step 6 instead of joining
    // the step under way.
    EXPECT_EQ(fired, std::vector<int>{6});
}

TEST_F(SchedulerTest, TimerUnscheduledByAnotherDoesNotFireInTheSameStep) {
    Node* n = runningNode();
    Node* other = runningNode();
    n->scheduleOnce(
        "a", [&](float) { other->unschedule("b"); }, 1);
    // Both are due at step 60, and "a" was scheduled first, so it runs first and removes "b" just
    // before its turn.
    other->scheduleOnce("b", record(), 1);
    steps(100);
    EXPECT_TRUE(fired.empty());
}

TEST_F(SchedulerTest, CallBackThatRemovesItsOwnNodeEndsItsTimers) {
    Node* n = runningNode();
    int later = 0;
    n->schedule(
        "kill", [&](float) { n->removeFromParent(); }, 0.5f);
    n->schedule(
        "later", [&](float) { ++later; }, 0.5f);  // due in the same step, after "kill"
    // Keeps the node alive after it leaves its parent, so that the checks below can still use it.
    RefPtr<Node> watch(n);
    steps(100);
    EXPECT_EQ(later, 0);
    EXPECT_EQ(n->getParent(), nullptr);
    EXPECT_FALSE(n->isScheduled("later"));
    EXPECT_EQ(Scheduler::shared().timerCount(n), 0u);
}

TEST_F(SchedulerTest, ReschedulingAKeyChangesItsIntervalAndKeepsIt) {
    Node* n = runningNode();
    n->schedule("t", record(), 1.0f);
    steps(60);
    n->schedule("t", record(), 0.5f);
    EXPECT_EQ(Scheduler::shared().timerCount(n), 1u);
    steps(60);
    // The first call at 60 used the old interval; the new 0.5 s counts from the rescheduling,
    // giving 90 and 120.
    EXPECT_EQ(fired, (std::vector<int>{60, 90, 120}));
}

TEST_F(SchedulerTest, UpdatesRunEveryStepAfterTheTimers) {
    struct Updating : Node {
        std::vector<std::string>* log = nullptr;
        void update(float /*dt*/) override { log->push_back("update"); }
    };
    std::vector<std::string> order;
    auto* u = new Updating;
    u->log = &order;
    u->autorelease();
    scene()->addChild(u);
    // Registered before the timer on purpose to the check: the timer still runs first in each
    // step, so the order does not depend on which was added first.
    u->scheduleUpdate();
    u->schedule(
        "t", [&](float) { order.push_back("timer"); }, 0);
    steps(2);
    EXPECT_EQ(order, (std::vector<std::string>{"timer", "update", "timer", "update"}));
    u->unscheduleUpdate();
    steps(1);
    EXPECT_EQ(order.back(), "timer");
}

TEST_F(SchedulerTest, TimersOfANodeNotRunningWait) {
    RefPtr<Node> n = Node::create();
    n->scheduleOnce("t", record(), 0.5f);
    steps(60);
    EXPECT_TRUE(fired.empty());
    scene()->addChild(n);
    steps(60);
    // The 60 steps off the scene do not count: the full half second runs from step 60, when the
    // node is added.
    EXPECT_EQ(fired, std::vector<int>{90});
}

TEST_F(SchedulerTest, CleanupStopsTimersAndActionsOfDescendants) {
    Node* parent = runningNode();
    RefPtr<Node> child = Node::create();  // kept to look at after its parent is gone
    parent->addChild(child);
    child->schedule("t", record(), 0.1f);
    child->runAction(RepeatForever::create(MoveBy::create(1, Vec2(1, 0))));
    steps(6);
    parent->removeFromParent();
    // Only the parent was removed, so the clean-up must have reached down to the child.
    EXPECT_FALSE(child->isScheduled("t"));
    EXPECT_EQ(child->getNumberOfRunningActions(), 0u);
    EXPECT_EQ(fired, std::vector<int>{6});
}

TEST_F(SchedulerTest, RemovingWithoutCleanupKeepsTimersForLater) {
    Node* n = runningNode();
    RefPtr<Node> keep(n);
    n->schedule("t", record(), 0.5f);
    n->removeFromParentAndCleanup(false);
    steps(60);
    EXPECT_TRUE(fired.empty());
    scene()->addChild(n);
    steps(30);
    // Without clean-up the timer stays but stands still while the node is off the scene, then
    // needs its 30 steps: 60 + 30 = 90.
    EXPECT_EQ(fired, std::vector<int>{90});
}
