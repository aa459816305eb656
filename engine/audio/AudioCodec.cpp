/*
 * Picks the decoder from the header bytes alone, so a file's name plays no part.
 */
#include "engine/audio/AudioCodec.h"

namespace engine::audio_codec {

bool decode(const uint8_t* data, size_t length, PcmBuffer& out, std::string& error) {
    return isWav(data, length) ? decodeWav(data, length, out, error) : decodeMp3(data, length, out, error);
}

}  // namespace engine::audio_codec
