#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "engine/base/BlockPool.h"

namespace engine {

/// Held by an object and by the weak handles on it; reads dead once the object is destroyed and
/// goes with the last of its holders.
class WeakAnchor : public FromBlockPool {
public:
    bool isAlive() const { return _alive.load(std::memory_order_acquire); }
    void addHolder() { _holders.fetch_add(1, std::memory_order_relaxed); }
    void dropHolder() {
        if (_holders.fetch_sub(1, std::memory_order_acq_rel) == 1) delete this;
    }

private:
    friend class Ref;
    WeakAnchor() = default;
    ~WeakAnchor() = default;

    std::atomic<bool> _alive{true};
    std::atomic<unsigned> _holders{1};  // the object's own hold
};

/// Intrusive reference count shared by every engine object.
/// A new object has a count of 1; `autorelease` hands that reference to the
/// autorelease pool, which drops it at the end of the frame. The count is atomic:
/// loader threads retain and release the textures and data they build; everything
/// else about an object (the pool, weak handles) is for the main thread. Objects and their weak
/// anchors take their memory from the block pool.
class Ref : public FromBlockPool {
public:
    Ref() = default;
    Ref(const Ref&) = delete;
    Ref& operator=(const Ref&) = delete;
    virtual ~Ref();

    void retain();
    void release();
    /// Queues one release for the next pool drain; returns this.
    Ref* autorelease();
    unsigned getReferenceCount() const { return _referenceCount.load(std::memory_order_relaxed); }

    /// The anchor that weak handles on this object hold, made on first use.
    WeakAnchor* weakAnchor() const;

private:
    std::atomic<unsigned> _referenceCount{1};
    mutable WeakAnchor* _weakAnchor = nullptr;
};

/// Objects whose release is deferred to the end of the current frame.
class AutoreleasePool {
public:
    static AutoreleasePool& instance();
    void add(Ref* object);
    /// Releases every queued object (objects queued while draining are released too).
    void drain();
    bool contains(const Ref* object) const;
    size_t size() const { return _objects.size(); }

private:
    std::vector<Ref*> _objects;
    std::vector<Ref*> _spare;  // an empty list with the room of the last batch
};

/// Owning handle: retains on copy, releases on destruction.
template <typename T>
class RefPtr {
public:
    RefPtr() = default;
    RefPtr(T* object) : _object(object) {  // NOLINT: implicit by design
        if (_object) _object->retain();
    }
    RefPtr(const RefPtr& other) : RefPtr(other._object) {}
    RefPtr(RefPtr&& other) noexcept : _object(std::exchange(other._object, nullptr)) {}
    ~RefPtr() {
        if (_object) _object->release();
    }
    RefPtr& operator=(RefPtr other) noexcept {
        std::swap(_object, other._object);
        return *this;
    }
    T* get() const { return _object; }
    T* operator->() const { return _object; }
    T& operator*() const { return *_object; }
    explicit operator bool() const { return _object != nullptr; }
    void reset() { RefPtr().swap(*this); }
    void swap(RefPtr& other) noexcept { std::swap(_object, other._object); }

private:
    T* _object = nullptr;
};

/// Non-owning handle that reads as null once the object is destroyed.
template <typename T>
class WeakPtr {
public:
    WeakPtr() = default;
    WeakPtr(T* object) { reset(object); }  // NOLINT: implicit by design
    WeakPtr(const WeakPtr& other) : _object(other._object), _anchor(other._anchor) {
        if (_anchor) _anchor->addHolder();
    }
    WeakPtr(WeakPtr&& other) noexcept
        : _object(std::exchange(other._object, nullptr)), _anchor(std::exchange(other._anchor, nullptr)) {}
    ~WeakPtr() {
        if (_anchor) _anchor->dropHolder();
    }
    WeakPtr& operator=(const WeakPtr& other) {
        WeakPtr(other).swap(*this);
        return *this;
    }
    WeakPtr& operator=(WeakPtr&& other) noexcept {
        WeakPtr(std::move(other)).swap(*this);
        return *this;
    }
    WeakPtr& operator=(T* object) {
        reset(object);
        return *this;
    }
    void reset(T* object = nullptr) {
        WeakAnchor* anchor = object ? static_cast<const Ref*>(object)->weakAnchor() : nullptr;
        if (anchor) anchor->addHolder();
        if (_anchor) _anchor->dropHolder();
        _object = object;
        _anchor = anchor;
    }
    void swap(WeakPtr& other) noexcept {
        std::swap(_object, other._object);
        std::swap(_anchor, other._anchor);
    }
    T* get() const { return _anchor && _anchor->isAlive() ? _object : nullptr; }
    T* operator->() const { return get(); }
    explicit operator bool() const { return get() != nullptr; }
    /// Starts loading what get() reads, for loops that go over many handles.
    void prefetch() const {
        if (_anchor) __builtin_prefetch(_anchor);
    }

private:
    T* _object = nullptr;
    WeakAnchor* _anchor = nullptr;
};

/// Creates an autoreleased T from init arguments: T must have `bool init(Args...)`.
/// Returns null when init fails.
template <typename T, typename... Args>
T* createAutoreleased(Args&&... args) {
    T* object = new T();
    if (object->init(std::forward<Args>(args)...)) {
        object->autorelease();
        return object;
    }
    delete object;
    return nullptr;
}

}  // namespace engine
