// The dyeing's coverage rules as tables on pictures in memory: the grid keeps the 50-point cells whose
// sample point finds the template (an upright picture, top row first) opaque; the check reads the
// canvas as read back (bottom row first) at the same place, drops painted cells for good, and passes
// while no more than the allowance of unpainted cells is found, stopping at the first beyond it.
#include "game/minigames/CanvasCleanInfo.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace {

/// The canvas lies at the origin of its parent: the two spaces are the same.
const CanvasCleanInfo::ToCanvas kSameSpace = [](const engine::Vec2& point) { return point; };

/// A width x height RGBA picture whose alpha at (column, row of the data) is alpha(x, row).
engine::RefPtr<engine::Image> picture(int width, int height, const std::function<int(int, int)>& alpha) {
    std::vector<uint8_t> data(static_cast<size_t>(width) * height * 4, 255);
    for (int row = 0; row < height; ++row)
        for (int x = 0; x < width; ++x) data[(static_cast<size_t>(row) * width + x) * 4 + 3] = alpha(x, row);
    engine::RefPtr<engine::Image> image(new engine::Image());
    image->release();
    image->initWithRawData(data.data(), data.size(), width, height);
    return image;
}

engine::RefPtr<engine::Image> blank(int width, int height) {
    return picture(width, height, [](int, int) { return 0; });
}

/// Paints the canvas buffer (bottom row first) at the sample point of a cell.
void paintSample(engine::Image* canvas, const engine::Rect& cell) {
    const int x = static_cast<int>(cell.getMidX());
    const int row = static_cast<int>(static_cast<float>(canvas->getHeight()) - cell.getMidY());
    canvas->getData()[(static_cast<size_t>(row) * canvas->getWidth() + x) * 4 + 3] = 255;
}

/// A record over a width x height canvas at its parent's origin, its grid made from the template.
void buildOn(CanvasCleanInfo& info, int width, int height, const engine::Image& templatePicture) {
    info.setCanvasImg(blank(width, height).get());
    info.buildCells(engine::Rect(0, 0, static_cast<float>(width), static_cast<float>(height)),
                    templatePicture, kSameSpace);
}

TEST(CanvasCleanInfoTest, TheGridKeepsTheCellsWhoseSamplePointFindsTheTemplateOpaque) {
    struct Case {
        const char* what;
        int templateWidth, templateHeight;
        std::function<int(int, int)> alpha;
        int cells;
    };
    const Case cases[] = {
        {"an opaque template", 300, 400, [](int, int) { return 255; }, 48},
        {"a transparent template", 300, 400, [](int, int) { return 0; }, 0},
        {"alpha 30 is not opaque", 300, 400, [](int, int) { return 30; }, 0},
        {"alpha 31 is", 300, 400, [](int, int) { return 31; }, 48},
        {"the template's top 100 rows", 300, 400, [](int, int row) { return row < 100 ? 255 : 0; }, 12},
        {"the template's left half", 300, 400, [](int x, int) { return x < 150 ? 255 : 0; }, 24},
        {"a smaller template keeps only points on it", 150, 200, [](int, int) { return 255; }, 12},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CanvasCleanInfo info;
        buildOn(info, 300, 400, *picture(c.templateWidth, c.templateHeight, c.alpha));
        EXPECT_EQ(info.getCellCount(), c.cells);
        EXPECT_EQ(static_cast<int>(info.getCells().size()), c.cells);
    }

    // A template row counts from the top, a cell's place from the bottom: the template's top rows
    // keep the two bottom rows of cells.
    CanvasCleanInfo info;
    buildOn(info, 300, 400, *picture(300, 400, [](int, int row) { return row < 100 ? 255 : 0; }));
    for (const engine::Rect& cell : info.getCells()) {
        EXPECT_LT(cell.origin.y, 100);
        EXPECT_EQ(cell.size, engine::Size(50, 50));
    }
}

