/*
 * Builds WAV files in memory, so the audio tests know every sample beforehand. makeWav() puts the
 * fmt and data bodies together first and writes the RIFF header afterwards, because its sizes
 * depend on them. The append helpers add little-endian fields to the end of a byte vector.
 * makeWavOfLength() covers the common case where the length matters and the sound does not.
 */
#pragma once

#include <cmath>
#include <cstdint>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

// WAV files made in memory for the audio tests.
namespace enginetest {

// The codec tests fill this by position, so the order of the fields matters. floatSamples needs
// bitsPerSample 32, because appendSample() then writes four bytes whatever the header says. The
// defaults last 4000 / 8000 = 0.5 s.
struct WavLayout {
    int sampleRate = 8000;
    int channels = 1;
    int bitsPerSample = 16;
    bool floatSamples = false;
    bool extensible = false;
    size_t frames = 4000;
};

// Low byte first; bits above the lowest 16 are dropped.
inline void appendU16(std::vector<uint8_t>& out, uint32_t value) {
    out.push_back(static_cast<uint8_t>(value & 0xFF));
    out.push_back(static_cast<uint8_t>((value >> 8) & 0xFF));
}

inline void appendU32(std::vector<uint8_t>& out, uint32_t value) {
    appendU16(out, value & 0xFFFF);
    appendU16(out, value >> 16);
}

// Copies exactly four characters without the terminator, so shorter tags need padding, as in "fmt
// ".
inline void appendTag(std::vector<uint8_t>& out, const char* tag) {
    out.insert(out.end(), tag, tag + 4);
}

/// Appends one sample (-1..1) in the layout's encoding.
inline void appendSample(std::vector<uint8_t>& out, const WavLayout& layout, double value) {
    if (layout.floatSamples) {
        const auto f = static_cast<float>(value);
        uint32_t bits;
        // Copies the bit pattern; reading the float through an integer pointer would be undefined
        // behaviour.
        std::memcpy(&bits, &f, sizeof(bits));
        appendU32(out, bits);
        return;
    }
    // 8-bit WAV samples are unsigned with silence at 128: 0.5 gives 191.5 and is stored as 192.
    if (layout.bitsPerSample == 8) {
        out.push_back(static_cast<uint8_t>(std::lround(128 + value * 127)));
        return;
    }
    const int bytes = layout.bitsPerSample / 8;
    // The largest positive sample, 32767 for 16 bits. 0.5 becomes 16383.5, which rounds away from
    // zero to 16384.
    const double full = std::ldexp(1.0, layout.bitsPerSample - 1) - 1;
    const auto integer = static_cast<int64_t>(std::llround(value * full));
    // Two's complement, low byte first: -8192 in 16 bits is 0xE000 and is written as 00 E0.
    for (int i = 0; i < bytes; ++i)
        out.push_back(static_cast<uint8_t>((static_cast<uint64_t>(integer) >> (8 * i)) & 0xFF));
}

/// The bytes of a WAV file whose sample at (frame, channel) is sample(frame, channel), in -1..1.
inline std::vector<uint8_t> makeWav(const WavLayout& layout,
                                    const std::function<double(size_t, int)>& sample) {
    const uint32_t blockAlign = static_cast<uint32_t>(layout.channels * layout.bitsPerSample / 8);
    // Format code 3 stands for float samples and 1 for integer PCM.
    const uint16_t code = layout.floatSamples ? 3 : 1;
    std::vector<uint8_t> fmt;
    appendU16(fmt, layout.extensible ? 0xFFFE : code);
    appendU16(fmt, static_cast<uint32_t>(layout.channels));
    appendU32(fmt, static_cast<uint32_t>(layout.sampleRate));
    appendU32(fmt, static_cast<uint32_t>(layout.sampleRate) * blockAlign);
    appendU16(fmt, blockAlign);
    appendU16(fmt, static_cast<uint32_t>(layout.bitsPerSample));
    if (layout.extensible) {
        // 22 more bytes follow: 2 for the valid bits, 4 for the speaker mask and 16 for the GUID,
        // which makes the fmt body 40 bytes long.
        appendU16(fmt, 22);
        appendU16(fmt, static_cast<uint32_t>(layout.bitsPerSample));
        // 0x4 is the front centre speaker and 0x3 front left plus front right, so extensible
        // layouts suit one or two channels.
        appendU32(fmt, layout.channels == 1 ? 0x4 : 0x3);
        appendU16(fmt, code);  // the sub-format GUID starts with the plain code
        const uint8_t guidRest[14] = {0x00, 0x00, 0x00, 0x00, 0x10, 0x00, 0x80,
                                      0x00, 0x00, 0xAA, 0x00, 0x38, 0x9B, 0x71};
        fmt.insert(fmt.end(), guidRest, guidRest + sizeof(guidRest));
    }
    std::vector<uint8_t> data;
    for (size_t frame = 0; frame < layout.frames; ++frame) {
        for (int channel = 0; channel < layout.channels; ++channel)
            appendSample(data, layout, sample(frame, channel));
    }
    std::vector<uint8_t> file;
    appendTag(file, "RIFF");
    // Counts all that follows this field: the WAVE tag, two 8-byte chunk headers and both bodies.
    // The default layout gives 4 + 8 + 16 + 8 + 8000 = 8036 in a file of 8044 bytes.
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

/// A WAV of constant samples: `seconds` long at the layout's rate.
inline std::vector<uint8_t> makeWavOfLength(double seconds, int sampleRate = 8000, double value = 0.25) {
    WavLayout layout;
    layout.sampleRate = sampleRate;
    // Rounds to the nearest frame, so a product that falls just short of a whole number does not
    // lose one.
    layout.frames = static_cast<size_t>(std::lround(seconds * sampleRate));
    return makeWav(layout, [value](size_t, int) { return value; });
}

}  // namespace enginetest
