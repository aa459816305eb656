// KQSprite: creation, lazy, synchronous and background loading, the placeholder, suffix swaps driven
// by touches and the enabled flag, the protected node, gray mode and cloning.
#include "framework/core/KQSprite.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "engine/image/Image.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/LayerColor.h"
#include "engine/nodes/SpriteFrame.h"
#include "engine/nodes/SpriteFrameCache.h"
#include "engine/render/GLProgramState.h"
#include "engine/render/TextureCache.h"
#include "framework/core/KQGrayProgram.h"
#include "tests/framework/core/KQNodeFixture.h"

namespace {

using engine::Color3B;
using engine::Color4B;
using engine::Rect;
using engine::Size;
using engine::Vec2;
using enginetest::colorNear;

const Color4B kRed = Color4B::RED, kGreen = Color4B::GREEN, kBlue = Color4B::BLUE, kBlack = Color4B::BLACK;
// An unloaded sprite is recognised by this content size. It differs from the size of each picture
// and frame the tests use (16 x 8, 12 x 12, 8 x 8, 6 x 4, 2 x 2), so a size check alone tells the
// placeholder from a loaded picture.
const Size kPlaceholderSize(4, 4);

// Writes four single-coloured pictures before each test, so a pixel read back from the scene tells
// which file is drawn. Two of them are named as red.png with a suffix before the extension, which
// is what the suffix swaps look for. The _press picture is as large as red.png, so that swap shows
// in the colour, name or texture, while the _off picture also changes the content size.
class KQSpriteTest : public kqtest::KQNodeFixture {
protected:
    void SetUp() override {
        KQNodeFixture::SetUp();
        // A skip or fatal failure in the base SetUp returns from that function alone, so it has to
        // be asked for here before any picture is written.
        if (IsSkipped() || HasFatalFailure()) return;
        png("red.png", 16, 8, kRed);
        png("red_press.png", 16, 8, kGreen);
        png("red_off.png", 12, 12, kBlue);
        png("blue.png", 8, 8, kBlue);
    }

    /// A sprite of file at (x, y) with its lower-left corner there, in the scene.
    KQSprite* placed(KQSprite* sprite, float x, float y) {
        // With the anchor at zero the covered pixels follow from the position: red.png placed at
        // (8, 8) covers x 8..23 and y 8..15.
        sprite->setAnchorPoint(Vec2::ZERO);
        sprite->setPosition(x, y);
        scene()->addChild(sprite);
        return sprite;
    }
    engine::Texture2D* texture(const std::string& file) {
        // Tests compare the returned pointer with a sprite's texture. That works because the cache
        // hands out the same texture object for a file it has already loaded.
        return director()->getTextureCache()->addImage(file);
    }
    /// The frame "dot": 6 x 4 points of red.png.
    engine::SpriteFrame* addDotFrame() {
        // The rectangle lies inside the 16 x 8 picture and has a size of its own, so a sprite that
        // showed the whole texture instead of the frame would fail the size checks.
        engine::SpriteFrame* dot =
            engine::SpriteFrame::createWithTexture(texture("red.png"), Rect(2, 2, 6, 4));
        director()->getSpriteFrameCache()->addSpriteFrame(dot, "dot");
        return dot;
    }
};

// ---- creation

struct CreationCase {
    const char* name;
    // A function, not a finished sprite: the parameter values are built before any fixture has set
    // up the engine and written the pictures, so the sprite can be made only in the test body.
    std::function<KQSprite*()> make;
    const char* fileName;
    // What isSpriteLoaded and isFrameMode must return right after creation. An empty sprite counts
    // as loaded; the flag is false only where a name was given and its load was put off.
    bool loaded, frameMode;
    Size contentSize;
};
// GoogleTest finds this overload through the argument's namespace and prints the case name in its
// messages instead of the raw bytes of the struct.
void PrintTo(const CreationCase& c, std::ostream* os) {
    *os << c.name;
}

class KQSpriteCreationTest : public KQSpriteTest, public ::testing::WithParamInterface<CreationCase> {};

TEST_P(KQSpriteCreationTest, SetsFileNameLoadedFlagFrameModeAndPicture) {
    const CreationCase& c = GetParam();
    // Has to come before make(), because the FromFrameName case looks up "dot" in the frame cache.
    // The other cases do not need it.
    addDotFrame();
    KQSprite* sprite = c.make();
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->getSpriteFileName(), c.fileName);
    EXPECT_EQ(sprite->isSpriteLoaded(), c.loaded);
    EXPECT_EQ(sprite->isFrameMode(), c.frameMode);
    EXPECT_EQ(sprite->getContentSize(), c.contentSize);
    EXPECT_EQ(KQBase::nodeKQInstanceType(sprite), KQBase::kSprite);
    // Both cascade flags are on whichever factory was used, so children follow the sprite's colour
    // and opacity without further setup.
    EXPECT_TRUE(sprite->isCascadeColorEnabled() && sprite->isCascadeOpacityEnabled());
}

