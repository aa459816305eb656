// KQLayer: clipping (own and parent space, nested, during screen captures), the protected node,
// content rectangles from framework children, texture loading passed down, and cloning.
#include "framework/core/KQLayer.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <typeinfo>

#include "engine/image/Image.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/LayerColor.h"
#include "engine/nodes/LayerGradient.h"
#include "engine/nodes/Scale9Sprite.h"
#include "engine/nodes/Sprite.h"
#include "framework/core/KQSprite.h"
#include "framework/core/KQUtils.h"
#include "tests/framework/core/KQNodeFixture.h"
#include "tests/framework/core/KQTestNode.h"

namespace {

using engine::Color3B;
using engine::Color4B;
using engine::Rect;
using engine::Size;
using engine::Vec2;
using enginetest::colorNear;

const Color4B kWhite = Color4B::WHITE, kGreen = Color4B::GREEN, kBlue = Color4B::BLUE,
              kBlack = Color4B::BLACK;

/// A layer of one colour, width x height, with its lower-left corner at (x, y).
engine::LayerColor* box(Color4B color, float x, float y, float width, float height) {
    engine::LayerColor* layer = engine::LayerColor::create(color, width, height);
    layer->setPosition(x, y);
    return layer;
}

// The inherited constructors let a derived fixture choose another frame and design size.
// whiteLayer() covers 64 x 64 points, and expectWhiteOnlyIn() reads frame pixels, so the two units
// agree only when one point is one pixel.
class KQLayerTest : public kqtest::KQNodeFixture {
protected:
    using KQNodeFixture::KQNodeFixture;

    /// A layer filled white over the whole frame.
    KQLayer* whiteLayer() {
        // The layer is returned without a parent; the caller has to add it to the scene before
        // frame() can draw it.
        KQLayer* layer = KQLayer::create();
        layer->addChild(box(kWhite, 0, 0, 64, 64));
        return layer;
    }
    /// Whether the frame is white exactly inside rect (checked at its inner corners and one pixel
    /// outside each side).
    void expectWhiteOnlyIn(const Rect& r) {
        // Both ends are inclusive: x 16 with width 16 gives x0 = 16 and x1 = 31, so the outside
        // probes read columns 15 and 32. The rectangle therefore needs at least one pixel of black
        // frame around it.
        const int x0 = static_cast<int>(r.origin.x), y0 = static_cast<int>(r.origin.y);
        const int x1 = x0 + static_cast<int>(r.size.width) - 1, y1 = y0 + static_cast<int>(r.size.height) - 1;
        // Only the first element names std::pair; it fixes the element type of the list, and the
        // plain braces after it convert to that type.
        for (auto [x, y] : {std::pair{x0, y0}, {x1, y0}, {x0, y1}, {x1, y1}})
            EXPECT_TRUE(colorNear(pixelAt(x, y), kWhite)) << "inside at " << x << "," << y;
        for (auto [x, y] : {std::pair{x0 - 1, y0}, {x1 + 1, y1}, {x0, y0 - 1}, {x1, y1 + 1}})
            EXPECT_TRUE(colorNear(pixelAt(x, y), kBlack)) << "outside at " << x << "," << y;
    }
};

// ---- clipping

struct ClipCase {
    const char* name;
    float parentScale;
    Vec2 layerPosition;
    Rect clip;
    // When true, clip is measured in the parent's coordinates, so layerPosition does not shift the
    // window.
    bool inParentSpace;
    Rect window;  // frame pixels left visible
};
// GoogleTest finds this overload through the argument's namespace and prints the case name in its
// messages instead of the raw bytes of the struct.
void PrintTo(const ClipCase& c, std::ostream* os) {
    *os << c.name;
}

class KQLayerClipTest : public KQLayerTest, public ::testing::WithParamInterface<ClipCase> {};

TEST_P(KQLayerClipTest, DrawsTheSubtreeOnlyInsideTheClipWindow) {
    const ClipCase& c = GetParam();
    engine::Node* parent = engine::Node::create();
    parent->setScale(c.parentScale);
    scene()->addChild(parent);
    KQLayer* layer = whiteLayer();
    layer->setPosition(c.layerPosition);
    // The clip is set while the layer still has no parent, so the scale of the ancestors can only
    // enter the result later, once the layer is attached and drawn.
    layer->setClipArea(c.clip, c.inParentSpace);
    parent->addChild(layer);
    frame();
    expectWhiteOnlyIn(c.window);
}

// In the layer's own space the window is (layerPosition + clip origin) * parentScale: (8 + 16, 4 +
// 16) gives (24, 20). In the parent's space the layer position drops out: a clip at 4 under scale
// 2 starts at 8 even though the layer sits at (2, 2). The size scales in both, 8 to 16. The lambda
// turns each case name into part of the test name, so names must be unique and made of letters,
// digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Spaces, KQLayerClipTest,
    ::testing::Values(
        ClipCase{"OwnSpace", 1, {0, 0}, {16, 16, 16, 16}, false, {16, 16, 16, 16}},
        ClipCase{"OwnSpaceMovesWithTheLayer", 1, {8, 4}, {16, 16, 16, 16}, false, {24, 20, 16, 16}},
        ClipCase{"ParentSpaceStaysWhenTheLayerMoves", 1, {8, 4}, {16, 16, 16, 16}, true, {16, 16, 16, 16}},
        ClipCase{"OwnSpaceScalesWithTheAncestors", 2, {0, 0}, {4, 4, 8, 8}, false, {8, 8, 16, 16}},
        ClipCase{"ParentSpaceScalesWithTheParent", 2, {2, 2}, {4, 4, 8, 8}, true, {8, 8, 16, 16}}),
    [](const auto& param) { return std::string(param.param.name); });

