#pragma once

#include <string>
#include <string_view>

namespace engine {

/// Drawn in place of bytes that are not valid UTF-8.
inline constexpr char32_t REPLACEMENT_CHARACTER = 0xFFFD;

/// Decodes UTF-8 text into code points. Each invalid byte, truncated sequence, overlong form,
/// surrogate or value beyond U+10FFFF becomes one REPLACEMENT_CHARACTER; decoding resumes at the
/// first byte that cannot continue the broken sequence, and never reads past the end.
std::u32string utf8ToUtf32(std::string_view text);

/// Encodes code points as UTF-8; invalid code points are written as REPLACEMENT_CHARACTER.
std::string utf32ToUtf8(std::u32string_view text);

}  // namespace engine
