/*
 * Checks Random from fixed seeds, so the same numbers are drawn on each run and the statistical
 * bounds do not pass or fail by chance. The cases cover repeatable sequences, ranges that include
 * both ends, and floats from 0 up to but not including 1.
 */
#include "engine/platform/Random.h"

#include <gtest/gtest.h>

#include <array>
#include <climits>
#include <vector>

namespace engine {
namespace {

std::vector<uint32_t> draw(Random& random, size_t count) {
    std::vector<uint32_t> values(count);
    for (uint32_t& value : values) value = random.next();
    return values;
}

TEST(RandomTest, SeedFixesTheSequence) {
    Random first(1234);
    Random second(1234);
    Random other(1235);
    const std::vector<uint32_t> sequence = draw(first, 100);
    EXPECT_EQ(sequence, draw(second, 100));
    EXPECT_NE(sequence, draw(other, 100));

    first.seed(1234);
    EXPECT_EQ(draw(first, 100), sequence);

    // Seed zero is an ordinary seed, not a stuck state.
    Random zero(0);
    const std::vector<uint32_t> fromZero = draw(zero, 8);
    EXPECT_NE(fromZero[0], fromZero[1]);
}

TEST(RandomTest, RangeIsInclusiveAndUniform) {
    Random random(7);
    std::array<int, 10> counts{};
    constexpr int kDraws = 100000;
    for (int i = 0; i < kDraws; ++i) {
        const int value = random.range(0, 9);
        ASSERT_GE(value, 0);
        ASSERT_LE(value, 9);
        ++counts[static_cast<size_t>(value)];
    }
    // Each value is expected 10000 times in 100000 draws; the bounds allow 10 percent either way,
    // 9000 to 11000.
    for (int count : counts) {
        EXPECT_GT(count, kDraws / 10 * 9 / 10);
        EXPECT_LT(count, kDraws / 10 * 11 / 10);
    }
}

TEST(RandomTest, RangeEdgeBounds) {
    Random random(99);
    EXPECT_EQ(random.range(5, 5), 5);
    for (int i = 0; i < 1000; ++i) {
        // Bounds in descending order still give values from -3 to 3.
        const int swapped = random.range(3, -3);
        ASSERT_GE(swapped, -3);
        ASSERT_LE(swapped, 3);
        const int extreme = random.range(INT_MAX - 1, INT_MAX);
        ASSERT_GE(extreme, INT_MAX - 1);
        // This span holds 2^32 values, one more than a uint32_t can count. Any int is a valid
        // result, so the call only has to return.
        random.range(INT_MIN, INT_MAX);
    }
}

TEST(RandomTest, Float01StaysBelowOne) {
    Random random(42);
    double sum = 0.0;
    constexpr int kDraws = 100000;
    for (int i = 0; i < kDraws; ++i) {
        const float value = random.nextFloat01();
        ASSERT_GE(value, 0.0f);
        // Converting a large uint32_t to float can round up, which would yield exactly 1.0f.
        ASSERT_LT(value, 1.0f);
        sum += value;
    }
    EXPECT_NEAR(sum / kDraws, 0.5, 0.01);
}

}  // namespace
}  // namespace engine
