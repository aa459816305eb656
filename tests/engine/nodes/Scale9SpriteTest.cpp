/*
 * Draws a nine-part sprite made from a small coloured grid and checks its layout and colours by
 * reading back frame pixels. The fixture writes the grid as a PNG and loads it into the director's
 * texture cache; a test builds a sprite from that path, show() places and draws it, and
 * expectGrid() or single pixelAt() reads judge the result. The parameterised suite covers ways of
 * making and sizing the sprite, the plain tests uneven insets, the gray state, tint, opacity and
 * replacing the picture. Frame pixels count y from the bottom, while the grid and the insets count
 * from the top.
 */
#include "engine/nodes/Scale9Sprite.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "engine/nodes/SpriteFrame.h"
#include "engine/render/TextureCache.h"
#include "tests/engine/nodes/DrawingTestHelpers.h"
#include "tests/support/SceneRenderTest.h"

namespace enginetest {
namespace {

using engine::Color3B;
using engine::Color4B;
using engine::Rect;
using engine::Scale9Sprite;
using engine::Size;
using engine::Sprite;
using engine::Texture2D;
using engine::Vec2;

// The 12 x 12 picture: a 3 x 3 grid of 4 x 4 cells, listed top row first.
const Color4B kCells[3][3] = {
    {Color4B::RED, Color4B::GREEN, Color4B::BLUE},
    {Color4B(255, 255, 0, 255), Color4B::WHITE, Color4B(255, 0, 255, 255)},
    {Color4B(0, 255, 255, 255), Color4B(255, 128, 0, 255), Color4B(128, 128, 128, 255)},
};
// Picture side in pixels. The cell lookup divides by 4, so 12 is what keeps its indices between 0
// and 2.
constexpr int kPicture = 12;

/// The picture, or the picture turned a quarter clockwise as a packer stores a rotated frame.
std::vector<Color4B> gridPixels(bool storedRotated) {
    // In the rotated form, stored pixel (0, 0) comes from picture column 0, row 11, in the cyan
    // cell, and stored pixel (11, 0) comes from row 0, in the red one.
    std::vector<Color4B> pixels;
    for (int y = 0; y < kPicture; ++y)
        for (int x = 0; x < kPicture; ++x) {
            // Stored turned clockwise: the stored top row is the picture's left column, bottom first.
            int px = storedRotated ? y : x, py = storedRotated ? kPicture - 1 - x : y;
            // Integer division picks the cell: picture pixel (5, 9) falls in column 1, row 2, the
            // orange one.
            pixels.push_back(kCells[py / 4][px / 4]);
        }
    return pixels;
}

// Keeps a running scene to draw into. gridFile() is public because the case lambdas further down
// call it from outside the class; the drawing and checking helpers are called from test bodies,
// which are subclasses.
class Scale9SpriteTest : public SceneRenderTest {
public:
    /// The picture's file, decoded with nearest filtering so that cell edges stay sharp when stretched.
    std::string gridFile(bool storedRotated) {
        // The two layouts get separate names because textures are cached by path; under one name,
        // the second layout could be given the first one's texture.
        std::string path = writablePath() + (storedRotated ? "grid-rotated.png" : "grid.png");
        EXPECT_TRUE(writeTestPng(path, kPicture, kPicture, gridPixels(storedRotated)));
        // Changing the filter on the cached texture is enough: a sprite later made from the same
        // path uses this same texture object.
        Texture2D* texture = director()->getTextureCache()->addImage(path);
        // Non-fatal checks, since the ASSERT macros return without a value and cannot be used in a
        // function that returns a string.
        EXPECT_NE(texture, nullptr);
        if (texture) texture->setAliasTexParameters();
        return path;
    }

protected:
    void SetUp() override {
        SceneRenderTest::SetUp();
        // A skip or fatal failure in the base SetUp() only returns from that call, so it has to be
        // checked here before a scene is started.
        if (IsSkipped() || HasFatalFailure()) return;
        _scene = runScene();
    }

