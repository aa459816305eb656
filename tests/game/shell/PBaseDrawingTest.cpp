// The scene base's lines into a canvas's render texture, there when the call returns, and the fade-in
// of what follows a talk.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/image/Image.h"
#include "engine/nodes/RenderTexture.h"
#include "engine/scene/Node.h"
#include "framework/scene/KQCanvas.h"
#include "framework/scene/KQPen.h"
#include "game/shell/PBase.h"
#include "tests/game/shell/PBaseTestScenes.h"
#include "tests/support/FramePixels.h"

namespace {

using pbasetest::PBaseTest;

// Draws lines through the scene base into a small render texture and counts the painted pixels.
// SetUp enters the scene, gives the canvas a one-pixel white brush and clears the texture, so a
// count above zero comes from the call under test. Counting reads the texture back at once, which
// lets a test tell drawing done within the call from drawing left to a later frame.
class PBaseDrawingTest : public PBaseTest {
protected:
    // Canvas and texture share this size, so line coordinates lie inside both.
    static constexpr int kSize = 32;

    void SetUp() override {
        PBaseTest::SetUp();
        // A fatal assertion in the base SetUp only leaves that function, so the failure has to be
        // checked here before the scene is used.
        if (HasFatalFailure() || IsSkipped()) return;
        scene = enterTestScene<kGameMain>();
        ASSERT_TRUE(scene);
        const std::string brush = writablePath() + "dot.png";
        ASSERT_TRUE(enginetest::writeTestPng(brush, 1, 1, {engine::Color4B::WHITE}));
        canvas = KQCanvas::create(kSize, kSize);
        ASSERT_TRUE(canvas);
        canvas->setPen(KQPen::create(brush));
        scene->addChild(canvas);
        texture = engine::RenderTexture::create(kSize, kSize);
        ASSERT_TRUE(texture);
        scene->addChild(texture);
        texture->clear(0, 0, 0, 0);
        // Lets the clear take effect before a test takes its first count.
        runFrames(1);
    }

    /// Pixels of the texture with paint on them, as it holds them now.
    int paintedPixels() const {
        engine::RefPtr<engine::Image> image = texture->newImage(false);
        // Minus one differs from an empty texture's 0, so a failed read can't pass as "nothing
        // painted".
        if (!image) return -1;
        int count = 0;
        for (int y = 0; y < image->getHeight(); ++y)
            for (int x = 0; x < image->getWidth(); ++x) count += enginetest::imagePixel(*image, x, y).a != 0;
        return count;
    }

    // Plain pointers: the canvas and the texture are children of the scene and live as long as it
    // holds them.
    PBase* scene = nullptr;
    KQCanvas* canvas = nullptr;
    engine::RenderTexture* texture = nullptr;
};

TEST_F(PBaseDrawingTest, ALineIsInTheTextureWhenTheCallReturns) {
    ASSERT_EQ(paintedPixels(), 0);
    scene->drawLine(canvas, texture, engine::Vec2(4.5f, 10.5f), engine::Vec2(20.5f, 10.5f));
    const int painted = paintedPixels();
    // From x 4.5 to 20.5 the line covers pixels 4 to 20, which is 17. One may be missing at an
    // end, and the upper bound of 51 allows a line up to three rows thick.
    EXPECT_GE(painted, 16) << "P002Main: the line is not in the texture before a frame ran";
    EXPECT_LE(painted, 17 * 3);
    EXPECT_FALSE(texture->isDrawing());
}

TEST_F(PBaseDrawingTest, ADottedLineHasNoDashesAndWithoutACanvasOrTextureNothingIsDrawn) {
    EXPECT_TRUE(scene->getDottedLinePonitVector(engine::Vec2(0, 0), engine::Vec2(30, 30), 4).empty());
    scene->drawDottedLine(canvas, texture, engine::Vec2(2, 2), engine::Vec2(30, 30), 4);
    EXPECT_EQ(paintedPixels(), 0) << "a dotted line drew a dash";

    scene->drawLine(nullptr, texture, engine::Vec2(2, 2), engine::Vec2(30, 30));
    scene->drawLine(canvas, nullptr, engine::Vec2(2, 2), engine::Vec2(30, 30));
    scene->drawDottedLine(nullptr, texture, engine::Vec2(2, 2), engine::Vec2(30, 30), 4);
    scene->drawDottedLine(canvas, nullptr, engine::Vec2(2, 2), engine::Vec2(30, 30), 4);
    // A frame is run first, so drawing that was merely postponed would show up in the count too.
    runFrames(1);
    EXPECT_EQ(paintedPixels(), 0);
}

TEST_F(PBaseTest, WhatFollowsATalkFadesInFromTransparentInHalfASecond) {
    PBase* scene = enterTestScene<kGameMain>();
    ASSERT_TRUE(scene);
    engine::Node* start = node("start");
    ASSERT_TRUE(start);
    // Hidden beforehand, so the call has to make the node visible as well as set its opacity to 0.
    start->setVisible(false);
    scene->showThingOnPeopleTalkEnded(start);
    EXPECT_TRUE(start->isVisible());
    EXPECT_EQ(start->getOpacity(), 0);
    runFor(PBase::kShowAfterTalkSeconds / 2);
    // An even fade stands near 127 at half time; the wide bounds allow for frame steps.
    EXPECT_GT(start->getOpacity(), 60);
    EXPECT_LT(start->getOpacity(), 200);
    // The extra 0.05 s covers rounding to whole frames, so the fade has surely ended.
    runFor(PBase::kShowAfterTalkSeconds / 2 + 0.05);
    EXPECT_EQ(start->getOpacity(), 255) << "P002Main: \"start\" did not fade in fully";
    // A null node must be accepted; the test passes if the call simply returns.
    scene->showThingOnPeopleTalkEnded(nullptr);
}

}  // namespace
