// KQSpriteImageView: the picture as a nine-slice sprite in the protected node, kept content sizes,
// plain scaling, cap insets, gray mode, the placeholder and cloning.
#include "framework/core/KQSpriteImageView.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <typeinfo>
#include <vector>

#include "engine/nodes/Scale9Sprite.h"
#include "framework/core/KQButton.h"
#include "tests/framework/core/KQNodeFixture.h"

namespace {

using engine::Color3B;
using engine::Color4B;
using engine::Rect;
using engine::Size;
using engine::Vec2;
using enginetest::colorNear;

// Each test runs on its own set of small pictures, written before it starts. Sizes and colours
// differ from file to file, so a content size or a single pixel is enough to tell which picture a
// view is showing.
class KQSpriteImageViewTest : public kqtest::KQNodeFixture {
protected:
    void SetUp() override {
        KQNodeFixture::SetUp();
        // A skip or fatal failure inside the base SetUp only returns from that function, so it has
        // to be checked again here before files are written into a fixture that isn't ready.
        if (IsSkipped() || HasFatalFailure()) return;
        png("wide.png", 100, 50, Color4B::WHITE);
        png("small.png", 10, 10, Color4B::BLUE);
        // Neither side matches small.png, so a swap to the pressed picture shows up in the content
        // size alone.
        png("small_press.png", 12, 6, Color4B::GREEN);
        // 8 x 8: a red border two pixels wide around a green centre.
        std::vector<Color4B> framed;
        for (int y = 0; y < 8; ++y)
            for (int x = 0; x < 8; ++x)
                framed.push_back(x < 2 || x > 5 || y < 2 || y > 5 ? Color4B::RED : Color4B::GREEN);
        ASSERT_TRUE(enginetest::writeTestPng(writablePath() + "framed.png", 8, 8, framed));
    }

    // With the anchor at zero, the view's position is its lower left corner, so pixel coordinates
    // can be worked out directly: a 10 x 10 picture at (4, 4) covers pixels 4 to 13. The view is
    // returned so that a create call can be wrapped in place.
    KQSpriteImageView* placed(KQSpriteImageView* view) {
        view->setAnchorPoint(Vec2::ZERO);
        scene()->addChild(view);
        return view;
    }
};

TEST_F(KQSpriteImageViewTest, ThePictureIsANineSliceSpriteInTheProtectedNodeNotTheViewsTexture) {
    KQSpriteImageView* view = KQSpriteImageView::create("small.png", true);
    ASSERT_NE(view, nullptr);
    // The view is a sprite itself, but its own texture stays empty; otherwise the picture could be
    // drawn twice, once by the view and once by the nine-slice child.
    EXPECT_EQ(view->getTexture(), nullptr);
    engine::Scale9Sprite* picture = view->getScale9Sprite();
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->getParent(), view->getProtectedNode());
    EXPECT_EQ(picture->getAnchorPoint(), Vec2::ZERO);
    EXPECT_EQ(view->getContentSize(), Size(10, 10));
    EXPECT_EQ(view->getSpriteFileName(), "small.png");
    EXPECT_EQ(view->getKeptSize(), Size()) << "a size from a file is not kept";
    EXPECT_EQ(KQBase::nodeKQInstanceType(view), KQBase::kSprite);

    placed(view)->setPosition(4, 4);
    view->setColor(Color3B(255, 255, 0));
    frame();
    EXPECT_TRUE(colorNear(pixelAt(8, 8), Color4B::BLACK))
        << "blue tinted yellow: the view's colour reaches it";
    // Black is also what a spot without any picture shows, so the tinted check alone would pass
    // with nothing drawn. Going back to white proves that the blue picture really is at that
    // pixel.
    view->setColor(Color3B::WHITE);
    frame();
    EXPECT_TRUE(colorNear(pixelAt(8, 8), Color4B::BLUE));
}

