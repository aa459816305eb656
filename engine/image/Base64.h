#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

namespace engine {

/// Decodes standard base64 (A-Z a-z 0-9 + /, "=" padding optional). White space anywhere is
/// ignored, as property lists wrap long data. False on any other character, on data after the
/// padding, or on a length that cannot be base64.
bool base64Decode(std::string_view text, std::vector<uint8_t>& out);

}  // namespace engine
