#pragma once
// Timers and per-frame updates, per target node. Node's schedule()/unschedule() are the usual way in.
//
// A repeating timer keeps its phase: the time past each firing is carried to the next, so a 0.2 s timer
// fires at exactly 0.2, 0.4, 0.6 s of simulated time. `repeat` counts the calls after the first:
// interval 1.0, repeat 3, delay 1.0 fires 4 times at 1, 2, 3, 4 s; interval 0.2, repeat 6 fires 7 times.
// A timer whose time falls several times within one long step fires that many times.
// Timers and updates scheduled during a step first run in the next step. A timer unscheduled during
// a step does not fire again, even later in the same step.

#include <functional>
#include <map>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/Ref.h"

namespace engine {

class Node;

class Scheduler final {
public:
    static Scheduler& shared();
    using Fn = std::function<void(float dt)>;
    static constexpr unsigned kRepeatForever = 0xffffffffu;

    // interval 0 fires every step. delay < 0 means the first call comes after one interval.
    void schedule(Node* target, const std::string& key, Fn fn, float interval, unsigned repeat, float delay);
    void unschedule(Node* target, const std::string& key);
    bool isScheduled(const Node* target, const std::string& key) const;
    void scheduleUpdate(Node* target);
    void unscheduleUpdate(Node* target);
    void unscheduleAllForTarget(Node* target);  // timers and update
    void unscheduleAll();
    // Freezes exactly the timers and the update the target has now; resume unfreezes all of them.
    void pauseTarget(Node* target);
    void resumeTarget(Node* target);
    size_t timerCount(const Node* target) const;

    // Runs one step of dt seconds: timers first (in order of scheduling), then per-frame updates.
    // Only targets that are running (in the running scene) are stepped; others wait.
    void update(float dt);
    // Marks the start of a director step: what exists now runs in this step's update; what is scheduled
    // from here on waits for the next step. update() called without it behaves as if it had been.
    void beginStep();

    Scheduler() = default;
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;

private:
    struct Timer;
    void compact();
    Timer* findTimer(const Node* target, const std::string& key) const;
    Timer* findUpdate(const Node* target) const;
    std::vector<Timer*> timers_;  // timers in order of scheduling, then per-frame updates
    std::vector<Timer*> updates_;
    std::map<const Node*, std::vector<Timer*>> byTarget_;  // live timers and update of each target
    int updating_ = 0;
    bool stepBegun_ = false;
    bool needsCompact_ = false;
    friend struct SchedulerAccess;
};

class Action;

// Runs every node's actions; the director steps it after the scheduler.
// Stopping an action only marks its entry; the list is compacted once per step (when the step begins,
// before and after the actions run), so removing many nodes costs one pass, not one pass each.
class ActionManager final {
public:
    static ActionManager& shared();
    void addAction(Action* action, Node* target, bool paused);
    void removeAction(Action* action);
    void removeActionByTag(int tag, Node* target);  // the first with that tag
    void removeAllActionsFromTarget(Node* target);
    void removeAllActions();
    Action* getActionByTag(int tag, const Node* target) const;
    size_t numberOfRunningActionsInTarget(const Node* target) const;
    // Freezes exactly the actions the target has now; resume unfreezes all of them.
    void pauseTarget(Node* target);
    void resumeTarget(Node* target);
    // Steps the actions of running targets; finished actions are removed.
    void update(float dt);
    // See Scheduler::beginStep: actions run from here on take their first step in the next step.
    void beginStep();

    ActionManager() = default;
    ActionManager(const ActionManager&) = delete;
    ActionManager& operator=(const ActionManager&) = delete;

private:
    struct Entry;
    void compact();
    void kill(Entry* e, bool callStop);
    std::vector<Entry*> entries_;                          // in order of running
    std::map<const Node*, std::vector<Entry*>> byTarget_;  // live actions of each target
    std::unordered_map<const Action*, Entry*> byAction_;   // live entries by action
    int updating_ = 0;
    bool stepBegun_ = false;
    bool needsCompact_ = false;
    friend struct ActionManagerAccess;
};

}  // namespace engine