// One combination of the two switches, with the sizes expected after a picture of another size
// replaces the first. Keeping decides whose size wins; nine-slice drawing decides whether the
// picture is resized or scaled to reach it.
struct FitCase {
    const char* name;
    bool keep;
    bool scale9;
    Size given;         // through setContentSize after the first picture
    Size afterSwap;     // the view's size after swapping to small_press.png (12 x 6)
    Size pictureSize;   // the nine-slice sprite's content size then
    // Wanted size divided by the picture's own size when plain scaling has to fit it, otherwise 1.
    Vec2 pictureScale;  // and its scale
};
// googletest finds this overload by argument lookup and prints the case by name in failure
// messages instead of dumping its bytes.
void PrintTo(const FitCase& c, std::ostream* os) {
    *os << c.name;
}

class KQSpriteImageViewFitTest : public KQSpriteImageViewTest,
                                 public ::testing::WithParamInterface<FitCase> {};

TEST_P(KQSpriteImageViewFitTest, NewPicturesFitTheKeptSizeOrBringTheirOwn) {
    const FitCase& c = GetParam();
    KQSpriteImageView* view = KQSpriteImageView::create();
    // Both switches are set while the view is still empty, so this also checks that they survive
    // the first initWithFile.
    view->keepContentSize(c.keep);
    view->setScale9Enabled(c.scale9);
    view->initWithFile("small.png", true);
    // With keeping on, this becomes the kept size, because the 10 x 10 that came from the file
    // doesn't count as one. With keeping off, it lasts only until the next picture arrives.
    view->setContentSize(c.given);
    view->setSelectedSpriteSuffix("_press", nullptr, false);
    // Turning the effect on loads the file whose name has the suffix before the extension:
    // small.png becomes small_press.png. This is the swap that the expected values describe.
    view->setEffect(true);
    EXPECT_EQ(view->getSpriteFileName(), "small_press.png");
    EXPECT_EQ(view->getContentSize(), c.afterSwap);
    engine::Scale9Sprite* picture = view->getScale9Sprite();
    EXPECT_EQ(picture->getContentSize(), c.pictureSize);
    EXPECT_FLOAT_EQ(picture->getScaleX(), c.pictureScale.x);
    EXPECT_FLOAT_EQ(picture->getScaleY(), c.pictureScale.y);
}

// For a kept 60 x 30 and a new picture of 12 x 6, nine-slice drawing gives the picture the full 60
// x 30 at scale 1, while plain scaling leaves it at 12 x 6 and scales by 60 / 12 = 5 and 30 / 6 =
// 5. Without keeping, the view shrinks to 12 x 6 and both modes give the same result.
INSTANTIATE_TEST_SUITE_P(
    Sizes, KQSpriteImageViewFitTest,
    ::testing::Values(FitCase{"KeptNineSlice", true, true, {60, 30}, {60, 30}, {60, 30}, {1, 1}},
                      FitCase{"KeptScaled", true, false, {60, 30}, {60, 30}, {12, 6}, {5, 5}},
                      FitCase{"NotKeptNineSlice", false, true, {60, 30}, {12, 6}, {12, 6}, {1, 1}},
                      FitCase{"NotKeptScaled", false, false, {60, 30}, {12, 6}, {12, 6}, {1, 1}}),
    [](const auto& param) { return std::string(param.param.name); });

TEST_F(KQSpriteImageViewTest, AKeptSizeRefusesOtherSizesButRefitsThePicture) {
    KQSpriteImageView* view = KQSpriteImageView::create("wide.png", true);
    view->keepContentSize(true);
    // The view already measures 100 x 50 from its file, yet this first explicit size is accepted
    // and becomes the kept one.
    view->setContentSize(Size(200, 200));
    EXPECT_EQ(view->getKeptSize(), Size(200, 200));
    EXPECT_FLOAT_EQ(view->getScale9Sprite()->getScaleX(), 2) << "natural 100 x 50 scaled into 200 x 200";
    EXPECT_FLOAT_EQ(view->getScale9Sprite()->getScaleY(), 4);

    // The scale is spoiled by hand so that the refit can be seen. Without this, the 4 expected
    // below could simply be left over from the first call.
    view->getScale9Sprite()->setScale(1);
    view->setContentSize(Size(10, 10));
    EXPECT_EQ(view->getContentSize(), Size(200, 200));
    EXPECT_FLOAT_EQ(view->getScale9Sprite()->getScaleY(), 4) << "refitted";

    // Once keeping is off, the next size goes through, so the earlier refusal came from the switch
    // and not from the size.
    view->keepContentSize(false);
    view->setContentSize(Size(50, 50));
    EXPECT_EQ(view->getContentSize(), Size(50, 50));
}

