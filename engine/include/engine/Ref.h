#pragma once
// Reference counting.
//
// Every engine and game object derives from Ref. An object starts with a count of 1, owned by whoever
// made it. The usual way to make one is a static create() that initialises it and hands it back
// auto-released: the autorelease pool drops that first reference after the current frame, so the
// object lives on only if something retained it (a parent node, a RefPtr field, an array).
//
//   static Tile* create() { return engine::createWith<Tile>(); }   // calls Tile::init()
//
// Game code never calls new or delete itself: createWith<T>(args...) and autoreleased<T>(args...) do it.

#include <cstddef>
#include <new>
#include <utility>
#include <vector>

namespace engine {

class Ref {
public:
    Ref(const Ref&) = delete;
    Ref& operator=(const Ref&) = delete;
    virtual ~Ref();

    void retain();
    // Deletes the object when the count reaches 0.
    void release();
    // Hands one reference to the current autorelease pool, which releases it after the frame.
    Ref* autorelease();
    unsigned getReferenceCount() const { return refCount_; }

protected:
    Ref() = default;

private:
    unsigned refCount_ = 1;
};

// The pool of objects to release after the current frame. The director drains it after every step.
class AutoreleasePool final {
public:
    static AutoreleasePool& shared();
    void add(Ref* obj);
    // Releases every object added so far, once per time it was added. Objects that an object's destructor
    // auto-releases during the drain are released in the same drain.
    void drain();
    size_t size() const { return objects_.size(); }

private:
    std::vector<Ref*> objects_;
};

// A counted pointer: retains what it holds, releases it when reset, reassigned or destroyed.
template <class T>
class RefPtr {
public:
    RefPtr() = default;
    RefPtr(std::nullptr_t) {}
    RefPtr(T* p) : p_(p) {
        if (p_) p_->retain();
    }
    RefPtr(const RefPtr& o) : RefPtr(o.p_) {}
    RefPtr(RefPtr&& o) noexcept : p_(o.p_) { o.p_ = nullptr; }
    template <class U>
    RefPtr(const RefPtr<U>& o) : RefPtr(o.get()) {}
    ~RefPtr() { reset(); }
    RefPtr& operator=(const RefPtr& o) {
        reset(o.p_);
        return *this;
    }
    RefPtr& operator=(RefPtr&& o) noexcept {
        if (this != &o) {
            reset();
            p_ = o.p_;
            o.p_ = nullptr;
        }
        return *this;
    }
    RefPtr& operator=(T* p) {
        reset(p);
        return *this;
    }
    void reset(T* p = nullptr) {
        if (p) p->retain();
        T* old = p_;
        p_ = p;
        if (old) old->release();
    }
    T* get() const { return p_; }
    T* operator->() const { return p_; }
    T& operator*() const { return *p_; }
    explicit operator bool() const { return p_ != nullptr; }
    operator T*() const { return p_; }

private:
    T* p_ = nullptr;
};

// Makes a T with its default constructor, calls init(args...), and returns it auto-released,
// or null (and nothing leaked) when init returns false.
template <class T, class... Args>
T* createWith(Args&&... args) {
    T* obj = new (std::nothrow) T();
    if (obj && obj->init(std::forward<Args>(args)...)) {
        obj->autorelease();
        return obj;
    }
    delete obj;
    return nullptr;
}

// Makes a T with the given constructor arguments and returns it auto-released.
template <class T, class... Args>
T* autoreleased(Args&&... args) {
    T* obj = new T(std::forward<Args>(args)...);
    obj->autorelease();
    return obj;
}

// A retained list of objects: every element is retained while it is in the list.
template <class T>
class RefArray final : public Ref {
public:
    static RefArray* create() { return autoreleased<RefArray>(); }
    static RefArray* createWithCapacity(size_t n) {
        auto* a = create();
        a->items_.reserve(n);
        return a;
    }

    size_t count() const { return items_.size(); }
    bool empty() const { return items_.empty(); }
    T* at(size_t i) const { return i < items_.size() ? items_[i].get() : nullptr; }
    T* last() const { return items_.empty() ? nullptr : items_.back().get(); }
    void add(T* obj) { items_.emplace_back(obj); }
    void insert(size_t i, T* obj) {
        items_.insert(items_.begin() + (i > items_.size() ? items_.size() : i), RefPtr<T>(obj));
    }
    bool contains(const T* obj) const {
        for (auto& p : items_)
            if (p.get() == obj) return true;
        return false;
    }
    long indexOf(const T* obj) const {
        for (size_t i = 0; i < items_.size(); ++i)
            if (items_[i].get() == obj) return long(i);
        return -1;
    }
    // Removes the first occurrence; returns whether it was there.
    bool remove(const T* obj) {
        for (auto it = items_.begin(); it != items_.end(); ++it)
            if (it->get() == obj) {
                items_.erase(it);
                return true;
            }
        return false;
    }
    void removeAt(size_t i) {
        if (i < items_.size()) items_.erase(items_.begin() + i);
    }
    void clear() { items_.clear(); }
    // A copy of the elements, safe to walk while the list changes.
    std::vector<RefPtr<T>> snapshot() const { return items_; }
    auto begin() const { return items_.begin(); }
    auto end() const { return items_.end(); }

private:
    std::vector<RefPtr<T>> items_;
};

}  // namespace engine
