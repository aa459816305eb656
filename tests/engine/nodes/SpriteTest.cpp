/*
 * Renders sprites into a small off-screen frame and compares single pixels and property values
 * with results worked out by hand. A test writes its PNG files to the writable folder, loads them
 * as textures or sprites, adds nodes to the scene that SetUp started, and calls frame() before it
 * reads pixels back. Frame coordinates count y upwards from the bottom, while texture rectangles
 * and pixel lists count from the top. The parameterised suites take placement and blend cases from
 * tables, so a new case is a new row. The later tests look at batching, at what repeated
 * initialisation keeps, and at failed loads.
 */
#include "engine/nodes/Sprite.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "engine/image/Image.h"
#include "engine/nodes/LayerColor.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/Log.h"
#include "engine/render/TextureCache.h"
#include "tests/engine/nodes/DrawingTestHelpers.h"
#include "tests/support/SceneRenderTest.h"

namespace enginetest {
namespace {

using engine::BlendFunc;
using engine::Color3B;
using engine::Color4B;
using engine::Rect;
using engine::Size;
using engine::Sprite;
using engine::Vec2;

// Fixture for the sprite tests: it starts a scene for each test and offers helpers that turn pixel
// lists into files and textures.
class SpriteTest : public SceneRenderTest {
protected:
    void SetUp() override {
        SceneRenderTest::SetUp();
        // The base SetUp may skip or fail the test, and that only leaves the base function.
        // Without this check runScene() would be called on a renderer that was not set up.
        if (IsSkipped() || HasFatalFailure()) return;
        _scene = runScene();
    }

    /// A PNG in the writable folder; returns its full path.
    std::string png(const std::string& name, int width, int height,
                    const std::vector<Color4B>& pixelsTopFirst) {
        // The name is appended directly, so writablePath() has to end with a separator. A failed
        // write is reported but does not stop the test; the path is returned in either case.
        std::string path = writablePath() + name;
        EXPECT_TRUE(writeTestPng(path, width, height, pixelsTopFirst));
        return path;
    }
    /// The texture of a PNG decoded with or without premultiplied alpha.
    engine::Texture2D* texture(const std::string& path, bool premultiply) {
        // The switch is static and so shared by all decoding in the process. It has to be set
        // before addImage(), because premultiplication is applied while the PNG is decoded.
        engine::Image::setPNGPremultipliedAlphaEnabled(premultiply);
        engine::Texture2D* result = director()->getTextureCache()->addImage(path);
        // Puts back true, not the value found on entry. Tests that load by file name, without this
        // helper, rely on that setting.
        engine::Image::setPNGPremultipliedAlphaEnabled(true);
        return result;
    }

