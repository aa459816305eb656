#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace engine {

/// True for data that starts like a gzip member or a zlib stream.
bool isCompressed(const uint8_t* data, size_t length);

/// Inflates a gzip or zlib stream (told apart by its header). False, with the reason in `error`,
/// on a corrupt or truncated stream or when the output would pass maxOutput bytes.
bool inflateData(const uint8_t* data, size_t length, std::vector<uint8_t>& out, std::string& error,
                 size_t maxOutput = 64u << 20);

}  // namespace engine