// One row per way to make a sprite. The last row is the one unloaded case: it already has its file
// name but still the placeholder's size. The closing lambda turns the case name into part of the
// test name, so names must be unique and made of letters and digits.
INSTANTIATE_TEST_SUITE_P(
    Factories, KQSpriteCreationTest,
    ::testing::Values(
        CreationCase{"Empty", [] { return KQSprite::create(); }, "", true, false, Size()},
        CreationCase{
            "FromFile", [] { return KQSprite::create("red.png", false); }, "red.png", true, false, {16, 8}},
        CreationCase{"SpriteWithFile",
                     [] { return KQSprite::spriteWithFile("red.png"); },
                     "red.png",
                     true,
                     false,
                     {16, 8}},
        CreationCase{"FromFrameName",
                     [] { return KQSprite::createWithSpriteFrameName("dot"); },
                     "dot",
                     true,
                     true,
                     {6, 4}},
        CreationCase{"EmptyInFrameMode", [] { return KQSprite::createWithSpriteFrame(); }, "", true, true,
                     Size()},
        CreationCase{"FromTexture",
                     [] {
                         // The lambda has no fixture object to call texture() on, so it reaches
                         // the cache through the director. The second argument gives the sprite a
                         // file name, which a bare texture does not carry.
                         return KQSprite::createWithTexture(
                             engine::Director::getInstance()->getTextureCache()->addImage("red.png"),
                             "red.png");
                     },
                     "red.png",
                     true,
                     false,
                     {16, 8}},
        CreationCase{"WithoutLoad", [] { return KQSprite::spriteWithoutLoad("red.png"); }, "red.png", false,
                     false, kPlaceholderSize}),
    [](const auto& param) { return std::string(param.param.name); });

// A picture that cannot be found, or a null texture or frame, gives null rather than an empty
// sprite, so callers have to check the result.
TEST_F(KQSpriteTest, FactoriesGiveNullForWhatCannotBeShown) {
    EXPECT_EQ(KQSprite::create("missing.png", true), nullptr);
    EXPECT_EQ(KQSprite::createWithSpriteFrameName("no-such-frame"), nullptr);
    // An explicit null frame is refused, while the same factory without an argument gives an empty
    // sprite in frame mode, as the EmptyInFrameMode case expects.
    EXPECT_EQ(KQSprite::createWithSpriteFrame(nullptr), nullptr);
    EXPECT_EQ(KQSprite::createWithTexture(nullptr, "red.png"), nullptr);
}

// ---- loading and the placeholder

TEST_F(KQSpriteTest, UnloadShowsThePlaceholderAndLoadingBringsThePictureBackWithItsLook) {
    KQSprite* sprite = KQSprite::create("red.png", true);
    scene()->addChild(sprite);
    // With the anchor (0.25, 0.5) set next, the 16 x 8 picture covers x 28..43 and y 28..35, and
    // the 4 x 4 placeholder x 31..34 and y 30..33. Pixel (32, 32) lies in both, so reading black
    // there after the unload shows that the placeholder itself draws nothing.
    sprite->setPosition(32, 32);
    sprite->setAnchorPoint(Vec2(0.25f, 0.5f));
    sprite->setColor(Color3B(255, 128, 255));
    sprite->setOpacity(200);
    sprite->setFlippedX(true);
    frame();
    // The tolerance of 0 makes any colour but exact black count as drawn; the exact colour is
    // checked at the end of the test.
    EXPECT_FALSE(colorNear(pixelAt(32, 32), kBlack, 0)) << "the picture is drawn";

    sprite->unloadSpriteTexture();
    EXPECT_FALSE(sprite->isSpriteLoaded());
    EXPECT_EQ(sprite->getContentSize(), kPlaceholderSize);
    EXPECT_EQ(sprite->getAnchorPoint(), Vec2(0.25f, 0.5f));
    EXPECT_EQ(sprite->getSpriteFileName(), "red.png") << "the name is kept for the next load";
    frame();
    EXPECT_TRUE(colorNear(pixelAt(32, 32), kBlack, 0)) << "the placeholder is transparent";

    // No name is passed, so the load has to use the one kept through the unload. The false asks
    // for a synchronous load, which is why the checks follow without a frame in between.
    sprite->loadSpriteTexture(false);
    EXPECT_TRUE(sprite->isSpriteLoaded());
    EXPECT_EQ(sprite->getContentSize(), Size(16, 8));
    EXPECT_EQ(sprite->getAnchorPoint(), Vec2(0.25f, 0.5f));
    EXPECT_EQ(sprite->getColor(), Color3B(255, 128, 255));
    EXPECT_EQ(sprite->getOpacity(), 200);
    EXPECT_TRUE(sprite->isFlippedX());
    frame();
    // The tint does not show: it halves green, which a red picture has none of, and leaves red at
    // 255. Opacity alone gives 255 * 200 / 255 = 200.
    EXPECT_TRUE(colorNear(pixelAt(32, 32), Color4B(200, 0, 0, 255), 2)) << "red at 200/255 on black";
}