TEST_F(KQLayerTest, ANestedClippingLayerClipsToTheOverlapAndTheOuterBoxHoldsAfterIt) {
    KQLayer* outer = KQLayer::create();
    outer->setClipArea(Rect(8, 8, 32, 32), false);  // 8..39
    scene()->addChild(outer);
    KQLayer* inner = whiteLayer();
    inner->setClipArea(Rect(24, 24, 32, 32), false);  // 24..55
    outer->addChild(inner, 0);
    outer->addChild(box(kGreen, 4, 4, 12, 12), 1);  // drawn after the inner layer
    frame();
    EXPECT_TRUE(colorNear(pixelAt(30, 30), kWhite)) << "inside both";
    // The boxes overlap in 24..39, so this is the last pixel in both directions that may be white.
    EXPECT_TRUE(colorNear(pixelAt(39, 39), kWhite));
    EXPECT_TRUE(colorNear(pixelAt(45, 45), kBlack)) << "inside the inner box only";
    EXPECT_TRUE(colorNear(pixelAt(20, 30), kBlack)) << "inside the outer box only";
    // The green box covers 4..15 and the outer clip starts at 8, so 10 shows and 6 does not. Had
    // the inner clip of 24..55 stayed active, 10 would be black too.
    EXPECT_TRUE(colorNear(pixelAt(10, 10), kGreen))
        << "after the inner layer the outer box clips, not the inner";
    EXPECT_TRUE(colorNear(pixelAt(6, 6), kBlack));

    // The inner window is now 44..53 and the outer one ends at 39, so the overlap is empty and
    // must draw nothing. Pixel 46 lies only in the inner box and 30 only in the outer one. The
    // green box has to survive this, since an empty inner clip must not spill over to the siblings
    // drawn later.
    inner->setClipArea(Rect(44, 44, 10, 10), false);  // does not meet the outer box
    frame();
    for (auto [x, y] : {std::pair{30, 30}, {46, 46}, {20, 30}}) EXPECT_TRUE(colorNear(pixelAt(x, y), kBlack));
    EXPECT_TRUE(colorNear(pixelAt(10, 10), kGreen));

    // With the outer clip off, the inner one works alone: 46 lies in 44..53 and turns white, and
    // the green box shows down to its own edge at 4.
    outer->setClipEnabled(false);
    frame();
    EXPECT_TRUE(colorNear(pixelAt(46, 46), kWhite));
    EXPECT_TRUE(colorNear(pixelAt(6, 6), kGreen));
}

/// A 64 x 64 frame showing a 32 x 32 design area: two pixels per point.
class KQLayerScaledViewTest : public KQLayerTest {
protected:
    KQLayerScaledViewTest() : KQLayerTest(Size(64, 64), Size(32, 32)) {}
};

