/*
 * Shifts six-bit values into an accumulator and takes out a byte whenever eight bits are ready;
 * the caller's vector is replaced only on success.
 */
#include "engine/image/Base64.h"

namespace engine {
namespace {

int sextet(char c) {
    if (c >= 'A' && c <= 'Z') return c - 'A';
    if (c >= 'a' && c <= 'z') return c - 'a' + 26;
    if (c >= '0' && c <= '9') return c - '0' + 52;
    if (c == '+') return 62;
    if (c == '/') return 63;
    return -1;
}

bool isSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
}

}  // namespace

bool base64Decode(std::string_view text, std::vector<uint8_t>& out) {
    std::vector<uint8_t> bytes;
    bytes.reserve(text.size() / 4 * 3);
    uint32_t buffer = 0;
    int bits = 0;
    int symbols = 0;
    int padding = 0;
    for (char c : text) {
        if (isSpace(c)) continue;
        if (c == '=') {
            ++padding;
            continue;
        }
        const int value = sextet(c);
        if (value < 0 || padding > 0) return false;
        // Used bits stay above the pending ones until they shift out, hence the 0xFF mask below.
        // "TW" gives 19 and 22: 12 bits, of which 0x4D is emitted and 4 remain.
        buffer = (buffer << 6) | static_cast<uint32_t>(value);
        bits += 6;
        ++symbols;
        if (bits >= 8) {
            bits -= 8;
            bytes.push_back(static_cast<uint8_t>((buffer >> bits) & 0xFF));
        }
    }
    // A lone symbol in the last group holds fewer than 8 bits; padding never exceeds the group.
    const int tail = symbols % 4;
    // "TQ==" (tail 2, padding 2) and bare "TQ" pass; "TQ=" fails, as 2 + 1 is not a whole group.
    if (tail == 1 || padding > 2 || (padding > 0 && (tail + padding) % 4 != 0)) return false;
    out = std::move(bytes);
    return true;
}

}  // namespace engine
