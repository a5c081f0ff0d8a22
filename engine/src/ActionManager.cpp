/*
 * Runs the actions of all nodes, in the order they were added. entries_ owns the entries, while
 * byTarget_ and byAction_ index just the live ones. Removing an action only marks its entry dead
 * and takes it out of the indexes; compact() deletes it later, when no update is walking the list.
 * beginStep() marks which actions take part in the coming update(), so one added after it waits
 * for the next step.
 */
#include <algorithm>

#include "Internal.h"
#include "engine/Actions.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/Scheduler.h"

namespace engine {

struct ActionManager::Entry {
    RefPtr<Action> action;
    Node* target = nullptr;  // not owned; a node removes its actions when destroyed
    bool paused = false;
    bool started = false;
    bool dead = false;
    bool eligible = false;  // false until the step after it was run
};

// Never deleted, so it can still be used while static objects are being destroyed.
ActionManager& ActionManager::shared() {
    static auto* m = new ActionManager;
    return *m;
}

void ActionManager::addAction(Action* action, Node* target, bool paused) {
    if (!action || !target) return;
    // An action object holds the state of a single run, so it cannot serve two nodes at once.
    if (byAction_.count(action)) {
        log("runAction: the action already runs on a node; run a clone() instead");
        return;
    }
    auto* e = new Entry;
    e->action = action;
    e->target = target;
    e->paused = paused;
    entries_.push_back(e);
    byTarget_[target].push_back(e);
    byAction_[action] = e;
}

// Changes the target's list in byTarget_ and may erase it, so a caller looping over that list must
// use a copy or leave the loop at once.
void ActionManager::kill(Entry* e, bool callStop) {
    if (e->dead) return;
    e->dead = true;
    needsCompact_ = true;
    byAction_.erase(e->action.get());
    auto it = byTarget_.find(e->target);
    if (it != byTarget_.end()) {
        auto& list = it->second;
        list.erase(std::remove(list.begin(), list.end(), e), list.end());
        if (list.empty()) byTarget_.erase(it);
    }
    // An action that never started has nothing to undo, so it gets no stop().
    if (callStop && e->started) {
        RefPtr<Action> hold(e->action);
        e->action->stop();
    }
}

void ActionManager::removeAction(Action* action) {
    auto it = byAction_.find(action);
    if (it == byAction_.end()) return;
    kill(it->second, true);
}

void ActionManager::removeActionByTag(int tag, Node* target) {
    auto it = byTarget_.find(target);
    if (it == byTarget_.end()) return;
    for (Entry* e : it->second) {
        if (e->action->getTag() == tag) {
            kill(e, true);
            // The kill has just changed the list being walked, so going on would use invalid
            // iterators.
            break;
        }
    }
}

void ActionManager::removeAllActionsFromTarget(Node* target) {
    auto it = byTarget_.find(target);
    if (it == byTarget_.end()) return;
    std::vector<Entry*> list = it->second;
    for (Entry* e : list) kill(e, true);
}

void ActionManager::removeAllActions() {
    std::vector<Entry*> all = entries_;
    for (Entry* e : all) kill(e, true);
    byTarget_.clear();
    byAction_.clear();
    // Does nothing during an update, which compacts by itself at its end.
    compact();
}

Action* ActionManager::getActionByTag(int tag, const Node* target) const {
    auto it = byTarget_.find(target);
    if (it == byTarget_.end()) return nullptr;
    for (Entry* e : it->second)
        if (e->action->getTag() == tag) return e->action.get();
    return nullptr;
}

size_t ActionManager::numberOfRunningActionsInTarget(const Node* target) const {
    auto it = byTarget_.find(target);
    return it == byTarget_.end() ? 0 : it->second.size();
}

void ActionManager::pauseTarget(Node* target) {
    auto it = byTarget_.find(target);
    if (it == byTarget_.end()) return;
    for (Entry* e : it->second) e->paused = true;
}

void ActionManager::resumeTarget(Node* target) {
    auto it = byTarget_.find(target);
    if (it == byTarget_.end()) return;
    for (Entry* e : it->second) e->paused = false;
}

void ActionManager::beginStep() {
    compact();
    for (Entry* e : entries_) e->eligible = true;
    stepBegun_ = true;
}

void ActionManager::compact() {
    if (!needsCompact_ || updating_) return;
    // Deleting an entry releases its action, whose destructor may release nodes that stop their
    // own actions: collect first, then delete.
    std::vector<Entry*> dead;
    size_t out = 0;
    for (Entry* e : entries_) {
        if (e->dead)
            dead.push_back(e);
        else
            entries_[out++] = e;
    }
    entries_.resize(out);
    needsCompact_ = false;
    // Makes a nested compact() return at once while destructors run; entries killed meanwhile are
    // picked up by the call below.
    ++updating_;
    for (Entry* e : dead) delete e;
    --updating_;
    if (needsCompact_) compact();
}

void ActionManager::update(float dt) {
    if (!stepBegun_) beginStep();
    stepBegun_ = false;
    compact();  // what was stopped since the step began (touches, timers)
    ++updating_;
    // The count is fixed here, so actions added by call-backs are not visited in this pass. The
    // list cannot shrink meanwhile, because compact() returns while updating_ is set.
    size_t n = entries_.size();
    for (size_t i = 0; i < n; ++i) {
        Entry* e = entries_[i];
        if (e->dead || e->paused || !e->eligible || !e->target->isRunning()) continue;
        // A call-back may remove the node or the action; both must live until this round of the
        // loop ends.
        RefPtr<Node> holdTarget(e->target);
        RefPtr<Action> holdAction(e->action);
        if (!e->started) {
            e->started = true;
            e->action->startWithTarget(e->target);
        }
        e->action->step(dt);
        // The action may have been removed during its own step, in which case it was already
        // stopped.
        if (!e->dead && e->action->isDone()) kill(e, true);
    }
    --updating_;
    compact();
}

}  // namespace engine
