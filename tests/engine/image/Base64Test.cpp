#include "engine/image/Base64.h"

#include <gtest/gtest.h>

#include <string>

namespace engine {
namespace {

std::vector<uint8_t> bytesOf(const std::string& text) {
    return {text.begin(), text.end()};
}

TEST(Base64Test, DecodesWithAndWithoutPaddingAcrossLineBreaks) {
    const struct {
        const char* encoded;
        std::string decoded;
    } cases[] = {
        {"", ""},
        {"TQ==", "M"},
        {"TWE=", "Ma"},
        {"TWFu", "Man"},
        {"TQ", "M"},
        {"TWE", "Ma"},
        {"TWFu\n  ZGFy\r\naW4=\n", "Mandarin"},
        {"+/+/", "\xfb\xff\xbf"},
    };
    for (const auto& c : cases) {
        std::vector<uint8_t> out = {1, 2, 3};
        ASSERT_TRUE(base64Decode(c.encoded, out)) << c.encoded;
        EXPECT_EQ(out, bytesOf(c.decoded)) << c.encoded;
    }
}

TEST(Base64Test, RejectsWhatIsNotBase64AndKeepsTheOutput) {
    for (const char* bad : {"T", "TWFuT", "TQ=", "TQ===", "TQ==TQ==", "TW-u", "TW_u", "TWFu!", "===="}) {
        std::vector<uint8_t> out = {9};
        EXPECT_FALSE(base64Decode(bad, out)) << bad;
        EXPECT_EQ(out, std::vector<uint8_t>{9}) << bad;
    }
}

}  // namespace
}  // namespace engine