    /// Places sprite with its bottom-left corner at (8, 8) in the scene and draws a frame.
    void show(Scale9Sprite* sprite, const Size& size) {
        ASSERT_NE(sprite, nullptr);
        sprite->setAnchorPoint(Vec2::ANCHOR_BOTTOM_LEFT);
        sprite->setPosition(8, 8);
        // Set after creation, because loading a picture sets the content size to the picture's own
        // 12 x 12 and would undo an earlier size.
        sprite->setContentSize(size);
        // The sprite joins the scene here, so a test calls show() once for a sprite and then
        // frame() alone after changing it.
        _scene->addChild(sprite);
        frame();
    }

    /// Each grid cell, given by the frame-pixel lines x[0..3] and y[0..3] (bottom-up), has its
    /// cell colour at all four corner pixels; the pixels around the whole are background.
    void expectGrid(const int x[4], const int y[4]) {
        for (int row = 0; row < 3; ++row)
            for (int column = 0; column < 3; ++column) {
                // An empty column or row has no pixels to read. The shrunken case has such a
                // middle, with x[1] and x[2] both 11.
                if (x[column + 1] <= x[column] || y[row + 1] <= y[row]) continue;
                // Rows run bottom-up here but top-down in kCells, so row 0 reads kCells[2].
                const Color4B expected = kCells[2 - row][column];
                for (int px : {x[column], x[column + 1] - 1})
                    for (int py : {y[row], y[row + 1] - 1})
                        EXPECT_TRUE(colorNear(pixelAt(px, py), expected))
                            << "cell " << row << "," << column << " at " << px << "," << py;
            }
        // One pixel is read just beyond the left, right, bottom and top edges, which catches a
        // sprite drawn too large or shifted.
        for (auto [px, py] :
             {std::pair{x[0] - 1, y[0]}, {x[3], y[3] - 1}, {x[0], y[0] - 1}, {x[3] - 1, y[3]}})
            EXPECT_TRUE(colorNear(pixelAt(px, py), Color4B::BLACK)) << "outside at " << px << "," << py;
    }

