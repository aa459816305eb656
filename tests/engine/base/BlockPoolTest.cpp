/*
 * Exercises the block pool by allocating, releasing and counting the blocks it keeps for reuse.
 * The kept blocks outlive a single call, so the fixture trims them before and after each test and
 * every count starts from zero. The size given to release must match the one given to allocate,
 * since it selects the class the block is filed under. The last test brings in a second thread,
 * because each thread has its own count.
 */
#include "engine/base/BlockPool.h"

#include <gtest/gtest.h>

#include <cstring>
#include <thread>
#include <vector>

namespace {

using engine::BlockPool;

class BlockPoolTest : public ::testing::Test {
protected:
    void SetUp() override { BlockPool::trim(); }
    void TearDown() override { BlockPool::trim(); }
};

TEST_F(BlockPoolTest, AFreedBlockServesTheNextAskOfItsSizeClass) {
    struct Case {
        size_t freed, asked;
        bool reused;
    };
    // The pairs fit classes that round up to a multiple of 16: 700 becomes 704, so an ask for 704
    // gets the same block, while 705 becomes 720 and misses the one freed as 704.
    const std::vector<Case> cases = {
        {1, 1, true},       {1, 16, true},      {16, 16, true},      {17, 32, true},
        {32, 33, false},    {700, 704, true},   {704, 705, false},   {1432, 1440, true},
        {2048, 2048, true}, {2048, 2047, true}, {1024, 2048, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.freed << " freed, " << c.asked << " asked");
        void* block = BlockPool::allocate(c.freed);
        std::memset(block, 0xab, c.freed);
        BlockPool::release(block, c.freed);
        EXPECT_EQ(BlockPool::keptBlockCount(), 1u);
        void* again = BlockPool::allocate(c.asked);
        std::memset(again, 0xcd, c.asked);  // the whole size asked is there to write
        EXPECT_EQ(again == block, c.reused);
        // A reused block has left the kept list, giving 0; after a miss the freed block still
        // waits there, giving 1.
        EXPECT_EQ(BlockPool::keptBlockCount(), c.reused ? 0u : 1u);
        BlockPool::release(again, c.asked);
        BlockPool::trim();
        EXPECT_EQ(BlockPool::keptBlockCount(), 0u);
    }
}

TEST_F(BlockPoolTest, BlocksAreAlignedAndTheLastFreedIsTheFirstGiven) {
    std::vector<void*> blocks;
    for (int i = 0; i < 8; ++i) blocks.push_back(BlockPool::allocate(100));
    for (void* block : blocks) {
        EXPECT_EQ(reinterpret_cast<uintptr_t>(block) % alignof(std::max_align_t), 0u);
        BlockPool::release(block, 100);
    }
    EXPECT_EQ(BlockPool::keptBlockCount(), blocks.size());
    // Walking backwards matches a last-in, first-out list: the block released eighth comes back
    // first.
    for (auto block = blocks.rbegin(); block != blocks.rend(); ++block)
        EXPECT_EQ(BlockPool::allocate(100), *block);
    for (void* block : blocks) BlockPool::release(block, 100);
}

TEST_F(BlockPoolTest, SizesBeyondTheLargestAndKeptBytesBeyondTheLimitGoBackToTheHeap) {
    // Size 0 and sizes past the largest class must still be allocated and released, yet nothing of
    // them is kept.
    for (size_t size : {size_t{0}, BlockPool::kLargestBlock + 1, size_t{1} << 20}) {
        BlockPool::release(BlockPool::allocate(size), size);
        EXPECT_EQ(BlockPool::keptBlockCount(), 0u) << size;
    }
    const size_t limit = BlockPool::kKeptBytesLimit / BlockPool::kLargestBlock;
    std::vector<void*> blocks;
    // Ten blocks more than the limit can hold are released, and those ten must not raise the
    // count.
    for (size_t i = 0; i < limit + 10; ++i) blocks.push_back(BlockPool::allocate(BlockPool::kLargestBlock));
    for (void* block : blocks) BlockPool::release(block, BlockPool::kLargestBlock);
    EXPECT_EQ(BlockPool::keptBlockCount(), limit);
}

// A block made on one thread and freed on another is kept by the one that frees it, which hands it
// back to the heap when it ends (the leak checker sees any block a thread kept past its end).
TEST_F(BlockPoolTest, AThreadKeepsWhatItFreesAndGivesItBackWhenItEnds) {
    void* block = BlockPool::allocate(640);
    size_t keptThere = 0;
    std::thread other([&] {
        BlockPool::release(block, 640);
        keptThere = BlockPool::keptBlockCount();
        BlockPool::release(BlockPool::allocate(48), 48);
    });
    // Joining orders the other thread's write to keptThere before the read below, and lets that
    // thread's end give back what it kept.
    other.join();
    EXPECT_EQ(keptThere, 1u);
    EXPECT_EQ(BlockPool::keptBlockCount(), 0u);
}

}  // namespace
