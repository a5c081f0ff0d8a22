#include "engine/Ref.h"

#include <cassert>

namespace engine {

Ref::~Ref() = default;

void Ref::retain() { ++refCount_; }

void Ref::release() {
    assert(refCount_ > 0);
    if (--refCount_ == 0) delete this;
}

Ref* Ref::autorelease() {
    AutoreleasePool::shared().add(this);
    return this;
}

AutoreleasePool& AutoreleasePool::shared() {
    static auto* pool = new AutoreleasePool;  // never destroyed: objects may outlive static destruction
    return *pool;
}

void AutoreleasePool::add(Ref* obj) {
    if (obj) objects_.push_back(obj);
}

void AutoreleasePool::drain() {
    // Destructors may auto-release more objects; keep going until none are left.
    while (!objects_.empty()) {
        std::vector<Ref*> batch;
        batch.swap(objects_);
        for (Ref* obj : batch) obj->release();
    }
}

}  // namespace engine
