#include <gtest/gtest.h>

#include "engine/3d/AABB.h"
#include "engine/base/Color.h"
#include "engine/events/EventDispatcher.h"
#include "engine/render/GL.h"
#include "engine/scene/Scene.h"
#include "framework/scene/DrawNode3D.h"
#include "framework/scene/KQSprite3D.h"
#include "tests/support/HeadlessGLTest.h"
#include "tests/support/SceneRenderTest.h"

namespace {

using engine::Color4B;
using engine::Color4F;
using engine::Vec3;
using enginetest::colorNear;

const Color4B kBlack(0, 0, 0, 255);
const Color4B kRed(255, 0, 0, 255);
const Color4B kGreen(0, 255, 0, 255);

// A 64 x 64 frame with a design size of 64 x 64: one point is one pixel, and the default
// projection sees z from -1024 (far) to 1024 (near). Lines lie on pixel centres.
class KQSprite3DDrawTest : public enginetest::SceneRenderTest {
protected:
    void SetUp() override {
        SceneRenderTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        scene = runScene();
    }
    void comeToForeground() {
        director()->getEventDispatcher()->dispatchCustomEvent(DrawNode3D::kForegroundEvent);
    }

    engine::Scene* scene = nullptr;
};

TEST_F(KQSprite3DDrawTest, LinesAreDrawnWithDepthTesting) {
    DrawNode3D* node = DrawNode3D::create();
    ASSERT_NE(node, nullptr);
    node->setPosition(2, 0);  // drawn through the node's transform
    scene->addChild(node);
    // A near red line across, then a far blue one down through it: the red one stays on top.
    node->drawLine(Vec3(2, 20.5f, 10), Vec3(58, 20.5f, 10), Color4F::RED);
    node->drawLine(Vec3(30.5f, 2, -10), Vec3(30.5f, 60, -10), Color4F::BLUE);
    frame();
    EXPECT_TRUE(colorNear(pixelAt(12, 20), kRed));
    EXPECT_TRUE(colorNear(pixelAt(32, 20), kRed));
    EXPECT_TRUE(colorNear(pixelAt(32, 40), Color4B(0, 0, 255, 255)));
    EXPECT_TRUE(colorNear(pixelAt(12, 24), kBlack));
    EXPECT_EQ(renderer().getDrawnVertices(), 4u);

    // A lost context takes its buffer objects with it (GLES2 makes a bound name that is unknown into
    // an empty buffer); the return to the foreground makes the node's anew, and the lines show again.
    for (GLuint name = 1; name < 64; ++name) glDeleteBuffers(1, &name);
    for (int i = 0; i < 3; ++i) comeToForeground();
    frame();
    EXPECT_TRUE(colorNear(pixelAt(12, 20), kRed));
    EXPECT_TRUE(colorNear(pixelAt(32, 40), Color4B(0, 0, 255, 255)));

    node->clear();
    frame();
    EXPECT_TRUE(colorNear(pixelAt(12, 20), kBlack));
}

TEST_F(KQSprite3DDrawTest, DebugBoxLinesAreDrawnAroundTheModel) {
    KQSprite3D* sprite = KQSprite3D::create("3d/gift_box.obj", nullptr);
    ASSERT_NE(sprite, nullptr);
    sprite->setPosition(32, 32);
    scene->addChild(sprite);
    // Wider than the model (x 10..54, y 12..58), its edges on pixel centres.
    sprite->setCustomizeTouchAABB(engine::AABB(Vec3(-27.5f, -27.5f, -27.5f), Vec3(27.5f, 27.5f, 27.5f)));
    frame();
    EXPECT_TRUE(colorNear(pixelAt(4, 32), kBlack));

    sprite->setDebugDrawEnabled(true);
    frame();  // the per-frame step fills the box
    frame();
    EXPECT_TRUE(colorNear(pixelAt(4, 32), kGreen));
    EXPECT_TRUE(colorNear(pixelAt(59, 40), kGreen));
    EXPECT_TRUE(colorNear(pixelAt(20, 4), kGreen));
    EXPECT_TRUE(colorNear(pixelAt(40, 59), kGreen));
    EXPECT_TRUE(colorNear(pixelAt(7, 32), kBlack));
    EXPECT_FALSE(colorNear(pixelAt(32, 32), kBlack, 10));  // the model itself

    sprite->setDebugDrawEnabled(false);
    frame();
    EXPECT_TRUE(colorNear(pixelAt(4, 32), kBlack));
}

}  // namespace
