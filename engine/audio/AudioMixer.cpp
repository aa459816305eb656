/*
 * Holds a set of voices under one mutex and sums them into stereo frames whenever mix is called.
 * The control methods only edit a voice's entry, so a change is heard from the next mix on. Each
 * voice keeps a fractional read position that moves by its own step, which handles both resampling
 * and looping.
 */
#include "engine/audio/AudioMixer.h"

#include <algorithm>
#include <cmath>

namespace engine {

// The rate is a divisor in start, so zero or less is replaced by 44100.
AudioMixer::AudioMixer(int outputRate) : _outputRate(outputRate > 0 ? outputRate : 44100) {}

void AudioMixer::start(int id, std::shared_ptr<const PcmBuffer> pcm, bool loop, float gain,
                       size_t startFrame) {
    // An empty buffer must be turned away here: frameCount() - 1 below would wrap round, and
    // mixVoice would have no frame to read.
    if (!pcm || pcm->frameCount() == 0) return;
    Voice voice;
    // A 22050 Hz sound on a 44100 Hz output gets a step of 0.5, so each source frame spans two
    // output frames.
    voice.step = static_cast<double>(pcm->sampleRate) / _outputRate;
    voice.position = static_cast<double>(std::min(startFrame, pcm->frameCount() - 1));
    voice.pcm = std::move(pcm);
    voice.loop = loop;
    voice.gain = gain;
    std::lock_guard<std::mutex> lock(_mutex);
    _voices[id] = std::move(voice);
}

void AudioMixer::setGain(int id, float gain) {
    std::lock_guard<std::mutex> lock(_mutex);
    auto it = _voices.find(id);
    if (it != _voices.end()) it->second.gain = gain;
}

void AudioMixer::setPaused(int id, bool paused) {
    std::lock_guard<std::mutex> lock(_mutex);
    auto it = _voices.find(id);
    if (it != _voices.end()) it->second.paused = paused;
}

void AudioMixer::stop(int id) {
    std::lock_guard<std::mutex> lock(_mutex);
    _voices.erase(id);
}

size_t AudioMixer::getVoiceCount() const {
    std::lock_guard<std::mutex> lock(_mutex);
    return _voices.size();
}

void AudioMixer::mix(float* out, size_t frames) {
    std::fill(out, out + 2 * frames, 0.0f);
    {
        std::lock_guard<std::mutex> lock(_mutex);
        for (auto it = _voices.begin(); it != _voices.end();) {
            // The paused test comes first, so mixVoice is skipped and the position stays where it
            // was.
            if (it->second.paused || mixVoice(it->second, out, frames)) {
                ++it;
            } else {
                it = _voices.erase(it);
            }
        }
    }
    // Clamping waits until all voices are summed: two at 0.8 make 1.6, which goes out as 1.0.
    for (size_t i = 0; i < 2 * frames; ++i) out[i] = std::clamp(out[i], -1.0f, 1.0f);
}

// Called with the mutex held, as it moves the voice's position.
bool AudioMixer::mixVoice(Voice& voice, float* out, size_t frames) {
    const PcmBuffer& pcm = *voice.pcm;
    const size_t count = pcm.frameCount();
    const auto length = static_cast<double>(count);
    const size_t channels = static_cast<size_t>(pcm.channels);
    const float scale = voice.gain / 32768.0f;
    for (size_t i = 0; i < frames; ++i) {
        if (voice.position >= length) {
            if (!voice.loop) return false;
            // fmod keeps the fraction across the seam: with 100 frames, position 100.5 becomes
            // 0.5.
            voice.position = std::fmod(voice.position, length);
        }
        const auto first = static_cast<size_t>(voice.position);
        // Position 2.25 gives frame 2 and fraction 0.25, so the output is three quarters of frame
        // 2 plus one quarter of frame 3.
        const auto fraction = static_cast<float>(voice.position - static_cast<double>(first));
        // The frame after the last is the first again for a loop, else the last one held.
        size_t next = first + 1;
        if (next == count) next = voice.loop ? 0 : first;
        for (size_t channel = 0; channel < 2; ++channel) {
            const size_t source = channels == 1 ? 0 : channel;
            const float a = pcm.samples[first * channels + source];
            const float b = pcm.samples[next * channels + source];
            out[2 * i + channel] += (a + (b - a) * fraction) * scale;
        }
        voice.position += voice.step;
    }
    // A voice that used up its last frame just now is reported as ended at once, not on the next
    // mix.
    return voice.loop || voice.position < length;
}

}  // namespace engine