TEST_F(KQSpriteTest, ALoadedSpriteIgnoresLoadsOfTheRememberedPictureButReloadsANamedOne) {
    KQSprite* sprite = KQSprite::create("red.png", true);
    // Changes the stored name only; the texture on show and the loaded flag stay as they are.
    sprite->setSpriteFileName("blue.png");
    sprite->loadSpriteTexture(false);
    EXPECT_EQ(sprite->getTexture(), texture("red.png")) << "loaded already: the new name is not loaded";

    // Puts the texture in place without going through a load by name. Here it already matches the
    // file named next, so this first load has to leave the same texture in place.
    sprite->initWithTexture(texture("blue.png"));
    sprite->loadSpriteTexture("blue.png", false, true);
    EXPECT_EQ(sprite->getTexture(), texture("blue.png"));
    // Now the stored name is blue.png while red.png is on show. A load that skipped because the
    // name is unchanged or the flag is set would leave red.png in place, and the next check would
    // fail.
    sprite->initWithTexture(texture("red.png"));
    sprite->loadSpriteTexture("blue.png", false, true);
    EXPECT_EQ(sprite->getTexture(), texture("blue.png")) << "the stored name is loaded again";
    EXPECT_EQ(sprite->getContentSize(), Size(8, 8));
}

// One way of loading a half-transparent picture, and whether its texture must report premultiplied
// alpha afterwards.
struct AlphaCase {
    const char* name;
    std::function<void(KQSprite*, const std::string&)> load;
    bool premultiplied;
};
void PrintTo(const AlphaCase& c, std::ostream* os) {
    *os << c.name;
}

class KQSpriteAlphaTest : public KQSpriteTest, public ::testing::WithParamInterface<AlphaCase> {};

TEST_P(KQSpriteAlphaTest, DecodesWithPremultipliedAlphaOnlyWhenAskedExceptInTheBackground) {
    const AlphaCase& c = GetParam();
    // The file is named after the case, so a texture that the cache holds from another case,
    // decoded the other way, cannot stand in for this one. The alpha of 128 makes the two ways of
    // decoding differ: premultiplied, the red of 200 would be stored as about 100.
    const std::string file = png(std::string(c.name) + ".png", 2, 2, Color4B(200, 100, 50, 128));
    // A null name is accepted here and gives a sprite with the placeholder, so the size can reach
    // 2 x 2 only through the load under test.
    KQSprite* sprite = KQSprite::spriteWithoutLoad(nullptr);
    scene()->addChild(sprite);
    c.load(sprite, file);
    // Serves both kinds of load: a synchronous one meets the condition at the first check, a
    // background one after some frames. The loaded flag could not be used for the wait, as it is
    // set when a background load is asked for.
    ASSERT_TRUE(runUntil([&] { return sprite->getContentSize() == Size(2, 2); }));
    EXPECT_EQ(sprite->getTexture()->hasPremultipliedAlpha(), c.premultiplied);
    // The switch belongs to the image class and not to one load. If a straight load left it off,
    // pictures decoded later would come out straight as well.
    EXPECT_TRUE(engine::Image::isPNGPremultipliedAlphaEnabled()) << "the switch is always turned on again";
}

// The first four cases get the alpha they ask for. The last asks for straight alpha in the
// background and still gets premultiplied, so callers cannot rely on that argument for background
// loads.
INSTANTIATE_TEST_SUITE_P(
    Loads, KQSpriteAlphaTest,
    ::testing::Values(
        AlphaCase{"InitStraight", [](KQSprite* s, const std::string& f) { s->initWithFile(f, false); },
                  false},
        AlphaCase{"InitPremultiplied", [](KQSprite* s, const std::string& f) { s->initWithFile(f, true); },
                  true},
        AlphaCase{"SyncStraight",
                  [](KQSprite* s, const std::string& f) { s->loadSpriteTexture(f.c_str(), false, false); },
                  false},
        AlphaCase{"SyncPremultiplied",
                  [](KQSprite* s, const std::string& f) { s->loadSpriteTexture(f.c_str(), false, true); },
                  true},
        AlphaCase{"AsyncAskedStraight",
                  [](KQSprite* s, const std::string& f) { s->loadSpriteTexture(f.c_str(), true, false); },
                  true}),
    [](const auto& param) { return std::string(param.param.name); });

