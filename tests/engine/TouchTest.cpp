// Targeted touch dispatch: who is asked, in what order, and who hears the rest of a touch.

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "EngineTest.h"

using namespace engine;

namespace {

// Registers handlers with the shared TouchDispatcher, feeds it touches by id, and compares the
// calls heard with the exact sequence expected. A Recorder writes its name, the event and the
// touch id into a log the fixture owns, so one list shows the order across several handlers, and
// its answer to touchBegan decides whether it hears the rest of that touch. The layer tests go
// through the running scene instead, and the back key goes through the Director, which delivers it
// when a frame is stepped.
struct Recorder final : TouchDelegate {
    std::string name;
    std::vector<std::string>* log;
    // The answer touchBegan gives. It is read at each touch, so a test can flip it between two
    // touches.
    bool claims;
    // Runs after the call is logged and before the answer is returned, so a test can change the
    // registrations while a touch is still being offered.
    std::function<void()> onBegan;
    Recorder(std::string n, std::vector<std::string>* l, bool c) : name(std::move(n)), log(l), claims(c) {}
    bool touchBegan(Touch* t) override {
        log->push_back(name + ".began" + std::to_string(t->getId()));
        if (onBegan) onBegan();
        return claims;
    }
    void touchMoved(Touch* t) override { log->push_back(name + ".moved" + std::to_string(t->getId())); }
    void touchEnded(Touch* t) override { log->push_back(name + ".ended" + std::to_string(t->getId())); }
    void touchCancelled(Touch* t) override { log->push_back(name + ".cancelled" + std::to_string(t->getId())); }
};

class TouchTest : public enginetest::EngineTest {
protected:
    std::vector<std::string> log;
    TouchDispatcher& td() { return TouchDispatcher::shared(); }
    // One whole touch under one id: a claiming handler that stays registered logs three lines, one
    // that declines logs only its began.
    void tap(int id = 1) {
        td().touchBegan(id, {10, 10});
        td().touchMoved(id, {12, 12});
        td().touchEnded(id, {12, 12});
    }
};

}  // namespace

TEST_F(TouchTest, LowerPriorityFirstAndLaterRegisteredFirstAtEqualPriority) {
    // All four decline, so the offer runs through the whole list: b at -10, then d before a
    // because d was registered later at the same 0, then c at 5.
    Recorder a("a", &log, false), b("b", &log, false), c("c", &log, false), d("d", &log, false);
    td().addTargetedDelegate(&a, 0, false);
    td().addTargetedDelegate(&b, -10, false);
    td().addTargetedDelegate(&c, 5, false);
    td().addTargetedDelegate(&d, 0, false);
    td().touchBegan(1, {0, 0});
    EXPECT_EQ(log, (std::vector<std::string>{"b.began1", "d.began1", "a.began1", "c.began1"}));
}

