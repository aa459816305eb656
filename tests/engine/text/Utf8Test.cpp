/*
 * Converts between UTF-8 bytes and code points and checks that bad input turns into replacement
 * characters instead of stopping the conversion. Decoding runs through a table of byte strings
 * with their expected code points, encoding through a round trip.
 */
#include "engine/text/Utf8.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

constexpr char32_t R = REPLACEMENT_CHARACTER;

TEST(Utf8Test, DecodesValidAndReplacesInvalidSequences) {
    const struct {
        const char* name;
        std::string bytes;
        std::u32string expected;
    } cases[] = {
        {"ascii", "Hi!", U"Hi!"},
        {"two three four bytes", "\xC3\xA9\xE4\xB8\xAD\xF0\x9F\x98\x80", {0xE9, 0x4E2D, 0x1F600}},
        {"lone continuation", "a\x80z", {'a', R, 'z'}},
        {"invalid lead bytes", "\xC0\xC1\xF5\xFF", {R, R, R, R}},
        {"overlong slash", "\xC0\xAF", {R, R}},
        {"overlong three bytes", "\xE0\x80\xAF", {R, R, R}},
        {"surrogate", "\xED\xA0\x80", {R, R, R}},
        {"beyond U+10FFFF", "\xF4\x90\x80\x80", {R, R, R, R}},
        {"largest code point", "\xF4\x8F\xBF\xBF", {0x10FFFF}},
        {"broken sequence resumes at ascii",
         "\xE4\xB8"
         "A",
         {R, 'A'}},
        {"broken sequence resumes at a new lead", "\xE4\xC3\xA9", {R, 0xE9}},
        {"truncated at end", "ab\xF0\x9F\x98", {'a', 'b', R}},
        {"embedded zero", std::string("a\0b", 3), {'a', 0, 'b'}},
    };
    for (const auto& c : cases) EXPECT_EQ(utf8ToUtf32(c.bytes), c.expected) << c.name;
}

TEST(Utf8Test, EncodingRoundTripsAndReplacesInvalidCodePoints) {
    const std::u32string text = {'A', 0xE9, 0x4E2D, 0x1F600, 0x10FFFF};
    EXPECT_EQ(utf8ToUtf32(utf32ToUtf8(text)), text);
    // A surrogate and a value past 0x10FFFF have no UTF-8 form; both are written as EF BF BD, the
    // encoding of U+FFFD.
    EXPECT_EQ(utf32ToUtf8(std::u32string{0xD800, 0x110000}), "\xEF\xBF\xBD\xEF\xBF\xBD");
}

}  // namespace
}  // namespace engine