/// Records the content size at which each background load put its texture in place.
class RecordingSprite : public KQSprite {
public:
    // Gives a sprite that knows its file but shows the placeholder. The two pointers lead to
    // variables of the calling test and are not owned, so these must outlive any load that is
    // still running. They have to be set before a background load is asked for, as both callbacks
    // write through them.
    static RecordingSprite* createLazy(const char* file, std::vector<Size>* placed, int* failures) {
        auto* sprite = new RecordingSprite();
        sprite->init();
        sprite->setSpriteFileName(file);
        sprite->loadLazySpriteTexture();
        sprite->_placed = placed;
        sprite->_failures = failures;
        // Hands the reference from new to the autorelease pool. Until the sprite gets another
        // owner, it lives only until the pool is drained.
        sprite->autorelease();
        return sprite;
    }
    void asyncLoadCallback(engine::Texture2D* texture) override {
        // The base call puts the texture in place, so the size recorded afterwards is that of the
        // new picture. Recorded before it, the size would still be 4 x 4.
        KQSprite::asyncLoadCallback(texture);
        _placed->push_back(getContentSize());
    }
    // Counts the failure without calling the base class.
    void asyncLoadFailCallback() override { ++*_failures; }

private:
    std::vector<Size>* _placed = nullptr;
    int* _failures = nullptr;
};

TEST_F(KQSpriteTest, BackgroundLoadsKeepTheSpriteAliveUntilTheyEnd) {
    std::vector<Size> placed;
    int failures = 0;
    // Weak pointers watch the sprites without owning them and turn null when they are freed, which
    // lets the test see the moment the last owner lets go.
    engine::WeakPtr<KQSprite> landing(RecordingSprite::createLazy("red.png", &placed, &failures));
    engine::WeakPtr<KQSprite> failing(RecordingSprite::createLazy("missing.png", &placed, &failures));
    for (KQSprite* sprite : {landing.get(), failing.get()}) {
        scene()->addChild(sprite);
        sprite->loadSpriteTexture(true);
        // The flag means that a load was asked for, not that the picture has arrived. Code that
        // needs the picture itself has to look at the texture or the content size.
        EXPECT_TRUE(sprite->isSpriteLoaded()) << "set when the load is asked for";
        EXPECT_EQ(sprite->getContentSize(), kPlaceholderSize)
            << "the old picture stays until the texture lands";
        sprite->removeFromParent();
    }
    // Drops the references from creation. With the scene's references gone too, the pending loads
    // are the only owners left.
    engine::AutoreleasePool::instance().drain();
    ASSERT_TRUE(landing.get() && failing.get()) << "the loads hold the detached sprites";

    // Both pointers turning null shows that a load gives up its reference whether it succeeds or
    // fails. It also means that no callback can write to the local variables after the test has
    // ended.
    ASSERT_TRUE(runUntil([&] { return !landing.get() && !failing.get(); }));
    // Exactly one entry: the successful load reported once, and the failed one did not reach the
    // success callback.
    EXPECT_EQ(placed, std::vector<Size>{Size(16, 8)}) << "the texture reached the detached sprite";
    EXPECT_EQ(failures, 1);
}

TEST_F(KQSpriteTest, AFailedLoadKeepsThePictureAndSetsTheLoadedFlag) {
    KQSprite* sprite = KQSprite::create("red.png", true);
    scene()->addChild(sprite);
    // The synchronous load fails at once. The flag is set all the same, so it does not tell
    // whether the named file could be shown.
    sprite->loadSpriteTexture("missing.png", false, true);
    EXPECT_TRUE(sprite->isSpriteLoaded());
    EXPECT_EQ(sprite->getTexture(), texture("red.png"));

    sprite->loadSpriteTexture("missing.png", true, true);
    // Name, flag and texture are the same before and after a background failure, so there is no
    // condition to wait for. A fixed number of frames gives the failure time to arrive.
    for (int i = 0; i < 20; ++i) frame();
    EXPECT_TRUE(sprite->isSpriteLoaded());
    EXPECT_EQ(sprite->getTexture(), texture("red.png"));
    // The name changes although its load failed, so the stored name and the picture on show can
    // differ.
    EXPECT_EQ(sprite->getSpriteFileName(), "missing.png");
}

TEST_F(KQSpriteTest, FrameModeLoadsComeFromTheFrameCacheAtOnceEvenWhenAskedInTheBackground) {
    engine::SpriteFrame* dot = addDotFrame();
    // An empty sprite that is already in frame mode, so the name passed below is looked up among
    // the frames and not as a file.
    KQSprite* sprite = KQSprite::createWithSpriteFrame();
    sprite->setAnchorPoint(Vec2(1, 1));
    sprite->setFlippedY(true);
    // The first true asks for a background load. The checks follow without a frame in between, so
    // they hold only if the frame is set during this call.
    sprite->loadSpriteTexture("dot", true, true);
    EXPECT_TRUE(sprite->isFrameDisplayed(dot));
    EXPECT_EQ(sprite->getContentSize(), Size(6, 4));
    EXPECT_EQ(sprite->getAnchorPoint(), Vec2(1, 1));
    EXPECT_TRUE(sprite->isFlippedY());
}

