#include "engine/audio/sdl/SdlAudioSink.h"

#include <SDL.h>

#include "engine/platform/Log.h"

namespace engine {

std::unique_ptr<SdlAudioSink> SdlAudioSink::open() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        logPrint(LogPriority::Warn, "engine", "SdlAudioSink: SDL audio init failed: %s", SDL_GetError());
        return nullptr;
    }
    std::unique_ptr<SdlAudioSink> sink(new SdlAudioSink());
    SDL_AudioSpec wanted{};
    wanted.freq = 44100;
    wanted.format = AUDIO_F32SYS;
    wanted.channels = 2;
    wanted.samples = 1024;
    wanted.callback = &SdlAudioSink::fill;
    wanted.userdata = sink.get();
    SDL_AudioSpec obtained{};
    // The device may pick its own rate: the mixer resamples to it. Format and channels stay as asked,
    // converted by SDL when the device differs.
    const SDL_AudioDeviceID device =
        SDL_OpenAudioDevice(nullptr, 0, &wanted, &obtained, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
    if (device == 0) {
        logPrint(LogPriority::Warn, "engine", "SdlAudioSink: no audio device: %s", SDL_GetError());
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    sink->_mixer = std::make_unique<AudioMixer>(obtained.freq);
    sink->_device = device;
    SDL_PauseAudioDevice(device, 0);
    return sink;
}

SdlAudioSink::~SdlAudioSink() {
    // Closing waits for the device thread, so the mixer is no longer used once it returns.
    SDL_CloseAudioDevice(_device);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlAudioSink::start(int id, std::shared_ptr<const PcmBuffer> pcm, bool loop, float gain,
                         size_t startFrame) {
    _mixer->start(id, std::move(pcm), loop, gain, startFrame);
}

void SdlAudioSink::fill(void* sink, uint8_t* stream, int length) {
    auto* self = static_cast<SdlAudioSink*>(sink);
    const size_t frames = static_cast<size_t>(length) / (2 * sizeof(float));
    self->_mixer->mix(reinterpret_cast<float*>(stream), frames);
}

}  // namespace engine
