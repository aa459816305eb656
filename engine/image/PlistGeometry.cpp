/*
 * Turns brace-nested text into points, sizes and rectangles. One scanner walks the text once,
 * tracking the brace depth and whether a number may come next; each public function gives it the
 * number count and nesting depth of its shape. The numbers land in a local array first, so the
 * caller's object is assigned only after the whole text has been accepted.
 */
#include "engine/image/PlistGeometry.h"

#include <charconv>
#include <cmath>

namespace engine {
namespace {

// Reads exactly `count` numbers nested in braces at the given depth: 1 for "{a,b}", 2 for "{{a,b},{c,d}}".
bool readNumbers(std::string_view text, float* numbers, int count, int numberDepth) {
    int depth = 0, found = 0;
    bool expectNumber = false;  // right after "{" or ","
    size_t i = 0;
    while (i < text.size()) {
        const char c = text[i];
        if (c == ' ' || c == '\t' || c == '\n' || c == '\r') {
            ++i;
        } else if (c == '{') {
            if (depth >= numberDepth) return false;
            ++depth;
            // In "{{1,2},{3,4}}" the outer brace leaves this false and each inner one sets it, so
            // a number straight after the outer brace is refused.
            expectNumber = depth == numberDepth;
            ++i;
        } else if (c == '}') {
            if (depth == 0 || expectNumber) return false;
            --depth;
            ++i;
        } else if (c == ',') {
            if (depth == 0) return false;
            expectNumber = depth == numberDepth;
            ++i;
        } else {
            // The count test also keeps the write below inside the caller's array.
            if (!expectNumber || depth != numberDepth || found == count) return false;
            const char* begin = text.data() + i;
            // from_chars takes no leading '+'.
            if (*begin == '+') ++begin;
            float value = 0;
            const auto [end, error] = std::from_chars(begin, text.data() + text.size(), value);
            // from_chars accepts "inf" and "nan" without an error, so finiteness needs its own
            // test.
            if (error != std::errc() || !std::isfinite(value)) return false;
            numbers[found++] = value;
            expectNumber = false;
            // Parsing stops at the first character that cannot belong to the number: "12px" stores
            // 12, then fails on 'p' in the next pass.
            i = static_cast<size_t>(end - text.data());
        }
    }
    return depth == 0 && found == count;
}

}  // namespace

bool pointFromString(std::string_view text, Vec2& out) {
    float n[2];
    if (!readNumbers(text, n, 2, 1)) return false;
    out = Vec2(n[0], n[1]);
    return true;
}

bool sizeFromString(std::string_view text, Size& out) {
    float n[2];
    if (!readNumbers(text, n, 2, 1)) return false;
    out = Size(n[0], n[1]);
    return true;
}

bool rectFromString(std::string_view text, Rect& out) {
    float n[4];
    if (!readNumbers(text, n, 4, 2)) return false;
    out = Rect(n[0], n[1], n[2], n[3]);
    return true;
}

}  // namespace engine
