#pragma once
// A dispatcher's delegates, in the order they were added. A delivery goes over the list as it stood
// when the delivery began: one added meanwhile hears the next delivery; one removed meanwhile (by an
// earlier delegate) hears nothing more; each delegate that is a Ref is held while it is called, so it
// may let itself go.

#include <algorithm>
#include <vector>

#include "engine/Ref.h"

namespace engine {

template <class Delegate>
class DelegateList final {
public:
    // Adding a delegate that is already there changes nothing.
    void add(Delegate* d) {
        if (d && !has(d)) list_.push_back(d);
    }
    void remove(Delegate* d) { list_.erase(std::remove(list_.begin(), list_.end(), d), list_.end()); }
    bool has(const Delegate* d) const { return std::find(list_.begin(), list_.end(), d) != list_.end(); }
    void clear() { list_.clear(); }

    template <class Fn>
    void each(Fn&& fn) {
        const std::vector<Delegate*> snapshot = list_;
        for (Delegate* d : snapshot) {
            if (!has(d)) continue;  // removed by an earlier one
            RefPtr<Ref> hold(dynamic_cast<Ref*>(d));
            fn(d);
        }
    }

private:
    std::vector<Delegate*> list_;
};

}  // namespace engine
