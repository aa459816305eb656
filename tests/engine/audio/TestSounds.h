#pragma once

#include <cmath>
#include <cstdint>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

// WAV files made in memory for the audio tests.
namespace enginetest {

struct WavSpec {
    int sampleRate = 8000;
    int channels = 1;
    int bitsPerSample = 16;
    bool floatSamples = false;
    bool extensible = false;
    size_t frames = 4000;
};

inline void appendU16(std::vector<uint8_t>& out, uint32_t value) {
    out.push_back(static_cast<uint8_t>(value & 0xFF));
    out.push_back(static_cast<uint8_t>((value >> 8) & 0xFF));
}

inline void appendU32(std::vector<uint8_t>& out, uint32_t value) {
    appendU16(out, value & 0xFFFF);
    appendU16(out, value >> 16);
}

inline void appendTag(std::vector<uint8_t>& out, const char* tag) {
    out.insert(out.end(), tag, tag + 4);
}

/// Appends one sample (-1..1) in the spec's encoding.
inline void appendSample(std::vector<uint8_t>& out, const WavSpec& spec, double value) {
    if (spec.floatSamples) {
        const auto f = static_cast<float>(value);
        uint32_t bits;
        std::memcpy(&bits, &f, sizeof(bits));
        appendU32(out, bits);
        return;
    }
    if (spec.bitsPerSample == 8) {
        out.push_back(static_cast<uint8_t>(std::lround(128 + value * 127)));
        return;
    }
    const int bytes = spec.bitsPerSample / 8;
    const double full = std::ldexp(1.0, spec.bitsPerSample - 1) - 1;
    const auto integer = static_cast<int64_t>(std::llround(value * full));
    for (int i = 0; i < bytes; ++i)
        out.push_back(static_cast<uint8_t>((static_cast<uint64_t>(integer) >> (8 * i)) & 0xFF));
}

/// The bytes of a WAV file whose sample at (frame, channel) is sample(frame, channel), in -1..1.
inline std::vector<uint8_t> makeWav(const WavSpec& spec, const std::function<double(size_t, int)>& sample) {
    const uint32_t blockAlign = static_cast<uint32_t>(spec.channels * spec.bitsPerSample / 8);
    const uint16_t code = spec.floatSamples ? 3 : 1;
    std::vector<uint8_t> fmt;
    appendU16(fmt, spec.extensible ? 0xFFFE : code);
    appendU16(fmt, static_cast<uint32_t>(spec.channels));
    appendU32(fmt, static_cast<uint32_t>(spec.sampleRate));
    appendU32(fmt, static_cast<uint32_t>(spec.sampleRate) * blockAlign);
    appendU16(fmt, blockAlign);
    appendU16(fmt, static_cast<uint32_t>(spec.bitsPerSample));
    if (spec.extensible) {
        appendU16(fmt, 22);
        appendU16(fmt, static_cast<uint32_t>(spec.bitsPerSample));
        appendU32(fmt, spec.channels == 1 ? 0x4 : 0x3);
        appendU16(fmt, code);  // the sub-format GUID starts with the plain code
        const uint8_t guidRest[14] = {0x00, 0x00, 0x00, 0x00, 0x10, 0x00, 0x80,
                                      0x00, 0x00, 0xAA, 0x00, 0x38, 0x9B, 0x71};
        fmt.insert(fmt.end(), guidRest, guidRest + sizeof(guidRest));
    }
    std::vector<uint8_t> data;
    for (size_t frame = 0; frame < spec.frames; ++frame) {
        for (int channel = 0; channel < spec.channels; ++channel)
            appendSample(data, spec, sample(frame, channel));
    }
    std::vector<uint8_t> file;
    appendTag(file, "RIFF");
    appendU32(file, static_cast<uint32_t>(4 + 8 + fmt.size() + 8 + data.size()));
    appendTag(file, "WAVE");
    appendTag(file, "fmt ");
    appendU32(file, static_cast<uint32_t>(fmt.size()));
    file.insert(file.end(), fmt.begin(), fmt.end());
    appendTag(file, "data");
    appendU32(file, static_cast<uint32_t>(data.size()));
    file.insert(file.end(), data.begin(), data.end());
    return file;
}

/// A WAV of constant samples: `seconds` long at the spec's rate.
inline std::vector<uint8_t> makeWavOfLength(double seconds, int sampleRate = 8000, double value = 0.25) {
    WavSpec spec;
    spec.sampleRate = sampleRate;
    spec.frames = static_cast<size_t>(std::lround(seconds * sampleRate));
    return makeWav(spec, [value](size_t, int) { return value; });
}

}  // namespace enginetest
