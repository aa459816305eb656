#pragma once

#include <map>
#include <mutex>

#include "engine/audio/AudioSink.h"

namespace engine {

/// A sink that adds its sounds into interleaved stereo float frames at one output rate, for a device
/// callback to pull. Sounds at another rate are resampled linearly; mono sounds go to both channels.
/// Thread-safe: the main thread controls sounds while the device thread mixes.
class AudioMixer final : public AudioSink {
public:
    explicit AudioMixer(int outputRate);

    void start(int id, std::shared_ptr<const PcmBuffer> pcm, bool loop, float gain,
               size_t startFrame) override;
    void setGain(int id, float gain) override;
    void setPaused(int id, bool paused) override;
    void stop(int id) override;

    /// Writes `frames` stereo frames into `out` (2 * frames floats, clamped to -1..1) and moves every
    /// unpaused sound on; a sound that is not looping is dropped when it reaches its end.
    void mix(float* out, size_t frames);
    int getOutputRate() const { return _outputRate; }
    /// Sounds still held (paused ones included).
    size_t getVoiceCount() const;

private:
    struct Voice {
        std::shared_ptr<const PcmBuffer> pcm;
        bool loop = false;
        bool paused = false;
        float gain = 1;
        double position = 0;  // in source frames
        double step = 1;      // source frames per output frame
    };

    /// Adds `frames` frames of one voice into out; false when the voice has ended.
    static bool mixVoice(Voice& voice, float* out, size_t frames);

    const int _outputRate;
    mutable std::mutex _mutex;
    std::map<int, Voice> _voices;
};

}  // namespace engine
