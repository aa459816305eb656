/*
 * Feeds the decoder WAV files built in memory, a real MP3 and damaged input, and checks the
 * resulting PcmBuffer or the refusal. decode() gets bare bytes with no file name and handles both
 * formats, while decodeWav() and decodeMp3() are called directly where one format is at stake. A
 * refusal must return false and leave an error text. Samples come back interleaved and on a 16-bit
 * scale, whatever the source encoding.
 */
#include "engine/audio/AudioCodec.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iterator>

#include "tests/engine/audio/TestSounds.h"

namespace engine {
namespace {

using enginetest::makeWav;
using enginetest::WavLayout;

// A missing file gives an empty vector rather than an error, so the caller has to check for that.
// Without FS_RESOURCES the path is relative to the working directory.
std::vector<uint8_t> readResource(const std::string& name) {
    const char* root = std::getenv("FS_RESOURCES");
    std::ifstream in(std::string(root ? root : "resources") + "/" + name, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

/// Left channel 0.5, right channel -0.25, for every frame.
double halfAndMinusQuarter(size_t, int channel) {
    // The two values differ in size and sign, so swapped channels would show.
    return channel == 0 ? 0.5 : -0.25;
}

TEST(AudioCodecTest, DecodesEverySupportedWavEncoding) {
    // The layout values are, in order: rate, channels, bits, float samples, extensible header,
    // frames.
    const struct {
        const char* name;
        WavLayout layout;
    } cases[] = {
        {"8-bit mono", {11025, 1, 8, false, false, 1000}},
        {"16-bit mono", {8000, 1, 16, false, false, 4000}},
        {"16-bit stereo", {44100, 2, 16, false, false, 441}},
        {"24-bit stereo", {22050, 2, 24, false, false, 300}},
        {"32-bit integer", {48000, 1, 32, false, false, 480}},
        {"32-bit float", {16000, 2, 32, true, false, 1600}},
        {"extensible 16-bit", {32000, 2, 16, false, true, 320}},
        {"extensible float", {32000, 1, 32, true, true, 64}},
    };
    for (const auto& c : cases) {
        const std::vector<uint8_t> file = makeWav(c.layout, halfAndMinusQuarter);
        PcmBuffer pcm;
        std::string error;
        ASSERT_TRUE(audio_codec::decode(file.data(), file.size(), pcm, error)) << c.name << ": " << error;
        EXPECT_EQ(pcm.sampleRate, c.layout.sampleRate) << c.name;
        EXPECT_EQ(pcm.channels, c.layout.channels) << c.name;
        EXPECT_EQ(pcm.frameCount(), c.layout.frames) << c.name;
        EXPECT_DOUBLE_EQ(pcm.duration(), static_cast<double>(c.layout.frames) / c.layout.sampleRate)
            << c.name;
        // 8-bit samples keep 7 bits of the value; the wider ones keep 16.
        const int tolerance = c.layout.bitsPerSample == 8 ? 256 : 2;
        // 0.5 * 32768 = 16384 on the left and -0.25 * 32768 = -8192 on the right. One step of an
        // 8-bit sample is worth 256 on this scale, hence its tolerance.
        EXPECT_NEAR(pcm.samples.front(), 16384, tolerance) << c.name;
        if (c.layout.channels == 2) {
            EXPECT_NEAR(pcm.samples[1], -8192, tolerance) << c.name;
        }
    }
}

TEST(AudioCodecTest, SkipsOtherChunksWithTheirPaddingAndCutsAnOverlongDataChunk) {
    WavLayout layout;
    layout.frames = 100;
    std::vector<uint8_t> file = makeWav(layout, halfAndMinusQuarter);
    // An odd-sized LIST chunk (padded to even) between fmt and data.
    const size_t dataChunk = file.size() - 8 - 2 * layout.frames;
    // The size field says 3 but four bytes follow; a reader that moved on by 3 would look for the
    // next tag one byte early.
    const uint8_t list[] = {'L', 'I', 'S', 'T', 3, 0, 0, 0, 'a', 'b', 'c', 0};
    // The RIFF size in the header is not raised by these 12 bytes, so getting all 100 frames also
    // needs a decoder that does not stop where that size ends.
    file.insert(file.begin() + static_cast<long>(dataChunk), std::begin(list), std::end(list));
    PcmBuffer pcm;
    std::string error;
    ASSERT_TRUE(audio_codec::decodeWav(file.data(), file.size(), pcm, error)) << error;
    EXPECT_EQ(pcm.frameCount(), 100u);

    // A streaming writer's unset size: the data runs to the end of the file.
    const size_t dataSize = file.size() - 2 * layout.frames - 4;
    // Overwrites the data chunk's size field, the four bytes just before the samples, with
    // 0xFFFFFFFF.
    std::fill(file.begin() + static_cast<long>(dataSize), file.begin() + static_cast<long>(dataSize) + 4,
              0xFF);
    // 199 of the 200 sample bytes remain, which makes 99 whole 16-bit frames. pcm is reused, so
    // this decode must also replace the samples of the first one.
    file.pop_back();  // half a frame at the end is dropped
    ASSERT_TRUE(audio_codec::decodeWav(file.data(), file.size(), pcm, error)) << error;
    EXPECT_EQ(pcm.frameCount(), 99u);
}

TEST(AudioCodecTest, RejectsMalformedWavsWithAReason) {
    WavLayout layout;
    layout.frames = 10;
    const std::vector<uint8_t> good = makeWav(layout, halfAndMinusQuarter);
    // Patches a copy of the good file in place, so the length stays at 64 bytes and one property
    // at a time is wrong.
    auto with = [&good](size_t offset, std::vector<uint8_t> bytes) {
        std::vector<uint8_t> file = good;
        std::copy(bytes.begin(), bytes.end(), file.begin() + static_cast<long>(offset));
        return file;
    };
    // Offsets: 20 format code, 22 channels, 24 rate, 32 block align, 34 bits, 36 "data", 40 data size.
    const struct {
        // The last two cases cut the file instead: 30 bytes leave 10 of the 16 fmt bytes, and 12
        // bytes end right after the WAVE tag.
        const char* name;
        std::vector<uint8_t> file;
    } cases[] = {
        {"not RIFF", with(0, {'R', 'I', 'F', 'X'})},
        {"ADPCM", with(20, {2, 0})},
        {"three channels", with(22, {3, 0})},
        {"no channels", with(22, {0, 0})},
        {"zero rate", with(24, {0, 0, 0, 0})},
        {"block align mismatch", with(32, {4, 0})},
        {"12-bit samples", with(34, {12, 0})},
        {"no data chunk", with(36, {'j', 'u', 'n', 'k'})},
        {"no frames", with(40, {0, 0, 0, 0})},
        {"fmt chunk cut", std::vector<uint8_t>(good.begin(), good.begin() + 30)},
        {"header only", std::vector<uint8_t>(good.begin(), good.begin() + 12)},
    };
    for (const auto& c : cases) {
        PcmBuffer pcm;
        std::string error;
        EXPECT_FALSE(audio_codec::decode(c.file.data(), c.file.size(), pcm, error)) << c.name;
        EXPECT_FALSE(error.empty()) << c.name;
    }
}

TEST(AudioCodecTest, Mp3LengthIsTheEncodedSoundsWithinOneFrame) {
    // resources/sound/beep.mp3: 0.5 s of a 440 Hz tone at amplitude 8000, 22050 Hz mono, 64 kbit/s.
    const std::vector<uint8_t> file = readResource("sound/beep.mp3");
    ASSERT_FALSE(file.empty());
    PcmBuffer pcm;
    std::string error;
    ASSERT_TRUE(audio_codec::decode(file.data(), file.size(), pcm, error)) << error;
    EXPECT_EQ(pcm.sampleRate, 22050);
    EXPECT_EQ(pcm.channels, 1);
    // An MP3 holds whole frames, here 576 samples or about 0.026 s each, so 0.5 s (19.1 frames)
    // cannot be met exactly.
    const double mpeg2Layer3Frame = 576.0 / 22050;
    EXPECT_NEAR(pcm.duration(), 0.5, mpeg2Layer3Frame);
    const auto [low, high] = std::minmax_element(pcm.samples.begin(), pcm.samples.end());
    // Lossy coding shifts the peaks, hence the wide margin.
    EXPECT_NEAR(*high, 8000, 1000);
    EXPECT_NEAR(*low, -8000, 1000);

    // A file cut in the middle still gives the frames before the cut.
    const std::vector<uint8_t> half(file.begin(), file.begin() + static_cast<long>(file.size() / 2));
    ASSERT_TRUE(audio_codec::decode(half.data(), half.size(), pcm, error)) << error;
    // Half the bytes are worth roughly 0.25 s; the bounds leave room for frames lost at the cut.
    EXPECT_GT(pcm.duration(), 0.1);
    EXPECT_LT(pcm.duration(), 0.4);
}

TEST(AudioCodecTest, RejectsBytesThatAreNoMpegAudio) {
    const std::string text(2000, 'x');
    // Empty input, plain text, and three bytes that begin like an MPEG frame header, which needs
    // four.
    const std::vector<uint8_t> cases[] = {{}, {text.begin(), text.end()}, {0xFF, 0xFB, 0x90}};
    for (const auto& bytes : cases) {
        PcmBuffer pcm;
        std::string error;
        EXPECT_FALSE(audio_codec::decodeMp3(bytes.data(), bytes.size(), pcm, error)) << bytes.size();
        EXPECT_FALSE(error.empty());
    }
}

}  // namespace
}  // namespace engine
