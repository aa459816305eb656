/*
 * Rasterises real fonts through FreeType and checks the metrics together with the pixels that land
 * in the font's glyph atlas. Each test creates a font at 32 pixels, asks it for glyphs by code
 * point and compares the returned metrics with bounds derived from that size, or with another
 * glyph of the same run. Where pixels matter, the glyph's page and rect lead into the atlas, whose
 * dirty flag also tells whether a request drew anything. Exact glyph shapes are not compared, so
 * the bounds leave room for differences in rendering.
 */
#include "engine/text/FontFreeType.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

#include "engine/platform/FileUtils.h"
#include "engine/platform/Log.h"

namespace engine {
namespace {

constexpr float SIZE = 32;

// Gives an empty pointer when the font can't be created, so callers assert on the result before
// using it. An outline of 0 makes a font without outline glyphs.
RefPtr<FontFreeType> dejaVu(float size = SIZE, float outline = 0) {
    return RefPtr<FontFreeType>(FontFreeType::create(FontFreeType::getSystemFontFile(), size, outline));
}

// Highest coverage inside the glyph's rect, and whether the padding ring around it is empty.
struct Coverage {
    int peak = 0;
    bool borderClear = true;
};

// Scans the rect and a ring one pixel wide around it. The rect's maximum edges are exclusive: for
// columns 2 to 19 getMaxX() is 20, so the loop runs from 1 to 20 and columns 1 and 20 belong to
// the ring.
Coverage coverageOf(const FontFreeType& font, const GlyphMetrics& glyph) {
    const GlyphAtlas& atlas = font.getAtlas();
    const auto& pixels = atlas.getPage(glyph.page).pixels;
    const int size = atlas.getPageSize();
    const int x0 = static_cast<int>(glyph.rect.getMinX()), y0 = static_cast<int>(glyph.rect.getMinY());
    const int x1 = static_cast<int>(glyph.rect.getMaxX()), y1 = static_cast<int>(glyph.rect.getMaxY());
    Coverage coverage;
    for (int y = y0 - 1; y <= y1; ++y) {
        for (int x = x0 - 1; x <= x1; ++x) {
            // A glyph next to the page's edge has part of its ring outside the page, where there
            // is no pixel to read.
            if (x < 0 || y < 0 || x >= size || y >= size) continue;
            const int value = pixels[static_cast<size_t>(y * size + x)];
            const bool inside = x >= x0 && x < x1 && y >= y0 && y < y1;
            if (inside)
                coverage.peak = std::max(coverage.peak, value);
            else if (value != 0)
                coverage.borderClear = false;
        }
    }
    return coverage;
}

class FontFreeTypeTest : public ::testing::Test {
protected:
    void TearDown() override { AutoreleasePool::instance().drain(); }
};

TEST_F(FontFreeTypeTest, RasterisesAGlyphWithCoverageAndSensibleMetrics) {
    RefPtr<FontFreeType> font = dejaVu();
    ASSERT_TRUE(font);
    EXPECT_GE(font->getLineHeight(), SIZE);
    EXPECT_LT(font->getLineHeight(), SIZE * 1.5f);
    EXPECT_GT(font->getAscender(), SIZE * 0.5f);
    EXPECT_LT(font->getAscender(), font->getLineHeight());
    // Heights count up from the baseline, so the descender is negative.
    EXPECT_LT(font->getDescender(), 0);

    GlyphMetrics a;
    ASSERT_TRUE(font->getGlyph('A', a));
    EXPECT_GT(a.advance, SIZE * 0.4f);
    EXPECT_LT(a.advance, SIZE);
    EXPECT_GT(a.rect.size.width, SIZE * 0.4f);
    EXPECT_GT(a.rect.size.height, SIZE * 0.5f);
    // A capital sits on the baseline and reaches no higher than the ascender.
    EXPECT_NEAR(a.bearingY, a.rect.size.height, 1.0f);
    EXPECT_LE(a.bearingY, font->getAscender());
    const Coverage coverage = coverageOf(*font, a);
    // Full coverage is 255. Somewhere in a stem this wide the value should come close to it, while
    // antialiased edges alone could stay lower.
    EXPECT_GE(coverage.peak, 200);
    EXPECT_TRUE(coverage.borderClear);
    // A new glyph must mark its page, since the flag tells that the page's pixels have changed.
    EXPECT_TRUE(font->getAtlas().getPage(a.page).dirty);

    GlyphMetrics g;
    ASSERT_TRUE(font->getGlyph('g', g));
    // The rect's bottom lies at bearingY minus its height. For "A" that is about 0, for "g" it
    // must be negative.
    EXPECT_GT(g.rect.size.height, g.bearingY) << "a descender reaches below the baseline";
    EXPECT_GT(coverageOf(*font, g).peak, 200);
}

TEST_F(FontFreeTypeTest, GlyphsAreRasterisedOnceAndMarkTheirPageDirty) {
    RefPtr<FontFreeType> font = dejaVu();
    ASSERT_TRUE(font);
    GlyphMetrics first, again;
    ASSERT_TRUE(font->getGlyph('x', first));
    // With the flag cleared by hand, a second request that drew the glyph again would set it and
    // fail the check below. The equal rect shows that the first place in the atlas is reused.
    font->getAtlas().clearPageDirty(first.page);
    ASSERT_TRUE(font->getGlyph('x', again));
    EXPECT_EQ(again.rect, first.rect);
    EXPECT_FALSE(font->getAtlas().getPage(first.page).dirty);
    GlyphMetrics other;
    ASSERT_TRUE(font->getGlyph('y', other));
    EXPECT_NE(other.rect, first.rect);
    EXPECT_TRUE(font->getAtlas().getPage(other.page).dirty);
}

TEST_F(FontFreeTypeTest, SpaceAdvancesWithoutPixelsAndCodePointsNoFontHasShareTheMissingGlyph) {
    RefPtr<FontFreeType> font = dejaVu();
    ASSERT_TRUE(font);
    GlyphMetrics space;
    ASSERT_TRUE(font->getGlyph(' ', space));
    EXPECT_GT(space.advance, 0);
    // A space succeeds with an empty rect, so callers have to handle a glyph that moves the pen
    // but has nothing to draw.
    EXPECT_EQ(space.rect.size, Size::ZERO);

    EXPECT_TRUE(font->hasGlyph('A'));
    // Private-use code points of plane 16: in neither the font nor the fallback.
    GlyphMetrics first, second;
    ASSERT_TRUE(font->getGlyph(0x10FFFD, first));
    ASSERT_TRUE(font->getGlyph(0x10FFFC, second));
    EXPECT_GT(first.advance, 0);
    EXPECT_GT(first.rect.size.width, 0) << "the missing glyph draws a box";
    // The same rect on the same page means the box is stored once, however many unknown code
    // points ask for it.
    EXPECT_EQ(first.rect, second.rect);
    EXPECT_EQ(first.page, second.page);
}

TEST_F(FontFreeTypeTest, ChineseTheFontLacksComesFromTheFallbackFontAtTheSameSize) {
    // The fallback font depends on the machine, so its absence skips the test instead of failing
    // it.
    if (!FileUtils::instance().isFileExist(FontFreeType::getFallbackFontFile())) {
        GTEST_SKIP() << "no fallback font installed (scripts/setup installs it)";
    }
    RefPtr<FontFreeType> font = dejaVu();
    ASSERT_TRUE(font);
    // hasGlyph answers for the font itself and not for the fallback, which is why it can be false
    // while getGlyph succeeds with a real character.
    EXPECT_FALSE(font->hasGlyph(0x4E2D)) << "DejaVu has no Chinese";
    GlyphMetrics zhong, yi, missing;
    ASSERT_TRUE(font->getGlyph(0x4E2D, zhong));
    ASSERT_TRUE(font->getGlyph(0x4E00, yi));
    ASSERT_TRUE(font->getGlyph(0x10FFFD, missing));
    EXPECT_NE(zhong.rect, yi.rect) << "each character has a glyph of its own";
    // Without this check the test could pass on the missing-glyph box, which also succeeds and has
    // a size.
    EXPECT_NE(zhong.rect, missing.rect);
    // Square characters about one em wide, their height within the size.
    EXPECT_NEAR(zhong.advance, SIZE, SIZE * 0.2f);
    EXPECT_GT(zhong.rect.size.height, SIZE * 0.5f);
    EXPECT_LE(zhong.rect.size.height, SIZE * 1.1f);
    // "一" is a flat stroke, "中" a tall one.
    EXPECT_LT(yi.rect.size.height, zhong.rect.size.height / 3);
}

TEST_F(FontFreeTypeTest, KerningTightensPairsTheFontKerns) {
    RefPtr<FontFreeType> font = dejaVu();
    ASSERT_TRUE(font);
    EXPECT_LT(font->getKerning('A', 'V'), 0);
    EXPECT_EQ(font->getKerning('H', 'H'), 0);
}

TEST_F(FontFreeTypeTest, OutlineGlyphSurroundsTheFillByTheOutlineSize) {
    const float outline = 3;
    RefPtr<FontFreeType> plain = dejaVu();
    RefPtr<FontFreeType> outlined = dejaVu(SIZE, outline);
    ASSERT_TRUE(plain && outlined);
    GlyphMetrics plainGlyph, fill, border;
    ASSERT_TRUE(plain->getGlyph('O', plainGlyph));
    ASSERT_TRUE(outlined->getGlyph('O', fill));
    ASSERT_TRUE(outlined->getOutlineGlyph('O', border));
    GlyphMetrics unused;
    // A font created without an outline refuses outline glyphs instead of returning the fill.
    EXPECT_FALSE(plain->getOutlineGlyph('O', unused));

    EXPECT_EQ(fill.rect.size, plainGlyph.rect.size);
    // The outline widens the advance on both sides: with 3 pixels, 6 are added to each advance and
    // to the line height, while the fill's own bitmap keeps its size.
    EXPECT_FLOAT_EQ(fill.advance, plainGlyph.advance + 2 * outline);
    EXPECT_FLOAT_EQ(outlined->getLineHeight(), plain->getLineHeight() + 2 * outline);
    // Bitmaps have whole-pixel sizes, so the stroked border may differ from the exact 6 pixels by
    // rounding.
    EXPECT_NEAR(border.rect.size.width, fill.rect.size.width + 2 * outline, 1.5f);
    EXPECT_NEAR(border.rect.size.height, fill.rect.size.height + 2 * outline, 1.5f);
    EXPECT_NEAR(border.bearingX, fill.bearingX - outline, 1.0f);
    // bearingY counts upwards, so a border reaching 3 pixels higher has the larger value, whereas
    // bearingX gets smaller to the left.
    EXPECT_NEAR(border.bearingY, fill.bearingY + outline, 1.0f);
    EXPECT_GE(border.bearingX, -0.5f) << "the border starts at the pen";
    EXPECT_GE(coverageOf(*outlined, border).peak, 200);
}

TEST_F(FontFreeTypeTest, UnreadableFontsFailAndSystemFontNamesFallBack) {
    // The process id in the name keeps test processes that run side by side from sharing this
    // file.
    const std::filesystem::path notAFont = std::filesystem::temp_directory_path() /
                                           ("font_test_" + std::to_string(getpid()) + "_not_a_font.ttf");
    std::ofstream(notAFont) << "this is not a font";
    Log::clearCaptured();
    EXPECT_FALSE(RefPtr<FontFreeType>(FontFreeType::create("/no/such/font.ttf", SIZE)));
    EXPECT_TRUE(Log::contains("/no/such/font.ttf"));
    EXPECT_FALSE(RefPtr<FontFreeType>(FontFreeType::create(notAFont.string(), SIZE)));
    EXPECT_TRUE(Log::contains("is not a font"));
    // The font file is good here, so only the size can be the cause of failure; zero and negative
    // sizes are both refused.
    EXPECT_FALSE(RefPtr<FontFreeType>(FontFreeType::create(FontFreeType::getSystemFontFile(), 0)));
    EXPECT_FALSE(RefPtr<FontFreeType>(FontFreeType::create(FontFreeType::getSystemFontFile(), -4)));

    // createSystemFont differs from create in that a name it can't load still yields a font,
    // namely the system one. A bare family name, a missing path and a file that holds no font all
    // end there.
    for (const std::string& name :
         {std::string("Arial"), std::string(), std::string("fonts/missing.ttf"), notAFont.string()}) {
        RefPtr<FontFreeType> font(FontFreeType::createSystemFont(name, SIZE));
        ASSERT_TRUE(font) << name;
        EXPECT_EQ(font->getFontFile(), FontFreeType::getSystemFontFile()) << name;
    }
    // A path to a real font is used as it stands. This needs the serif face installed at exactly
    // this place.
    const std::string serif = "/usr/share/fonts/truetype/dejavu/DejaVuSerif.ttf";
    RefPtr<FontFreeType> font(FontFreeType::createSystemFont(serif, SIZE));
    ASSERT_TRUE(font);
    EXPECT_EQ(font->getFontFile(), serif);
    std::filesystem::remove(notAFont);
}

}  // namespace
}  // namespace engine
