/*
 * Turns the bytes of a WAV file into 16-bit PCM. decodeWav walks the chunks until it meets the
 * samples, and readFormat checks the format chunk on the way, so that the later arithmetic can
 * rely on its fields. convertSample then brings each stored sample to 16 bits. The format chunk
 * has to come before the data chunk, since the walk ends at the data.
 */
#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/audio/AudioCodec.h"

namespace engine::audio_codec {

namespace {

constexpr uint16_t kFormatPcm = 1;
constexpr uint16_t kFormatFloat = 3;
constexpr uint16_t kFormatExtensible = 0xFFFE;
constexpr uint32_t kMaxSampleRate = 384000;

// Builds the value byte by byte, lowest first, so neither alignment nor the host's byte order
// matters: 0x44 0xAC reads as 0xAC44, which is 44100.
uint16_t readU16(const uint8_t* p) {
    return static_cast<uint16_t>(p[0] | (p[1] << 8));
}

uint32_t readU32(const uint8_t* p) {
    // Each byte is widened to unsigned before the shift; as an int, a top byte of 0x80 or more
    // shifted by 24 would not fit.
    return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) |
           (static_cast<uint32_t>(p[2]) << 16) | (static_cast<uint32_t>(p[3]) << 24);
}

struct WavFormat {
    uint16_t code = 0;  // kFormatPcm or kFormatFloat once the extensible wrapper is removed
    uint16_t channels = 0;
    uint32_t sampleRate = 0;
    uint16_t blockAlign = 0;
    uint16_t bitsPerSample = 0;
};

// The caller must have made sure that `size` bytes can be read from `chunk`. On failure `format`
// may be partly filled.
bool readFormat(const uint8_t* chunk, uint32_t size, WavFormat& format, std::string& error) {
    if (size < 16) {
        error = "fmt chunk too short";
        return false;
    }
    format.code = readU16(chunk);
    format.channels = readU16(chunk + 2);
    format.sampleRate = readU32(chunk + 4);
    format.blockAlign = readU16(chunk + 12);
    format.bitsPerSample = readU16(chunk + 14);
    if (format.code == kFormatExtensible) {
        // cbSize (2), valid bits (2), channel mask (4), then the sub-format GUID whose first two bytes
        // hold the plain format code.
        if (size < 40) {
            error = "extensible fmt chunk too short";
            return false;
        }
        format.code = readU16(chunk + 24);
    }
    if (format.code != kFormatPcm && format.code != kFormatFloat) {
        error = "unsupported WAV encoding " + std::to_string(format.code);
        return false;
    }
    if (format.channels < 1 || format.channels > 2) {
        error = "unsupported channel count " + std::to_string(format.channels);
        return false;
    }
    if (format.sampleRate == 0 || format.sampleRate > kMaxSampleRate) {
        error = "bad sample rate " + std::to_string(format.sampleRate);
        return false;
    }
    const bool bitsOk = format.code == kFormatFloat
                            ? format.bitsPerSample == 32
                            : (format.bitsPerSample == 8 || format.bitsPerSample == 16 ||
                               format.bitsPerSample == 24 || format.bitsPerSample == 32);
    if (!bitsOk) {
        error = "unsupported sample size " + std::to_string(format.bitsPerSample);
        return false;
    }
    // Stereo 16-bit must give 2 * 16 / 8 = 4 bytes per frame. Together with the checks above, this
    // also keeps blockAlign from being zero, and decodeWav divides by it.
    if (format.blockAlign != format.channels * format.bitsPerSample / 8) {
        error = "block alignment does not match the sample format";
        return false;
    }
    return true;
}

int16_t convertSample(const uint8_t* p, const WavFormat& format) {
    if (format.code == kFormatFloat) {
        float value;
        std::memcpy(&value, p, sizeof(value));  // WAV is little-endian, as is every host we build for
        // clamp lets NaN through and lround has no defined result for it, so it becomes silence.
        if (std::isnan(value)) return 0;
        // Clamping before scaling keeps the result within 16 bits: 1.0 gives 32767, -1.0 gives
        // -32767, and 2.5 counts as 1.0.
        return static_cast<int16_t>(std::lround(std::clamp(value, -1.0f, 1.0f) * 32767.0f));
    }
    switch (format.bitsPerSample) {
        case 8:
            // A byte of 0 gives -32768, 128 gives 0 and 255 gives 32512.
            return static_cast<int16_t>((p[0] - 128) * 256);  // 8-bit WAV samples are unsigned
        case 16:
            return static_cast<int16_t>(readU16(p));
        // Samples are stored lowest byte first, so the offset is 3 - 2 = 1 for 24 bits and 4 - 2 =
        // 2 for 32 bits.
        default:
            // 24 and 32 bits: keep the two most significant bytes.
            return static_cast<int16_t>(readU16(p + format.bitsPerSample / 8 - 2));
    }
}

}  // namespace

// Twelve bytes cover the RIFF tag, the size field and the form tag. The size field is not compared
// with the real length.
bool isWav(const uint8_t* data, size_t length) {
    return data && length >= 12 && std::memcmp(data, "RIFF", 4) == 0 && std::memcmp(data + 8, "WAVE", 4) == 0;
}

// `out` is assigned only at the very end, so a failed decode leaves it as it was.
bool decodeWav(const uint8_t* data, size_t length, PcmBuffer& out, std::string& error) {
    if (!isWav(data, length)) {
        error = "not a RIFF WAVE file";
        return false;
    }
    WavFormat format;
    bool haveFormat = false;
    const uint8_t* samples = nullptr;
    size_t sampleBytes = 0;
    size_t offset = 12;
    // Needs a full 8-byte chunk header, tag and size, in what is left; this also keeps `available`
    // from wrapping below zero.
    while (offset + 8 <= length) {
        const uint8_t* chunk = data + offset + 8;
        const size_t available = length - offset - 8;
        const uint32_t declared = readU32(data + offset + 4);
        if (std::memcmp(data + offset, "fmt ", 4) == 0) {
            // A format chunk that runs past the file is an error, while a data chunk is merely cut
            // short.
            if (declared > available) {
                error = "truncated fmt chunk";
                return false;
            }
            if (!readFormat(chunk, declared, format, error)) return false;
            haveFormat = true;
        } else if (std::memcmp(data + offset, "data", 4) == 0) {
            // Streaming writers leave the size unset: a data chunk runs at most to the end of the file.
            samples = chunk;
            sampleBytes = std::min<size_t>(declared, available);
            break;
        }
        // A chunk that declares 5 bytes takes up 8 + 5 + 1 = 14. Chunks with other tags are
        // skipped this way unread.
        offset += 8 + static_cast<size_t>(declared) + (declared & 1);  // chunks are padded to even sizes
    }
    if (!haveFormat) {
        error = "no fmt chunk before the data";
        return false;
    }
    if (!samples) {
        error = "no data chunk";
        return false;
    }
    // Integer division drops an incomplete last frame: 10 bytes at 4 bytes per frame make 2
    // frames.
    const size_t frames = sampleBytes / format.blockAlign;
    if (frames == 0) {
        error = "no audio frames";
        return false;
    }
    const size_t bytesPerSample = format.bitsPerSample / 8;
    PcmBuffer pcm;
    pcm.sampleRate = static_cast<int>(format.sampleRate);
    pcm.channels = format.channels;
    pcm.samples.resize(frames * format.channels);
    for (size_t i = 0; i < pcm.samples.size(); ++i)
        pcm.samples[i] = convertSample(samples + i * bytesPerSample, format);
    out = std::move(pcm);
    return true;
}

}  // namespace engine::audio_codec
