/*
 * Mixes short made-up sounds and compares the output frame by frame, as interleaved stereo floats
 * with full scale at 1.0. The sample values are known, so an output value tells which source frame
 * it came from and at what gain. Sounds and mixer share a rate of 100 Hz except in the resampling
 * test, so one output frame normally takes one source frame. Voices leave the count when their
 * sound ends or is stopped.
 */
#include "engine/audio/AudioMixer.h"

#include <gtest/gtest.h>

#include <vector>

namespace engine {
namespace {

/// A mono sound whose frame i holds i * step.
std::shared_ptr<const PcmBuffer> ramp(size_t frames, int sampleRate = 100, int16_t step = 100) {
    auto pcm = std::make_shared<PcmBuffer>();
    pcm->sampleRate = sampleRate;
    pcm->channels = 1;
    // i * step has to stay within 32767, so at the default step a ramp can have up to 328 frames.
    for (size_t i = 0; i < frames; ++i) pcm->samples.push_back(static_cast<int16_t>(i * step));
    return pcm;
}

std::shared_ptr<const PcmBuffer> constant(size_t frames, int16_t left, int16_t right) {
    auto pcm = std::make_shared<PcmBuffer>();
    pcm->sampleRate = 100;
    pcm->channels = 2;
    for (size_t i = 0; i < frames; ++i) pcm->samples.insert(pcm->samples.end(), {left, right});
    return pcm;
}

/// The left channel of `frames` mixed frames, in sample units.
std::vector<float> mixLeft(AudioMixer& mixer, size_t frames) {
    // 99 lies outside the mixer's clamped range, so a frame that mix() skipped instead of filling
    // with silence would show.
    std::vector<float> out(2 * frames, 99.0f);
    mixer.mix(out.data(), frames);
    std::vector<float> left;
    // Scaling by a power of two is exact, which lets the tests compare these floats for equality.
    for (size_t i = 0; i < frames; ++i) left.push_back(out[2 * i] * 32768.0f);
    return left;
}

TEST(AudioMixerTest, AddsSoundsAtTheirGainsAndClampsTheSum) {
    AudioMixer mixer(100);
    mixer.start(1, constant(10, 16384, -8192), false, 0.5f, 0);
    std::vector<float> out(4);
    mixer.mix(out.data(), 2);
    EXPECT_FLOAT_EQ(out[0], 0.25f);
    EXPECT_FLOAT_EQ(out[1], -0.125f);

    mixer.start(2, constant(10, 32767, 32767), false, 1.0f, 0);
    mixer.mix(out.data(), 2);
    EXPECT_FLOAT_EQ(out[0], 1.0f);  // 0.25 + almost 1, clamped
    // -0.125 + 32767 / 32768 = 0.87497, so this channel stays below the clamp.
    EXPECT_NEAR(out[1], 0.875f, 1e-4);

    mixer.setGain(2, 0.0f);
    mixer.mix(out.data(), 2);
    EXPECT_FLOAT_EQ(out[0], 0.25f);
}

TEST(AudioMixerTest, MonoGoesToBothChannels) {
    AudioMixer mixer(100);
    // Starts at source frame 2, so the first value heard is 200.
    mixer.start(1, ramp(4), false, 1.0f, 2);
    std::vector<float> out(4);
    mixer.mix(out.data(), 2);
    EXPECT_EQ(out, (std::vector<float>{200 / 32768.0f, 200 / 32768.0f, 300 / 32768.0f, 300 / 32768.0f}));
}

TEST(AudioMixerTest, PausedSoundIsSilentAndKeepsItsPlace) {
    AudioMixer mixer(100);
    mixer.start(1, ramp(10), false, 1.0f, 0);
    EXPECT_EQ(mixLeft(mixer, 3), (std::vector<float>{0, 100, 200}));
    mixer.setPaused(1, true);
    EXPECT_EQ(mixLeft(mixer, 3), (std::vector<float>{0, 0, 0}));
    mixer.setPaused(1, false);
    EXPECT_EQ(mixLeft(mixer, 3), (std::vector<float>{300, 400, 500}));
}

TEST(AudioMixerTest, SoundEndsAtItsLastFrameUnlessItLoops) {
    AudioMixer mixer(100);
    mixer.start(1, ramp(3), false, 1.0f, 0);
    mixer.start(2, ramp(3, 100, 1), true, 1.0f, 0);
    // Stopped before anything is mixed, so its steps of 1 must not show up in the sum.
    mixer.stop(2);
    EXPECT_EQ(mixLeft(mixer, 5), (std::vector<float>{0, 100, 200, 0, 0}));
    EXPECT_EQ(mixer.getVoiceCount(), 0u);

    mixer.start(3, ramp(3), true, 1.0f, 0);
    EXPECT_EQ(mixLeft(mixer, 7), (std::vector<float>{0, 100, 200, 0, 100, 200, 0}));
    EXPECT_EQ(mixer.getVoiceCount(), 1u);
}

TEST(AudioMixerTest, ResamplesLinearlyToTheOutputRate) {
    AudioMixer mixer(200);
    mixer.start(1, ramp(4), false, 1.0f, 0);  // 100 Hz into 200 Hz: every frame twice as long
    EXPECT_EQ(mixLeft(mixer, 7), (std::vector<float>{0, 50, 100, 150, 200, 250, 300}));
    EXPECT_EQ(mixer.getVoiceCount(), 1u);
    // Four source frames fill eight output frames. The seventh lands on the last source frame, and
    // the eighth, half a frame later, uses the sound up.
    mixLeft(mixer, 1);
    EXPECT_EQ(mixer.getVoiceCount(), 0u);
}

}  // namespace
}  // namespace engine
