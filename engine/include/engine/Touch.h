#pragma once
// Touches and the back key.
//
// Targeted touch dispatch: each delegate has a priority; a new touch is offered to the delegates in
// order of priority (lower first; at equal priority the one registered later first). A delegate claims
// the touch by returning true from touchBegan; if it also swallows, no later delegate is offered it.
// Moved, ended and cancelled go only to the delegates that claimed that touch. Several touches are told
// apart by id. Delegates added or removed during a dispatch take effect for the next touch; a delegate
// removed during a dispatch gets nothing more.
//
// A touch knows what made it: a finger on a touch screen (the phone's rules: the game aims above it),
// or the pointer of a mouse or a gamepad (the game aims under it). Nothing else about the device
// reaches the game.

#include <functional>
#include <unordered_map>
#include <vector>

#include "engine/DelegateList.h"
#include "engine/Ref.h"
#include "engine/Types.h"

namespace engine {

enum class TouchSource : uint8_t { Finger, Pointer };

class Touch final : public Ref {
public:
    Touch(int id, Vec2 location, TouchSource source = TouchSource::Finger)
        : id_(id), location_(location), previous_(location), start_(location), source_(source) {}
    int getId() const { return id_; }
    TouchSource getSource() const { return source_; }
    bool isPointer() const { return source_ == TouchSource::Pointer; }
    Vec2 getLocation() const { return location_; }  // design points, origin bottom left
    Vec2 getPreviousLocation() const { return previous_; }
    Vec2 getStartLocation() const { return start_; }
    void moveTo(Vec2 p) {
        previous_ = location_;
        location_ = p;
    }

private:
    int id_;
    Vec2 location_, previous_, start_;
    TouchSource source_;
};

class TouchDelegate {
public:
    virtual ~TouchDelegate();
    virtual bool touchBegan(Touch* touch) = 0;
    virtual void touchMoved(Touch* /*touch*/) {}
    virtual void touchEnded(Touch* /*touch*/) {}
    virtual void touchCancelled(Touch* /*touch*/) {}
};

class TouchDispatcher final {
public:
    static TouchDispatcher& shared();
    // Adding a delegate that is already there changes nothing.
    void addTargetedDelegate(TouchDelegate* d, int priority, bool swallowsTouches);
    void removeDelegate(TouchDelegate* d);
    void removeAllDelegates();
    bool hasDelegate(const TouchDelegate* d) const;
    // While off, touches are dropped (touches in progress get nothing more).
    void setDispatchEvents(bool on) { enabled_ = on; }
    bool isDispatchEvents() const { return enabled_; }

    // Input from the platform (the director calls these when it delivers queued input).
    void touchBegan(int id, Vec2 location, TouchSource source = TouchSource::Finger);
    void touchMoved(int id, Vec2 location);
    void touchEnded(int id, Vec2 location);
    void touchCancelled(int id, Vec2 location);

private:
    struct Handler {
        TouchDelegate* delegate;
        int priority;
        bool swallows;
        unsigned long order;
        bool removed;
    };
    struct Active {
        RefPtr<Touch> touch;
        std::vector<TouchDelegate*> claimers;
    };
    // The handlers in the order a touch is offered (priority, then newest first), brought up to date
    // when a touch begins: handlers added since are merged in once (not sorted per touch), handlers
    // removed are only marked and swept when they are many or a touch begins.
    std::vector<Handler> handlers_;
    std::vector<Handler> added_;  // since the last touch, in order of adding
    struct Key {
        int priority;
        unsigned long order;
    };
    std::unordered_map<const TouchDelegate*, Key> live_;  // the delegates not removed
    size_t removedCount_ = 0;
    void markRemoved(const TouchDelegate* d, Key key);
    void settle();  // merges added_ and sweeps the removed (not during a dispatch)
    void sweep();
    std::vector<Active> active_;
    unsigned long nextOrder_ = 0;
    int dispatching_ = 0;
    bool enabled_ = true;
    friend class TouchDispatcherAccess;
};

class KeypadDelegate {
public:
    virtual ~KeypadDelegate();
    virtual void keyBackClicked() {}
};

// The back key goes to every registered delegate, in order of registration.
class KeypadDispatcher final {
public:
    static KeypadDispatcher& shared();
    void addDelegate(KeypadDelegate* d);
    void removeDelegate(KeypadDelegate* d);
    bool hasDelegate(const KeypadDelegate* d) const;
    // While off, the back key is dropped.
    void setDispatchEvents(bool on) { enabled_ = on; }
    bool isDispatchEvents() const { return enabled_; }
    void dispatchBack();
    void clearForTesting() { delegates_.clear(); }

private:
    DelegateList<KeypadDelegate> delegates_;
    bool enabled_ = true;
};

}  // namespace engine
