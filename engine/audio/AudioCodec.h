#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/audio/PcmBuffer.h"

// Conversion of sound file bytes into 16-bit PCM. The functions never throw or abort on bad input:
// they return false and say why in `error`. A sound must have one or two channels and at least one frame.
namespace engine::audio_codec {

/// True for a RIFF file of form "WAVE".
bool isWav(const uint8_t* data, size_t length);

/// Decodes integer PCM of 8, 16, 24 or 32 bits and 32-bit float, plain or in the extensible format.
bool decodeWav(const uint8_t* data, size_t length, PcmBuffer& out, std::string& error);
/// Decodes an MPEG audio stream (layers I to III) with libmpg123; encoder delay and padding named in a
/// LAME header are trimmed, so the length is the encoded sound's own.
bool decodeMp3(const uint8_t* data, size_t length, PcmBuffer& out, std::string& error);
/// WAV when the bytes carry a RIFF WAVE header, MPEG audio otherwise.
bool decode(const uint8_t* data, size_t length, PcmBuffer& out, std::string& error);

}  // namespace engine::audio_codec
