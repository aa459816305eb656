/*
 * Checks the image routines of KQGraphics on tiny pictures written as strings. A picture's
 * characters become RGBA pixels, a routine changes the image in place, and the pixels are read
 * back into characters, so a failed comparison prints a readable picture. Alpha blending and raw
 * pixel access are checked on bytes and colours instead, as their results have no character. The
 * string form relies on getImagePointColor for reading, which the pixel access test checks against
 * the image's memory.
 */
#include "framework/scene/KQGraphics.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/image/Image.h"

namespace {

using engine::Color4B;
using engine::Image;
using engine::RefPtr;
using engine::Vec2;

// Pictures are rows of characters, row 0 first in memory.
constexpr Color4B kWhite{255, 255, 255, 255};
constexpr Color4B kBorder{0, 0, 0, 255};
// Differs from kBorder by 20 in red only, so a tolerance of 30 takes it for a border and one of 10
// does not.
constexpr Color4B kNearBorder{20, 0, 0, 255};
constexpr Color4B kFill{0, 128, 255, 255};

Color4B colourOf(char c) {
    switch (c) {
        case '#':
            return kBorder;
        case 'r':
            return kNearBorder;
        case 'F':
            return kFill;
        default:
            return kWhite;
    }
}

// Compares the whole colour, alpha included. A colour outside the palette gives '?', which no
// expected picture contains, so a slightly wrong pixel cannot pass for a known one.
char charOf(Color4B colour) {
    for (char c : {'#', 'r', 'F', '.'})
        if (colourOf(c) == colour) return c;
    return '?';
}

RefPtr<Image> makeImage(int width, int height, const std::vector<Color4B>& pixels) {
    std::vector<uint8_t> bytes;
    for (Color4B c : pixels) bytes.insert(bytes.end(), {c.r, c.g, c.b, c.a});
    RefPtr<Image> image(new Image());
    // The RefPtr holds a reference of its own; giving up the one from new leaves it the sole
    // owner.
    image->release();
    EXPECT_TRUE(image->initWithRawData(bytes.data(), bytes.size(), width, height));
    return image;
}

// Needs at least one row, and rows of equal length: the width comes from the first row alone, and
// the pixel count has to match width times height.
RefPtr<Image> imageOf(const std::vector<std::string>& rows) {
    std::vector<Color4B> pixels;
    for (const std::string& row : rows)
        for (char c : row) pixels.push_back(colourOf(c));
    return makeImage(static_cast<int>(rows[0].size()), static_cast<int>(rows.size()), pixels);
}

std::vector<std::string> rowsOf(const Image* image) {
    std::vector<std::string> rows(image->getHeight());
    for (int y = 0; y < image->getHeight(); ++y)
        for (int x = 0; x < image->getWidth(); ++x)
            rows[y] += charOf(KQGraphics::getImagePointColor(image, x, y));
    return rows;
}

// Both expected columns start from the same input; they are not a round trip. Results are cut, not
// rounded: 50 * 128 / 255 = 25.1 gives 25 and 25 * 128 / 255 = 12.5 gives 12, while undoing 50 at
// alpha 128 is 50 * 255 / 128 = 99.6 and gives 99. Undoing 200 would be 398, hence the 255.
TEST(KQGraphicsTest, PremultiplyAndUndoPerPixel) {
    const struct {
        Color4B in, blended, unblended;
    } cases[] = {
        {{200, 100, 50, 128}, {100, 50, 25, 128}, {255, 199, 99, 128}},
        {{100, 50, 25, 128}, {50, 25, 12, 128}, {199, 99, 49, 128}},
        {{10, 20, 30, 255}, {10, 20, 30, 255}, {10, 20, 30, 255}},
        {{0, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}},
        {{5, 6, 7, 0}, {0, 0, 0, 0}, {5, 6, 7, 0}},  // alpha 0 carries nothing to divide by: left as it is
        {{200, 0, 0, 10}, {7, 0, 0, 10}, {255, 0, 0, 10}},  // not premultiplied: clamped to 255
    };
    for (const auto& c : cases) {
        RefPtr<Image> blended = makeImage(1, 1, {c.in});
        KQGraphics::blendAlpha(blended.get());
        EXPECT_EQ(KQGraphics::getImagePointColor(blended.get(), 0, 0), c.blended)
            << int(c.in.r) << "," << int(c.in.a);
        // A fresh image, because blendAlpha has already overwritten the first one.
        RefPtr<Image> unblended = makeImage(1, 1, {c.in});
        KQGraphics::unblendAlpha(unblended.get());
        EXPECT_EQ(KQGraphics::getImagePointColor(unblended.get(), 0, 0), c.unblended)
            << int(c.in.r) << "," << int(c.in.a);
    }
}

TEST(KQGraphicsTest, PixelAccessUsesRowMajorOffsets) {
    RefPtr<Image> image = imageOf({"....", "....", "...."});
    KQGraphics::setImagePointColor(image.get(), 2, 1, {1, 2, 3, 4});
    // Pixel index x + y * width = 2 + 1 * 4 = 6, at 4 bytes a pixel: byte 24.
    const uint8_t* at = image->getData() + (2 + 1 * 4) * 4;
    EXPECT_EQ(std::vector<uint8_t>(at, at + 4), (std::vector<uint8_t>{1, 2, 3, 4}));
    Color4B read;
    KQGraphics::getImagePointColor(image.get(), 2, 1, read);
    EXPECT_EQ(read, Color4B(1, 2, 3, 4));
    // The point with x and y swapped is still white, so a mix-up of the two shows.
    EXPECT_EQ(KQGraphics::getImagePointColor(image.get(), 1, 2), kWhite);
}

// The expected pictures pin down the edges of the fill. It spreads neither into the first and last
// rows nor into the outer columns, but the seed's own pixel and row are filled wherever they lie:
// a seed in row 0 colours row 0, and the seed (0, 0) also colours column 0.
TEST(KQGraphicsTest, FloodFill) {
    const struct {
        const char* what;
        std::vector<std::string> picture;
        Vec2 seed;
        int tolerance;
        std::vector<Color4B> borders;
        std::vector<std::string> expected;
    } cases[] = {
        {"outlined rectangle",
         {"........", ".######.", ".#....#.", ".#....#.", ".######.", "........"},
         {3, 2},
         0,
         {kBorder},
         {"........", ".######.", ".#FFFF#.", ".#FFFF#.", ".######.", "........"}},
        {"no border from the centre: the outer frame stays",
         {".....", ".....", ".....", ".....", "....."},
         {2, 2},
         0,
         {kBorder},
         {".....", ".FFF.", ".FFF.", ".FFF.", "....."}},
        {"no border from row 0",
         {".....", ".....", ".....", ".....", "....."},
         {2, 0},
         0,
         {kBorder},
         {".FFF.", ".FFF.", ".FFF.", ".FFF.", "....."}},
        {"seed outside the image is (0, 0)",
         {".....", ".....", ".....", ".....", "....."},
         {-5, -5},
         0,
         {kBorder},
         {"FFFF.", ".FFF.", ".FFF.", ".FFF.", "....."}},
        {"within the tolerance a near colour stops the run",
         {".......", "..r....", "......."},
         {4, 1},
         30,
         {kBorder},
         {".......", "..rFFF.", "......."}},
        {"outside the tolerance it is filled",
         {".......", "..r....", "......."},
         {4, 1},
         10,
         {kBorder},
         {".......", ".FFFFF.", "......."}},
        {"a seed on a border pixel fills to its left",
         {".......", "...#...", "......."},
         {3, 1},
         0,
         {kBorder},
         {".......", ".FF#...", "......."}},
        {"several border colours",
         {"........", "..#..r..", "........"},
         {3, 1},
         0,
         {kBorder, kNearBorder},
         {"........", "..#FFr..", "........"}},
    };
    for (const auto& c : cases) {
        RefPtr<Image> image = imageOf(c.picture);
        KQGraphics::fillColor(image.get(), c.seed, kFill, c.borders, c.tolerance);
        EXPECT_EQ(rowsOf(image.get()), c.expected) << c.what;
    }
    // The same fill through the overload that takes one border colour instead of a list.
    RefPtr<Image> single = imageOf({"........", ".######.", ".#....#.", ".######.", "........"});
    KQGraphics::fillColor(single.get(), {3, 2}, kFill, kBorder, 0);
    EXPECT_EQ(rowsOf(single.get())[2], ".#FFFF#.") << "the one-border form";
}

// A run also ends at xRight, even if fillable pixels go on beyond it: the blank row searched from
// 0 to 3 gives the seed 3. In "..#..##." the runs 0-1, 3-4 and 7-7 give 1, 4 and 7, in that order,
// as the comparison of the vectors is ordered.
TEST(KQGraphicsTest, NewSeedsAreTheRightEndsOfFillableRuns) {
    const struct {
        const char* row;
        int xLeft, xRight;
        std::vector<float> seedsX;
    } cases[] = {
        {"..#..##.", 0, 7, {1, 4, 7}},
        {"..F..#..", 0, 7, {1, 4, 7}},  // pixels of the fill colour end a run too
        {"........", 0, 3, {3}},
        {"..##....", 2, 3, {}},
    };
    for (const auto& c : cases) {
        const std::string blank(std::string(c.row).size(), '.');
        // The blank rows make the searched row an inner one, and are themselves fully fillable, so
        // finding no seeds in them below can only come from their position.
        RefPtr<Image> image = imageOf({blank, c.row, blank});
        std::vector<Vec2> seeds;
        KQGraphics::searchNewSeed(image.get(), seeds, c.xLeft, c.xRight, 1, kFill, {kBorder}, 0);
        std::vector<float> xs;
        for (const Vec2& seed : seeds) {
            EXPECT_EQ(seed.y, 1.0f);
            xs.push_back(seed.x);
        }
        EXPECT_EQ(xs, c.seedsX) << c.row;
        // Emptied first, so that whatever is found afterwards comes from the two edge rows.
        seeds.clear();
        KQGraphics::searchNewSeed(image.get(), seeds, 0, 7, 0, kFill, {kBorder}, 0);
        KQGraphics::searchNewSeed(image.get(), seeds, 0, 7, 2, kFill, {kBorder}, 0);
        EXPECT_TRUE(seeds.empty()) << "the first and last rows are never searched";
    }
}

// An image that was never given data has no pixels to read, and the seed (3, 3) lies outside it.
// The calls must return without touching memory, and must not allocate any.
TEST(KQGraphicsTest, EmptyImagesAreLeftAlone) {
    RefPtr<Image> empty(new Image());
    empty->release();
    KQGraphics::fillColor(empty.get(), {3, 3}, kFill, kBorder, 0);
    KQGraphics::blendAlpha(empty.get());
    KQGraphics::unblendAlpha(empty.get());
    EXPECT_EQ(empty->getDataLen(), 0u);
}

}  // namespace