TEST_F(KQLayerScaledViewTest, ScreenCapturesClipWhereTheScreenDid) {
    KQLayer* layer = KQLayer::create();
    layer->addChild(box(kWhite, 0, 0, 32, 32));
    layer->setClipArea(Rect(8, 8, 8, 8), false);  // frame pixels 16..31
    scene()->addChild(layer);
    frame();
    expectWhiteOnlyIn(Rect(16, 16, 16, 16));

    struct CaptureCase {
        Rect area;
        bool frameSize;
        int size, inside, outside;  // the image's size, a pixel inside and one outside the window
    };
    // The window is 8..15 in points. The empty area takes in the whole design area: at one pixel
    // per point 12 is inside and 7 outside, while at frame size the window is 16..31, so 20 is
    // inside and 33 outside. The last area starts at 4, which moves the window to 4..11, so 8 is
    // inside and 12 outside.
    for (const CaptureCase& c : {CaptureCase{Rect(), false, 32, 12, 7}, CaptureCase{Rect(), true, 64, 20, 33},
                                 CaptureCase{Rect(4, 4, 20, 20), false, 20, 8, 12}}) {
        SCOPED_TRACE(testing::Message() << "frame size " << c.frameSize << ", origin " << c.area.origin.x);
        ASSERT_NE(KQUtils::captureScreen(scene(), c.area, c.frameSize), nullptr);
        const engine::Image* image = KQUtils::getLastScreenShotImage();
        ASSERT_EQ(image->getWidth(), c.size);
        // Image rows run from the top.
        EXPECT_EQ(enginetest::imagePixel(*image, c.inside, c.size - 1 - c.inside).a, 255);
        // Each outside probe leaves the window along one axis only, so the horizontal and vertical
        // clip edges are checked separately. For the first case the inside row is 32 - 1 - 12 =
        // 19. Clipped pixels have to stay transparent, hence alpha 0.
        EXPECT_EQ(enginetest::imagePixel(*image, c.outside, c.size - 1 - c.inside).a, 0);
        EXPECT_EQ(enginetest::imagePixel(*image, c.inside, c.size - 1 - c.outside).a, 0);
    }
    KQUtils::releaseLastScreenShot();
    // Drawing once more shows that the captures, with their own scales and origins, left the clip
    // on the screen unchanged.
    frame();
    expectWhiteOnlyIn(Rect(16, 16, 16, 16));
}

// ---- protected node

TEST_F(KQLayerTest, TheProtectedNodeLiesBetweenNegativeAndOtherChildren) {
    KQLayer* layer = KQLayer::create();
    scene()->addChild(layer);
    // This has to come before the first getProtectedNode() call, which makes the node on demand.
    EXPECT_FALSE(layer->hasProtectedNode());
    layer->getProtectedNode()->addChild(box(kWhite, 8, 0, 16, 8));  // x 8..23
    layer->addChild(box(kBlue, 0, 0, 16, 8), -1);                   // x 0..15, beneath
    layer->addChild(box(kGreen, 16, 0, 16, 8), 0);                  // x 16..31, above
    // The protected node is drawn among the children but is not counted as one of them.
    EXPECT_EQ(layer->getChildrenCount(), 2u);
    frame();
    // Each box overlaps the next by 8 pixels, so the colour in an overlap tells the draw order: x
    // 12 is under both blue and white and shows white, x 20 is under both white and green and
    // shows green.
    EXPECT_TRUE(colorNear(pixelAt(4, 4), kBlue));
    EXPECT_TRUE(colorNear(pixelAt(12, 4), kWhite));
    EXPECT_TRUE(colorNear(pixelAt(20, 4), kGreen));

    layer->setOpacity(0);
    frame();
    EXPECT_TRUE(colorNear(pixelAt(12, 4), kBlack)) << "the holder follows the layer's opacity";
}

// ---- content rectangles

TEST_F(KQLayerTest, TheContentRectangleIsTheBoxOfTheFrameworkChildrenElseTheLayersOwn) {
    KQLayer* layer = KQLayer::create();
    layer->setContentSize(Size(20, 10));
    layer->setPosition(5, 5);
    scene()->addChild(layer);
    EXPECT_EQ(layer->getContentRectInWorld(), Rect(5, 5, 20, 10)) << "no children";

    // Both this sprite and the node in the holder are larger than the layer, so counting either of
    // them would enlarge the rectangle.
    engine::Sprite* plain = engine::Sprite::create();
    plain->setContentSize(Size(100, 100));
    layer->addChild(plain);
    layer->getProtectedNode()->addChild(kqtest::KQTestNode::create(Size(200, 200)));
    EXPECT_EQ(layer->getContentRectInWorld(), Rect(5, 5, 20, 10))
        << "plain children and the holder do not count";

    auto* left = kqtest::KQTestNode::create(Size(10, 10));
    left->setPosition(-3, 40);
    layer->addChild(left);
    auto* right = kqtest::KQTestNode::create(Size(8, 4));
    right->setPosition(30, 2);
    right->setScale(2);
    layer->addChild(right);
    // In the layer's space left covers x -3..7, y 40..50, and right, 16 x 8 after scaling, covers
    // x 30..46, y 2..10. Their union starts at (-3, 2) and measures 49 x 48; the layer position
    // (5, 5) moves it to (2, 7) in the world. The layer's own size no longer counts, or the box
    // would start at y 0.
    EXPECT_EQ(layer->getContentRectInWorld(), Rect(2, 7, 49, 48));
    EXPECT_EQ(layer->getContentRectInNode(), Rect(-3, 2, 49, 48));
    EXPECT_EQ(layer->getContentScaleSize(), Size(49, 48));

    int clicks = 0;
    layer->setOnClick([&](engine::Node*, KQTouchEvent*) { ++clicks; });
    // In the layer's space this is (15, 15): above its own height of 10, but within the union's x
    // -3..46 and y 2..50.
    tap(Vec2(20, 20));  // inside the children's box, outside every child and the layer's own size
    EXPECT_EQ(clicks, 1) << "the children's box is the default hit area";
}

