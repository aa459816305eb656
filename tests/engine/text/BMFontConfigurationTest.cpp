/*
 * Checks that a text .fnt description is parsed into lookups for pages, characters and kerning,
 * and that the same data is served as baseline-relative glyph metrics. Two string constants feed
 * the tests: a well-formed font whose lines end in carriage return and line feed, and a block of
 * damaged lines that one test appends to it. Parsing in memory goes through initWithString, whose
 * second argument is the font's own path and decides the folder of its page files. Loading from
 * disk goes through create, which gives null when the file can't be read.
 */
#include "engine/text/BMFontConfiguration.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "engine/platform/Log.h"

namespace engine {
namespace {

// The size of -24 is expected back as 24. Id 20013 is 0x4E2D, the one character placed on page 1,
// so it shows whether the page field is read.
const char* const FONT =
    "info face=\"Round Sans\" size=-24 bold=0 italic=0 charset=\"\" unicode=1 padding=0,0,0,0 spacing=1,1\r\n"
    "common lineHeight=30 base=24 scaleW=256 scaleH=128 pages=2 packed=0\r\n"
    "page id=0 file=\"round_0.png\"\r\n"
    "page id=1 file=\"round_1.png\"\r\n"
    "chars count=4\r\n"
    "char id=65   x=2    y=3    width=18   height=20   xoffset=1   yoffset=4   xadvance=19  page=0  "
    "chnl=15\r\n"
    "char id=86   x=22   y=3    width=17   height=20   xoffset=0   yoffset=4   xadvance=17  page=0  "
    "chnl=15\r\n"
    "char id=32   x=0    y=0    width=0    height=0    xoffset=0   yoffset=0   xadvance=7   page=0  "
    "chnl=15\r\n"
    "char id=20013 x=40  y=50   width=24   height=24   xoffset=0   yoffset=2   xadvance=25  page=1  "
    "chnl=15\r\n"
    "kernings count=1\r\n"
    "kerning first=65  second=86  amount=-2\r\n";

// Each of these is broken in its own way; the parser must skip it and keep everything else.
const char* const MALFORMED_LINES =
    "char id=abc x=1 y=1 width=1 height=1 xadvance=1\n"
    "char x=1 y=1 width=1 height=1 xadvance=1\n"
    "char id=66 x=1 y=1 width=-5 height=1 xadvance=1\n"
    "char id=67 x=1 y=1 width=3 height=2 xadvance=4 page\n"
    "char id=68 x=1 y=1 width=3 height=2 xadvance=4 page=\"0\n"
    "char id=69 x=12z y=1 width=3 height=2\n"
    "page id=3\n"
    "kerning first=65 second=32\n"
    "common lineHeight=oops base=24\n";

class BMFontConfigurationTest : public ::testing::Test {
protected:
    // Objects that a test left in the autorelease pool go before the next test starts.
    void TearDown() override { AutoreleasePool::instance().drain(); }
};

TEST_F(BMFontConfigurationTest, ReadsInfoCommonPagesCharsAndKerning) {
    BMFontConfiguration font;
    ASSERT_TRUE(font.initWithString(FONT, "fonts/round.fnt"));
    EXPECT_EQ(font.getFace(), "Round Sans");
    EXPECT_EQ(font.getFontSize(), 24);
    EXPECT_EQ(font.getCommonLineHeight(), 30);
    EXPECT_EQ(font.getBase(), 24);
    EXPECT_EQ(font.getScaleW(), 256);
    EXPECT_EQ(font.getScaleH(), 128);
    // The folder is taken from "fonts/round.fnt", so "round_0.png" becomes "fonts/round_0.png". A
    // page id that was not declared gives an empty name.
    EXPECT_EQ(font.getPageFile(0), "fonts/round_0.png");
    EXPECT_EQ(font.getPageFile(1), "fonts/round_1.png");
    EXPECT_EQ(font.getPageFile(2), "");
    EXPECT_EQ(font.getChars().size(), 4u);

    const BMFontChar* a = font.getChar('A');
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->rect, Rect(2, 3, 18, 20));
    EXPECT_EQ(a->xOffset, 1);
    EXPECT_EQ(a->yOffset, 4);
    EXPECT_EQ(a->xAdvance, 19);
    const BMFontChar* zhong = font.getChar(0x4E2D);
    ASSERT_NE(zhong, nullptr);
    EXPECT_EQ(zhong->page, 1);
    EXPECT_EQ(font.getChar('B'), nullptr);

