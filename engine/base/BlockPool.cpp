/*
 * Reuses freed blocks of 1 to 2048 bytes through thread-local free lists, one per 16-byte size
 * class, so the lists need no lock. release pushes a block onto its class's list and allocate pops
 * the most recent one; other sizes go to the heap. The first block kept arms a thread-exit object
 * that empties the lists and closes them, after which releases free directly.
 */
#include "engine/base/BlockPool.h"

#include <new>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/asan_interface.h>
#define FS_POISON(block, size) ASAN_POISON_MEMORY_REGION(block, size)
#define FS_UNPOISON(block, size) ASAN_UNPOISON_MEMORY_REGION(block, size)
#else
#define FS_POISON(block, size) ((void)(block), (void)(size))
#define FS_UNPOISON(block, size) ((void)(block), (void)(size))
#endif

namespace engine {

namespace {

constexpr size_t kClasses = BlockPool::kLargestBlock / BlockPool::kGranule;

// The link lives in the first bytes of the freed block itself, so a list needs no extra memory.
struct FreeBlock {
    FreeBlock* next;
};

// Trivially destructible, so that it can be read while and after the thread's thread-local objects
// are destroyed (objects released by other destructors then go straight to the heap).
struct ThreadBlocks {
    FreeBlock* heads[kClasses];
    size_t keptBytes;
    size_t keptBlocks;
    bool reaperArmed;
    bool closed;
};
thread_local ThreadBlocks threadBlocks;

// Rounds up: sizes 1 to 16 give 0, 17 gives 1, 2048 gives 127. Size 0 would wrap around, so
// callers rule it out first.
size_t classOf(size_t size) {
    return (size + BlockPool::kGranule - 1) / BlockPool::kGranule - 1;
}
size_t classSize(size_t index) {
    return (index + 1) * BlockPool::kGranule;
}

void freeKeptBlocks() noexcept {
    ThreadBlocks& blocks = threadBlocks;
    for (size_t index = 0; index < kClasses; ++index) {
        while (FreeBlock* block = blocks.heads[index]) {
            // The link is inside the poisoned block, so unpoisoning must come before next is read.
            FS_UNPOISON(block, classSize(index));
            blocks.heads[index] = block->next;
            ::operator delete(block);
        }
    }
    blocks.keptBytes = 0;
    blocks.keptBlocks = 0;
}

/// Gives a thread's blocks back when the thread ends.
struct Reaper {
    ~Reaper() {
        freeKeptBlocks();
        threadBlocks.closed = true;
    }
};

void armReaper() {
    static thread_local Reaper reaper;
    (void)reaper;
    threadBlocks.reaperArmed = true;
}

}  // namespace

void* BlockPool::allocate(size_t size) {
    if (size == 0 || size > kLargestBlock) return ::operator new(size);
    const size_t index = classOf(size);
    ThreadBlocks& blocks = threadBlocks;
    if (FreeBlock* block = blocks.heads[index]) {
        FS_UNPOISON(block, classSize(index));
        blocks.heads[index] = block->next;
        blocks.keptBytes -= classSize(index);
        --blocks.keptBlocks;
        return block;
    }
    // The whole class size, not just size: a block made for 20 bytes holds 32 and can later serve
    // a request for 30.
    return ::operator new(classSize(index));
}

void BlockPool::release(void* block, size_t size) noexcept {
    if (!block) return;
    ThreadBlocks& blocks = threadBlocks;
    if (size == 0 || size > kLargestBlock || blocks.closed ||
        blocks.keptBytes + classSize(classOf(size)) > BlockPool::kKeptBytesLimit) {
        ::operator delete(block);
        return;
    }
    if (!blocks.reaperArmed) armReaper();
    const size_t index = classOf(size);
    FreeBlock* freed = static_cast<FreeBlock*>(block);
    freed->next = blocks.heads[index];
    blocks.heads[index] = freed;
    blocks.keptBytes += classSize(index);
    ++blocks.keptBlocks;
    // Last, because the link above is written into the same bytes.
    FS_POISON(block, classSize(index));
}

void BlockPool::trim() noexcept {
    freeKeptBlocks();
}

size_t BlockPool::keptBlockCount() noexcept {
    return threadBlocks.keptBlocks;
}

}  // namespace engine
