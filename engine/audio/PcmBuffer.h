#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {

/// A decoded sound: signed 16-bit samples, channels interleaved (left first).
struct PcmBuffer {
    int sampleRate = 0;
    int channels = 0;
    std::vector<int16_t> samples;

    size_t frameCount() const { return channels > 0 ? samples.size() / static_cast<size_t>(channels) : 0; }
    /// Length in seconds.
    double duration() const { return sampleRate > 0 ? static_cast<double>(frameCount()) / sampleRate : 0.0; }
};

}  // namespace engine
