/*
 * Draws nodes into render textures and checks the pixels, either read back as an image or shown in
 * the frame by the texture's own sprite. In the default queue mode begin, the visits and end
 * record commands that run at the next render, so a test renders before it reads back; immediate
 * mode takes effect at once. drawInto wraps that order for the tests. Images read without flipping
 * have their bottom row first, which matches the coordinates used for drawing.
 */
#include "engine/nodes/RenderTexture.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "engine/image/Image.h"
#include "engine/nodes/LayerColor.h"
#include "engine/platform/Log.h"
#include "tests/engine/nodes/DrawingTestHelpers.h"
#include "tests/support/SceneRenderTest.h"

namespace enginetest {
namespace {

using engine::Color3B;
using engine::Color4B;
using engine::Image;
using engine::LayerColor;
using engine::Mat4;
using engine::Rect;
using engine::RefPtr;
using engine::RenderTexture;
using engine::Size;
using engine::Vec2;

const Color4B kClear(0, 0, 0, 0);

// Inherits the base constructors so that a derived fixture can choose its own frame and design
// sizes.
class RenderTextureTest : public SceneRenderTest {
protected:
    using SceneRenderTest::SceneRenderTest;

    void SetUp() override {
        SceneRenderTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        _scene = runScene();
        // Empties the captured log so that a later search does not find messages from the setup.
        engine::Log::clearCaptured();
    }

    /// Visits each node into target from the identity, then renders.
    void drawInto(RenderTexture* target, std::initializer_list<engine::Node*> nodes) {
        target->begin();
        for (engine::Node* node : nodes) node->visit(&renderer(), Mat4::IDENTITY, 0);
        target->end();
        // Runs the queued commands. Reading the texture back before this would miss the drawing.
        renderer().render();
    }
    /// A 16 x 8 texture: red bottom half, green top half, a blue 4 x 4 square at the top left.
    RenderTexture* threeColourTexture() {
        RenderTexture* target = RenderTexture::create(16, 8);
        // ASSERT_NE cannot be used here, because it returns without a value and this function
        // returns a pointer.
        EXPECT_NE(target, nullptr);
        // Blue comes last because it covers part of the green half.
        drawInto(target, {LayerColor::create(Color4B::RED, 16, 4),
                          at(LayerColor::create(Color4B::GREEN, 16, 4), 0, 4),
                          at(LayerColor::create(Color4B::BLUE, 4, 4), 0, 4)});
        return target;
    }
    // Returns the node it moved, so a placed node can be written directly inside a list.
    static engine::Node* at(engine::Node* node, float x, float y) {
        node->setPosition(x, y);
        return node;
    }

