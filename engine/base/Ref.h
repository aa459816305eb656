#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

namespace engine {

/// Intrusive reference count shared by every engine object.
/// A new object has a count of 1; `autorelease` hands that reference to the
/// autorelease pool, which drops it at the end of the frame. The count is atomic:
/// loader threads retain and release the textures and data they build; everything
/// else about an object (the pool, weak handles) is for the main thread.
class Ref {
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

    /// A token that expires when this object is destroyed (used by WeakPtr).
    std::weak_ptr<const bool> aliveToken() const;

private:
    std::atomic<unsigned> _referenceCount{1};
    mutable std::shared_ptr<const bool> _alive;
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
    WeakPtr& operator=(T* object) {
        reset(object);
        return *this;
    }
    void reset(T* object = nullptr) {
        _object = object;
        _token = object ? static_cast<const Ref*>(object)->aliveToken() : std::weak_ptr<const bool>();
    }
    T* get() const { return _token.expired() ? nullptr : _object; }
    T* operator->() const { return get(); }
    explicit operator bool() const { return get() != nullptr; }

private:
    T* _object = nullptr;
    std::weak_ptr<const bool> _token;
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
