// Decodes any bytes as a sound file (WAV, or MPEG audio otherwise).
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/audio/AudioCodec.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    engine::PcmBuffer pcm;
    std::string error;
    // Each decoder on its own, so that MPEG audio is tried on WAV-looking bytes too.
    engine::audio_codec::decodeWav(data, size, pcm, error);
    engine::audio_codec::decodeMp3(data, size, pcm, error);
    return 0;
}