// ---- textures of the framework children

TEST_F(KQLayerTest, UnloadingHidesTheLayerAndUnloadsTheFrameworkSpritesBelowIt) {
    png("red.png", 16, 8, Color4B::RED);
    KQLayer* layer = KQLayer::create();
    scene()->addChild(layer);
    KQSprite* sprite = KQSprite::create("red.png", true);
    layer->addChild(sprite);
    KQLayer* nested = KQLayer::create();
    layer->addChild(nested);
    KQSprite* deep = KQSprite::create("red.png", true);
    nested->addChild(deep);
    engine::Sprite* plain = engine::Sprite::create("red.png");
    layer->addChild(plain);

    // One call on the top layer has to reach deep through nested, so the checks cover both levels.
    layer->unloadSpriteTexture();
    EXPECT_FALSE(layer->isVisible());
    EXPECT_FALSE(nested->isVisible());
    EXPECT_FALSE(sprite->isSpriteLoaded());
    EXPECT_FALSE(deep->isSpriteLoaded());
    // Without its texture a framework sprite reports 4 x 4 rather than the picture's 16 x 8, so
    // layout code that reads its size sees a different value until the texture is loaded again.
    EXPECT_EQ(deep->getContentSize(), Size(4, 4));
    EXPECT_EQ(plain->getContentSize(), Size(16, 8)) << "plain children are skipped";

    // The argument false asks for a load that is not in the background, so the checks can follow
    // at once without running frames.
    layer->loadSpriteTexture(false);
    EXPECT_TRUE(layer->isVisible() && nested->isVisible());
    EXPECT_TRUE(sprite->isSpriteLoaded() && deep->isSpriteLoaded());
    EXPECT_EQ(deep->getContentSize(), Size(16, 8));
}

TEST_F(KQLayerTest, APressedLayerSwapsTheTexturesOfItsFrameworkSprites) {
    png("red.png", 16, 8, Color4B::RED);
    png("red_press.png", 16, 8, kGreen);
    KQLayer* layer = KQLayer::create();
    scene()->addChild(layer);
    KQSprite* sprite = KQSprite::create("red.png", true);
    // With the anchor at its corner the sprite covers x 10..25, y 10..17, which puts the touch at
    // (12, 12) on it.
    sprite->setAnchorPoint(Vec2::ZERO);
    sprite->setPosition(10, 10);
    layer->addChild(sprite);
    layer->setOnClick([](engine::Node*, KQTouchEvent*) {});
    // The suffix goes in front of the extension: "red.png" becomes "red_press.png", so a picture
    // of that name must exist before the press.
    layer->setSelectedSpriteSuffix("_press", nullptr, false);

    touches.touchBegan(1, Vec2(12, 12));
    frame();
    EXPECT_EQ(sprite->getSpriteFileName(), "red_press.png");
    touches.touchEnded(1, Vec2(12, 12));
    frame();
    EXPECT_EQ(sprite->getSpriteFileName(), "red.png");
}

// ---- cloning

class DerivedLayer : public KQLayer {
public:
    // Hides KQLayer::create(), which would make a plain KQLayer; the cloning test needs a source
    // whose dynamic type differs from that of its copy.
    static DerivedLayer* create() { return engine::createAutoreleased<DerivedLayer>(); }
};