TEST_F(KQSpriteImageViewTest, APictureOfZeroSizeGetsNoScale) {
    KQSpriteImageView* view = KQSpriteImageView::create("missing.png", true);
    ASSERT_NE(view, nullptr) << "an unreadable file still gives a view";
    // Loaded means that loading was carried out, not that there is something to show: it is true
    // here although the picture is empty.
    EXPECT_TRUE(view->isSpriteLoaded());
    EXPECT_EQ(view->getContentSize(), Size());
    // Fitting by plain scaling divides by the picture's size, which would be 30 / 0 here. The
    // scale must stay at 1 instead of becoming infinite.
    view->setContentSize(Size(30, 30));
    EXPECT_EQ(view->getScale9Sprite()->getContentSize(), Size());
    EXPECT_FLOAT_EQ(view->getScale9Sprite()->getScaleX(), 1);
}

TEST_F(KQSpriteImageViewTest, NineSliceDrawingKeepsTheBordersPlainScalingStretchesThem) {
    KQSpriteImageView* view = placed(KQSpriteImageView::create("framed.png", true));
    view->setCapInsets(Rect(2, 2, 4, 4));
    view->setScale9Enabled(true);
    // The 8 x 8 picture is now shown four times as large. As a nine-slice it keeps red in columns
    // 0, 1, 30 and 31 only, and the green centre stretches over columns 2 to 29.
    view->setContentSize(Size(32, 32));
    frame();
    EXPECT_TRUE(colorNear(pixelAt(1, 16), Color4B::RED)) << "the border keeps its two pixels";
    EXPECT_TRUE(colorNear(pixelAt(5, 16), Color4B::GREEN));
    EXPECT_TRUE(colorNear(pixelAt(16, 16), Color4B::GREEN));
    EXPECT_TRUE(colorNear(pixelAt(30, 30), Color4B::RED));

    // The size isn't set again: switching the mode must refit the picture by itself. The two pixel
    // border now covers 2 x 4 = 8 columns, so pixel 5, green a moment ago, turns red, while the
    // middle stays green.
    view->setScale9Enabled(false);
    frame();
    EXPECT_TRUE(colorNear(pixelAt(5, 16), Color4B::RED)) << "the border is scaled four times";
    EXPECT_TRUE(colorNear(pixelAt(16, 16), Color4B::GREEN));
}

TEST_F(KQSpriteImageViewTest, CapInsetsReachTheCurrentPictureAndLaterOnes) {
    KQSpriteImageView* view = KQSpriteImageView::create("framed.png", true);
    view->setCapInsets(Rect(1, 1, 6, 6));
    EXPECT_EQ(view->getScale9Sprite()->getCapInsets(), Rect(1, 1, 6, 6));
    // The insets belong to the view and are handed on unchanged, not converted to the new
    // picture's size: they stay at 1, 1, 6, 6 although it is 10 x 10 instead of 8 x 8.
    view->loadSpriteTexture("small.png", false, true);
    EXPECT_EQ(view->getScale9Sprite()->getCapInsets(), Rect(1, 1, 6, 6));
    EXPECT_EQ(view->getSpriteFileName(), "small.png");
}

TEST_F(KQSpriteImageViewTest, GrayModeTurnsThePictureItselfGray) {
    KQSpriteImageView* view = placed(KQSpriteImageView::create("small.png", true));
    view->setGrayEnabled(true, false);
    EXPECT_EQ(view->getScale9Sprite()->getState(), engine::Scale9Sprite::State::GRAY);
    frame();
    // Pure blue turns into a dark gray because blue weighs little in brightness: with the common
    // weight of 0.114, 255 becomes about 29. The tolerance of 2 leaves room for rounding.
    EXPECT_TRUE(colorNear(pixelAt(5, 5), Color4B(29, 29, 29, 255), 2));
    view->setGrayEnabled(false, false);
    frame();
    EXPECT_TRUE(colorNear(pixelAt(5, 5), Color4B::BLUE));
}