// ---- suffix swaps: pressed and disabled looks

TEST_F(KQSpriteTest, APressSwapsToTheSuffixedPictureAndTheReleaseSwapsBack) {
    KQSprite* sprite = placed(KQSprite::create("red.png", true), 8, 8);
    int clicks = 0;
    // Setting a click handler makes the sprite take touches. Without one the press below would
    // reach nothing and the picture would not change.
    sprite->setOnClick([&](engine::Node*, KQTouchEvent*) { ++clicks; });
    sprite->noClickMoveEffect();
    sprite->setSelectedSpriteSuffix("_press", nullptr, false);

    // (12, 10) lies inside the picture, which covers x 8..23 and y 8..15. The touch at (40, 40)
    // further down lies outside.
    touches.touchBegan(1, Vec2(12, 10));
    frame();
    // The suffix goes in front of the extension: red.png becomes red_press.png, and the release
    // takes it out again.
    EXPECT_EQ(sprite->getSpriteFileName(), "red_press.png");
    EXPECT_TRUE(colorNear(pixelAt(12, 10), kGreen));
    touches.touchEnded(1, Vec2(12, 10));
    frame();
    EXPECT_EQ(sprite->getSpriteFileName(), "red.png");
    EXPECT_TRUE(colorNear(pixelAt(12, 10), kRed));
    EXPECT_EQ(clicks, 1);

    tap(Vec2(40, 40));
    EXPECT_EQ(clicks, 1) << "a touch outside the picture is not taken";
}

TEST_F(KQSpriteTest, AWholeFileSwapReturnsToTheNormalFileNotToThePreviousOne) {
    KQSprite* sprite = placed(KQSprite::create("red.png", true), 8, 8);
    sprite->setOnClick([](engine::Node*, KQTouchEvent*) {});
    // Names a complete file for the pressed look instead of a suffix. There is then nothing to
    // strip on release, so the way back has to be named too, by the normal file.
    sprite->setSelectedFileName("red_press.png");
    // Deliberately not the file on show. A release that merely restored the previous picture would
    // give red.png and fail the name check.
    sprite->setNormalFileName("blue.png");
    touches.touchBegan(1, Vec2(10, 10));
    frame();
    EXPECT_EQ(sprite->getSpriteFileName(), "red_press.png");
    touches.touchEnded(1, Vec2(10, 10));
    frame();
    EXPECT_EQ(sprite->getSpriteFileName(), "blue.png");
    EXPECT_EQ(sprite->getContentSize(), Size(8, 8));
}

TEST_F(KQSpriteTest, TheDisabledLookFollowsTheEnabledFlagDownTheFrameworkChildren) {
    KQSprite* parent = placed(KQSprite::create("red.png", true), 0, 0);
    KQSprite* child = KQSprite::create("red.png", true);
    parent->addChild(child);
    // Parent and child each need their own suffix: the enabled flag travels down the tree, the
    // look does not.
    for (KQSprite* sprite : {parent, child}) sprite->setDisabledSpriteSuffix("_off", nullptr);

    // The second argument carries the change on to the framework children. With false, as in the
    // next call, the child keeps both its flag and its look.
    parent->setEnabled(false, true);
    EXPECT_EQ(parent->getSpriteFileName(), "red_off.png");
    EXPECT_EQ(child->getSpriteFileName(), "red_off.png");
    EXPECT_EQ(parent->getContentSize(), Size(12, 12));
    parent->setEnabled(true, false);
    EXPECT_EQ(parent->getSpriteFileName(), "red.png");
    EXPECT_EQ(child->getSpriteFileName(), "red_off.png") << "not recursive";

    // Replaces the suffix with complete file names. The child is still disabled here, so the next
    // call disables it a second time, and the new file has to show all the same.
    child->setDisabledFileName("blue.png");
    child->setNormalFileName("red.png");
    child->setEnabled(false, false);
    EXPECT_EQ(child->getSpriteFileName(), "blue.png");
    child->setEnabled(true, false);
    EXPECT_EQ(child->getSpriteFileName(), "red.png");
}