TEST_F(KQLayerTest, AClonedLayerIsAPlainKQLayerWithoutClippingAndWithItsChildren) {
    DerivedLayer* source = DerivedLayer::create();
    source->setClipArea(Rect(0, 0, 1, 1), false);
    source->setContentSize(Size(30, 20));
    source->setIgnoreAnchorPointForPosition(false);
    source->setPosition(3, 4);
    // The tags 10 to 15 identify the children in the copy, where the source pointers are of no
    // use; 11 sits under the protected node and has to be looked up there.
    source->addChild(kqtest::KQTestNode::create(Size(5, 5)), 2, 10);
    source->getProtectedNode()->addChild(kqtest::KQTestNode::create(Size(6, 6)), 0, 11);
    engine::LayerColor* colour = box(Color4B(10, 20, 30, 40), 1, 2, 7, 8);
    colour->setScale(1.5f);
    source->addChild(colour, -1, 12);
    source->addChild(engine::LayerGradient::create(Color4B(1, 2, 3, 4), Color4B(5, 6, 7, 8), Vec2(1, 0)), 0,
                     13);
    source->addChild(engine::Label::createWithSystemFont("x", "Arial", 12), 0, 14);
    png("nine.png", 12, 12, kBlue);
    engine::Scale9Sprite* nine = engine::Scale9Sprite::create(Rect(3, 3, 6, 6), "nine.png");
    nine->setContentSize(Size(40, 30));
    nine->setScale9Enabled(false);
    nine->setVisible(false);
    source->addChild(nine, 0, 15);

    // The second argument decides whether plain engine children are cloned as well; the framework
    // children are cloned either way.
    KQBase* cloned = source->clone(true, true);
    auto* copy = dynamic_cast<KQLayer*>(cloned);
    ASSERT_NE(copy, nullptr);
    // The cast above would also accept a DerivedLayer, so only typeid proves that the copy is
    // exactly a KQLayer.
    EXPECT_EQ(typeid(*copy), typeid(KQLayer));
    EXPECT_FALSE(copy->isClipAreaEnabled());
    EXPECT_EQ(copy->getContentSize(), Size(30, 20));
    EXPECT_FALSE(copy->isIgnoreAnchorPointForPosition());
    EXPECT_EQ(copy->getPosition(), Vec2(3, 4));
    EXPECT_NE(dynamic_cast<kqtest::KQTestNode*>(copy->getChildByTag(10)), nullptr);
    EXPECT_NE(dynamic_cast<kqtest::KQTestNode*>(copy->getProtectedNode()->getChildByTag(11)), nullptr);

    auto* colourCopy = dynamic_cast<engine::LayerColor*>(copy->getChildByTag(12));
    ASSERT_NE(colourCopy, nullptr);
    // The Color4B given to the source is split in two: its first three components are the colour,
    // and the fourth, 40, is the opacity.
    EXPECT_EQ(colourCopy->getColor(), Color3B(10, 20, 30));
    EXPECT_EQ(colourCopy->getOpacity(), 40);
    EXPECT_EQ(colourCopy->getContentSize(), Size(7, 8));
    EXPECT_EQ(colourCopy->getPosition(), Vec2(1, 2));
    EXPECT_EQ(colourCopy->getScale(), 1.5f);
    EXPECT_EQ(colourCopy->getLocalZOrder(), -1);
    auto* gradientCopy = dynamic_cast<engine::LayerGradient*>(copy->getChildByTag(13));
    ASSERT_NE(gradientCopy, nullptr);
    EXPECT_EQ(gradientCopy->getStartColor(), Color3B(1, 2, 3));
    EXPECT_EQ(gradientCopy->getStartOpacity(), 4);
    EXPECT_EQ(gradientCopy->getEndColor(), Color3B(5, 6, 7));
    EXPECT_EQ(gradientCopy->getEndOpacity(), 8);
    EXPECT_EQ(gradientCopy->getVector(), Vec2(1, 0));
    EXPECT_EQ(copy->getChildByTag(14), nullptr) << "labels are not rebuilt";
    auto* nineCopy = dynamic_cast<engine::Scale9Sprite*>(copy->getChildByTag(15));
    ASSERT_NE(nineCopy, nullptr);
    // The copy shares the source's texture object instead of holding a second one.
    EXPECT_EQ(nineCopy->getSprite()->getTexture(), nine->getSprite()->getTexture());
    EXPECT_EQ(nineCopy->getCapInsets(), Rect(3, 3, 6, 6));
    EXPECT_EQ(nineCopy->getContentSize(), Size(40, 30));
    EXPECT_FALSE(nineCopy->isScale9Enabled());
    EXPECT_FALSE(nineCopy->isVisible());

    // Of the five direct children only the KQTestNode with tag 10 remains; the one under the
    // protected node does not enter the count.
    auto* frameworkOnly = dynamic_cast<KQLayer*>(source->clone(true, false));
    EXPECT_EQ(frameworkOnly->getChildrenCount(), 1u);
}

}  // namespace
