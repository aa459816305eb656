#include "engine/image/Inflate.h"

#include <zlib.h>

#include <algorithm>
#include <climits>

namespace engine {

bool isCompressed(const uint8_t* data, size_t length) {
    if (!data || length < 2) return false;
    if (data[0] == 0x1F && data[1] == 0x8B) return true;
    // zlib: deflate method, a window of at most 32K, and a header checksum.
    return (data[0] & 0x0F) == 8 && (data[0] >> 4) <= 7 && ((data[0] << 8) | data[1]) % 31 == 0;
}

bool inflateData(const uint8_t* data, size_t length, std::vector<uint8_t>& out, std::string& error,
                 size_t maxOutput) {
    z_stream stream{};
    // 15 window bits, +32: detect a gzip or zlib header by itself.
    if (inflateInit2(&stream, 15 + 32) != Z_OK) {
        error = "cannot start zlib";
        return false;
    }
    std::vector<uint8_t> result;
    uint8_t chunk[64 * 1024];
    size_t remaining = length;
    stream.next_in = const_cast<Bytef*>(data);  // zlib only reads the input; its API lacks const.
    int status = Z_OK;
    while (status != Z_STREAM_END) {
        if (stream.avail_in == 0 && remaining > 0) {
            stream.avail_in = static_cast<uInt>(std::min<size_t>(remaining, UINT_MAX));
            remaining -= stream.avail_in;
        }
        stream.next_out = chunk;
        stream.avail_out = sizeof(chunk);
        status = inflate(&stream, Z_NO_FLUSH);
        if (status != Z_OK && status != Z_STREAM_END) {
            // Z_BUF_ERROR here means the input ended before the stream did.
            error = status == Z_BUF_ERROR ? "truncated stream" : (stream.msg ? stream.msg : "corrupt stream");
            inflateEnd(&stream);
            return false;
        }
        const size_t produced = sizeof(chunk) - stream.avail_out;
        if (result.size() + produced > maxOutput) {
            error = "inflated data is larger than " + std::to_string(maxOutput) + " bytes";
            inflateEnd(&stream);
            return false;
        }
        result.insert(result.end(), chunk, chunk + produced);
    }
    inflateEnd(&stream);
    out = std::move(result);
    return true;
}

}  // namespace engine