TEST_F(KQSpriteTest, SuffixSwapsNeedAFileNameAndAChangedName) {
    // A sprite made from a bare texture has no file name to attach a suffix to, so the swap must
    // leave both name and texture alone.
    KQSprite* unnamed = KQSprite::createWithTexture(texture("red.png"));
    unnamed->loadSpriteTextureAddSuffix("_press", "", false);
    EXPECT_EQ(unnamed->getSpriteFileName(), "");
    EXPECT_EQ(unnamed->getTexture(), texture("red.png"));

    KQSprite* sprite = KQSprite::create("red.png", true);
    // Makes name and picture disagree on purpose: the name says red.png while blue.png is on show.
    // Any real load would then be visible as a change of texture.
    sprite->initWithTexture(texture("blue.png"));  // shows something else than its file
    sprite->setSpriteFileName("red.png");
    // Taking _press out of red.png gives red.png again. An unchanged name ends the swap before
    // anything is loaded.
    sprite->loadSpriteTextureRemoveSuffix("_press", false);
    EXPECT_EQ(sprite->getTexture(), texture("blue.png")) << "the name does not change: nothing is loaded";
    sprite->loadSpriteTextureAddSuffix("_press", "", false);
    EXPECT_EQ(sprite->getTexture(), texture("red_press.png"));
    // The name already ends in the suffix, so adding it again must not give red_press_press.png.
    sprite->loadSpriteTextureAddSuffix("_press", "", false);
    EXPECT_EQ(sprite->getSpriteFileName(), "red_press.png") << "never doubled";
}

// ---- geometry

TEST_F(KQSpriteTest, ContentRectanglesFollowTheTransformAndTheScaleSizeTheUniformScale) {
    // The sprite's lower-left corner lands at (10 + 2 * 5, 20 + 2 * 5) = (20, 30). Turned 90
    // degrees clockwise, its width points down for 2 * 16 = 32 and its height to the right for 2 *
    // 8 = 16. The world rectangle is therefore x 20..36, y -2..30.
    engine::Node* holder = engine::Node::create();
    holder->setPosition(10, 20);
    holder->setScale(2);
    scene()->addChild(holder);
    KQSprite* sprite = KQSprite::create("red.png", true);
    sprite->setAnchorPoint(Vec2::ZERO);
    sprite->setPosition(5, 5);
    sprite->setRotation(90);
    holder->addChild(sprite);

    // In the node's own space neither rotation nor scale counts, so this stays the plain content
    // size.
    EXPECT_EQ(sprite->getContentRectInNode(), Rect(0, 0, 16, 8));
    const Rect world = sprite->getContentRectInWorld();
    // The sine and cosine of 90 degrees are not exact in floating point, hence the tolerance.
    EXPECT_NEAR(world.origin.x, 20, 1e-3);
    EXPECT_NEAR(world.origin.y, -2, 1e-3);
    EXPECT_NEAR(world.size.width, 16, 1e-3);
    EXPECT_NEAR(world.size.height, 32, 1e-3);

    sprite->setScale(3, 0.5f);
    // 16 * 3 = 48 and 8 * 3 = 24. The y scale of 0.5 would give 4 but is ignored, so the result is
    // not the drawn size under uneven scales.
    EXPECT_EQ(sprite->getContentScaleSize(), Size(48, 24)) << "the x scale for both sides";
}

// ---- protected node

TEST_F(KQSpriteTest, TheProtectedNodeLiesAboveThePictureAndNegativeChildrenBelowTheOthers) {
    KQSprite* sprite = placed(KQSprite::create("red.png", true), 0, 8);  // covers x 0..15, y 8..15
    EXPECT_FALSE(sprite->hasProtectedNode());
    // The first call creates the node; a sprite that never asks for it has none. Code that only
    // wants to look must ask hasProtectedNode first.
    engine::Node* holder = sprite->getProtectedNode();
    EXPECT_TRUE(sprite->hasProtectedNode());
    EXPECT_EQ(sprite->getChildrenCount(), 0u) << "not a child";

    auto box = [](Color4B color, float x, float y, float height) {
        engine::LayerColor* layer = engine::LayerColor::create(color, 8, height);
        layer->setPosition(x, y);
        return layer;
    };
    // The box is placed in the sprite's coordinates, as the protected node shares its origin. With
    // the sprite at y 8 it covers y 8..15 in the scene.
    holder->addChild(box(Color4B::WHITE, 4, 0, 8));  // x 4..11 over the picture
    sprite->addChild(box(kBlue, 0, -8, 16), -1);     // x 0..7, y 0..15: reaches below the picture
    sprite->addChild(box(kGreen, 8, 0, 8), 0);       // x 8..15 over the picture
    // From back to front the order is: negative children, the picture, the protected node,
    // children from z 0 on. Each pixel read below lies where neighbours in that order overlap,
    // except (2, 4), which shows that the negative child is drawn at all.
    frame();
    EXPECT_TRUE(colorNear(pixelAt(2, 4), kBlue)) << "the negative child alone";
    EXPECT_TRUE(colorNear(pixelAt(2, 12), kRed)) << "the picture over the negative child";
    EXPECT_TRUE(colorNear(pixelAt(5, 12), Color4B::WHITE)) << "the holder over the picture and that child";
    EXPECT_TRUE(colorNear(pixelAt(10, 12), kGreen)) << "a child of z 0 over the holder";

    // The protected node is not in the child list, so hiding the sprite has to cover it separately
    // from the children.
    sprite->setVisible(false);
    frame();
    for (int x : {2, 5, 10}) EXPECT_TRUE(colorNear(pixelAt(x, 12), kBlack)) << x;
    EXPECT_TRUE(colorNear(pixelAt(2, 4), kBlack));
}

