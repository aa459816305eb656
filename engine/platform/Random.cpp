#include "engine/platform/Random.h"

#include <utility>

namespace engine {

namespace {

// PCG32 constants (O'Neill): the LCG multiplier and a fixed odd stream increment.
constexpr uint64_t kMultiplier = 6364136223846793005ULL;
constexpr uint64_t kIncrement = 1442695040888963407ULL;

}  // namespace

Random& Random::instance() {
    static Random random;
    return random;
}

void Random::seed(uint32_t seed) {
    _state = 0;
    next();
    _state += seed;
    next();
}

uint32_t Random::next() {
    const uint64_t old = _state;
    _state = old * kMultiplier + kIncrement;
    const auto xorShifted = static_cast<uint32_t>(((old >> 18u) ^ old) >> 27u);
    const auto rotation = static_cast<uint32_t>(old >> 59u);
    return (xorShifted >> rotation) | (xorShifted << ((32u - rotation) & 31u));
}

float Random::nextFloat01() {
    // The top 24 bits fill a float mantissa exactly, so the result never rounds up to 1.
    return static_cast<float>(next() >> 8) * (1.0f / 16777216.0f);
}

int Random::range(int lo, int hi) {
    if (lo > hi) std::swap(lo, hi);
    const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(hi) - lo) + 1;
    if (span > UINT32_MAX) return static_cast<int>(static_cast<int64_t>(lo) + next());
    const auto bound = static_cast<uint32_t>(span);
    // Rejecting the lowest (2^32 mod bound) outputs removes the modulo bias.
    const uint32_t threshold = (0u - bound) % bound;
    for (;;) {
        const uint32_t value = next();
        if (value >= threshold) return static_cast<int>(static_cast<int64_t>(lo) + value % bound);
    }
}

}  // namespace engine