TEST_F(KQSpriteImageViewTest, UnloadingShowsThePlaceholderInThePictureAndLoadingBringsItBack) {
    KQSpriteImageView* view = placed(KQSpriteImageView::create("small.png", true));
    // This replaces the zero anchor set by placed, so that an anchor reset while pictures are
    // swapped would be noticed.
    view->setAnchorPoint(Vec2(0.5f, 0.5f));
    view->unloadSpriteTexture();
    EXPECT_FALSE(view->isSpriteLoaded());
    // No size is kept, so the view takes the placeholder's 4 x 4, just as it would take the size
    // of any other picture.
    EXPECT_EQ(view->getContentSize(), Size(4, 4));
    EXPECT_EQ(view->getAnchorPoint(), Vec2(0.5f, 0.5f));
    EXPECT_EQ(view->getTexture(), nullptr);

    // No file name is passed: the view still remembers small.png after unloading. The checks
    // follow without a frame in between, so the load has to finish inside this call.
    view->loadSpriteTexture(true);
    EXPECT_TRUE(view->isSpriteLoaded()) << "always loaded at once";
    EXPECT_EQ(view->getContentSize(), Size(10, 10));
    EXPECT_EQ(view->getTexture(), nullptr);
}

// A state the view can be in before it gets a new file. Each case leaves something behind, such as
// a scale, a blend function, a tag or the gray state, that must not show up on the new picture.
struct ReinitCase {
    const char* name;
    /// What happens to an empty view in the scene before it is initialised with small.png; returns
    /// the node it took out of the view, if any (kept: it must not be changed by the new picture).
    std::function<engine::Node*(KQSpriteImageView&)> before;
    // Whether a frame is rendered between the preparation and the new file, so that replacing is
    // tried both before and after the old picture has been drawn.
    bool drawnBefore;
};
void PrintTo(const ReinitCase& c, std::ostream* os) {
    *os << c.name;
}

class KQSpriteImageViewReinitTest : public KQSpriteImageViewTest,
                                    public ::testing::WithParamInterface<ReinitCase> {};

TEST_P(KQSpriteImageViewReinitTest, ANewFileGivesANewPictureWhateverTheOldOneWent) {
    const ReinitCase& c = GetParam();
    KQSpriteImageView* view = placed(KQSpriteImageView::create());
    view->setPosition(4, 4);
    // The reference keeps the old picture alive once the view lets go of it; without it, the later
    // checks could read a destroyed node. It also means the new picture can't be given the same
    // address, so comparing the pointers is meaningful.
    const engine::RefPtr<engine::Node> taken = c.before(*view);
    const Vec2 takenPosition = taken ? taken->getPosition() : Vec2::ZERO;
    if (c.drawnBefore) frame();

    ASSERT_TRUE(view->initWithFile("small.png", true));
    engine::Scale9Sprite* picture = view->getScale9Sprite();
    ASSERT_NE(picture, nullptr);
    // Comparing the whole child list also catches an old picture left in the holder next to the
    // new one.
    EXPECT_EQ(view->getProtectedNode()->getChildren(), std::vector<engine::Node*>{picture});
    EXPECT_EQ(picture->getAnchorPoint(), Vec2::ZERO);
    EXPECT_EQ(picture->getPosition(), Vec2::ZERO);
    EXPECT_FLOAT_EQ(picture->getScaleX(), 1);
    EXPECT_FLOAT_EQ(picture->getScaleY(), 1);
    EXPECT_EQ(picture->getTag(), engine::Node::INVALID_TAG);
    EXPECT_EQ(picture->getState(), engine::Scale9Sprite::State::NORMAL);
    EXPECT_EQ(picture->getContentSize(), Size(10, 10));
    EXPECT_EQ(view->getContentSize(), Size(10, 10));
    engine::Texture2D* texture = picture->getSprite()->getTexture();
    ASSERT_NE(texture, nullptr);
    // The right blend function depends on how the loader stored the alpha, so it is derived from
    // the texture. An additive setting from the earlier picture must be gone.
    EXPECT_EQ(picture->getBlendFunc(), texture->hasPremultipliedAlpha()
                                           ? engine::BlendFunc::ALPHA_PREMULTIPLIED
                                           : engine::BlendFunc::ALPHA_NON_PREMULTIPLIED);
    if (taken) {
        EXPECT_NE(taken.get(), picture);
        EXPECT_EQ(taken->getParent(), nullptr) << "the old picture left the view";
        EXPECT_EQ(taken->getPosition(), takenPosition);
    }
    frame();
    // The new picture covers pixels 4 to 13, so 9 lies inside and 15 outside. A leftover 30 x 30
    // picture, or a 10 x 10 one still scaled by 3, would reach pixel 33 and colour the second
    // spot.
    EXPECT_TRUE(colorNear(pixelAt(9, 9), Color4B::BLUE));
    EXPECT_TRUE(colorNear(pixelAt(15, 9), Color4B::BLACK)) << "no more than the new picture";
}

