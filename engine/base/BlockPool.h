#pragma once

#include <cstddef>
#include <new>

namespace engine {

/// Keeps the memory of freed engine objects for the next object of the same size class on the same
/// thread, so that building and dropping a tree of nodes again and again does not go through the
/// heap's slow paths for each of them: objects of a kilobyte or more are beyond the heap's per-thread
/// caches. A block freed on another thread than the one that made it is kept by the thread that frees
/// it. Each thread keeps at most a few megabytes; what it keeps goes back to the heap when it ends.
class BlockPool {
public:
    static constexpr size_t kGranule = 16;                      // block sizes are multiples of it
    static constexpr size_t kLargestBlock = 2048;               // larger sizes come from the heap directly
    static constexpr size_t kKeptBytesLimit = size_t{4} << 20;  // per thread

    /// At least size bytes, aligned as operator new aligns; throws std::bad_alloc when there is none.
    static void* allocate(size_t size);
    /// Takes back a block from allocate with the same size.
    static void release(void* block, size_t size) noexcept;
    /// Hands every block this thread keeps back to the heap.
    static void trim() noexcept;
    /// How many blocks this thread keeps.
    static size_t keptBlockCount() noexcept;
};

/// A base whose objects take their memory from the block pool; in sanitizer builds from the heap, as
/// their checks (use after free, leaks, races) need each object's memory to come from the heap and go
/// straight back to it.
class FromBlockPool {
public:
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
    static constexpr bool kPooled = false;
#else
    static constexpr bool kPooled = true;
#endif
    static void* operator new(size_t size) {
        return kPooled ? BlockPool::allocate(size) : ::operator new(size);
    }
    static void operator delete(void* object, size_t size) noexcept {
        if (kPooled)
            BlockPool::release(object, size);
        else
            ::operator delete(object);  // unsized: not every compiler declares the sized form
    }
    static void* operator new(size_t size, const std::nothrow_t&) noexcept {
        try {
            return operator new(size);
        } catch (const std::bad_alloc&) {
            return nullptr;
        }
    }
    // Only when a constructor throws: every block, pooled or not, is the heap's.
    static void operator delete(void* object, const std::nothrow_t&) noexcept {
        ::operator delete(object);
    }
    static void* operator new(size_t size, std::align_val_t alignment) {
        return ::operator new(size, alignment);
    }
    static void operator delete(void* object, size_t, std::align_val_t alignment) noexcept {
        ::operator delete(object, alignment);
    }
};

}  // namespace engine
