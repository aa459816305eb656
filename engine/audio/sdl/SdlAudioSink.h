#pragma once

#include <cstdint>
#include <memory>

#include "engine/audio/AudioMixer.h"

namespace engine {

/// The host's audio device through SDL2: a stereo float stream that the device thread fills from an
/// AudioMixer. The windowed host installs it with `AudioEngine::setSink` when `open` succeeds.
class SdlAudioSink final : public AudioSink {
public:
    /// Opens the default output device (SDL_AUDIODRIVER chooses the driver); null, with a log line,
    /// when there is none.
    static std::unique_ptr<SdlAudioSink> open();
    ~SdlAudioSink() override;
    SdlAudioSink(const SdlAudioSink&) = delete;
    SdlAudioSink& operator=(const SdlAudioSink&) = delete;

    void start(int id, std::shared_ptr<const PcmBuffer> pcm, bool loop, float gain,
               size_t startFrame) override;
    void setGain(int id, float gain) override { _mixer->setGain(id, gain); }
    void setPaused(int id, bool paused) override { _mixer->setPaused(id, paused); }
    void stop(int id) override { _mixer->stop(id); }

    int getOutputRate() const { return _mixer->getOutputRate(); }
    /// Sounds the device still plays or holds paused.
    size_t getVoiceCount() const { return _mixer->getVoiceCount(); }

private:
    SdlAudioSink() = default;
    static void fill(void* sink, uint8_t* stream, int length);

    std::unique_ptr<AudioMixer> _mixer;
    uint32_t _device = 0;
};

}  // namespace engine