    engine::Scene* _scene = nullptr;
};

struct GridCase {
    const char* name;
    // A function and not a ready sprite, because parameter values are built while tests are
    // registered, before a fixture has set up the director and its texture cache.
    std::function<Scale9Sprite*(Scale9SpriteTest&)> make;
    Size size;
    int x[4], y[4];  // expected grid lines in frame pixels
};
// GoogleTest finds this by argument-dependent lookup and prints the name in failure messages
// instead of the struct's raw bytes.
void PrintTo(const GridCase& c, std::ostream* os) {
    *os << c.name;
}

class Scale9SpriteGridTest : public Scale9SpriteTest, public ::testing::WithParamInterface<GridCase> {};

TEST_P(Scale9SpriteGridTest, CornersKeepTheirSizeWhereTheGridStretches) {
    const GridCase& c = GetParam();
    Scale9Sprite* sprite = c.make(*this);
    show(sprite, c.size);
    // The original size stays that of the picture, whatever size is drawn.
    EXPECT_EQ(sprite->getOriginalSize(), Size(kPicture, kPicture));
    expectGrid(c.x, c.y);
}

INSTANTIATE_TEST_SUITE_P(
    Slicing, Scale9SpriteGridTest,
    ::testing::Values(
        GridCase{"file with insets",
                 [](Scale9SpriteTest& test) {
                     return Scale9Sprite::create(Rect(4, 4, 4, 4), test.gridFile(false));
                 },
                 Size(40, 32),
                 {8, 12, 44, 48},
                 {8, 12, 36, 40}},
        GridCase{"zero insets take the middle third",
                 [](Scale9SpriteTest& test) { return Scale9Sprite::create(test.gridFile(false)); },
                 Size(40, 32),
                 {8, 12, 44, 48},
                 {8, 12, 36, 40}},
        GridCase{"rotated frame through a sprite",
                 [](Scale9SpriteTest& test) {
                     Texture2D* texture =
                         engine::Director::getInstance()->getTextureCache()->addImage(test.gridFile(true));
                     // The frame is square, so a wrong turn would not show in its size; the nine
                     // different cell colours reveal it.
                     auto* frame = engine::SpriteFrame::createWithTexture(
                         texture, Rect(0, 0, kPicture, kPicture), true, Vec2::ZERO, Size(kPicture, kPicture));
                     return Scale9Sprite::createWithSprite(Sprite::createWithSpriteFrame(frame),
                                                           Rect(4, 4, 4, 4));
                 },
                 Size(40, 32),
                 {8, 12, 44, 48},
                 {8, 12, 36, 40}},
        GridCase{"caps shrink together when the size is smaller",
                 [](Scale9SpriteTest& test) {
                     return Scale9Sprite::create(Rect(4, 4, 4, 4), test.gridFile(false));
                 },
                 Size(6, 4),
                 {8, 11, 11, 14},
                 {8, 10, 10, 12}},
        GridCase{"scale-9 off stretches the whole picture",
                 [](Scale9SpriteTest& test) {
                     Scale9Sprite* sprite = Scale9Sprite::create(Rect(4, 4, 4, 4), test.gridFile(false));
                     sprite->setScale9Enabled(false);
                     return sprite;
                 },
                 Size(36, 24),
                 {8, 20, 32, 44},
                 {8, 16, 24, 32}}),
    caseName<GridCase>);

TEST_F(Scale9SpriteTest, UnevenInsetsCutThePictureWhereTheySay) {
    // The centre cell from (2, 4) to (10, 8) in picture points (y from the top): both side caps are
    // 2 wide and show only part of the outer columns of cells; the top and bottom caps are 4 high.
    Scale9Sprite* sprite = Scale9Sprite::create(Rect(2, 4, 8, 4), gridFile(false));
    // Size 20 leaves 20 - 2 - 2 = 16 pixels across for the centre column and 20 - 4 - 4 = 12 up
    // for the middle row, so the top caps cover pixel rows 24 to 27.
    show(sprite, Size(20, 20));
    EXPECT_TRUE(colorNear(pixelAt(8, 27), kCells[0][0])) << "top-left cap";
    EXPECT_TRUE(colorNear(pixelAt(9, 24), kCells[0][0]));
    // The top edge stretches texels 2..9 over pixels 10..25, two pixels a texel: the rest of the red
    // cell, then green from texel 4.
    EXPECT_TRUE(colorNear(pixelAt(10, 27), kCells[0][0]));
    // Texel 4 starts at 10 + (4 - 2) * 2 = 14, which makes pixel 13 the last red one.
    EXPECT_TRUE(colorNear(pixelAt(13, 27), kCells[0][0]));
    EXPECT_TRUE(colorNear(pixelAt(14, 27), kCells[0][1]));
    EXPECT_TRUE(colorNear(pixelAt(27, 27), kCells[0][2])) << "top-right cap";
    EXPECT_TRUE(colorNear(pixelAt(26, 8), kCells[2][2])) << "bottom-right cap";
    EXPECT_TRUE(colorNear(pixelAt(17, 17), kCells[1][1])) << "centre";
}

TEST_F(Scale9SpriteTest, GrayStateDrawsTheLuminanceAndNormalGoesBack) {
    Scale9Sprite* sprite = Scale9Sprite::create(Rect(4, 4, 4, 4), gridFile(false));
    sprite->setState(Scale9Sprite::State::GRAY);
    show(sprite, Size(24, 24));
    // The usual luma weights give 0.299 * 255 = 76 for red and 0.587 * 255 = 150 for green; the
    // tolerance of 1 allows for rounding.
    EXPECT_TRUE(colorNear(pixelAt(9, 30), Color4B(76, 76, 76, 255), 1)) << "red";
    EXPECT_TRUE(colorNear(pixelAt(20, 30), Color4B(150, 150, 150, 255), 1)) << "green";
    EXPECT_TRUE(colorNear(pixelAt(20, 20), Color4B::WHITE, 1)) << "white stays white";

    // Changed on a sprite that has already been drawn gray, to show that the effect does not
    // stick.
    sprite->setState(Scale9Sprite::State::NORMAL);
    frame();
    EXPECT_TRUE(colorNear(pixelAt(9, 30), Color4B::RED));
    EXPECT_TRUE(colorNear(pixelAt(20, 30), Color4B::GREEN));
}

TEST_F(Scale9SpriteTest, DrawsInItsDisplayedColourAndOpacity) {
    Scale9Sprite* sprite = Scale9Sprite::create(Rect(4, 4, 4, 4), gridFile(false));
    sprite->setColor(Color3B(255, 0, 0));
    show(sprite, Size(24, 24));
    EXPECT_TRUE(colorNear(pixelAt(20, 20), Color4B::RED)) << "white centre tinted red";

    // The tint goes back to white first, or green and blue would stay 0. White at opacity 128 over
    // black then gives 255 * 128 / 255 = 128 in each channel.
    sprite->setColor(Color3B::WHITE);
    sprite->setOpacity(128);
    frame();
    EXPECT_TRUE(colorNear(pixelAt(20, 20), Color4B(128, 128, 128, 255), 1)) << "half over black";
}

TEST_F(Scale9SpriteTest, NewPictureKeepsInsetsAndTakesItsOwnSize) {
    Scale9Sprite* sprite = Scale9Sprite::create();
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->getContentSize(), Size::ZERO);
    ASSERT_NE(sprite->getSprite(), nullptr);
    sprite->setCapInsets(Rect(4, 4, 4, 4));
    // A failed load returns false and leaves the sprite as empty as before, so the same object can
    // be given a readable file next.
    EXPECT_FALSE(sprite->initWithFile(writablePath() + "missing.png")) << "unreadable file";
    EXPECT_EQ(sprite->getContentSize(), Size::ZERO);

