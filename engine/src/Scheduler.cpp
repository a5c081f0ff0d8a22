// Timers and per-frame updates. Time is kept in double seconds with a small tolerance, so a timer
// meant for a whole number of 1/60 s steps fires on exactly that step, and the time past each firing is
// carried to the next.

#include "engine/Scheduler.h"

#include <algorithm>

#include "Internal.h"
#include "engine/Node.h"

namespace engine {

struct Scheduler::Timer {
    Node* target = nullptr;  // not owned; a node unschedules everything when destroyed
    std::string key;
    Fn fn;
    double interval = 0;
    double firstDelay = 0;
    double elapsed = 0;
    unsigned repeat = kRepeatForever;
    unsigned calls = 0;
    bool isUpdate = false;
    bool paused = false;
    bool dead = false;
    bool eligible = false;  // false until the step after it was scheduled
};

Scheduler& Scheduler::shared() {
    static auto* s = new Scheduler;
    return *s;
}

Scheduler::Timer* Scheduler::findTimer(const Node* target, const std::string& key) const {
    auto it = byTarget_.find(target);
    if (it == byTarget_.end()) return nullptr;
    for (Timer* t : it->second)
        if (!t->isUpdate && t->key == key) return t;
    return nullptr;
}

Scheduler::Timer* Scheduler::findUpdate(const Node* target) const {
    auto it = byTarget_.find(target);
    if (it == byTarget_.end()) return nullptr;
    for (Timer* t : it->second)
        if (t->isUpdate) return t;
    return nullptr;
}

void Scheduler::schedule(Node* target, const std::string& key, Fn fn, float interval, unsigned repeat, float delay) {
    if (!target || !fn) return;
    double iv = interval > 0 ? detail::exactSeconds(interval) : 0;
    if (Timer* t = findTimer(target, key)) {
        // A running timer keeps its phase and state; only its interval (and call-back) change.
        t->interval = iv;
        t->fn = std::move(fn);
        return;
    }
    auto* t = new Timer;
    t->target = target;
    t->key = key;
    t->fn = std::move(fn);
    t->interval = iv;
    t->firstDelay = delay < 0 ? iv : detail::exactSeconds(delay);
    t->repeat = repeat;
    timers_.push_back(t);
    byTarget_[target].push_back(t);
}

void Scheduler::unschedule(Node* target, const std::string& key) {
    auto it = byTarget_.find(target);
    if (it == byTarget_.end()) return;
    auto& list = it->second;
    for (size_t i = 0; i < list.size(); ++i) {
        if (!list[i]->isUpdate && list[i]->key == key) {
            list[i]->dead = true;
            list.erase(list.begin() + long(i));
            needsCompact_ = true;
            break;
        }
    }
    if (list.empty()) byTarget_.erase(it);
}

bool Scheduler::isScheduled(const Node* target, const std::string& key) const {
    return findTimer(target, key) != nullptr;
}

void Scheduler::scheduleUpdate(Node* target) {
    if (!target || findUpdate(target)) return;
    auto* t = new Timer;
    t->target = target;
    t->isUpdate = true;
    updates_.push_back(t);
    byTarget_[target].push_back(t);
}

void Scheduler::unscheduleUpdate(Node* target) {
    auto it = byTarget_.find(target);
    if (it == byTarget_.end()) return;
    auto& list = it->second;
    for (size_t i = 0; i < list.size(); ++i) {
        if (list[i]->isUpdate) {
            list[i]->dead = true;
            list.erase(list.begin() + long(i));
            needsCompact_ = true;
            break;
        }
    }
    if (list.empty()) byTarget_.erase(it);
}

void Scheduler::unscheduleAllForTarget(Node* target) {
    auto it = byTarget_.find(target);
    if (it == byTarget_.end()) return;
    for (Timer* t : it->second) t->dead = true;
    byTarget_.erase(it);
    needsCompact_ = true;
}

void Scheduler::unscheduleAll() {
    for (Timer* t : timers_) t->dead = true;
    for (Timer* t : updates_) t->dead = true;
    byTarget_.clear();
    needsCompact_ = true;
    compact();
}

void Scheduler::pauseTarget(Node* target) {
    auto it = byTarget_.find(target);
    if (it == byTarget_.end()) return;
    for (Timer* t : it->second) t->paused = true;
}

void Scheduler::resumeTarget(Node* target) {
    auto it = byTarget_.find(target);
    if (it == byTarget_.end()) return;
    for (Timer* t : it->second) t->paused = false;
}

size_t Scheduler::timerCount(const Node* target) const {
    auto it = byTarget_.find(target);
    if (it == byTarget_.end()) return 0;
    return size_t(std::count_if(it->second.begin(), it->second.end(), [](Timer* t) { return !t->isUpdate; }));
}

void Scheduler::beginStep() {
    for (Timer* t : timers_) t->eligible = true;
    for (Timer* t : updates_) t->eligible = true;
    stepBegun_ = true;
}

void Scheduler::compact() {
    if (!needsCompact_ || updating_) return;
    auto sweep = [](std::vector<Timer*>& v) {
        size_t out = 0;
        for (Timer* t : v) {
            if (t->dead)
                delete t;
            else
                v[out++] = t;
        }
        v.resize(out);
    };
    sweep(timers_);
    sweep(updates_);
    needsCompact_ = false;
}

void Scheduler::update(float dtf) {
    if (!stepBegun_) beginStep();
    stepBegun_ = false;
    double dt = detail::exactSeconds(dtf);
    ++updating_;
    // Walk only what existed at the start; timers scheduled by call-backs are appended and wait.
    size_t n = timers_.size();
    for (size_t i = 0; i < n; ++i) {
        Timer* t = timers_[i];
        if (t->dead || t->paused || !t->eligible || !t->target->isRunning()) continue;
        RefPtr<Node> hold(t->target);
        t->elapsed += dt;
        for (;;) {
            bool first = t->calls == 0;
            double due = first ? t->firstDelay : t->interval;
            if (t->elapsed + detail::kTimeEpsilon < due) break;
            // A timer with no interval fires once per step, whatever the step's length.
            bool everyStep = t->interval == 0;
            t->elapsed = everyStep ? 0 : t->elapsed - due;
            ++t->calls;
            bool last = t->repeat != kRepeatForever && t->calls > t->repeat;
            if (last) {
                // Gone before the call, so the call-back may schedule the same key afresh.
                unschedule(t->target, t->key);
            }
            Fn fn = t->fn;  // the call-back may replace or drop the timer's own copy
            fn(float(everyStep || due == 0 ? dt : due));
            if (t->dead || last || everyStep || t->paused) break;
        }
    }
    size_t m = updates_.size();
    for (size_t i = 0; i < m; ++i) {
        Timer* t = updates_[i];
        if (t->dead || t->paused || !t->eligible || !t->target->isRunning()) continue;
        RefPtr<Node> hold(t->target);
        t->target->update(float(dt));
    }
    --updating_;
    compact();
}

}  // namespace engine