TEST_F(KQSpriteTest, TheProtectedNodeFollowsOpacityColourAndTheLifecycle) {
    KQSprite* sprite = KQSprite::create("red.png", true);
    engine::Node* holder = sprite->getProtectedNode();
    engine::Node* content = engine::Node::create();
    holder->addChild(content);
    // The holder exists but its sprite is in no scene yet. Entering the scene must reach it and
    // its content, although it is not a child.
    EXPECT_FALSE(holder->isRunning());
    scene()->addChild(sprite);
    EXPECT_TRUE(content->isRunning());

    sprite->setOpacity(100);
    sprite->setColor(Color3B(10, 20, 30));
    EXPECT_EQ(content->getDisplayedOpacity(), 100);
    EXPECT_EQ(content->getDisplayedColor(), Color3B(10, 20, 30));
    // Switching the cascade off gives the content full opacity and white again at once, without
    // waiting for the next change of the sprite's own values.
    sprite->setCascadeOpacityEnabled(false);
    sprite->setCascadeColorEnabled(false);
    EXPECT_EQ(content->getDisplayedOpacity(), 255);
    EXPECT_EQ(content->getDisplayedColor(), Color3B::WHITE);
    // The holder adds no offset of its own: its origin and the sprite's map to the same world
    // point.
    EXPECT_EQ(holder->convertToWorldSpace(Vec2::ZERO), sprite->convertToWorldSpace(Vec2::ZERO));

    sprite->removeFromParent();
    EXPECT_FALSE(content->isRunning());
}

// A parent shown again with the value it shows reaches the protected node through the sprite as a
// full cascade does, also after the sprite's own cascade was switched off.
TEST_F(KQSpriteTest, AParentShownAgainReachesTheProtectedNodeAsAFullCascadeDoes) {
    engine::Node* parent = engine::Node::create();
    parent->setCascadeOpacityEnabled(true);
    parent->setCascadeColorEnabled(true);
    KQSprite* sprite = KQSprite::create("red.png", true);
    parent->addChild(sprite);
    engine::Node* content = engine::Node::create();
    sprite->getProtectedNode()->addChild(content);
    sprite->setOpacity(100);
    sprite->setColor(Color3B(10, 20, 30));
    sprite->setCascadeOpacityEnabled(false);
    sprite->setCascadeColorEnabled(false);
    // The starting point for the step below: the sprite's cascade is off, so its content shows its
    // own full values and not 100 and (10, 20, 30).
    ASSERT_EQ(content->getDisplayedOpacity(), 255);
    ASSERT_EQ(content->getDisplayedColor(), Color3B::WHITE);

    // 255 and white are what the parent shows already. Setting them again still runs the cascade,
    // and the sprite hands its own displayed values to the protected node, so the content goes
    // from 255 to 100.
    parent->setOpacity(255);
    parent->setColor(Color3B::WHITE);
    EXPECT_EQ(content->getDisplayedOpacity(), 100);
    EXPECT_EQ(content->getDisplayedColor(), Color3B(10, 20, 30));
}

// ---- gray mode

TEST_F(KQSpriteTest, GrayModeGivesTheSpriteAndItsPlainSpriteChildrenTheGrayProgram) {
    KQSprite* sprite = placed(KQSprite::create("red.png", true), 0, 0);
    engine::Sprite* plain = engine::Sprite::create("blue.png");
    // The plain sprite stands at x 20..27, clear of the red picture at x 0..15. The 4 x 4 layer
    // covers the corner of the red picture, so (4, 4) is just outside the layer and (2, 2) inside
    // it.
    plain->setAnchorPoint(Vec2::ZERO);
    plain->setPosition(20, 0);
    sprite->addChild(plain);
    engine::LayerColor* layer = engine::LayerColor::create(kGreen, 4, 4);
    sprite->addChild(layer);

    sprite->setGrayEnabled(true, true);
    frame();
    // Luminance weighs red with 0.299 and blue with 0.114: 255 * 0.299 is about 76 and 255 * 0.114
    // about 29.
    EXPECT_TRUE(colorNear(pixelAt(4, 4), Color4B(76, 76, 76, 255), 2)) << "red in its luminance";
    EXPECT_TRUE(colorNear(pixelAt(24, 4), Color4B(29, 29, 29, 255), 2)) << "blue in its luminance";
    EXPECT_TRUE(colorNear(pixelAt(2, 2), kGreen)) << "other plain kinds are left alone";
    EXPECT_EQ(plain->getGLProgramState()->getGLProgram(), KQGrayProgram::get());

    sprite->setGrayEnabled(false, true);
    frame();
    EXPECT_TRUE(colorNear(pixelAt(8, 6), kRed));
    EXPECT_TRUE(colorNear(pixelAt(24, 4), kBlue));
    // Switching gray off must put the renderer's shared default state back, not merely one that
    // looks the same, hence the comparison of pointers.
    EXPECT_EQ(plain->getGLProgramState(), renderer().getDefaultGLProgramState(true));
}