    ASSERT_TRUE(sprite->initWithFile(gridFile(false)));
    EXPECT_EQ(sprite->getContentSize(), Size(kPicture, kPicture));
    // Read back directly, because the drawn grid would look the same with zero insets, which also
    // cut at 4 and 8.
    EXPECT_EQ(sprite->getCapInsets(), Rect(4, 4, 4, 4));
    EXPECT_EQ(sprite->getSprite()->getTexture(),
              director()->getTextureCache()->getTextureForKey(writablePath() + "grid.png"));
    show(sprite, Size(40, 32));
    const int x[4] = {8, 12, 44, 48}, y[4] = {8, 12, 36, 40};
    expectGrid(x, y);
}

TEST_F(Scale9SpriteTest, InitsEmptyPictureIsAnEmptySpriteWhenAskedForAndAgainAfterAPicture) {
    // Taken from a fresh empty sprite, so the expected value follows the engine's default instead
    // of repeating it.
    const engine::BlendFunc emptySprites = Sprite::create()->getBlendFunc();
    Scale9Sprite* blended = Scale9Sprite::create();
    blended->setBlendFunc(engine::BlendFunc::ADDITIVE);
    EXPECT_EQ(blended->getBlendFunc(), engine::BlendFunc::ADDITIVE);
    ASSERT_NE(blended->getSprite(), nullptr) << "a blend function set before the picture was asked for";
    EXPECT_EQ(blended->getSprite()->getBlendFunc(), engine::BlendFunc::ADDITIVE);

    Scale9Sprite* sprite = Scale9Sprite::create();
    EXPECT_EQ(sprite->getBlendFunc(), emptySprites);
    EXPECT_EQ(sprite->getOriginalSize(), Size::ZERO);
    ASSERT_TRUE(sprite->initWithFile(gridFile(false)));
    sprite->setCapInsets(Rect(4, 4, 4, 4));
    sprite->setBlendFunc(engine::BlendFunc::ADDITIVE);
    // Kept only to compare addresses; it is not dereferenced after init() has replaced the
    // picture.
    Sprite* picture = sprite->getSprite();

    // Calling init() on a used object has to undo the picture, the insets and the blend function
    // set just above.
    ASSERT_TRUE(sprite->init());
    EXPECT_EQ(sprite->getContentSize(), Size::ZERO);
    EXPECT_EQ(sprite->getOriginalSize(), Size::ZERO);
    EXPECT_EQ(sprite->getCapInsets(), Rect::ZERO);
    EXPECT_EQ(sprite->getBlendFunc(), emptySprites);
    ASSERT_NE(sprite->getSprite(), nullptr);
    EXPECT_NE(sprite->getSprite(), picture) << "a new empty sprite";
    EXPECT_EQ(sprite->getSprite()->getTexture(), nullptr);
    // The sprite now has a size but no texture: pixel (16, 16) lies inside its box from 8 to 28
    // and still shows the background.
    show(sprite, Size(20, 20));
    EXPECT_TRUE(colorNear(pixelAt(16, 16), Color4B::BLACK)) << "an empty picture draws nothing";
}

}  // namespace
}  // namespace enginetest
