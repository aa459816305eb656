#include <mpg123.h>

#include <memory>

#include "engine/audio/AudioCodec.h"

// Decodes from memory in libmpg123's feed mode: the whole file is fed at once and read out as 16-bit
// samples. Gapless decoding (on by default) trims the encoder delay and padding that a LAME header names.
namespace engine::audio_codec {

namespace {

struct HandleDeleter {
    void operator()(mpg123_handle* handle) const { mpg123_delete(handle); }
};

bool initLibrary(std::string& error) {
    static int result = mpg123_init();
    if (result != MPG123_OK) error = mpg123_plain_strerror(result);
    return result == MPG123_OK;
}

}  // namespace

bool decodeMp3(const uint8_t* data, size_t length, PcmBuffer& out, std::string& error) {
    if (!data || length == 0) {
        error = "empty MPEG audio data";
        return false;
    }
    if (!initLibrary(error)) return false;
    int status = MPG123_OK;
    std::unique_ptr<mpg123_handle, HandleDeleter> handle(mpg123_new(nullptr, &status));
    if (!handle) {
        error = mpg123_plain_strerror(status);
        return false;
    }
    mpg123_handle* mh = handle.get();
    mpg123_param2(mh, MPG123_ADD_FLAGS, MPG123_QUIET, 0);
    // Every rate the stream has, mono or stereo, always as signed 16-bit samples.
    mpg123_format_none(mh);
    const long* rates = nullptr;
    size_t rateCount = 0;
    mpg123_rates(&rates, &rateCount);
    for (size_t i = 0; i < rateCount; ++i)
        mpg123_format(mh, rates[i], MPG123_MONO | MPG123_STEREO, MPG123_ENC_SIGNED_16);
    if (mpg123_open_feed(mh) != MPG123_OK || mpg123_feed(mh, data, length) != MPG123_OK) {
        error = mpg123_strerror(mh);
        return false;
    }

    PcmBuffer pcm;
    std::vector<int16_t> chunk(8192);
    while (true) {
        size_t bytes = 0;
        status = mpg123_read(mh, chunk.data(), chunk.size() * sizeof(int16_t), &bytes);
        pcm.samples.insert(pcm.samples.end(), chunk.begin(), chunk.begin() + bytes / sizeof(int16_t));
        if (status == MPG123_NEW_FORMAT) {
            long rate = 0;
            int channels = 0;
            int encoding = 0;
            mpg123_getformat(mh, &rate, &channels, &encoding);
            if (pcm.sampleRate != 0 && (pcm.sampleRate != rate || pcm.channels != channels)) {
                error = "the sample format changes inside the stream";
                return false;
            }
            pcm.sampleRate = static_cast<int>(rate);
            pcm.channels = channels;
        } else if (status == MPG123_NEED_MORE || status == MPG123_DONE) {
            break;  // everything was fed, so "need more" is the end of the stream
        } else if (status != MPG123_OK) {
            error = mpg123_strerror(mh);
            return false;
        }
    }
    if (pcm.channels < 1 || pcm.channels > 2 || pcm.frameCount() == 0) {
        error = "no MPEG audio frames";
        return false;
    }
    pcm.samples.resize(pcm.frameCount() * static_cast<size_t>(pcm.channels));
    out = std::move(pcm);
    return true;
}

}  // namespace engine::audio_codec
