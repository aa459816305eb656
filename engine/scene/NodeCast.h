#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <type_traits>
#include <typeinfo>

#include "engine/scene/Node.h"

namespace engine {

/// dynamic_cast<T*>(node), for casts made over and over (readers and walks over many nodes). The answer
/// depends only on the dynamic type of the node, so each thread remembers it for the types it last
/// saw: a repeated cast costs a type lookup instead of a walk of the class tree with name comparisons.
template <typename T, typename N>
T* nodeCast(N* node) {
    static_assert(std::is_base_of_v<Node, std::remove_const_t<N>>, "casts from engine nodes");
    if (!node) return nullptr;
    struct Seen {
        const std::type_info* type = nullptr;
        std::ptrdiff_t offset = 0;  // from the node to its T part
        bool isT = false;
    };
    thread_local std::array<Seen, 64> seen;
    const std::type_info* type = &typeid(*node);
    Seen& slot = seen[(reinterpret_cast<std::uintptr_t>(type) / alignof(std::type_info)) % seen.size()];
    using Byte = std::conditional_t<std::is_const_v<N>, const char, char>;
    if (slot.type != type) {
        T* cast = dynamic_cast<T*>(node);
        slot.type = type;
        slot.isT = cast != nullptr;
        slot.offset = cast ? reinterpret_cast<Byte*>(cast) - reinterpret_cast<Byte*>(node) : 0;
        return cast;
    }
    return slot.isT ? reinterpret_cast<T*>(reinterpret_cast<Byte*>(node) + slot.offset) : nullptr;
}

}  // namespace engine