INSTANTIATE_TEST_SUITE_P(
    Views, KQSpriteImageViewReinitTest,
    ::testing::Values(ReinitCase{"JustMade", [](KQSpriteImageView&) -> engine::Node* { return nullptr; },
                                 false},
                      ReinitCase{"ShowingAScaledPicture",
                                 [](KQSpriteImageView& view) -> engine::Node* {
                                     view.initWithFile("wide.png", true);
                                     // This leaves the old picture with uneven scales, 30 / 100 =
                                     // 0.3 across and 30 / 50 = 0.6 up, where the new one must
                                     // start at 1.
                                     view.setContentSize(Size(30, 30));
                                     view.setBlendFunc(engine::BlendFunc::ADDITIVE);
                                     return nullptr;
                                 },
                                 true},
                      ReinitCase{"ShowingAnUnreadableFile",
                                 [](KQSpriteImageView& view) -> engine::Node* {
                                     view.initWithFile("missing.png", true);
                                     return nullptr;
                                 },
                                 true},
                      ReinitCase{"Gray",
                                 [](KQSpriteImageView& view) -> engine::Node* {
                                     view.initWithFile("wide.png", true);
                                     view.setGrayEnabled(true, false);
                                     return nullptr;
                                 },
                                 true},
                      ReinitCase{"PictureMovedAndTagged",
                                 [](KQSpriteImageView& view) -> engine::Node* {
                                     // Even a view without a file has a picture node, and callers
                                     // can hold on to it and change it.
                                     engine::Scale9Sprite* picture = view.getScale9Sprite();
                                     picture->setPosition(5, 5);
                                     picture->setTag(7);
                                     return picture;
                                 },
                                 false},
                      ReinitCase{"PictureScaledThroughTheHolder",
                                 [](KQSpriteImageView& view) -> engine::Node* {
                                     // This reaches the same node through the child list and not
                                     // through getScale9Sprite, so replacing it can't depend on
                                     // the getter having been called. Calling front needs the node
                                     // to be there already.
                                     engine::Node* picture = view.getProtectedNode()->getChildren().front();
                                     picture->setScale(3);
                                     return picture;
                                 },
                                 true}),
    [](const auto& param) { return std::string(param.param.name); });

TEST_F(KQSpriteImageViewTest, InitialisedAgainWithTheNameItKeepsItShowsThatFile) {
    png("a_picture_whose_name_is_long.png", 6, 4, Color4B::RED);
    // A short and a long name are tried because std::string commonly stores short text inside the
    // object and long text on the heap, so an overwritten or freed name can go wrong in different
    // ways.
    for (const char* file : {"small.png", "a_picture_whose_name_is_long.png"}) {
        SCOPED_TRACE(file);
        KQSpriteImageView* view = KQSpriteImageView::create("wide.png", true);
        view->setSpriteFileName(file);
        // The argument is the view's own stored name. If the getter returns a reference, an init
        // that clears or replaces that name before it has finished reading would lose the file it
        // was asked for.
        ASSERT_TRUE(view->initWithFile(view->getSpriteFileName(), true));
        EXPECT_EQ(view->getSpriteFileName(), file);
        // A freshly made sprite supplies the expected size, 10 x 10 or 6 x 4. Either one differs
        // from the 100 x 50 of wide.png, so a picture that wasn't replaced is caught.
        EXPECT_EQ(view->getScale9Sprite()->getOriginalSize(), KQSprite::create(file, true)->getContentSize());

        KQSprite* sprite = KQSprite::create("wide.png", true);
        sprite->setSpriteFileName(file);
        ASSERT_TRUE(sprite->initWithFile(sprite->getSpriteFileName(), true));
        EXPECT_EQ(sprite->getSpriteFileName(), file);
        EXPECT_EQ(sprite->getContentSize(), KQSprite::create(file, true)->getContentSize());
    }
}