TEST(CanvasCleanInfoTest, TheCheckReadsTheCanvasBottomRowFirstAtTheTemplatesPlace) {
    // Cells kept by the template's top rows are painted by the top rows of the picture, which come
    // last in the read-back buffer.
    CanvasCleanInfo info;
    buildOn(info, 300, 400, *picture(300, 400, [](int, int row) { return row < 100 ? 255 : 0; }));
    ASSERT_EQ(info.getCellCount(), 12);
    info.setCanvasImg(picture(300, 400, [](int, int row) { return row < 100 ? 255 : 0; }).get());
    EXPECT_FALSE(info.checkCoverage(0.9f, kSameSpace)) << "paint in the first rows of the buffer";
    EXPECT_EQ(info.getCells().size(), 12u);
    info.setCanvasImg(picture(300, 400, [](int, int row) { return row >= 300 ? 255 : 0; }).get());
    EXPECT_TRUE(info.checkCoverage(0.9f, kSameSpace)) << "paint in the last rows of the buffer";
    EXPECT_TRUE(info.getCells().empty());
    EXPECT_EQ(info.getCellCount(), 12) << "the grid's count stays";
}

TEST(CanvasCleanInfoTest, NoMoreThanATenthOfTheCellsMayStayUnpainted) {
    struct Case {
        int cells;
        int unpainted;
        bool passes;
    };
    // 100 cells allow 10; 95 cells allow 9.5.
    const Case cases[] = {{100, 0, true}, {100, 10, true}, {100, 11, false}, {95, 9, true}, {95, 10, false},
                          {1, 0, true},   {1, 1, false},   {9, 0, true},     {10, 1, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.unpainted) + " of " + std::to_string(c.cells) + " unpainted");
        // A 500 x 500 canvas has 100 cells; the template leaves out the last ones beyond c.cells.
        const int kept = c.cells;
        CanvasCleanInfo info;
        buildOn(info, 500, 500, *picture(500, 500, [kept](int x, int row) {
                    // Cells count from the bottom left; a cell's row counted from the bottom samples the
                    // template's row as far from its top.
                    const int cell = row / 50 * 10 + x / 50;
                    return cell < kept ? 255 : 0;
                }));
        ASSERT_EQ(info.getCellCount(), c.cells);
        // The unpainted cells come last in the walk.
        const std::vector<engine::Rect> cells = info.getCells();
        engine::Image* canvas = info.getCanvasImg();
        for (int i = 0; i < c.cells - c.unpainted; ++i) paintSample(canvas, cells[static_cast<size_t>(i)]);
        EXPECT_EQ(info.checkCoverage(0.9f, kSameSpace), c.passes);
        EXPECT_EQ(static_cast<int>(info.getCells().size()), c.unpainted) << "the painted cells are dropped";
    }
}

TEST(CanvasCleanInfoTest, TheWalkStopsAtTheFirstCellBeyondTheAllowanceAndPaintedCellsStayPainted) {
    CanvasCleanInfo info;
    buildOn(info, 500, 500, *picture(500, 500, [](int, int) { return 255; }));
    const std::vector<engine::Rect> cells = info.getCells();
    ASSERT_EQ(cells.size(), 100u);
    engine::Image* canvas = info.getCanvasImg();
    // The first 11 unpainted: the walk stops at the 11th and keeps every cell.
    for (size_t i = 11; i < cells.size(); ++i) paintSample(canvas, cells[i]);
    EXPECT_FALSE(info.checkCoverage(0.9f, kSameSpace));
    EXPECT_EQ(info.getCells().size(), 100u);
    // One more painted: 10 left.
    paintSample(canvas, cells[0]);
    EXPECT_TRUE(info.checkCoverage(0.9f, kSameSpace));
    EXPECT_EQ(info.getCells().size(), 10u);
    // The paint scraped away: the dropped cells do not come back.
    info.setCanvasImg(blank(500, 500).get());
    EXPECT_TRUE(info.checkCoverage(0.9f, kSameSpace));
    EXPECT_EQ(info.getCells().size(), 10u);
}

TEST(CanvasCleanInfoTest, ACellWhoseSamplePointLeftTheBufferCountsNeitherWay) {
    CanvasCleanInfo info;
    buildOn(info, 500, 500, *picture(500, 500, [](int, int) { return 255; }));
    // The canvas moved 400 points right of where its grid was made: most cells now sample beyond its
    // left edge, the last two columns sample its left part, unpainted.
    const CanvasCleanInfo::ToCanvas moved = [](const engine::Vec2& point) {
        return point - engine::Vec2(400, 0);
    };
    EXPECT_FALSE(info.checkCoverage(0.9f, moved)) << "20 unpainted cells on the buffer";
    info.setCanvasImg(picture(500, 500, [](int x, int) { return x < 100 ? 255 : 0; }).get());
    EXPECT_TRUE(info.checkCoverage(0.9f, moved));
    EXPECT_EQ(info.getCells().size(), 80u) << "the cells beyond the buffer stay";
}

}  // namespace
