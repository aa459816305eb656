#pragma once

#include <cstddef>
#include <memory>

#include "engine/audio/PcmBuffer.h"

namespace engine {

/// Where the audio engine's sounds are heard. The engine keeps time and state itself and tells the sink
/// what to play; every call comes from the main thread, with ids that the engine made.
class AudioSink {
public:
    virtual ~AudioSink() = default;

    /// Starts sound `id` at frame `startFrame` of `pcm`, at linear `gain` (0..1).
    virtual void start(int id, std::shared_ptr<const PcmBuffer> pcm, bool loop, float gain,
                       size_t startFrame) = 0;
    virtual void setGain(int id, float gain) = 0;
    virtual void setPaused(int id, bool paused) = 0;
    /// Ends sound `id`; an id the sink no longer plays is ignored.
    virtual void stop(int id) = 0;
};

/// Plays nothing: the output of headless runs and tests.
class NullAudioSink final : public AudioSink {
public:
    void start(int, std::shared_ptr<const PcmBuffer>, bool, float, size_t) override {}
    void setGain(int, float) override {}
    void setPaused(int, bool) override {}
    void stop(int) override {}
};

}  // namespace engine
