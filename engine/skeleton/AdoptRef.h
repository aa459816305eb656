#pragma once

#include "engine/base/Ref.h"

namespace engine::skeleton {

/// Takes over the reference a new object is born with, so that the handle holds the only one.
/// Used instead of autorelease because skeleton data is also built on loader threads.
template <typename T>
RefPtr<T> adoptRef(T* object) {
    RefPtr<T> handle(object);
    object->release();
    return handle;
}

}  // namespace engine::skeleton
