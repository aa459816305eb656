/*
 * Compares a captured image of the screen with the drawn frame, pixel by pixel. The parameterised
 * fixture hands a frame size, a design size and a resolution policy to its base class, so one
 * scene with a tilted translucent sprite and a clipped subtree is checked under several views. The
 * file tests save a screenshot and load it back, and cover failures that give false or null and
 * leave a log line.
 */
#include "engine/nodes/ScreenCapture.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "engine/image/Image.h"
#include "engine/nodes/LayerColor.h"
#include "engine/nodes/Sprite.h"
#include "engine/platform/Log.h"
#include "engine/render/Renderer.h"
#include "tests/engine/nodes/DrawingTestHelpers.h"
#include "tests/support/SceneRenderTest.h"

namespace enginetest {
namespace {

using engine::Color3B;
using engine::Color4B;
using engine::RefPtr;
using engine::ResolutionPolicy;
using engine::Size;
using engine::Vec2;

/// Clips its subtree to its own content rectangle in world (design) space.
class ClipNode : public engine::Node {
public:
    static ClipNode* create() { return engine::createAutoreleased<ClipNode>(); }
    void visit(engine::Renderer* renderer, const engine::Mat4& parentTransform, uint32_t flags) override {
        // Without a renderer there is nothing to push a clip to, so the subtree is visited
        // unclipped.
        if (!renderer) return Node::visit(renderer, parentTransform, flags);
        engine::Rect world =
            getNodeToWorldAffineTransform().apply(engine::Rect(Vec2::ZERO, getContentSize()));
        // Push, visit and pop must keep this order and share one global z value, so that the clip
        // brackets the subtree's drawing and ends before later siblings.
        renderer->pushScissor(_globalZOrder, world);
        Node::visit(renderer, parentTransform, flags);
        renderer->popScissor(_globalZOrder);
    }
};

struct CaptureCase {
    const char* name;
    Size frame, design;
    ResolutionPolicy policy;
};
void PrintTo(const CaptureCase& c, std::ostream* os) {
    *os << c.name;
}

class ScreenCaptureTest : public SceneRenderTest, public ::testing::WithParamInterface<CaptureCase> {
protected:
    // GoogleTest sets the parameter before it constructs the test object, so GetParam() can
    // already be used here.
    ScreenCaptureTest() : SceneRenderTest(GetParam().frame, GetParam().design, GetParam().policy) {}
};

TEST_P(ScreenCaptureTest, CapturesExactlyWhatTheFrameShows) {
    engine::Scene* scene = runScene();
    scene->addChild(engine::LayerColor::create(Color4B(40, 60, 80, 255)));
    // Slanted edges and blended colours make the exact comparison below more demanding than flat
    // boxes would.
    engine::Sprite* tilted = solidSprite(Color3B::YELLOW, 10, 6, Vec2(16, 16));
    tilted->setAnchorPoint(Vec2(0.5f, 0.5f));
    tilted->setRotation(30);
    tilted->setOpacity(200);
    scene->addChild(tilted);
    ClipNode* clip = ClipNode::create();
    clip->setPosition(2, 20);
    clip->setContentSize(Size(8, 8));
    // Larger than the 8 x 8 clip box, so without the clip red would spill past its right edge at x
    // = 10.
    clip->addChild(solidSprite(Color3B::RED, 30, 30, Vec2(-4, -4)));
    scene->addChild(clip);
    frame();

    RefPtr<engine::Image> image = engine::captureScreenImage();
    ASSERT_TRUE(image);
    const int width = static_cast<int>(GetParam().frame.width),
              height = static_cast<int>(GetParam().frame.height);
    ASSERT_EQ(image->getWidth(), width);
    ASSERT_EQ(image->getHeight(), height);
    int differing = 0;
    // The frame counts rows from the bottom and the image from the top: at height 48, frame row 0
    // is image row 47. Mismatches are counted so that a bad capture reports one failure, not
    // thousands.
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            if (pixelAt(x, y) != imagePixel(*image, x, height - 1 - y)) ++differing;
    EXPECT_EQ(differing, 0) << "pixels that differ between the frame and its capture";

    // The clip holds in the capture too: red inside the clip's box, background beside it.
    const Vec2 inside = view().designRectToPixels(engine::Rect(4, 22, 0, 0)).origin;
    // A zero-size rectangle converts a single design point to pixels. x = 12 lies 2 units past the
    // clip's right edge and clear of the tilted sprite.
    const Vec2 beside = view().designRectToPixels(engine::Rect(12, 22, 0, 0)).origin;
    EXPECT_TRUE(rgbNear(imagePixel(*image, int(inside.x), height - 1 - int(inside.y)), Color3B::RED));
    EXPECT_TRUE(rgbNear(imagePixel(*image, int(beside.x), height - 1 - int(beside.y)), Color3B(40, 60, 80)));
}

// In the last two cases the frame is 2 times the design size one way and 1.5 times the other, so
// an evenly scaled design must be cut or leave bars.
INSTANTIATE_TEST_SUITE_P(
    Views, ScreenCaptureTest,
    ::testing::Values(CaptureCase{"design_is_frame", Size(64, 64), Size(), ResolutionPolicy::ExactFit},
                      CaptureCase{"scaled_and_cut", Size(64, 48), Size(32, 32), ResolutionPolicy::NoBorder},
                      CaptureCase{"letterboxed", Size(48, 64), Size(32, 32), ResolutionPolicy::ShowAll}),
    caseName<CaptureCase>);

class ScreenshotFileTest : public SceneRenderTest {};

TEST_F(ScreenshotFileTest, WritesTheCaptureToAFileWithoutAlpha) {
    engine::Scene* scene = runScene();
    scene->addChild(engine::LayerColor::create(Color4B(0, 128, 255, 255), 32, 64));
    const std::string path = writablePath() + "shot.png";
    // No frame() comes first, so the layer can only appear if saving draws the scene itself.
    ASSERT_TRUE(engine::saveScreenshot(path));
    RefPtr<engine::Image> loaded(new engine::Image());
    // Gives back the reference that came with new, leaving the RefPtr as sole owner.
    loaded->release();
    ASSERT_TRUE(loaded->initWithImageFile(path));
    EXPECT_FALSE(loaded->hasAlpha());
    EXPECT_TRUE(colorNear(imagePixel(*loaded, 10, 10), Color4B(0, 128, 255, 255)));
    // The layer is 32 wide, so x = 40 lies beside it.
    EXPECT_TRUE(colorNear(imagePixel(*loaded, 40, 10), Color4B::BLACK));

    // Cleared so that the log check sees only what the failed save wrote.
    engine::Log::clearCaptured();
    EXPECT_FALSE(engine::saveScreenshot(writablePath() + "no/such/folder/shot.png"));
    EXPECT_TRUE(engine::Log::contains("shot.png"));
}

TEST_F(ScreenshotFileTest, NeedsARenderer) {
    director()->setRenderer(nullptr);
    engine::Log::clearCaptured();
    EXPECT_FALSE(engine::captureScreenImage());
    EXPECT_TRUE(engine::Log::contains("captureScreenImage"));
}

}  // namespace
}  // namespace enginetest