    // Kerning belongs to an ordered pair: 65 before 86 gives -2, the reverse order has no entry
    // and gives 0.
    EXPECT_EQ(font.getKerning('A', 'V'), -2);
    EXPECT_EQ(font.getKerning('V', 'A'), 0);
}

TEST_F(BMFontConfigurationTest, ServesGlyphMetricsRelativeToTheBaseline) {
    BMFontConfiguration font;
    ASSERT_TRUE(font.initWithString(FONT, "round.fnt"));
    EXPECT_EQ(font.getPageFile(0), "round_0.png");
    EXPECT_EQ(font.getLineHeight(), 30);
    EXPECT_EQ(font.getAscender(), 24);
    GlyphMetrics a;
    ASSERT_TRUE(font.getGlyph('A', a));
    EXPECT_EQ(a.advance, 19);
    EXPECT_EQ(a.bearingX, 1);
    // yoffset counts down from the line's top, bearingY up from the baseline. With base 24 and
    // yoffset 4 the glyph's top lies 20 above the baseline.
    EXPECT_EQ(a.bearingY, 24 - 4);
    EXPECT_EQ(a.rect, Rect(2, 3, 18, 20));
    GlyphMetrics missing;
    EXPECT_FALSE(font.getGlyph('B', missing));
}

TEST_F(BMFontConfigurationTest, SkipsMalformedLinesAndKeepsTheRest) {
    BMFontConfiguration font;
    Log::clearCaptured();
    ASSERT_TRUE(font.initWithString(std::string(FONT) + MALFORMED_LINES, "round.fnt"));
    EXPECT_TRUE(Log::contains("line 18: malformed \"page\" line skipped"));
    EXPECT_EQ(font.getChars().size(), 4u);
    // These are ids 66 to 69, one for each damaged char line that has a readable id.
    for (char32_t id : {U'B', U'C', U'D', U'E'}) EXPECT_EQ(font.getChar(id), nullptr) << static_cast<int>(id);
    EXPECT_EQ(font.getPages().size(), 2u);
    EXPECT_EQ(font.getKerning('A', ' '), 0);
    // The damaged common line comes after the good one, so the 30 read earlier must survive it.
    EXPECT_EQ(font.getCommonLineHeight(), 30);
}

TEST_F(BMFontConfigurationTest, FailsWithoutAFileOrUsableCommonLine) {
    Log::clearCaptured();
    EXPECT_EQ(BMFontConfiguration::create("/no/such/font.fnt"), nullptr);
    EXPECT_TRUE(Log::contains("/no/such/font.fnt"));
    BMFontConfiguration font;
    EXPECT_FALSE(font.initWithString("info face=\"x\"\nchar id=65 x=0 y=0 width=1 height=1\n", "x.fnt"));
    EXPECT_FALSE(font.initWithString("common lineHeight=0 base=0\n", "x.fnt"));
    // The length is given because the data contains zero bytes; without it the string would end at
    // the first of them.
    EXPECT_FALSE(font.initWithString(std::string("BMF\3\1\x10\0\0", 8), "x.fnt"));
    EXPECT_FALSE(font.initWithString("<?xml version=\"1.0\"?><font/>", "x.fnt"));
    EXPECT_FALSE(font.initWithString("", "x.fnt"));
}

TEST_F(BMFontConfigurationTest, LoadsFromAFile) {
    std::string folder = (std::filesystem::temp_directory_path() / "fnt_test_XXXXXX").string();
    // mkdtemp replaces the six X's in place, so the path must be a writable string and holds the
    // real folder name only after this call.
    ASSERT_NE(mkdtemp(folder.data()), nullptr);
    const std::string file = folder + "/round.fnt";
    // The temporary stream is closed at the end of this statement, so the whole text is on disk
    // before create reads it.
    std::ofstream(file, std::ios::binary) << FONT;
    BMFontConfiguration* font = BMFontConfiguration::create(file);
    ASSERT_NE(font, nullptr);
    EXPECT_EQ(font->getFntFile(), file);
    EXPECT_EQ(font->getPageFile(1), folder + "/round_1.png");
    EXPECT_NE(font->getChar('V'), nullptr);
    std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace engine
