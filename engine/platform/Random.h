#pragma once

#include <cstdint>

namespace engine {

/// The engine's 32-bit pseudo-random generator (PCG32): the same seed gives the same sequence.
/// Not thread-safe; the shared instance belongs to the main thread.
class Random {
  public:
    static constexpr uint32_t kDefaultSeed = 1;

    explicit Random(uint32_t seed = kDefaultSeed) { this->seed(seed); }

    static Random& instance();

    void seed(uint32_t seed);
    uint32_t next();
    /// Uniform in [0, 1).
    float nextFloat01();
    /// Uniform in [lo, hi], both ends included; the bounds may come in either order.
    int range(int lo, int hi);

  private:
    uint64_t _state = 0;
};

}  // namespace engine