TEST_F(KQSpriteImageViewTest, TheBlendFunctionGoesToThePicture) {
    KQSpriteImageView* view = KQSpriteImageView::create("small.png", true);
    // The qualified call bypasses any override and reads the value stored in the sprite base,
    // which must stay as it was while the picture's value changes.
    const engine::BlendFunc own = view->engine::Sprite::getBlendFunc();
    view->setBlendFunc(engine::BlendFunc::ADDITIVE);
    EXPECT_EQ(view->getScale9Sprite()->getBlendFunc(), engine::BlendFunc::ADDITIVE);
    EXPECT_EQ(view->engine::Sprite::getBlendFunc(), own);
}

TEST_F(KQSpriteImageViewTest, ClonesAreImageViewsWithThePictureSizeAndLook) {
    KQButton* source = KQButton::create("small.png");
    source->setContentSize(Size(40, 20));
    source->setCapInsets(Rect(1, 1, 2, 2));
    source->setScale9Enabled(true);
    source->setColor(Color3B(10, 20, 30));
    source->setOpacity(90);
    source->setBlendFunc(engine::BlendFunc::ADDITIVE);
    source->setTitle("title");
    source->addChild(KQSprite::create("small.png", true), 0, 5);

    auto* copy = dynamic_cast<KQSpriteImageView*>(source->clone(true, false));
    ASSERT_NE(copy, nullptr);
    // The dynamic_cast above also accepts derived classes, so only typeid can show that the copy
    // is exactly an image view.
    EXPECT_EQ(typeid(*copy), typeid(KQSpriteImageView)) << "a button's clone is a plain image view";
    EXPECT_TRUE(copy->isSpriteLoaded());
    EXPECT_EQ(copy->getSpriteFileName(), "small.png");
    EXPECT_EQ(copy->getContentSize(), Size(40, 20));
    EXPECT_TRUE(copy->isKeepContentSize());
    EXPECT_EQ(copy->getCapInsets(), Rect(1, 1, 2, 2));
    EXPECT_TRUE(copy->isScale9Enabled());
    // With nine-slice drawing on, the picture takes on the 40 x 20 itself, which shows that the
    // copied size and mode were applied and not merely stored.
    EXPECT_EQ(copy->getScale9Sprite()->getContentSize(), Size(40, 20));
    EXPECT_EQ(copy->getColor(), Color3B(10, 20, 30));
    EXPECT_EQ(copy->getOpacity(), 90);
    EXPECT_EQ(copy->getScale9Sprite()->getBlendFunc(), engine::BlendFunc::ADDITIVE);
    EXPECT_NE(copy->getChildByTag(5), nullptr);
    EXPECT_EQ(copy->getProtectedNode()->getChildrenCount(), 1u) << "only the picture: no title";

    KQSpriteImageView* lazy = KQSpriteImageView::create("small.png", true);
    lazy->setContentSize(Size(30, 30));
    // The size is set before unloading so that the copy has to carry it over from a view that is
    // showing only its placeholder.
    lazy->unloadSpriteTexture();
    auto* lazyCopy = dynamic_cast<KQSpriteImageView*>(lazy->clone(false, false));
    EXPECT_FALSE(lazyCopy->isSpriteLoaded());
    EXPECT_EQ(lazyCopy->getSpriteFileName(), "small.png");
    EXPECT_EQ(lazyCopy->getKeptSize(), Size(30, 30));
    lazyCopy->loadSpriteTexture(false);
    // The original size is that of the real file and not the placeholder's 4 x 4, so the copy can
    // load later from the name it was given.
    EXPECT_EQ(lazyCopy->getScale9Sprite()->getOriginalSize(), Size(10, 10));
}

}  // namespace
