/*
 * Inserts small bitmaps into a glyph atlas and reads the pages back pixel by pixel. Each insert
 * reports a page and a rect, and those two are the only way the tests find the copied pixels. Page
 * size and padding are chosen so small that shelves and pages fill up after a few glyphs.
 */
#include "engine/text/GlyphAtlas.h"

#include <gtest/gtest.h>

#include <vector>

namespace engine {
namespace {

// A bitmap whose every pixel tells its position, so a misplaced or flipped copy shows up.
std::vector<uint8_t> numberedBitmap(int width, int height, uint8_t seed) {
    std::vector<uint8_t> pixels;
    for (int i = 0; i < width * height; ++i) pixels.push_back(static_cast<uint8_t>(seed + i + 1));
    return pixels;
}

// Pages are stored row by row from the top with no gap between rows, so a pixel's index is y times
// the page size plus x.
uint8_t pixelAt(const GlyphAtlas& atlas, int page, int x, int y) {
    return atlas.getPage(page).pixels[static_cast<size_t>(y * atlas.getPageSize() + x)];
}

TEST(GlyphAtlasTest, PacksShelvesAndOpensPagesWithoutOverlap) {
    GlyphAtlas atlas(16, 1);
    std::vector<std::pair<int, Rect>> placed;
    for (int i = 0; i < 7; ++i) {
        // Seeds 20 apart give glyph i the values 20i + 1 to 20i + 20. The highest is 140, so
        // nothing wraps in a byte and no two glyphs share a value.
        const std::vector<uint8_t> bitmap = numberedBitmap(5, 4, static_cast<uint8_t>(i * 20));
        int page = -1;
        Rect rect;
        ASSERT_TRUE(atlas.insert(5, 4, bitmap.data(), 5, page, rect));
        EXPECT_GE(rect.getMinX(), 1);
        EXPECT_GE(rect.getMinY(), 1);
        EXPECT_LE(rect.getMaxX(), 15);
        EXPECT_LE(rect.getMaxY(), 15);
        for (int y = 0; y < 4; ++y)
            for (int x = 0; x < 5; ++x)
                EXPECT_EQ(pixelAt(atlas, page, static_cast<int>(rect.getMinX()) + x,
                                  static_cast<int>(rect.getMinY()) + y),
                          bitmap[static_cast<size_t>(y * 5 + x)]);
        for (const auto& [otherPage, other] : placed) {
            if (otherPage != page) continue;
            // Maximum edges are exclusive, so the strict comparison asks for at least one free
            // pixel between glyphs; rects that merely touch fail.
            const bool apart = rect.getMaxX() < other.getMinX() || other.getMaxX() < rect.getMinX() ||
                               rect.getMaxY() < other.getMinY() || other.getMaxY() < rect.getMinY();
            EXPECT_TRUE(apart) << "glyph " << i;
        }
        placed.emplace_back(page, rect);
    }
    // Two 7-pixel cells per 16-pixel shelf, two shelves of 6 rows per page: the fifth glyph opens page 1.
    EXPECT_EQ(atlas.getPageCount(), 2);
    EXPECT_EQ(placed[4].first, 1);
}

TEST(GlyphAtlasTest, ReadsBottomUpBitmapsThroughANegativePitch) {
    GlyphAtlas atlas(8, 0);
    const std::vector<uint8_t> storedBottomUp = {1, 2, 3, 4, 5, 6};  // rows {5,6}, {3,4}, {1,2} from the top
    int page = -1;
    Rect rect;
    // With a negative pitch the pointer names the top row, which is stored last. Offset 4 is
    // {5,6}, and each step of -2 moves one row down the glyph, ending at {1,2}.
    ASSERT_TRUE(atlas.insert(2, 3, storedBottomUp.data() + 4, -2, page, rect));
    EXPECT_EQ(pixelAt(atlas, page, 0, 0), 5);
    EXPECT_EQ(pixelAt(atlas, page, 1, 0), 6);
    EXPECT_EQ(pixelAt(atlas, page, 0, 2), 1);
}

TEST(GlyphAtlasTest, DirtyFlagFollowsChangesAndUploads) {
    GlyphAtlas atlas(8, 1);
    const std::vector<uint8_t> bitmap = numberedBitmap(2, 2, 0);
    int page = -1;
    Rect rect;
    ASSERT_TRUE(atlas.insert(2, 2, bitmap.data(), 2, page, rect));
    EXPECT_TRUE(atlas.getPage(page).dirty);
    atlas.clearPageDirty(page);
    EXPECT_FALSE(atlas.getPage(page).dirty);
    // Padded, the bitmap takes 4 by 4 pixels, so the second one still fits on the same 8-pixel
    // page and has to mark it again.
    ASSERT_TRUE(atlas.insert(2, 2, bitmap.data(), 2, page, rect));
    EXPECT_TRUE(atlas.getPage(page).dirty);
}

TEST(GlyphAtlasTest, RefusesBitmapsLargerThanAPage) {
    GlyphAtlas atlas(8, 1);
    const std::vector<uint8_t> bitmap(64, 255);
    int page = -1;
    Rect rect;
    // Padding counts on both sides: 7 + 2 is over 8, while the 6 by 6 bitmap below fills the page
    // exactly.
    EXPECT_FALSE(atlas.insert(7, 2, bitmap.data(), 7, page, rect));
    EXPECT_FALSE(atlas.insert(0, 2, bitmap.data(), 0, page, rect));
    // A refused bitmap must not leave an empty page behind.
    EXPECT_EQ(atlas.getPageCount(), 0);
    EXPECT_TRUE(atlas.insert(6, 6, bitmap.data(), 6, page, rect));
}

}  // namespace
}  // namespace engine