    engine::Scene* _scene = nullptr;
};

// The sprite is flipped in Y because the texture's rows run from the bottom up. Reading a new
// texture back without drawing also shows that it starts out transparent.
TEST_F(RenderTextureTest, IsANodeOfItsSizeWithAnUprightFlippedSprite) {
    RenderTexture* target = RenderTexture::create(16, 8);
    ASSERT_NE(target, nullptr);
    EXPECT_EQ(target->getContentSize(), Size(16, 8));
    EXPECT_TRUE(target->getTexture()->hasPremultipliedAlpha());
    EXPECT_TRUE(target->getSprite()->isFlippedY());
    EXPECT_TRUE(target->isQueueRenderMode());
    RefPtr<Image> fresh = target->newImage();
    ASSERT_TRUE(fresh);
    EXPECT_TRUE(colorNear(imagePixel(*fresh, 5, 5), kClear)) << "a new texture starts transparent";
}

TEST_F(RenderTextureTest, ReadsBackTopRowFirstWhenFlippedAndBottomRowFirstOtherwise) {
    RenderTexture* target = threeColourTexture();
    // The three-colour picture differs from top to bottom and from left to right, so a wrong row
    // order or a mirrored row changes at least one sampled pixel.
    RefPtr<Image> upright = target->newImage(true);
    RefPtr<Image> raw = target->newImage(false);
    ASSERT_TRUE(upright && raw);
    ASSERT_EQ(upright->getWidth(), 16);
    ASSERT_EQ(upright->getHeight(), 8);
    EXPECT_TRUE(colorNear(imagePixel(*upright, 0, 0), Color4B::BLUE));
    EXPECT_TRUE(colorNear(imagePixel(*upright, 15, 0), Color4B::GREEN));
    EXPECT_TRUE(colorNear(imagePixel(*upright, 4, 3), Color4B::GREEN));
    // Row 4 from the top is the first row of the red half, just below the blue square, which fills
    // rows 0 to 3.
    EXPECT_TRUE(colorNear(imagePixel(*upright, 3, 4), Color4B::RED));
    EXPECT_TRUE(colorNear(imagePixel(*upright, 0, 7), Color4B::RED));

    EXPECT_TRUE(colorNear(imagePixel(*raw, 0, 0), Color4B::RED));
    // In the raw image row 4 is the lowest row of the top half, so the same coordinates now give
    // blue.
    EXPECT_TRUE(colorNear(imagePixel(*raw, 3, 4), Color4B::BLUE));
    EXPECT_TRUE(colorNear(imagePixel(*raw, 4, 4), Color4B::GREEN));
    EXPECT_TRUE(colorNear(imagePixel(*raw, 0, 7), Color4B::BLUE));

    RefPtr<Image> into(new Image());
    into->release();
    // The receiving image starts as zeros at the texture's size, so equal bytes can only come from
    // readImage. The comparison with raw also fixes the row order it uses.
    std::vector<uint8_t> zeros(16 * 8 * 4);
    ASSERT_TRUE(into->initWithRawData(zeros.data(), zeros.size(), 16, 8));
    ASSERT_TRUE(target->readImage(into.get()));
    EXPECT_EQ(std::memcmp(into->getData(), raw->getData(), raw->getDataLen()), 0) << "bottom row first";
}

TEST_F(RenderTextureTest, ItsSpriteShowsTheTextureUprightAtTheNodesPlace) {
    RenderTexture* target = threeColourTexture();
    target->setPosition(32, 32);  // anchor in the middle: covers 24..39 x 28..35
    _scene->addChild(target);
    frame();
    EXPECT_TRUE(colorNear(pixelAt(24, 35), Color4B::BLUE));
    EXPECT_TRUE(colorNear(pixelAt(39, 35), Color4B::GREEN));
    EXPECT_TRUE(colorNear(pixelAt(24, 28), Color4B::RED));
    EXPECT_TRUE(colorNear(pixelAt(23, 28), Color4B::BLACK));
    EXPECT_TRUE(colorNear(pixelAt(24, 36), Color4B::BLACK));

    // Half opacity over the black frame turns red 255 into 128. Fading alpha alone would leave
    // premultiplied red at full strength.
    target->setOpacity(128);
    frame();
    EXPECT_TRUE(rgbNear(pixelAt(24, 28), Color3B(128, 0, 0), 1))
        << "premultiplied colour fades with the node";
}

TEST_F(RenderTextureTest, NodesLandAtTheirOwnTransformsRelativeToTheTexture) {
    // In the scene the square sits far away inside a scaled parent; drawn into the texture only its
    // own transform counts.
    engine::Node* parent = engine::Node::create();
    // Under this parent the square would land at 30 + 3 * 4 = 42, 30 + 3 * 2 = 36, outside the 16
    // x 16 texture. Its appearance at (4, 2) shows that the parent's transform was left out.
    parent->setPosition(30, 30);
    parent->setScale(3);
    _scene->addChild(parent);
    engine::Sprite* square = solidSprite(Color3B::WHITE, 3, 3, Vec2(4, 2));
    parent->addChild(square);
    engine::Sprite* turned = solidSprite(Color3B::GREEN, 4, 2, Vec2(12, 12));
    turned->setAnchorPoint(Vec2(0.5f, 0.5f));
    turned->setRotation(90);  // 2 x 4 around (12, 12)

    RenderTexture* target = RenderTexture::create(16, 16);
    drawInto(target, {square, turned});
    RefPtr<Image> image = target->newImage(false);
    // Opposite corners of the 3 x 3 square, which covers 4..6 by 2..4. The transparent pixels
    // checked next lie just outside its four sides.
    for (auto [x, y] : {std::pair{4, 2}, {6, 4}})
        EXPECT_TRUE(colorNear(imagePixel(*image, x, y), Color4B::WHITE));
    for (auto [x, y] : {std::pair{3, 2}, {7, 2}, {4, 1}, {4, 5}})
        EXPECT_TRUE(colorNear(imagePixel(*image, x, y), kClear)) << x << "," << y;
    // Turned by 90 degrees, the 4 x 2 sprite covers 11..12 by 10..13.
    for (auto [x, y] : {std::pair{11, 10}, {12, 13}})
        EXPECT_TRUE(colorNear(imagePixel(*image, x, y), Color4B::GREEN));
    for (auto [x, y] : {std::pair{10, 12}, {13, 12}, {11, 14}})
        EXPECT_TRUE(colorNear(imagePixel(*image, x, y), kClear)) << x << "," << y;
}

TEST_F(RenderTextureTest, SeveralBeginsInOneFrameKeepTheirOwnCommandsAndOrder) {
    RenderTexture* target = RenderTexture::create(8, 8);
    // This clear is queued and not yet rendered when the second begin is recorded, so both passes
    // run in the same render. Red around the green square shows that they ran in order.
    target->beginWithClear(1, 0, 0, 1);
    target->end();
    // Below the texture's own global z: still drawn between its begin and end.
    engine::Sprite* early = solidSprite(Color3B::GREEN, 2, 2);
    early->setGlobalZOrder(-5);
    drawInto(target, {early});
    RefPtr<Image> image = target->newImage(false);
    EXPECT_TRUE(colorNear(imagePixel(*image, 1, 1), Color4B::GREEN));
    EXPECT_TRUE(colorNear(imagePixel(*image, 5, 5), Color4B::RED)) << "the first begin's clear ran first";

    // A begin inside a begin is reported in the log, yet each still needs its own end. After the
    // render the renderer must not be left inside a group.
    target->begin();
    target->begin();
    EXPECT_TRUE(engine::Log::contains("begin again before end"));
    target->end();
    target->end();
    renderer().render();
    EXPECT_FALSE(renderer().isInGroup());
}

TEST_F(RenderTextureTest, ImmediateModeBindsAtOnceAndGivesTheFrameBack) {
    RenderTexture* target = RenderTexture::create(8, 8);
    // From here begin binds the texture at once instead of queueing commands.
    target->setQueueRenderMode(false);
    target->beginWithClear(0, 0, 1, 1);
    EXPECT_TRUE(colorNear(imagePixel(*target->newImage(false), 3, 3), Color4B::BLUE))
        << "cleared without a render";
    solidSprite(Color3B::WHITE, 2, 2, Vec2(6, 6))->visit(&renderer(), Mat4::IDENTITY, 0);
    // Immediate mode binds at once, but a visited sprite still goes through the renderer's queue.
    // It has to be rendered before end, while the texture is the target, or it would miss the
    // texture.
    renderer().render();
    target->end();
    RefPtr<Image> image = target->newImage(false);
    EXPECT_TRUE(colorNear(imagePixel(*image, 7, 7), Color4B::WHITE));
    EXPECT_TRUE(colorNear(imagePixel(*image, 5, 5), Color4B::BLUE));

    // Works outside begin and end too, and needs no render in this mode.
    target->clear(1, 0, 0, 1);
    EXPECT_TRUE(colorNear(imagePixel(*target->newImage(false), 7, 7), Color4B::RED));

    // A layer as large as the frame shows that drawing reaches the view again after the texture
    // was bound directly.
    _scene->addChild(LayerColor::create(Color4B::GREEN, 64, 64));
    frame();
    EXPECT_TRUE(colorNear(pixelAt(40, 40), Color4B::GREEN)) << "the frame draws to the view again";
}

TEST_F(RenderTextureTest, ReplacesItsPixelsFromAnImageAndDrawsOnTop) {
    RenderTexture* target = threeColourTexture();
    // Read unflipped, because the round trip below compares bytes and needs the same row order on
    // both sides.
    RefPtr<Image> saved = target->newImage(false);
    // Overwrites the texture with white first, so the comparison can succeed only if
    // replaceWithImage really brought the old pixels back.
    target->clear(1, 1, 1, 1);
    renderer().render();

    ASSERT_TRUE(target->replaceWithImage(saved.get()));
    RefPtr<Image> back = target->newImage(false);
    EXPECT_EQ(std::memcmp(back->getData(), saved->getData(), saved->getDataLen()), 0);

    // The frame buffer is on the new texture: drawing lands in it, and its sprite shows it.
    drawInto(target, {solidSprite(Color3B::WHITE, 2, 2, Vec2(10, 1))});
    RefPtr<Image> drawn = target->newImage(false);
    EXPECT_TRUE(colorNear(imagePixel(*drawn, 10, 1), Color4B::WHITE));
    EXPECT_TRUE(colorNear(imagePixel(*drawn, 0, 0), Color4B::RED));
    target->setPosition(32, 32);
    _scene->addChild(target);
    frame();
    EXPECT_TRUE(colorNear(pixelAt(24, 35), Color4B::BLUE));
    // The texture covers 24..39 by 28..35 in the frame, so its pixel (10, 1) appears at (34, 29).
    EXPECT_TRUE(colorNear(pixelAt(34, 29), Color4B::WHITE));
}

TEST_F(RenderTextureTest, RefusesAnImageOfAnotherSize) {
    RenderTexture* target = threeColourTexture();
    // The GL name is kept to show that a refused image leaves the same texture in place, and its
    // red corner shows that the pixels are untouched.
    const GLuint name = target->getTexture()->getName();
    RefPtr<Image> other = RenderTexture::create(8, 8)->newImage(false);
    EXPECT_FALSE(target->replaceWithImage(other.get()));
    EXPECT_FALSE(target->replaceWithImage(nullptr));
    EXPECT_TRUE(engine::Log::contains("needs an image of that size"));
    EXPECT_EQ(target->getTexture()->getName(), name);
    EXPECT_TRUE(colorNear(imagePixel(*target->newImage(false), 0, 0), Color4B::RED));

    // Reading back has the same size rule: an image of 32 x 8 cannot receive a 16 x 8 texture, and
    // null is refused.
    RefPtr<Image> larger = RenderTexture::create(32, 8)->newImage(false);
    EXPECT_FALSE(target->readImage(larger.get()));
    EXPECT_FALSE(target->readImage(nullptr));
}

// Null is expected for a zero width, for the alpha-only A8 format and for GL_RGBA4, a colour
// format, given as the depth format.
TEST_F(RenderTextureTest, CreationNeedsADrawableSizeAndFormat) {
    EXPECT_EQ(RenderTexture::create(0, 8), nullptr);
    EXPECT_EQ(RenderTexture::create(8, 8, engine::Texture2D::PixelFormat::A8), nullptr);
    EXPECT_EQ(RenderTexture::create(8, 8, engine::Texture2D::PixelFormat::RGBA8888, GL_RGBA4), nullptr);
    // Both depth formats must give a texture that can really be cleared and read, which a non-null
    // pointer alone would not show.
    for (GLuint depth : {GLuint(GL_DEPTH24_STENCIL8_OES), GLuint(GL_DEPTH_COMPONENT16)}) {
        RenderTexture* target = RenderTexture::create(8, 8, engine::Texture2D::PixelFormat::RGBA8888, depth);
        ASSERT_NE(target, nullptr) << depth;
        target->clear(0, 1, 0, 1);
        renderer().render();
        EXPECT_TRUE(colorNear(imagePixel(*target->newImage(), 4, 4), Color4B::GREEN)) << depth;
    }
    RenderTexture* rgb = RenderTexture::create(4, 4, engine::Texture2D::PixelFormat::RGB888);
    ASSERT_NE(rgb, nullptr);
    // The clear asks for alpha 0, but RGB888 stores no alpha, so the pixel must read back as
    // opaque red.
    rgb->clear(1, 0, 0, 0);
    renderer().render();
    EXPECT_TRUE(colorNear(imagePixel(*rgb->newImage(), 1, 1), Color4B::RED)) << "no alpha: reads opaque";
}

/// A frame of 64 x 64 pixels over a 32 x 32 design: the view scales by 2, the texture does not.
class RenderTextureScissorTest : public RenderTextureTest {
protected:
    RenderTextureScissorTest() : RenderTextureTest(Size(64, 64), Size(32, 32)) {}
};

// Clips set while drawing into a texture count in texture pixels and nest among themselves, apart
// from the clip already set on the frame. The frame's clip is 4 design units, or 8 pixels, and
// must apply again once the textures are done.
TEST_F(RenderTextureScissorTest, NestedScissorClipsInTheTexturesPixelsAndLeavesTheFramesAlone) {
    RenderTexture* target = RenderTexture::create(32, 32);
    RenderTexture* unclipped = RenderTexture::create(8, 8);
    renderer().clear();
    // A clip on the frame (design 0..4, pixels 0..8) around drawing into textures and into the frame.
    renderer().pushScissor(0, Rect(0, 0, 4, 4));
    // The outer clip covers 2..21 and the inner one 10..29, so their overlap is 10..21. White is
    // drawn through both, and blue after the first pop through the outer one alone.
    target->begin();
    renderer().pushScissor(0, Rect(2, 2, 20, 20));
    renderer().pushScissor(0, Rect(10, 10, 20, 20));
    LayerColor::create(Color4B::WHITE, 32, 32)->visit(&renderer(), Mat4::IDENTITY, 0);
    renderer().popScissor(0);
    LayerColor::create(Color4B(0, 0, 255, 128), 32, 32)->visit(&renderer(), Mat4::IDENTITY, 0);
    renderer().popScissor(0);
    target->end();
    // The clear must reach the corner of this texture although the frame's clip is still pushed.
    unclipped->beginWithClear(0, 1, 0, 1);
    unclipped->end();
    LayerColor::create(Color4B::RED, 32, 32)->visit(&renderer(), Mat4::IDENTITY, 0);
    renderer().popScissor(0);
    renderer().render();

    RefPtr<Image> image = target->newImage(false);
    // Blue at alpha 128 over white leaves 127 of red and green. Where only the outer clip applied
    // there was no white beneath, so the premultiplied result is (0, 0, 128).
    EXPECT_TRUE(rgbNear(imagePixel(*image, 10, 10), Color3B(127, 127, 255), 1)) << "inside both";
    EXPECT_TRUE(rgbNear(imagePixel(*image, 21, 21), Color3B(127, 127, 255), 1));
    EXPECT_TRUE(rgbNear(imagePixel(*image, 9, 10), Color3B(0, 0, 128), 1)) << "inside the outer only";
    EXPECT_TRUE(rgbNear(imagePixel(*image, 2, 2), Color3B(0, 0, 128), 1));
    EXPECT_TRUE(colorNear(imagePixel(*image, 1, 2), kClear)) << "outside both";
    EXPECT_TRUE(colorNear(imagePixel(*image, 22, 10), kClear));
    EXPECT_TRUE(colorNear(imagePixel(*unclipped->newImage(false), 7, 7), Color4B::GREEN))
        << "the frame's clip stays out";

    EXPECT_TRUE(colorNear(pixelAt(7, 7), Color4B::RED)) << "the frame's clip is back after the textures";
    // Pixel 7 is the last one inside the frame's clip and pixel 8 the first outside it, so an
    // error in the scale of 2 would show here.
    EXPECT_TRUE(colorNear(pixelAt(8, 8), Color4B::BLACK));
}

}  // namespace
}  // namespace enginetest