    // Stays null when SetUp returns early; test bodies do not run in that case.
    engine::Scene* _scene = nullptr;
};

// ---- placement

struct PlacementCase {
    const char* name;
    // Applied after the sprite is placed at (32, 32) and before it joins the scene, so a case
    // states only what differs from a centred 8 x 8 sprite.
    std::function<void(Sprite*)> setup;
    // x0 and y0 name the lowest, leftmost covered pixel. An 8 x 8 sprite centred on (32, 32)
    // covers 28 to 35 both ways, written as 28, 28, 8, 8.
    int x0, y0, width, height;  // the frame pixels the sprite covers
    // The colours as seen in the frame after the transform, not as stored in the image.
    Color4B topLeft, topRight, bottomLeft, bottomRight;
};
// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// PlacementCase. A failing case then shows its name instead of a dump of the struct's bytes.
void PrintTo(const PlacementCase& c, std::ostream* os) {
    *os << c.name;
}

// Uses WithParamInterface and not TestWithParam, because the fixture already has ::testing::Test
// as a base and a second one would be ambiguous.
class SpritePlacementTest : public SpriteTest, public ::testing::WithParamInterface<PlacementCase> {};

// The quadrants of the untransformed image in reading order: red and green on top, blue and white
// below.
const Color4B R = Color4B::RED, G = Color4B::GREEN, B = Color4B::BLUE, W = Color4B::WHITE;

TEST_P(SpritePlacementTest, CoversItsBoxWithTheQuadrantsWhereTheTransformPutsThem) {
    const PlacementCase& c = GetParam();
    Sprite* sprite = Sprite::create(png("quadrants.png", 8, 8, quadrantPixels(8)));
    ASSERT_NE(sprite, nullptr);
    sprite->setPosition(32, 32);
    c.setup(sprite);
    _scene->addChild(sprite);
    frame();

    // Last covered pixel, inclusive: 28 + 8 - 1 = 35.
    const int x1 = c.x0 + c.width - 1, y1 = c.y0 + c.height - 1;
    // Samples a quarter and three quarters of the way across, well inside each quadrant. For x0 =
    // 28 and width 8 that gives 30 and 34.
    const int left = c.x0 + c.width / 4, right = c.x0 + c.width * 3 / 4;
    // The flattest case has height 4 from y0 = 30, which gives 31 and 33, still one sample in each
    // half.
    const int bottom = c.y0 + c.height / 4, top = c.y0 + c.height * 3 / 4;
    EXPECT_TRUE(colorNear(pixelAt(left, top), c.topLeft)) << "top left";
    EXPECT_TRUE(colorNear(pixelAt(right, top), c.topRight)) << "top right";
    EXPECT_TRUE(colorNear(pixelAt(left, bottom), c.bottomLeft)) << "bottom left";
    EXPECT_TRUE(colorNear(pixelAt(right, bottom), c.bottomRight)) << "bottom right";
    // Exact edges: the corner pixels are the quadrants' colours, their outer neighbours background.
    EXPECT_TRUE(colorNear(pixelAt(c.x0, y1), c.topLeft));
    // Two opposite corners fix all four edges of the box: this one holds the right and bottom
    // edge, the one before it the left and top edge.
    EXPECT_TRUE(colorNear(pixelAt(x1, c.y0), c.bottomRight));
    // One pixel beyond each side, in the order left, right, below, above. For the centred sprite
    // these are (27, 28), (36, 35), (28, 27) and (35, 36).
    for (auto [x, y] : {std::pair{c.x0 - 1, c.y0}, {x1 + 1, y1}, {c.x0, c.y0 - 1}, {x1, y1 + 1}})
        EXPECT_TRUE(colorNear(pixelAt(x, y), Color4B::BLACK)) << "outside at " << x << "," << y;
}

// Boxes follow from the anchor staying at (32, 32). Scaling 8 x 8 by 2 and 0.5 gives 16 x 4, so
// the middle anchor puts it at 32 - 8 = 24 and 32 - 2 = 30. A clockwise quarter turn moves the
// bottom-left quadrant to the top left, hence blue, red, white, green.
INSTANTIATE_TEST_SUITE_P(
    Transforms, SpritePlacementTest,
    ::testing::Values(
        PlacementCase{"anchor middle", [](Sprite*) {}, 28, 28, 8, 8, R, G, B, W},
        PlacementCase{"anchor bottom left", [](Sprite* s) { s->setAnchorPoint(Vec2(0, 0)); }, 32, 32, 8, 8, R,
                      G, B, W},
        PlacementCase{"anchor top right", [](Sprite* s) { s->setAnchorPoint(Vec2(1, 1)); }, 24, 24, 8, 8, R,
                      G, B, W},
        PlacementCase{"scale 2 about the anchor", [](Sprite* s) { s->setScale(2); }, 24, 24, 16, 16, R, G, B,
                      W},
        PlacementCase{"scale 2 by 0.5", [](Sprite* s) { s->setScale(2, 0.5f); }, 24, 30, 16, 4, R, G, B, W},
        PlacementCase{"rotation 90 clockwise", [](Sprite* s) { s->setRotation(90); }, 28, 28, 8, 8, B, R, W,
                      G},
        PlacementCase{"rotation 180", [](Sprite* s) { s->setRotation(180); }, 28, 28, 8, 8, W, B, G, R},
        PlacementCase{"flipped x", [](Sprite* s) { s->setFlippedX(true); }, 28, 28, 8, 8, G, R, W, B},
        PlacementCase{"flipped y", [](Sprite* s) { s->setFlippedY(true); }, 28, 28, 8, 8, B, W, R, G},
        PlacementCase{"flipped both, bottom-left anchor",
                      [](Sprite* s) {
                          // Flipping mirrors the picture inside its box and leaves the box alone.
                          // With the bottom-left anchor the sprite still covers 32 to 39, and only
                          // the colours change places, as in a turn by 180 degrees.
                          s->setFlippedX(true);
                          s->setFlippedY(true);
                          s->setAnchorPoint(Vec2(0, 0));
                      },
                      32, 32, 8, 8, W, B, G, R}),
    caseName<PlacementCase>);

// ---- draw order

TEST_F(SpriteTest, ChildrenDrawByLocalZWithTiesInOrderOfArrivalAndGlobalZFirst) {
    // The parent covers 16..47; children are placed in its space.
    Sprite* parent = solidSprite(Color3B::RED, 32, 32, Vec2(16, 16));
    _scene->addChild(parent);
    // Added before its siblings, so order of arrival alone would put it below them. Its pointer is
    // kept for the later reorderChild().
    Sprite* cyan = solidSprite(Color3B(0, 255, 255), 8, 8, Vec2(12, 12));  // 28..35, z 1, added first
    parent->addChild(cyan, 1);
    parent->addChild(solidSprite(Color3B::GREEN, 16, 16, Vec2(-8, -8)), -1);     // 8..23
    parent->addChild(solidSprite(Color3B::YELLOW, 16, 16, Vec2(-12, -12)), -2);  // 4..19, under green
    parent->addChild(solidSprite(Color3B::MAGENTA, 8, 8, Vec2(-4, -4)), -1);     // 12..19, over green
    parent->addChild(solidSprite(Color3B::BLUE, 8, 8, Vec2(4, 4)), 0);           // 20..27
    parent->addChild(solidSprite(Color3B::WHITE, 8, 8, Vec2(8, 8)), 0);          // 24..31, over blue
    // Added last, but a lower global z draws it before everything at global z 0: under the parent.
    Sprite* early = solidSprite(Color3B::ORANGE, 4, 4, Vec2(40, 40));
    // The sprite covers 40..43, wholly inside the parent's box, so it is hidden only if the global
    // order wins over the order of arrival.
    early->setGlobalZOrder(-1);
    _scene->addChild(early);
    frame();

    // Each sample lies where the sprite under test overlaps its rival. (5, 5) is the exception:
    // only yellow reaches it, which proves that yellow is drawn at all.
    EXPECT_TRUE(colorNear(pixelAt(5, 5), Color4B(Color3B::YELLOW, 255)));
    EXPECT_TRUE(colorNear(pixelAt(10, 10), Color4B::GREEN)) << "z -1 over z -2";
    EXPECT_TRUE(colorNear(pixelAt(13, 13), Color4B(Color3B::MAGENTA, 255))) << "later of two at z -1 on top";
    EXPECT_TRUE(colorNear(pixelAt(18, 18), Color4B(Color3B::RED, 255)))
        << "the parent over its negative children";
    EXPECT_TRUE(colorNear(pixelAt(21, 21), Color4B::BLUE));
    EXPECT_TRUE(colorNear(pixelAt(25, 25), Color4B::WHITE)) << "later of two at z 0 on top";
    EXPECT_TRUE(colorNear(pixelAt(29, 29), Color4B(0, 255, 255, 255))) << "z 1 over z 0 though added first";
    EXPECT_TRUE(colorNear(pixelAt(41, 41), Color4B::RED)) << "global z -1 under the parent";

    // Moves cyan from z 1 to below yellow at -2. At (29, 29) the white sprite under it comes to
    // light; at (33, 33) no other child lies, so the parent's red shows.
    parent->reorderChild(cyan, -3);
    frame();
    EXPECT_TRUE(colorNear(pixelAt(29, 29), Color4B::WHITE))
        << "moved under the parent and its other children";
    EXPECT_TRUE(colorNear(pixelAt(33, 33), Color4B::RED));
}

// ---- texture rectangles and sprite frames

TEST_F(SpriteTest, TextureRectShowsThatPartOfTheTexture) {
    const std::string path = png("quadrants16.png", 16, 16, quadrantPixels(16));
    // Rectangle y runs down from the top of the image, so (8, 0) begins the top-right quadrant,
    // which is green.
    Sprite* greenQuarter = Sprite::create(path, Rect(8, 0, 8, 8));
    ASSERT_NE(greenQuarter, nullptr);
    EXPECT_EQ(greenQuarter->getContentSize(), Size(8, 8));
    greenQuarter->setAnchorPoint(Vec2(0, 0));
    greenQuarter->setPosition(10, 10);
    _scene->addChild(greenQuarter);
    // A rectangle across the quadrant borders: its top-left is red, its bottom-right white.
    Sprite* middle = Sprite::create(path, Rect(4, 4, 8, 8));
    middle->setAnchorPoint(Vec2(0, 0));
    middle->setPosition(30, 10);
    _scene->addChild(middle);
    frame();

    // Opposite corners of the 8 x 8 box at (10, 10); the pixel at x = 18 checked next is the first
    // one outside it.
    for (auto [x, y] : {std::pair{10, 10}, {17, 17}})
        EXPECT_TRUE(colorNear(pixelAt(x, y), G)) << x << "," << y;
    EXPECT_TRUE(colorNear(pixelAt(18, 10), Color4B::BLACK));
    EXPECT_TRUE(colorNear(pixelAt(30, 17), R));
    EXPECT_TRUE(colorNear(pixelAt(37, 17), G));
    EXPECT_TRUE(colorNear(pixelAt(30, 10), B));
    EXPECT_TRUE(colorNear(pixelAt(37, 10), W));

    // Texels from row 8 down on the left are the blue quadrant. The size stays 8 x 8, so the same
    // pixels are covered as before.
    greenQuarter->setTextureRect(Rect(0, 8, 8, 8));
    frame();
    EXPECT_TRUE(colorNear(pixelAt(13, 13), B)) << "a new rectangle of the same texture";
}

TEST_F(SpriteTest, WithoutTextureDrawsItsColourAndNothingWhileEmpty) {
    Sprite* empty = Sprite::create();
    // White would stand out against the black background, so a black pixel proves that nothing was
    // drawn.
    empty->setColor(Color3B::WHITE);
    empty->setPosition(32, 32);
    _scene->addChild(empty);
    frame();
    EXPECT_TRUE(colorNear(pixelAt(32, 32), Color4B::BLACK)) << "no texture and no rectangle: nothing";

    // A rectangle gives the sprite a size even without a texture. 4 x 2 centred on (32, 32) covers
    // x 30..33 and y 31..32, and the four checks below sit on both sides of those edges.
    empty->setTextureRect(Rect(0, 0, 4, 2));
    empty->setColor(Color3B::GREEN);
    frame();
    EXPECT_TRUE(colorNear(pixelAt(30, 31), G));
    EXPECT_TRUE(colorNear(pixelAt(33, 32), G));
    EXPECT_TRUE(colorNear(pixelAt(34, 32), Color4B::BLACK));
    EXPECT_TRUE(colorNear(pixelAt(30, 33), Color4B::BLACK));
}

// ---- blending

struct BlendCase {
    const char* name;
    Color4B texel;
    // Decides how the texel is stored, and with it the blend function the sprite picks by itself.
    bool premultiplyOnDecode;
    uint8_t opacity;
    // Multiplied into the texel: white leaves it as it is, while (255, 128, 0) turns a white texel
    // into just that colour.
    Color3B color;
    const BlendFunc* blend;  // null keeps the default
    Color3B expected;        // over an opaque (100, 100, 100) background
};
void PrintTo(const BlendCase& c, std::ostream* os) {
    *os << c.name;
}

class SpriteBlendTest : public SpriteTest, public ::testing::WithParamInterface<BlendCase> {};

TEST_P(SpriteBlendTest, BlendsOverTheBackground) {
    const BlendCase& c = GetParam();
    // Added first at the same z, so the sprite is drawn on top of it.
    _scene->addChild(engine::LayerColor::create(Color4B(100, 100, 100, 255)));
    // All four texels are equal, so neither filtering nor scaling can change the colour found in
    // the middle.
    engine::Texture2D* tex =
        texture(png("texel.png", 2, 2, std::vector<Color4B>(4, c.texel)), c.premultiplyOnDecode);
    ASSERT_NE(tex, nullptr);
    Sprite* sprite = Sprite::createWithTexture(tex);
    // Checked before the case may replace the blend function, since this is about the choice made
    // from the texture.
    EXPECT_EQ(sprite->getBlendFunc(),
              c.premultiplyOnDecode ? BlendFunc::ALPHA_PREMULTIPLIED : BlendFunc::ALPHA_NON_PREMULTIPLIED);
    // With premultiplied colours the opacity has to scale red, green and blue too, otherwise a
    // faded sprite would come out too bright.
    EXPECT_EQ(sprite->isOpacityModifyRGB(), c.premultiplyOnDecode);
    // 2 x 2 texels become 16 x 16 pixels, 24..39 in both directions.
    sprite->setScale(8);
    sprite->setPosition(32, 32);
    sprite->setOpacity(c.opacity);
    sprite->setColor(c.color);
    // Additive blending keeps the whole background: 100 + 255 * 128/255 = 228. With blending off
    // the stored texel replaces it, and half-transparent red is stored premultiplied, so red
    // arrives as 128.
    if (c.blend) sprite->setBlendFunc(*c.blend);
    _scene->addChild(sprite);
    frame();
    // The tolerance of 1 takes up rounding in 8-bit channels, such as 177.8 against 178.
    EXPECT_TRUE(rgbNear(pixelAt(32, 32), c.expected, 1));
    EXPECT_TRUE(rgbNear(pixelAt(4, 4), Color3B(100, 100, 100))) << "background outside the sprite";
}

// Half-transparent red over grey: 255 * 128/255 + 100 * 127/255 = 177.8 for red, 49.8 for the others.
INSTANTIATE_TEST_SUITE_P(
    Cases, SpriteBlendTest,
    ::testing::Values(BlendCase{"premultiplied texel", Color4B(255, 0, 0, 128), true, 255, Color3B::WHITE,
                                nullptr, Color3B(178, 50, 50)},
                      BlendCase{"straight texel", Color4B(255, 0, 0, 128), false, 255, Color3B::WHITE,
                                nullptr, Color3B(178, 50, 50)},
                      BlendCase{"opacity on a premultiplied texture", Color4B::WHITE, true, 128,
                                Color3B::WHITE, nullptr, Color3B(178, 178, 178)},
                      BlendCase{"opacity on a straight texture", Color4B::WHITE, false, 128, Color3B::WHITE,
                                nullptr, Color3B(178, 178, 178)},
                      BlendCase{"colour tints the texel", Color4B::WHITE, true, 255, Color3B(255, 128, 0),
                                nullptr, Color3B(255, 128, 0)},
                      BlendCase{"additive", Color4B::WHITE, false, 128, Color3B::WHITE, &BlendFunc::ADDITIVE,
                                Color3B(228, 228, 228)},
                      BlendCase{"blending off", Color4B(255, 0, 0, 128), true, 255, Color3B::WHITE,
                                &BlendFunc::DISABLE, Color3B(128, 0, 0)}),
    caseName<BlendCase>);

TEST_F(SpriteTest, SpritesSharingTextureAndStateDrawInOneBatch) {
    engine::Texture2D* tex = texture(png("batch.png", 2, 2, std::vector<Color4B>(4, Color4B::WHITE)), true);
    Sprite* first = Sprite::createWithTexture(tex);
    Sprite* second = Sprite::createWithTexture(tex);
    first->setPosition(10, 10);
    second->setPosition(20, 20);
    _scene->addChild(first);
    _scene->addChild(second);
    // The sprite has not been given a state, so it must hold the renderer's shared default object.
    // Pointer equality matters, because batching depends on sharing it.
    EXPECT_EQ(first->getGLProgramState(), renderer().getDefaultGLProgramState(true));
    frame();
    // Two sprites at different places, yet one batch: texture, state and blend function are the
    // same.
    EXPECT_EQ(renderer().getDrawnBatches(), 1u);

    // A state of its own (even of the same program) is drawn apart.
    second->setGLProgramState(engine::GLProgramState::create(first->getGLProgramState()->getGLProgram()));
    frame();
    EXPECT_EQ(renderer().getDrawnBatches(), 2u);
    // The state of its own is withdrawn before the blend function changes. Otherwise the count of
    // 2 would already follow from the state and say nothing about blending.
    second->setGLProgramState(nullptr);
    second->setBlendFunc(BlendFunc::ADDITIVE);
    frame();
    EXPECT_EQ(renderer().getDrawnBatches(), 2u);
}

// ---- initialisation

class RecordingSprite : public Sprite {
public:
    // Records the size and passes it on, so the sprite behaves as usual while the list shows each
    // call in order.
    void setContentSize(const Size& size) override {
        sizes.push_back(size);
        Sprite::setContentSize(size);
    }
    std::vector<Size> sizes;
};

TEST_F(SpriteTest, InitSetsAnEmptyContentSizeThroughTheVirtualSetter) {
    engine::RefPtr<RecordingSprite> sprite(new RecordingSprite());
    // RefPtr holds a reference of its own, so the one that came with new is given back. Doing this
    // before RefPtr took hold would destroy the sprite.
    sprite->release();
    ASSERT_TRUE(sprite->init());
    // Comparing whole vectors demands exactly one call. Calls from the base constructor could not
    // show up here, since the override is not yet active at that point.
    EXPECT_EQ(sprite->sizes, std::vector<Size>{Size(0, 0)});
    EXPECT_EQ(sprite->getTexture(), nullptr);
    EXPECT_EQ(sprite->getTextureRect(), Rect::ZERO);
    EXPECT_EQ(sprite->getAnchorPoint(), Vec2::ANCHOR_MIDDLE);
}

TEST_F(SpriteTest, InitWithTextureResetsOnlyTextureRectAndContentSize) {
    engine::Texture2D* small = texture(png("small.png", 4, 2, std::vector<Color4B>(8, R)), true);
    engine::Texture2D* large = texture(png("large.png", 16, 8, std::vector<Color4B>(128, G)), true);
    Sprite* sprite = Sprite::createWithTexture(small);
    // The values from here on differ from the defaults, so a property that initWithTexture()
    // resets cannot go unnoticed.
    sprite->setPosition(40, 20);
    sprite->setScale(2, 3);
    sprite->setRotation(30);
    sprite->setAnchorPoint(Vec2(0.25f, 1));
    sprite->setFlippedX(true);
    sprite->setColor(Color3B::BLUE);
    sprite->setOpacity(99);
    sprite->addChild(engine::Node::create());

    // The 6 x 5 rectangle matches neither texture's size, so the content size can only have come
    // from the rectangle.
    ASSERT_TRUE(sprite->initWithTexture(large, Rect(2, 1, 6, 5)));
    EXPECT_EQ(sprite->getTexture(), large);
    EXPECT_EQ(sprite->getTextureRect(), Rect(2, 1, 6, 5));
    EXPECT_EQ(sprite->getContentSize(), Size(6, 5));
    EXPECT_EQ(sprite->getPosition(), Vec2(40, 20));
    EXPECT_EQ(sprite->getScaleX(), 2);
    EXPECT_EQ(sprite->getScaleY(), 3);
    EXPECT_EQ(sprite->getRotation(), 30);
    EXPECT_EQ(sprite->getAnchorPoint(), Vec2(0.25f, 1));
    EXPECT_TRUE(sprite->isFlippedX());
    EXPECT_EQ(sprite->getColor(), Color3B::BLUE);
    EXPECT_EQ(sprite->getOpacity(), 99);
    EXPECT_EQ(sprite->getChildrenCount(), 1u);

    // Starts from a sprite that already has a rectangle, so an old one left in place would fail
    // the check.
    ASSERT_TRUE(sprite->initWithTexture(small));
    EXPECT_EQ(sprite->getTextureRect(), Rect(0, 0, 4, 2)) << "the whole texture without a rectangle";
}

TEST_F(SpriteTest, UnreadableFileFailsAndLeavesTheSpriteAsItWas) {
    // Empties the log first, so that the message found below belongs to this test.
    engine::Log::clearCaptured();
    EXPECT_EQ(Sprite::create("no/such/picture.png"), nullptr);
    EXPECT_TRUE(engine::Log::contains("no/such/picture.png"));

    // This file exists but cannot be decoded, a different failure from the missing file above.
    const std::string notAnImage = writablePath() + "text.png";
    ASSERT_TRUE(engine::FileUtils::instance().writeStringToFile("not a picture", notAnImage));
    Sprite* sprite = Sprite::create(png("fine.png", 2, 2, std::vector<Color4B>(4, R)));
    ASSERT_NE(sprite, nullptr);
    engine::Texture2D* before = sprite->getTexture();
    // Both overloads must fail without side effects. Had the second one applied its rectangle
    // before loading, the content size would be 1 x 1 instead of 2 x 2.
    EXPECT_FALSE(sprite->initWithFile(notAnImage));
    EXPECT_FALSE(sprite->initWithFile(notAnImage, Rect(0, 0, 1, 1)));
    EXPECT_EQ(sprite->getTexture(), before);
    EXPECT_EQ(sprite->getContentSize(), Size(2, 2));
}

TEST_F(SpriteTest, SetTextureKeepsTheRectangleAndFollowsPremultiplication) {
    engine::Texture2D* straight = texture(png("straight.png", 8, 8, std::vector<Color4B>(64, R)), false);
    engine::Texture2D* premultiplied =
        texture(png("premultiplied.png", 8, 8, std::vector<Color4B>(64, G)), true);
    // Smaller than the 8 x 8 textures, so a reset to the full size on a texture change would be
    // seen.
    Sprite* sprite = Sprite::createWithTexture(straight, Rect(1, 1, 3, 3));
    EXPECT_EQ(sprite->getBlendFunc(), BlendFunc::ALPHA_NON_PREMULTIPLIED);
    sprite->setTexture(premultiplied);
    EXPECT_EQ(sprite->getTextureRect(), Rect(1, 1, 3, 3));
    EXPECT_EQ(sprite->getBlendFunc(), BlendFunc::ALPHA_PREMULTIPLIED);
    EXPECT_TRUE(sprite->isOpacityModifyRGB());
    // Without a texture there is nothing premultiplied, so blending returns to the straight
    // variant. Starting from the premultiplied one makes that change visible.
    sprite->setTexture(nullptr);
    EXPECT_EQ(sprite->getBlendFunc(), BlendFunc::ALPHA_NON_PREMULTIPLIED);
    EXPECT_FALSE(sprite->isOpacityModifyRGB());
}

}  // namespace
}  // namespace enginetest
