#include "engine/base/Ref.h"

#include <algorithm>
#include <cassert>
#include <utility>

namespace engine {

Ref::~Ref() {
    if (_weakAnchor) {
        _weakAnchor->_alive.store(false, std::memory_order_release);
        _weakAnchor->dropHolder();
    }
}

void Ref::retain() {
    [[maybe_unused]] unsigned before = _referenceCount.fetch_add(1, std::memory_order_relaxed);
    assert(before > 0);
}

void Ref::release() {
    unsigned before = _referenceCount.fetch_sub(1, std::memory_order_acq_rel);
    assert(before > 0);
    if (before == 1) delete this;
}

Ref* Ref::autorelease() {
    AutoreleasePool::instance().add(this);
    return this;
}

WeakAnchor* Ref::weakAnchor() const {
    if (!_weakAnchor) _weakAnchor = new WeakAnchor();
    return _weakAnchor;
}

AutoreleasePool& AutoreleasePool::instance() {
    static AutoreleasePool pool;
    return pool;
}

void AutoreleasePool::add(Ref* object) { _objects.push_back(object); }

void AutoreleasePool::drain() {
    // The queue takes the room of the last batch, so that neither grows again from nothing each
    // frame. A release that drains again (a destructor can) works on a batch of its own.
    while (!_objects.empty()) {
        std::vector<Ref*> batch = std::exchange(_objects, std::move(_spare));
        for (Ref* object : batch) object->release();
        batch.clear();
        _spare = std::move(batch);
    }
}

bool AutoreleasePool::contains(const Ref* object) const {
    return std::find(_objects.begin(), _objects.end(), object) != _objects.end();
}

}  // namespace engine
