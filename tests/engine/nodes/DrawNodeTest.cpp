#include "engine/nodes/DrawNode.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "tests/engine/nodes/DrawingTestHelpers.h"
#include "tests/support/SceneRenderTest.h"

namespace enginetest {
namespace {

using engine::Color4B;
using engine::Color4F;
using engine::DrawNode;
using engine::Vec2;

using Pixels = std::vector<std::pair<int, int>>;

class DrawNodeTest : public SceneRenderTest {
protected:
    void SetUp() override {
        SceneRenderTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        _scene = runScene();
        _node = DrawNode::create();
        _scene->addChild(_node);
    }

    void expectPixels(const Pixels& pixels, Color4B color, int tolerance = 0) {
        for (auto [x, y] : pixels) EXPECT_TRUE(colorNear(pixelAt(x, y), color, tolerance)) << x << "," << y;
    }

    engine::Scene* _scene = nullptr;
    DrawNode* _node = nullptr;
};

TEST_F(DrawNodeTest, PolygonFillsInsideACentredBorder) {
    // A square from 8 to 24 with a border 4 wide: outer edge at 6 and 26, inner at 10 and 22.
    const std::vector<Vec2> square = {Vec2(8, 8), Vec2(24, 8), Vec2(24, 24), Vec2(8, 24)};
    _node->drawPolygon(square, Color4F::RED, 4, Color4F::GREEN);
    // A triangle without border, counter-clockwise the other way round.
    _node->drawPolygon({Vec2(40, 8), Vec2(40, 24), Vec2(56, 8)}, Color4F::BLUE, 0, Color4F::GREEN);
    frame();

    expectPixels({{6, 6}, {25, 25}, {6, 16}, {16, 9}, {25, 16}, {16, 22}}, Color4B::GREEN);
    expectPixels({{10, 10}, {21, 21}, {16, 16}}, Color4B::RED);
    expectPixels({{5, 16}, {26, 16}, {16, 5}, {16, 26}, {5, 5}, {26, 26}}, Color4B::BLACK);
    expectPixels({{40, 8}, {40, 22}, {54, 8}, {46, 15}}, Color4B::BLUE);
    expectPixels({{39, 10}, {49, 17}, {40, 24}, {56, 8}}, Color4B::BLACK);
}

TEST_F(DrawNodeTest, DotsSegmentsAndLinesCoverTheirShapes) {
    _node->drawDot(Vec2(40, 40), 6, Color4F::RED);
    _node->drawSegment(Vec2(8, 48), Vec2(28, 48), 3, Color4F::GREEN);
    _node->drawLine(Vec2(40, 20.5f), Vec2(60, 20.5f), Color4F::BLUE);
    frame();

    // Dot: pixel centres within 6 of (40, 40).
    expectPixels({{40, 40}, {45, 40}, {34, 40}, {40, 45}, {40, 34}, {43, 43}}, Color4B::RED);
    expectPixels({{46, 40}, {33, 40}, {40, 46}, {40, 33}, {44, 44}}, Color4B::BLACK);
    // Segment: 6 wide with round ends reaching 3 beyond its end points.
    expectPixels({{16, 45}, {16, 50}, {6, 48}, {29, 48}, {26, 50}}, Color4B::GREEN);
    expectPixels({{16, 44}, {16, 51}, {4, 48}, {31, 48}, {30, 51}}, Color4B::BLACK);
    // Line: one pixel row.
    expectPixels({{40, 20}, {50, 20}, {59, 20}}, Color4B::BLUE);
    expectPixels({{50, 19}, {50, 21}, {39, 20}, {60, 20}}, Color4B::BLACK);

    _node->clear();
    frame();
    expectPixels({{40, 40}, {16, 48}, {50, 20}}, Color4B::BLACK);
}

TEST_F(DrawNodeTest, ShapesBlendInTheirOrderWithTheNodesColourAndOpacity) {
    _node->drawPolygon({Vec2(8, 8), Vec2(40, 8), Vec2(40, 40), Vec2(8, 40)}, Color4F::RED, 0, Color4F::RED);
    _node->drawDot(Vec2(24, 24), 8, Color4F(0, 0, 1, 0.5f));  // half blue over red
    _node->setPosition(4, 4);
    frame();
    // Straight alpha blending: the frame's alpha is blended as well, so only colours are compared.
    EXPECT_TRUE(rgbNear(pixelAt(28, 28), engine::Color3B(128, 0, 128), 1));
    expectPixels({{13, 13}, {43, 43}}, Color4B::RED);
    expectPixels({{11, 11}, {45, 45}}, Color4B::BLACK);

    _node->setOpacity(128);
    _node->setColor(engine::Color3B(255, 255, 0));
    frame();
    EXPECT_TRUE(rgbNear(pixelAt(13, 13), engine::Color3B(128, 0, 0), 1)) << "yellow keeps red, half opaque";
}

TEST_F(DrawNodeTest, ManyShapesSpillIntoFurtherCommands) {
    // Small dots take 8 vertices each: 9000 of them pass what one command can hold.
    for (int i = 0; i < 9000; ++i) _node->drawDot(Vec2(8.5f + (i % 2) * 40, 8.5f), 1, Color4F::WHITE);
    _node->drawDot(Vec2(32, 32), 4, Color4F::GREEN);
    renderer().clearDrawStats();
    frame();
    EXPECT_GE(renderer().getDrawnBatches(), 2u);
    expectPixels({{8, 8}, {48, 8}}, Color4B::WHITE);
    expectPixels({{32, 32}}, Color4B::GREEN);
}

TEST_F(DrawNodeTest, DegenerateShapesDrawNothing) {
    _node->drawPolygon({Vec2(8, 8), Vec2(40, 40)}, Color4F::RED, 2, Color4F::RED);
    _node->drawPolygon(nullptr, 4, Color4F::RED, 2, Color4F::RED);
    _node->drawDot(Vec2(20, 20), 0, Color4F::RED);
    _node->drawSegment(Vec2(20, 20), Vec2(40, 20), -1, Color4F::RED);
    _node->drawLine(Vec2(30, 30), Vec2(30, 30), Color4F::RED);
    frame();
    expectPixels({{8, 8}, {24, 24}, {20, 20}, {30, 20}, {30, 30}}, Color4B::BLACK);

    _node->drawSegment(Vec2(20, 20), Vec2(20, 20), 3, Color4F::RED);
    frame();
    expectPixels({{20, 20}, {17, 20}, {22, 20}}, Color4B::RED);  // a segment of no length is a dot
}

}  // namespace
}  // namespace enginetest
