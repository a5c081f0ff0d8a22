/*
 * Registers touch delegates by priority and carries each touch from first contact to its end, with
 * a simpler dispatcher for the back key. touchBegan offers a touch down the priority order and
 * records those that claim it in active_; moves, ends and cancels then go to these claimers alone.
 * live_ says who is registered now, while handlers_ and added_ may still hold entries flagged as
 * removed. Callbacks may add or remove delegates, so while dispatching_ is above zero the two
 * lists are neither merged nor swept.
 */
#include "engine/Touch.h"

#include <algorithm>

namespace engine {

namespace {
// Keeps a delegate that is also a reference-counted object alive while it handles a touch.
Ref* asRef(TouchDelegate* d) { return dynamic_cast<Ref*>(d); }
}  // namespace

// Unregisters on destruction, so no pointer to a dead delegate stays in live_ or among a touch's
// claimers.
TouchDelegate::~TouchDelegate() { TouchDispatcher::shared().removeDelegate(this); }
KeypadDelegate::~KeypadDelegate() { KeypadDispatcher::shared().removeDelegate(this); }

TouchDispatcher& TouchDispatcher::shared() {
    // Allocated once and never deleted, so a delegate destroyed during program exit can still
    // unregister here.
    static auto* d = new TouchDispatcher;
    return *d;
}

namespace {
// Offering order: lower priority first, then the one registered later first.
template <class A, class B>
bool offeredBefore(const A& a, const B& b) {
    if (a.priority != b.priority) return a.priority < b.priority;
    // Delegates with priorities 0, 0 and -1, registered in that order, are offered a touch third,
    // second, first.
    return a.order > b.order;
}
}  // namespace

void TouchDispatcher::addTargetedDelegate(TouchDelegate* d, int priority, bool swallowsTouches) {
    // A delegate already registered keeps its priority and swallow setting; changing them takes a
    // removal and a new add.
    if (!d || hasDelegate(d)) return;
    const unsigned long order = ++nextOrder_;
    added_.push_back(Handler{d, priority, swallowsTouches, order, false});
    live_[d] = Key{priority, order};
}

// Only flags the handler, leaving positions as they are, so both lists stay sorted for these
// binary searches. The key must be the one stored in live_, since priority and order locate the
// entry.
void TouchDispatcher::markRemoved(const TouchDelegate* d, Key key) {
    // Added since the last touch (orders rise along added_), or in the offering order.
    auto inAdded = std::lower_bound(added_.begin(), added_.end(), key.order,
                                    [](const Handler& h, unsigned long o) { return h.order < o; });
    if (inAdded != added_.end() && inAdded->order == key.order) {
        inAdded->removed = true;
    } else {
        auto it = std::lower_bound(handlers_.begin(), handlers_.end(), key,
                                   [](const Handler& h, const Key& k) { return offeredBefore(h, k); });
        if (it == handlers_.end() || it->delegate != d) return;
        it->removed = true;
    }
    ++removedCount_;
}

void TouchDispatcher::removeDelegate(TouchDelegate* d) {
    if (auto it = d ? live_.find(d) : live_.end(); it != live_.end()) {
        markRemoved(d, it->second);
        live_.erase(it);
        // A touch in progress forgets the delegate too, yet stays in active_ even when its last
        // claimer goes.
        for (auto& a : active_)
            a.claimers.erase(std::remove(a.claimers.begin(), a.claimers.end(), d), a.claimers.end());
    }
    // Swept at once only when most are gone, so removing many costs one pass.
    if (!dispatching_ && removedCount_ * 2 > handlers_.size() + added_.size()) sweep();
}

void TouchDispatcher::sweep() {
    if (!removedCount_) return;
    auto gone = [](const Handler& h) { return h.removed; };
    handlers_.erase(std::remove_if(handlers_.begin(), handlers_.end(), gone), handlers_.end());
    added_.erase(std::remove_if(added_.begin(), added_.end(), gone), added_.end());
    removedCount_ = 0;
}

// Brings added_ into handlers_ in offering order. Only the new entries are sorted; one linear
// merge then places them, however many were registered between touches.
void TouchDispatcher::settle() {
    if (dispatching_) return;
    sweep();
    if (added_.empty()) return;
    std::sort(added_.begin(), added_.end(), [](const Handler& a, const Handler& b) { return offeredBefore(a, b); });
    std::vector<Handler> merged;
    merged.reserve(handlers_.size() + added_.size());
    std::merge(handlers_.begin(), handlers_.end(), added_.begin(), added_.end(), std::back_inserter(merged),
               [](const Handler& a, const Handler& b) { return offeredBefore(a, b); });
    handlers_.swap(merged);
    added_.clear();
}

void TouchDispatcher::removeAllDelegates() {
    for (auto& h : handlers_) h.removed = true;
    for (auto& h : added_) h.removed = true;
    // Set to the full size rather than increased, since some entries may already be flagged and
    // counted.
    removedCount_ = handlers_.size() + added_.size();
    live_.clear();
    active_.clear();
    if (!dispatching_) sweep();
}

bool TouchDispatcher::hasDelegate(const TouchDelegate* d) const { return d && live_.count(d); }

void TouchDispatcher::touchBegan(int id, Vec2 location, TouchSource source) {
    if (!enabled_) return;
    // A touch id that is still active (its end was lost) is ended first.
    for (auto& a : active_)
        if (a.touch->getId() == id) {
            touchCancelled(id, location);
            // touchCancelled erases from active_, which invalidates this loop's iterator, so the
            // loop must stop here.
            break;
        }
    // A snapshot: handlers added while the touch is offered wait for the next touch.
    settle();
    std::vector<Handler> order;
    order.reserve(handlers_.size());
    for (auto& h : handlers_)
        if (!h.removed) order.push_back(h);
    RefPtr<Touch> touch(autoreleased<Touch>(id, location, source));
    std::vector<TouchDelegate*> claimers;
    ++dispatching_;
    for (const Handler& h : order) {
        if (!hasDelegate(h.delegate)) continue;  // removed during this dispatch
        RefPtr<Ref> hold(asRef(h.delegate));
        bool claimed = h.delegate->touchBegan(touch.get());
        if (claimed) {
            // A claimer that removed itself while claiming still swallows: it gets nothing more, and
            // neither do the delegates below it.
            if (hasDelegate(h.delegate)) claimers.push_back(h.delegate);
            if (h.swallows) break;
        }
    }
    --dispatching_;
    if (!dispatching_) sweep();
    // Recorded only once the offer is over; a touch nobody claimed is dropped, and later events
    // with its id find nothing.
    if (!claimers.empty()) active_.push_back(Active{touch, std::move(claimers)});
}

void TouchDispatcher::touchMoved(int id, Vec2 location) {
    if (!enabled_) return;
    for (size_t i = 0; i < active_.size(); ++i) {
        if (active_[i].touch->getId() != id) continue;
        RefPtr<Touch> touch = active_[i].touch;
        touch->moveTo(location);
        // Copied because a callback that removes a delegate edits the claimers in active_, and a
        // new touch may reallocate active_ itself.
        std::vector<TouchDelegate*> claimers = active_[i].claimers;
        ++dispatching_;
        for (TouchDelegate* d : claimers) {
            if (!hasDelegate(d)) continue;
            RefPtr<Ref> hold(asRef(d));
            d->touchMoved(touch.get());
        }
        --dispatching_;
        if (!dispatching_) sweep();
        return;
    }
}

void TouchDispatcher::touchEnded(int id, Vec2 location) {
    // While disabled, the touch is forgotten without telling its claimers.
    if (!enabled_) {
        active_.erase(
            std::remove_if(active_.begin(), active_.end(), [id](const Active& a) { return a.touch->getId() == id; }),
            active_.end());
        return;
    }
    for (size_t i = 0; i < active_.size(); ++i) {
        if (active_[i].touch->getId() != id) continue;
        Active a = active_[i];
        // Taken out before the callbacks, so the touch is no longer active if one of them starts
        // another with the same id.
        active_.erase(active_.begin() + long(i));
        if (!(a.touch->getLocation() == location)) a.touch->moveTo(location);
        ++dispatching_;
        for (TouchDelegate* d : a.claimers) {
            if (!hasDelegate(d)) continue;
            RefPtr<Ref> hold(asRef(d));
            d->touchEnded(a.touch.get());
        }
        --dispatching_;
        if (!dispatching_) sweep();
        return;
    }
}

void TouchDispatcher::touchCancelled(int id, Vec2 location) {
    for (size_t i = 0; i < active_.size(); ++i) {
        if (active_[i].touch->getId() != id) continue;
        Active a = active_[i];
        active_.erase(active_.begin() + long(i));
        if (!enabled_) return;
        if (!(a.touch->getLocation() == location)) a.touch->moveTo(location);
        ++dispatching_;
        for (TouchDelegate* d : a.claimers) {
            if (!hasDelegate(d)) continue;
            RefPtr<Ref> hold(asRef(d));
            d->touchCancelled(a.touch.get());
        }
        --dispatching_;
        if (!dispatching_) sweep();
        return;
    }
}

// --- back key ---

KeypadDispatcher& KeypadDispatcher::shared() {
    static auto* d = new KeypadDispatcher;
    return *d;
}

void KeypadDispatcher::addDelegate(KeypadDelegate* d) { delegates_.add(d); }
void KeypadDispatcher::removeDelegate(KeypadDelegate* d) { delegates_.remove(d); }
bool KeypadDispatcher::hasDelegate(const KeypadDelegate* d) const { return delegates_.has(d); }

void KeypadDispatcher::dispatchBack() {
    if (!enabled_) return;
    // Unlike a touch, a back press cannot be claimed: no result is read from the delegates.
    delegates_.each([](KeypadDelegate* d) { d->keyBackClicked(); });
}

}  // namespace engine