TEST_F(TouchTest, SwallowStopsTheOffersClaimWithoutSwallowPassesItOn) {
    struct Case {
        const char* name;
        bool firstClaims, firstSwallows;
        std::vector<std::string> expected;
    };
    // Swallowing counts only together with a claim: in the last row "first" is registered as
    // swallowing but declines, so "second" is offered the touch and hears the rest of it alone.
    const std::vector<Case> cases = {
        {"claims and swallows", true, true, {"first.began1", "first.moved1", "first.ended1"}},
        {"claims, does not swallow",
         true,
         false,
         {"first.began1", "second.began1", "first.moved1", "second.moved1", "first.ended1", "second.ended1"}},
        {"swallows but does not claim",
         false,
         true,
         {"first.began1", "second.began1", "second.moved1", "second.ended1"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        log.clear();
        td().removeAllDelegates();
        Recorder first("first", &log, c.firstClaims), second("second", &log, true);
        td().addTargetedDelegate(&second, 10, false);
        td().addTargetedDelegate(&first, 0, c.firstSwallows);
        tap();
        EXPECT_EQ(log, c.expected);
        // The recorders are locals of this pass, so they come off the shared dispatcher before
        // they go out of scope.
        td().removeAllDelegates();
    }
}

TEST_F(TouchTest, MovedAndEndedGoOnlyToClaimersOfThatTouch) {
    Recorder a("a", &log, true), b("b", &log, false);
    td().addTargetedDelegate(&a, 0, false);
    td().addTargetedDelegate(&b, 1, false);
    td().touchBegan(1, {0, 0});
    // The answers are swapped between the touches: touch 1 belongs to a, touch 2 to b. The end of
    // touch 1 still reaches a, though it would now decline, because a claim is settled at began
    // and kept per touch id.
    a.claims = false;
    b.claims = true;
    td().touchBegan(2, {5, 5});
    td().touchMoved(2, {6, 6});
    td().touchEnded(1, {0, 0});
    td().touchCancelled(2, {6, 6});
    td().touchEnded(3, {0, 0});  // never began: nobody hears it
    EXPECT_EQ(log, (std::vector<std::string>{"a.began1", "b.began1", "a.began2", "b.began2", "b.moved2", "a.ended1",
                                             "b.cancelled2"}));
}

TEST_F(TouchTest, ChangesDuringDispatchTakeEffectForTheNextTouch) {
    Recorder a("a", &log, false), b("b", &log, true), late("late", &log, false);
    td().addTargetedDelegate(&a, 0, false);
    td().addTargetedDelegate(&b, 1, false);
    // Runs while touch 1 is being offered to a, with b next in line. b must be skipped at once,
    // while late, whose priority -5 puts it ahead of a, is first asked for touch 2.
    a.onBegan = [&] {
        td().removeDelegate(&b);
        td().addTargetedDelegate(&late, -5, false);
        a.onBegan = nullptr;
    };
    td().touchBegan(1, {0, 0});
    td().touchEnded(1, {0, 0});
    EXPECT_EQ(log, (std::vector<std::string>{"a.began1"}));  // b removed: nothing more; late: next touch
    log.clear();
    td().touchBegan(2, {0, 0});
    EXPECT_EQ(log, (std::vector<std::string>{"late.began2", "a.began2"}));
}

TEST_F(TouchTest, ClaimerRemovedMidTouchHearsNothingMore) {
    Recorder a("a", &log, true);
    td().addTargetedDelegate(&a, 0, true);
    td().touchBegan(1, {0, 0});
    td().removeDelegate(&a);
    td().touchEnded(1, {0, 0});
    EXPECT_EQ(log, std::vector<std::string>{"a.began1"});
}

TEST_F(TouchTest, SwitchedOffDispatchDropsTouches) {
    Recorder a("a", &log, true);
    td().addTargetedDelegate(&a, 0, true);
    td().setDispatchEvents(false);
    tap();
    EXPECT_TRUE(log.empty());
    td().setDispatchEvents(true);
    tap(2);
    EXPECT_EQ(log.size(), 3u);
}

TEST_F(TouchTest, LayerRegistersWhenEnabledIfRunningElseOnEnterAndLeavesOnExit) {
    struct Claiming : Layer {
        std::vector<std::string>* log = nullptr;
        std::string name;
        bool touchBegan(Touch*) override {
            log->push_back(name);
            return false;
        }
    };
    auto make = [&](const char* name) {
        auto* l = new Claiming;
        l->init();
        l->autorelease();
        l->log = &log;
        l->name = name;
        return l;
    };
    auto* early = make("early");
    early->setTouchEnabled(true);  // not running yet: registers when it enters
    EXPECT_FALSE(td().hasDelegate(early));
    auto* running = make("running");
    scene()->addChild(running);
    scene()->addChild(early);
    EXPECT_TRUE(td().hasDelegate(early));
    running->setTouchEnabled(true);  // running: registers now, so it is asked before "early"
    td().touchBegan(1, {1, 1});
    EXPECT_EQ(log, (std::vector<std::string>{"running", "early"}));
    early->removeFromParent();
    EXPECT_FALSE(td().hasDelegate(early));
}

TEST_F(TouchTest, HandlerThatRemovesItsOwnLayerIsSafe) {
    struct SelfRemoving : Layer {
        bool touchBegan(Touch*) override {
            // Drops the scene's reference, the last one, while the dispatcher is still inside this
            // handler, and then claims the touch. The dispatcher has to cope with that return and
            // with the ended that follows.
            removeFromParent();
            return true;
        }
    };
    auto* l = new SelfRemoving;
    l->init();
    l->autorelease();
    scene()->addChild(l);
    l->setTouchEnabled(true);
    steps(1);  // the pool lets go of it: only the scene holds it now
    td().touchBegan(1, {1, 1});
    td().touchEnded(1, {1, 1});
    EXPECT_EQ(scene()->getChildrenCount(), 0u);
}

TEST_F(TouchTest, ClaimerThatRemovesItselfStillSwallows) {
    // A "tap to go on" overlay that takes itself away on the tap must not let that tap fall through
    // to what lies below it.
    Recorder top("top", &log, true), below("below", &log, true);
    td().addTargetedDelegate(&below, 0, true);
    td().addTargetedDelegate(&top, -10, true);
    // top leaves before its claim is returned. The swallow it registered with must still hold, so
    // below hears none of the three events, and top itself hears no moved or ended.
    top.onBegan = [&] { td().removeDelegate(&top); };
    tap();
    EXPECT_EQ(log, (std::vector<std::string>{"top.began1"}));
}

TEST_F(TouchTest, BackKeyGoesToEveryKeypadDelegateWhileEnabled) {
    int calls = 0;
    struct Back : Layer {
        int* calls = nullptr;
        void keyBackClicked() override { ++*calls; }
    };
    auto* l = new Back;
    l->init();
    l->autorelease();
    l->calls = &calls;
    l->setKeypadEnabled(true);
    scene()->addChild(l);
    // The key waits in the Director until a frame is stepped. The second press is stepped with the
    // keypad dispatcher switched off and is lost, so the count stays at 1.
    Director::shared().queueBackKey();
    steps(1);
    KeypadDispatcher::shared().setDispatchEvents(false);
    Director::shared().queueBackKey();
    steps(1);
    EXPECT_EQ(calls, 1);
}

// The offering order is kept across many changes between touches: handlers added (some removed again
// before any touch), handlers removed after touches, and a handler removed and added back, which then
// counts as the newest of its priority.
TEST_F(TouchTest, OfferingOrderHoldsThroughManyAddsAndRemovals) {
    std::vector<std::unique_ptr<Recorder>> all;
    for (int i = 0; i < 40; ++i) all.push_back(std::make_unique<Recorder>("h" + std::to_string(i), &log, false));
    // Repeats every five handlers as -2, 0, 2, -1, 1, so several handlers share each priority and
    // arrival has to settle the ties.
    auto priority = [](int i) { return (i * 7) % 5 - 2; };
    for (int i = 0; i < 20; ++i) td().addTargetedDelegate(all[size_t(i)].get(), priority(i), false);
    tap();  // the first twenty settle into the offering order
    for (int i = 20; i < 40; ++i) td().addTargetedDelegate(all[size_t(i)].get(), priority(i), false);
    for (int i = 0; i < 40; i += 3) td().removeDelegate(all[size_t(i)].get());  // settled and just added
    td().removeDelegate(all[1].get());
    td().addTargetedDelegate(all[1].get(), priority(1), false);  // back, as the newest
    log.clear();
    td().touchBegan(2, {0, 0});

    // Plain pair sorting gives the expected order: lower priority first, then the more negative
    // second value, which is the later arrival. At priority 0, handler 1 has (0, -40) and so comes
    // before 31, 26, 16 and 11.
    std::vector<std::pair<int, int>> expected;  // (priority, -rank of arrival), rank 40 for the re-added
    for (int i = 0; i < 40; ++i)
        if (i % 3 != 0) expected.push_back({priority(i), -(i == 1 ? 40 : i)});
    std::sort(expected.begin(), expected.end());
    std::vector<std::string> want;
    for (auto [p, rank] : expected) want.push_back("h" + std::to_string(rank == -40 ? 1 : -rank) + ".began2");
    EXPECT_EQ(log, want);
    for (int i = 0; i < 40; ++i) EXPECT_EQ(td().hasDelegate(all[size_t(i)].get()), i % 3 != 0) << i;
}
