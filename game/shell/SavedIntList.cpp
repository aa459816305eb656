/*
 * Converts between lists of int and the separated text they are saved as, with a lenient and a
 * strict reader. Both readers cut the text with KQUtils::split and turn the pieces into numbers
 * through readSavedInt; the strict one first checks the number of pieces and their characters.
 */
#include "game/shell/SavedIntList.h"

#include <cctype>
#include <climits>

#include "framework/core/KQFormat.h"
#include "framework/core/KQUtils.h"

namespace {

/// Skips blanks and an optional sign from position; returns the first digit's position and the sign.
size_t skipToDigits(const std::string& piece, bool& negative) {
    size_t at = 0;
    while (at < piece.size() && std::isspace(static_cast<unsigned char>(piece[at]))) ++at;
    negative = false;
    if (at < piece.size() && (piece[at] == '+' || piece[at] == '-')) {
        negative = piece[at] == '-';
        ++at;
    }
    return at;
}

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

}  // namespace

std::string writeSavedIntList(const std::vector<int>& values, int width, const char* separator) {
    std::string text;
    for (int value : values) {
        // A negative width passed for * would mean left alignment, so anything below 1 becomes 1.
        // {7, 12} at width 3 gives "007!012!".
        text += kq::format("%0*d", width > 0 ? width : 1, value);
        text += kq::orEmpty(separator);
    }
    return text;
}

int readSavedInt(const std::string& piece) {
    bool negative = false;
    size_t at = skipToDigits(piece, negative);
    long long value = 0;
    for (; at < piece.size() && isDigit(piece[at]); ++at) {
        value = value * 10 + (piece[at] - '0');
        // Holding the value at INT_MAX + 1 stops a long run of digits from overflowing, yet still
        // lets "-2147483648" reach INT_MIN exactly. Without the sign, the same digits end at
        // INT_MAX.
        if (value > static_cast<long long>(INT_MAX) + 1) value = static_cast<long long>(INT_MAX) + 1;
    }
    if (negative) value = -value;
    if (value > INT_MAX) return INT_MAX;
    if (value < INT_MIN) return INT_MIN;
    return static_cast<int>(value);
}

std::vector<int> readSavedIntList(const std::string& text, const char* separator) {
    std::vector<std::string> pieces;
    KQUtils::split(text, separator, pieces);
    std::vector<int> values;
    values.reserve(pieces.size());
    for (const std::string& piece : pieces) values.push_back(readSavedInt(piece));
    return values;
}

std::optional<std::vector<int>> readWellFormedSavedIntList(const std::string& text, size_t count,
                                                           const char* separator) {
    std::vector<std::string> pieces;
    KQUtils::split(text, separator, pieces);
    if (pieces.size() != count) return std::nullopt;
    for (const std::string& piece : pieces) {
        bool negative = false;
        size_t at = skipToDigits(piece, negative);
        if (at >= piece.size()) return std::nullopt;
        // Stricter than readSavedInt: "1!x!" with count 2 gives none here, while readSavedIntList
        // gives {1, 0}. Range is not checked, so too large a number passes and comes back clamped.
        for (; at < piece.size(); ++at)
            if (!isDigit(piece[at])) return std::nullopt;
    }
    return readSavedIntList(text, separator);
}
