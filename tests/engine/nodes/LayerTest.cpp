/*
 * Checks plain, single-colour and gradient layers by adding them to a running scene, drawing a
 * frame and comparing single pixels with computed colours. Edge checks look at the last pixel
 * inside and the first one outside, so a shift by one pixel fails. For gradients, startShare works
 * out the expected blend separately from the layer's own drawing. Rows count upward from the
 * bottom.
 */
#include "engine/nodes/Layer.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/nodes/LayerColor.h"
#include "engine/nodes/LayerGradient.h"
#include "tests/engine/nodes/DrawingTestHelpers.h"
#include "tests/support/SceneRenderTest.h"

namespace enginetest {
namespace {

using engine::Color3B;
using engine::Color4B;
using engine::LayerColor;
using engine::LayerGradient;
using engine::Size;
using engine::Vec2;

// Supplies a running scene; layers appear in the pixels only after they are added to it and a
// frame is drawn.
class LayerTest : public SceneRenderTest {
protected:
    void SetUp() override {
        SceneRenderTest::SetUp();
        // A skip or fatal failure in the base SetUp returns here normally, so it has to be tested
        // before the scene is started.
        if (IsSkipped() || HasFatalFailure()) return;
        _scene = runScene();
    }
    // Stays null when SetUp stops early; the test framework does not run the test body in that
    // case.
    engine::Scene* _scene = nullptr;
};

TEST_F(LayerTest, LayerIsWindowSizedAndPlacedByItsCornerWhateverItsAnchor) {
    engine::Layer* layer = engine::Layer::create();
    EXPECT_EQ(layer->getContentSize(), Size(kSize, kSize));
    EXPECT_TRUE(layer->isIgnoreAnchorPointForPosition());
    layer->setPosition(10, 20);
    // The layer's local origin lands exactly on the position. Had the anchor counted, it would be
    // shifted by part of the layer's size.
    EXPECT_EQ(layer->convertToWorldSpace(Vec2(0, 0)), Vec2(10, 20));
}

TEST_F(LayerTest, ColorLayerFillsItsContentSizeWithExactEdges) {
    // A 16 x 8 layer at (8, 4) covers columns 8 to 23 and rows 4 to 11.
    LayerColor* layer = LayerColor::create(Color4B(255, 0, 0, 255), 16, 8);
    layer->setPosition(8, 4);
    _scene->addChild(layer);
    frame();
    for (auto [x, y] : {std::pair{8, 4}, {23, 4}, {8, 11}, {23, 11}})
        EXPECT_TRUE(colorNear(pixelAt(x, y), Color4B::RED)) << x << "," << y;
    // One pixel beyond the left, right, bottom and top edge in turn.
    for (auto [x, y] : {std::pair{7, 4}, {24, 4}, {8, 3}, {8, 12}})
        EXPECT_TRUE(colorNear(pixelAt(x, y), Color4B::BLACK)) << x << "," << y;

    // Resizing keeps the corner at (8, 4): 4 x 20 now covers columns 8 to 11 and rows 4 to 23.
    layer->changeWidthAndHeight(4, 20);
    frame();
    EXPECT_TRUE(colorNear(pixelAt(11, 23), Color4B::RED));
    EXPECT_TRUE(colorNear(pixelAt(12, 4), Color4B::BLACK));
    EXPECT_TRUE(colorNear(pixelAt(11, 24), Color4B::BLACK));

    // Scale pivots about the middle; the corner stays at the position before scaling.
    layer->changeWidthAndHeight(16, 16);
    layer->setPosition(16, 16);
    // The square from 16 to 32 has its middle at 24; doubled, it reaches 16 to each side, so
    // pixels 8 to 39 are covered.
    layer->setScale(2);
    frame();
    EXPECT_TRUE(colorNear(pixelAt(8, 8), Color4B::RED));
    EXPECT_TRUE(colorNear(pixelAt(39, 39), Color4B::RED));
    EXPECT_TRUE(colorNear(pixelAt(7, 8), Color4B::BLACK));
    EXPECT_TRUE(colorNear(pixelAt(40, 39), Color4B::BLACK));
}

TEST_F(LayerTest, ColorLayerOpacityBlendsWithStraightAlpha) {
    // The first layer, created without a size, fills the window, so (48, 48), outside the 32 x 32
    // layer, shows the background alone.
    _scene->addChild(LayerColor::create(Color4B(0, 0, 200, 255)));
    LayerColor* layer = LayerColor::create(Color4B(255, 255, 0, 255), 32, 32);
    layer->setOpacity(64);
    _scene->addChild(layer);
    frame();
    // 255 * 64/255 = 64 for red and green; blue 200 * 191/255 = 149.8.
    EXPECT_TRUE(rgbNear(pixelAt(16, 16), Color3B(64, 64, 150), 1));
    EXPECT_TRUE(rgbNear(pixelAt(48, 48), Color3B(0, 0, 200)));

    layer->setColor(Color3B(0, 255, 0));
    layer->setOpacity(255);
    frame();
    EXPECT_TRUE(rgbNear(pixelAt(16, 16), Color3B(0, 255, 0)));
}

/// The share of the start colour at a pixel centre, for a gradient over the whole 64 x 64 frame.
float startShare(Vec2 along, float x, float y, bool compressed) {
    // Measured in a square with corners at -1 and 1, d is the distance from the middle to a
    // corner.
    const float d = std::sqrt(2.0f);
    Vec2 u = along / along.length();
    // Stretches u so that the corners furthest along it get exactly the shares 1 and 0. For (0,
    // -1), u becomes (0, -1.414), giving 1 at the top and 0 at the bottom; unstretched, the shares
    // are only about 0.854 and 0.146.
    if (compressed) u = u * (d / (std::fabs(u.x) + std::fabs(u.y)));
    // For axis-aligned and diagonal vectors the corners' shares lie in a plane, so any split of the
    // rectangle into triangles interpolates them exactly as this blend of the four corners.
    auto corner = [&](Vec2 c) { return (d - u.dot(c)) / (2 * d); };
    // Pixels are sampled at their centres, so column 0 is at 0.5/64 and never quite at the edge.
    const float fx = (x + 0.5f) / 64, fy = (y + 0.5f) / 64;
    const float bottom = corner(Vec2(-1, -1)) * (1 - fx) + corner(Vec2(1, -1)) * fx;
    const float top = corner(Vec2(-1, 1)) * (1 - fx) + corner(Vec2(1, 1)) * fx;
    return bottom * (1 - fy) + top * fy;
}

// `along` points from the start colour to the end colour; with y upward, (0, -1) starts at the
// top.
struct GradientCase {
    const char* name;
    Vec2 along;
    bool compressed;
};

class LayerGradientTest : public LayerTest, public ::testing::WithParamInterface<GradientCase> {};

TEST_P(LayerGradientTest, RunsFromStartToEndAlongTheVector) {
    const GradientCase& c = GetParam();
    LayerGradient* layer = LayerGradient::create(Color4B(255, 0, 0, 255), Color4B(0, 0, 255, 255), c.along);
    layer->setCompressedInterpolation(c.compressed);
    _scene->addChild(layer);
    frame();
    // The corners, a pixel beside the middle and one off the axes and the diagonal.
    for (auto [x, y] : {std::pair{0, 0}, {63, 0}, {0, 63}, {63, 63}, {32, 32}, {10, 50}}) {
        const float share = startShare(c.along, float(x), float(y), c.compressed);
        // Start is pure red and end pure blue, so red shows the share itself and blue its
        // complement.
        const Color3B expected(static_cast<uint8_t>(std::lround(255 * share)), 0,
                               static_cast<uint8_t>(std::lround(255 * (1 - share))));
        EXPECT_TRUE(rgbNear(pixelAt(x, y), expected, 1)) << x << "," << y;
    }
}

// One name contains a space, which a test name may not; caseName turns it into an underscore.
INSTANTIATE_TEST_SUITE_P(Vectors, LayerGradientTest,
                         ::testing::Values(GradientCase{"down", Vec2(0, -1), true},
                                           GradientCase{"right", Vec2(1, 0), true},
                                           GradientCase{"diagonal", Vec2(1, 1), true},
                                           GradientCase{"down uncompressed", Vec2(0, -1), false}),
                         caseName<GradientCase>);

TEST_F(LayerTest, GradientOpacitiesFadeFromStartToEnd) {
    LayerGradient* layer = LayerGradient::create(Color4B(255, 255, 255, 255), Color4B(255, 255, 255, 0));
    _scene->addChild(layer);
    frame();
    // Straight alpha over black: the colour is the alpha, 63.5/64 of full in the top row, 0.5/64 in
    // the bottom one.
    EXPECT_TRUE(rgbNear(pixelAt(5, 63), Color3B(253, 253, 253), 1));
    EXPECT_TRUE(rgbNear(pixelAt(5, 0), Color3B(2, 2, 2), 1));

    // Equal opacities at both ends make the layer uniform: white at 128 over black is 128 in any
    // row.
    layer->setStartOpacity(128);
    layer->setEndOpacity(128);
    layer->setEndColor(Color3B::WHITE);
    frame();
    EXPECT_TRUE(rgbNear(pixelAt(5, 32), Color3B(128, 128, 128), 1));
    // 128 * 128/255 is about 64.
    layer->setOpacity(128);
    frame();
    EXPECT_TRUE(rgbNear(pixelAt(5, 32), Color3B(64, 64, 64), 1)) << "the node's opacity scales both";
}

}  // namespace
}  // namespace enginetest