// ---- cloning

TEST_F(KQSpriteTest, AClonedSpriteShowsTheSameAndCarriesFrameworkAndPlainChildren) {
    KQSprite* source = KQSprite::create("red.png", true);
    source->setColor(Color3B(1, 2, 3));
    source->setOpacity(77);
    source->setFlippedX(true);
    // Like the colour, opacity and flip above, this is not the default value. A property that the
    // clone forgets would therefore show up as a mismatch.
    source->setBlendFunc(engine::BlendFunc::ADDITIVE);
    source->setPosition(5, 6);
    source->setUserTag(4);
    source->setOnClick([](engine::Node*, KQTouchEvent*) {});
    // Left unloaded on purpose: the copy must stay unloaded too and keep the name for a later
    // load.
    KQSprite* framework = KQSprite::spriteWithoutLoad("blue.png");
    source->addChild(framework, 3, 30);
    engine::Sprite* plain = engine::Sprite::create("blue.png");
    plain->setPosition(7, 8);
    source->addChild(plain, -2, 20);
    source->addChild(engine::Label::createWithSystemFont("x", "Arial", 12));
    source->getProtectedNode()->addChild(KQSprite::create("red_off.png", true), 0, 40);

    // The first argument also copies callbacks and switches, the second also rebuilds plain engine
    // children. The call further down passes false for both.
    auto* copy = dynamic_cast<KQSprite*>(source->clone(true, true));
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->getTexture(), source->getTexture());
    EXPECT_EQ(copy->getSpriteFileName(), "red.png");
    EXPECT_EQ(copy->getColor(), Color3B(1, 2, 3));
    EXPECT_EQ(copy->getOpacity(), 77);
    EXPECT_TRUE(copy->isFlippedX());
    EXPECT_EQ(copy->getBlendFunc(), engine::BlendFunc::ADDITIVE);
    EXPECT_EQ(copy->getPosition(), Vec2(5, 6));
    EXPECT_EQ(copy->getUserTag(), 4);
    EXPECT_TRUE(copy->isClickAble());

    ASSERT_EQ(copy->getChildrenCount(), 2u) << "the label is not a kind that is rebuilt";
    auto* frameworkCopy = dynamic_cast<KQSprite*>(copy->getChildByTag(30));
    ASSERT_NE(frameworkCopy, nullptr);
    EXPECT_FALSE(frameworkCopy->isSpriteLoaded());
    EXPECT_EQ(frameworkCopy->getSpriteFileName(), "blue.png");
    EXPECT_EQ(frameworkCopy->getLocalZOrder(), 3);
    engine::Node* plainCopy = copy->getChildByTag(20);
    ASSERT_NE(plainCopy, nullptr);
    // A null result shows that the plain child was rebuilt as a plain engine sprite and not turned
    // into a framework one.
    EXPECT_EQ(dynamic_cast<KQBase*>(plainCopy), nullptr);
    EXPECT_EQ(static_cast<engine::Sprite*>(plainCopy)->getTexture(), plain->getTexture());
    EXPECT_EQ(plainCopy->getPosition(), Vec2(7, 8));
    EXPECT_EQ(plainCopy->getLocalZOrder(), -2);
    // This must be asked before getProtectedNode, which would create an empty node and hide that
    // the clone had none.
    ASSERT_TRUE(copy->hasProtectedNode());
    EXPECT_NE(copy->getProtectedNode()->getChildByTag(40), nullptr);

    auto* frameworkOnly = dynamic_cast<KQSprite*>(source->clone(false, false));
    // The one child left is the framework sprite. The plain sprite needs the second argument, and
    // the label is not rebuilt in either case.
    EXPECT_EQ(frameworkOnly->getChildrenCount(), 1u);
    EXPECT_FALSE(frameworkOnly->isClickAble()) << "callbacks and switches only with copyAll";
}

}  // namespace
