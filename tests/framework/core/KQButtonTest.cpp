// KQButton: click and idle animations by tag under the virtual clock, touches scripted through the
// dispatcher, the click sound through KQUtils::playEffect, the title and the class-wide defaults.
#include "framework/core/KQButton.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

#include "engine/audio/AudioEngine.h"
#include "engine/nodes/Label.h"
#include "engine/text/FontFreeType.h"
#include "framework/core/KQUtils.h"
#include "tests/engine/audio/TestSounds.h"
#include "tests/framework/core/KQNodeFixture.h"

namespace {

using engine::Color3B;
using engine::Size;
using engine::Vec2;

// Shared fixture for all the tests here. It puts one picture, one sound file and clean audio and
// platform state in place, and its helpers build a button at a known spot and read back which
// sounds and tagged actions are active.
class KQButtonTest : public kqtest::KQNodeFixture {
protected:
    // Audio and platform state are reset before the base fixture starts, so sounds or effect names
    // left by an earlier test cannot be counted in this one.
    void SetUp() override {
        engine::AudioEngine::destroyInstance();
        KQUtils::resetPlatformState();
        KQNodeFixture::SetUp();
        // A skip or fatal failure inside the base SetUp only returns from that function, so it has
        // to be checked here before the scene and the writable path are used.
        if (IsSkipped() || HasFatalFailure()) return;
        // The picture size fixes the numbers used later: a 40 x 20 button has its centre at (20,
        // 10), and at position (10, 10) it covers x 10 to 50 and y 10 to 30.
        png("button.png", 40, 20, engine::Color4B::WHITE);
        engine::FileUtils& files = engine::FileUtils::instance();
        files.createDirectory(writablePath() + "sound");
        // The sound has to last long enough to be still listed when a test looks, because one test
        // expects two overlapping plays of it.
        ASSERT_TRUE(
            files.writeDataToFile(enginetest::makeWavOfLength(5), writablePath() + "sound/click.wav"));
        // Buttons refer to the sound by the name "click", while playing() reports the path
        // registered here.
        KQUtils::addEffect("click", "sound/click.wav");
    }
    // The defaults belong to the class and outlive each button, so they are put back here;
    // otherwise a test that changes them would alter the buttons of the tests after it. The base
    // fixture goes last, mirroring SetUp.
    void TearDown() override {
        KQButton::setDefaultClickAniType(KQButton::kClickAniNone);
        KQButton::setDefaultNormalAniType(KQButton::kNormalAniNone);
        KQButton::setDefaultClickSoundName("");
        KQUtils::resetPlatformState();
        engine::AudioEngine::destroyInstance();
        KQNodeFixture::TearDown();
    }

    /// A 40 x 20 button with its lower-left corner at (10, 10), in the scene.
    KQButton* button(KQButton::ClickAniType click, KQButton::NormalAniType idle = KQButton::kNormalAniNone) {
        // The anchor is moved to the corner so that the position is the lower-left corner. Both
        // animation types are set before addChild, so the button enters the scene already
        // configured and an idle animation runs from that moment.
        KQButton* b = KQButton::create("button.png");
        b->setAnchorPoint(Vec2::ZERO);
        b->setPosition(10, 10);
        b->setClickAniType(click);
        b->setNormalAniType(idle);
        scene()->addChild(b);
        return b;
    }
    /// The files of the sounds playing now.
    std::vector<std::string> playing() const {
        engine::AudioEngine* audio = engine::AudioEngine::getInstance();
        std::vector<std::string> files;
        for (int id : audio->getIds()) files.push_back(audio->getFile(id));
        return files;
    }
    // The tests tell animations apart by tag alone: an action that has finished or been stopped is
    // no longer found under its tag, which makes this false.
    static bool running(KQButton* b, int tag) { return b->getActionByTag(tag) != nullptr; }
};

// With the button over x 10 to 50 and y 10 to 30, the first point lies on it and the second is 20
// above its top edge. Moving the button or resizing the picture means choosing these again.
const Vec2 kInside(20, 20), kOutside(20, 50);

// ---- click animation 1

TEST_F(KQButtonTest, AClickBouncesPlaysTheSoundAndSwallowsClicksUntilTheBounceEnds) {
    KQButton* b = button(KQButton::kClickAniBounce);
    b->setClickSoundName("click");
    int clicks = 0;
    b->setOnClick([&](engine::Node*, KQTouchEvent*) { ++clicks; });

    tap(kInside);
    EXPECT_EQ(clicks, 1);
    EXPECT_TRUE(running(b, KQButton::kTagClickBounce));
    EXPECT_EQ(playing(), std::vector<std::string>{"sound/click.wav"});

    // Halfway through the 0.6 s bounce, so the second tap arrives while the first bounce still
    // runs.
    advanceSeconds(0.3);
    tap(kInside);
    EXPECT_EQ(clicks, 1) << "swallowed during the bounce";
    EXPECT_EQ(playing().size(), 1u) << "no sound either";

    // Sampling starts 0.3 s into the bounce, after its higher peaks. A bounce restarted by the
    // second tap would go through those again and push the maximum above 1.1, so this also shows
    // that the swallowed tap left the animation alone.
    float largest = 0;
    for (int i = 0; i < 30; ++i) {
        frame();
        largest = std::max(largest, b->getScale());
    }
    EXPECT_FALSE(running(b, KQButton::kTagClickBounce)) << "0.6 s of steps";
    EXPECT_FLOAT_EQ(b->getScale(), 1);
    EXPECT_NEAR(largest, 1.1f, 0.02f) << "the third peak, of the bounce started by the first click";

    tap(kInside);
    EXPECT_EQ(clicks, 2);
    // The first play is still listed, so the accepted click brings the count to two.
    EXPECT_EQ(playing().size(), 2u);
}

TEST_F(KQButtonTest, BouncesScaleFromTheScaleSavedWhenTheButtonEntered) {
    KQButton* b = KQButton::create("button.png");
    // The scale must be set before addChild, since entering the scene is when it is saved; that is
    // why the button() helper is not used here.
    b->setScale(2);
    scene()->addChild(b);
    EXPECT_FLOAT_EQ(b->getSavedScale(), 2);
    ASSERT_TRUE(b->playClickAniScale());
    EXPECT_FALSE(b->playClickAniScale()) << "one bounce at a time";
    float largest = 0;
    for (int i = 0; i < 40; ++i) {
        frame();
        largest = std::max(largest, b->getScale());
    }
    // The highest peak is 1.2 times the saved scale: 1.2 x 2 = 2.4. The maximum is taken once per
    // frame and can fall slightly beside the true peak, hence the tolerance.
    EXPECT_NEAR(largest, 2.4f, 0.03f);
    EXPECT_FLOAT_EQ(b->getScale(), 2);
}

// ---- click animation 2

TEST_F(KQButtonTest, PressAndReleaseInsideSquashesBouncesClicksAndResumesTheIdleAnimation) {
    KQButton* b = button(KQButton::kClickAniPress, KQButton::kNormalAniBreathe);
    EXPECT_TRUE(b->isMoveAble()) << "moves must arrive";
    EXPECT_TRUE(running(b, KQButton::kTagNormalAni));
    int clicks = 0;
    b->setOnClick([&](engine::Node*, KQTouchEvent*) { ++clicks; });

    // The press stops the idle animation at once, so the two do not both drive the scale.
    touches.touchBegan(1, kInside);
    EXPECT_TRUE(running(b, KQButton::kTagPressSquash));
    EXPECT_FALSE(running(b, KQButton::kTagNormalAni));
    // Enough frames for the squash to finish, leaving the button wider (1.1) and flatter (0.8)
    // until the touch moves out or ends.
    advance(7);
    EXPECT_NEAR(b->getScaleX(), 1.1f, 1e-3f);
    EXPECT_NEAR(b->getScaleY(), 0.8f, 1e-3f);

    // The click is reported during the release itself, without waiting for the bounce that starts
    // with it.
    touches.touchEnded(1, kInside);
    EXPECT_EQ(clicks, 1);
    EXPECT_TRUE(running(b, KQButton::kTagReleaseBounce));
    // Just past the 0.54 s bounce: the idle animation comes back when the bounce ends, not when
    // the finger lifts.
    advanceSeconds(0.55);
    EXPECT_FALSE(running(b, KQButton::kTagReleaseBounce)) << "0.54 s of steps";
    EXPECT_TRUE(running(b, KQButton::kTagNormalAni));
}

TEST_F(KQButtonTest, DraggingOutBouncesOnceReleasingOutsideAddsNothingAndTheButtonStays) {
    KQButton* b = button(KQButton::kClickAniPress, KQButton::kNormalAniBreathe);
    int clicks = 0;
    b->setOnClick([&](engine::Node*, KQTouchEvent*) { ++clicks; });
    touches.touchBegan(1, kInside);
    advance(7);
    touches.touchMoved(1, kOutside);
    EXPECT_TRUE(running(b, KQButton::kTagReleaseBounce)) << "the leave bounce";
    // The finger was already outside, so this second move crosses no edge. It is there to show
    // that receiving moves does not drag the button along.
    touches.touchMoved(1, kOutside + Vec2(5, 5));
    EXPECT_EQ(b->getPosition(), Vec2(10, 10)) << "the button never follows the finger";
    // Longer than the 0.54 s bounce, so the scale is back at 1 before the release and a second
    // bounce would be noticed.
    advanceSeconds(0.7);
    EXPECT_FALSE(running(b, KQButton::kTagReleaseBounce));
    EXPECT_FLOAT_EQ(b->getScaleX(), 1);
    EXPECT_FLOAT_EQ(b->getScaleY(), 1);

    // A release outside is no click and starts no bounce, so nothing brings the idle animation
    // back, even a second later.
    touches.touchEnded(1, kOutside);
    EXPECT_FALSE(running(b, KQButton::kTagReleaseBounce)) << "no release bounce outside";
    advanceSeconds(1);
    EXPECT_FALSE(running(b, KQButton::kTagNormalAni)) << "the idle animation stays stopped";
    EXPECT_EQ(clicks, 0);
}

TEST_F(KQButtonTest, ComingBackInsideSquashesAgainAndTheReleaseBounces) {
    KQButton* b = button(KQButton::kClickAniPress);
    touches.touchBegan(1, kInside);
    // The finger leaves before any frame has run, so the squash has only just begun when the leave
    // bounce is started.
    touches.touchMoved(1, kOutside);
    advance(10);  // the squash is over, the leave bounce runs
    EXPECT_FALSE(running(b, KQButton::kTagPressSquash));
    touches.touchMoved(1, kInside);
    EXPECT_FALSE(running(b, KQButton::kTagReleaseBounce)) << "the leave bounce is stopped";
    EXPECT_TRUE(running(b, KQButton::kTagPressSquash));
    touches.touchEnded(1, kInside);
    EXPECT_TRUE(running(b, KQButton::kTagReleaseBounce));
}

// ---- idle and jump animations

struct IdleCase {
    const char* name;
    KQButton::NormalAniType type;
    double at;   // seconds after entering
    Vec2 scale;  // x and y scale then, for a saved scale of 1
};
// GoogleTest finds this by argument-dependent lookup and prints the case name in failures instead
// of the raw bytes of the struct.
void PrintTo(const IdleCase& c, std::ostream* os) {
    *os << c.name;
}

// The base fixture is not parameterised, so the parameter interface is mixed in beside it.
class KQButtonIdleTest : public KQButtonTest, public ::testing::WithParamInterface<IdleCase> {};

TEST_P(KQButtonIdleTest, RunsForeverUnderItsTagWithItsTimings) {
    const IdleCase& c = GetParam();
    KQButton* b = button(KQButton::kClickAniNone, c.type);
    EXPECT_TRUE(running(b, KQButton::kTagNormalAni));
    // The button entered the scene in the line that made it and no frame has run since, so the
    // case time counts from entering.
    advanceSeconds(c.at);
    EXPECT_NEAR(b->getScaleX(), c.scale.x, 0.01f);
    EXPECT_NEAR(b->getScaleY(), c.scale.y, 0.01f);
    EXPECT_TRUE(running(b, KQButton::kTagNormalAni));
}

// The times follow from each cycle. The bounce waits 5 s and then takes 0.6 s, so 5.1 s into the
// first round matches 5.6 + 5.1 = 10.7 s in the second. Breathing takes 1 s down to 0.8 and 1 s
// back, so 2.5 s is halfway down again, at 0.9. The squash narrows x during the first second, then
// restores x while y shrinks. The lambda turns the case names into test names, which must be
// unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(
    Types, KQButtonIdleTest,
    ::testing::Values(IdleCase{"BounceWaits", KQButton::kNormalAniBounce, 4.9, {1, 1}},
                      IdleCase{"BounceAfterFiveSeconds", KQButton::kNormalAniBounce, 5.1, {1.2f, 1.2f}},
                      IdleCase{"BounceRepeats", KQButton::kNormalAniBounce, 10.7, {1.2f, 1.2f}},
                      IdleCase{"BreatheDown", KQButton::kNormalAniBreathe, 1, {0.8f, 0.8f}},
                      IdleCase{"BreatheUp", KQButton::kNormalAniBreathe, 2, {1, 1}},
                      IdleCase{"BreatheHalfway", KQButton::kNormalAniBreathe, 2.5, {0.9f, 0.9f}},
                      IdleCase{"SquashX", KQButton::kNormalAniSquash, 1, {0.95f, 1}},
                      IdleCase{"SquashY", KQButton::kNormalAniSquash, 2, {1, 0.95f}}),
    [](const auto& param) { return std::string(param.param.name); });

TEST_F(KQButtonTest, IdleTypeChangesStartAtOnceWhileRunningAndNoneRunsNothing) {
    KQButton* b = button(KQButton::kClickAniNone);
    EXPECT_FALSE(running(b, KQButton::kTagNormalAni));
    b->setNormalAniType(KQButton::kNormalAniSquash);
    EXPECT_TRUE(running(b, KQButton::kTagNormalAni));
    b->setNormalAniType(KQButton::kNormalAniNone);
    EXPECT_FALSE(running(b, KQButton::kTagNormalAni));

    // Choosing the press animation turns on move events even for a button already in the scene, as
    // it needs them to notice the finger leaving.
    b->setClickAniType(KQButton::kClickAniPress);
    EXPECT_TRUE(b->isMoveAble());
}

TEST_F(KQButtonTest, TheJumpReplacesTheIdleAnimationAndHopsFiveUp) {
    KQButton* b = button(KQButton::kClickAniNone, KQButton::kNormalAniBreathe);
    b->playJumpAni();
    EXPECT_FALSE(running(b, KQButton::kTagNormalAni));
    EXPECT_TRUE(running(b, KQButton::kTagJump));
    // From the start height of 10 the hop is 5 up at 0.3 s and 5 below at 0.9 s. One hop is thus
    // 1.2 s and three take 3.6 s; the last step ends at 6.5 s, 2.9 s into the rest, with the
    // button back at 10.
    advanceSeconds(0.3);
    EXPECT_NEAR(b->getPositionY(), 15, 1e-3f);
    advanceSeconds(0.6);
    EXPECT_NEAR(b->getPositionY(), 5, 1e-3f);
    advanceSeconds(0.3 + 2.4 + 2.9);
    EXPECT_NEAR(b->getPositionY(), 10, 1e-3f) << "three hops and the rest";
    EXPECT_TRUE(running(b, KQButton::kTagJump));

    ASSERT_TRUE(b->playClickAniScale());
    EXPECT_FALSE(running(b, KQButton::kTagJump)) << "a click bounce stops the jump";
}

// ---- title

TEST_F(KQButtonTest, ATextTitleShowsOnlyWhenNotEmptyAtTheCentre) {
    KQButton* b = button(KQButton::kClickAniNone);
    // The label is made by the first title, so callers have to expect null before that.
    EXPECT_EQ(b->getTitleControl(), nullptr);
    b->setTitle("Play");
    engine::Label* title = b->getTitleControl();
    ASSERT_NE(title, nullptr);
    // The title hangs under the protected node, apart from the children added with addChild, and
    // its order of 1 puts it above the picture.
    EXPECT_EQ(title->getParent(), b->getProtectedNode());
    EXPECT_EQ(title->getLocalZOrder(), 1);
    EXPECT_EQ(title->getPosition(), Vec2(20, 10));
    EXPECT_EQ(title->getString(), "Play");
    EXPECT_TRUE(title->isVisible());
    // An empty title hides the label but keeps it, so the pointer taken above stays valid and the
    // next text shows it again.
    b->setTitle("");
    EXPECT_FALSE(title->isVisible());
    b->setTitle("Go");
    EXPECT_TRUE(title->isVisible());

    // The text, font, size and colour given here take effect only when they create the label. On
    // an existing title all are ignored, so "Go" stays.
    b->setTitle("Other", engine::FontFreeType::getSystemFontFile().c_str(), 30, Color3B::RED);
    EXPECT_EQ(b->getTitleControl(), title) << "an existing title is left as it is";
    EXPECT_EQ(title->getString(), "Go");
    b->setTitleColor(Color3B::GREEN);
    EXPECT_EQ(title->getColor(), Color3B::GREEN);
}

TEST_F(KQButtonTest, FontSizesGoToTheTrueTypeOrTheSystemFontOfTheTitle) {
    const std::string ttf = engine::FontFreeType::getSystemFontFile();
    KQButton* trueType = button(KQButton::kClickAniNone);
    trueType->setTitle("A", ttf.c_str(), 20, Color3B::RED);
    ASSERT_NE(trueType->getTitleControl(), nullptr);
    EXPECT_TRUE(trueType->getTitleControl()->isVisible());
    // The colour passed at creation becomes the label's text colour with full alpha, whereas
    // setTitleColor is checked through the node colour in the test above.
    EXPECT_EQ(trueType->getTitleControl()->getTextColor(), engine::Color4B(255, 0, 0, 255));
    trueType->setTitleFontSize(30);
    EXPECT_FLOAT_EQ(trueType->getTitleControl()->getTTFConfig().fontSize, 30);

    KQButton* system = button(KQButton::kClickAniNone);
    system->setTitleSystemFont("B", "Arial", 18, Color3B::WHITE);
    system->setTitleFontSize(24);
    EXPECT_FLOAT_EQ(system->getTitleControl()->getSystemFontSize(), 24);
    EXPECT_EQ(system->getTitleControl()->getLabelType(), engine::Label::Type::SystemFont);
    // Giving a font file to a system-font title moves the same button over to a TrueType
    // configuration.
    system->setTitleFont(ttf.c_str());
    EXPECT_EQ(system->getTitleControl()->getTTFConfig().fontFilePath, ttf);
}

TEST_F(KQButtonTest, ATitleSetBeforeThePictureStaysWhereItWasAndAboveIt) {
    for (const bool titleFirst : {true, false}) {
        SCOPED_TRACE(titleFirst ? "title first" : "picture first");
        // Made without a picture, the button has no size yet, so a title set now is centred at (0,
        // 0). Loading the picture later gives the button its size but does not move the title.
        KQButton* b = KQButton::create();
        if (titleFirst) b->setTitle("Buy");
        ASSERT_TRUE(b->initWithFile("button.png", true));
        if (!titleFirst) b->setTitle("Buy");
        engine::Node* title = b->getTitleControl();
        engine::Node* picture = b->getScale9Sprite();
        ASSERT_NE(title, nullptr);
        // The child list is compared in order of arrival, not of drawing. With the title first the
        // picture comes after it in the list, and only the local orders 1 and 0 keep the title on
        // top.
        const std::vector<engine::Node*> inArrival = titleFirst ? std::vector<engine::Node*>{title, picture}
                                                                : std::vector<engine::Node*>{picture, title};
        EXPECT_EQ(b->getProtectedNode()->getChildren(), inArrival) << "the new picture arrives last";
        EXPECT_EQ(title->getLocalZOrder(), 1);
        EXPECT_EQ(picture->getLocalZOrder(), 0);
        EXPECT_EQ(title->getPosition(), titleFirst ? Vec2::ZERO : Vec2(20, 10))
            << "centred in the size the button had then";
        EXPECT_EQ(b->getContentSize(), Size(40, 20));
    }
}

// ---- defaults and size

TEST_F(KQButtonTest, DefaultsReachButtonsMadeAfterwards) {
    // This button has to exist before the defaults change: each button takes its copy when
    // created, so later changes must not reach it.
    KQButton* before = KQButton::create("button.png");
    EXPECT_EQ(before->getClickAniType(), KQButton::kClickAniNone);
    EXPECT_EQ(before->getNormalAniType(), KQButton::kNormalAniNone);
    EXPECT_EQ(before->getClickSoundName(), "");
    KQButton::setDefaultClickAniType(KQButton::kClickAniPress);
    KQButton::setDefaultNormalAniType(KQButton::kNormalAniBounce);
    KQButton::setDefaultClickSoundName("click");
    KQButton* after = KQButton::create();
    EXPECT_EQ(after->getClickAniType(), KQButton::kClickAniPress);
    EXPECT_EQ(after->getNormalAniType(), KQButton::kNormalAniBounce);
    EXPECT_EQ(after->getClickSoundName(), "click");
    EXPECT_EQ(before->getClickAniType(), KQButton::kClickAniNone);
}

TEST_F(KQButtonTest, TheGivenSizeSurvivesThePressedPicture) {
    // The pressed picture is 30 x 30, unlike both the normal picture and the size set below, so a
    // button that took its size from either would fail the checks.
    png("button_press.png", 30, 30, engine::Color4B::GREEN);
    KQButton* b = button(KQButton::kClickAniNone);
    b->setContentSize(Size(60, 24));
    // The suffix goes between the name and the extension: "button.png" becomes "button_press.png"
    // while the touch is down.
    b->setSelectedSpriteSuffix("_press", nullptr, false);
    b->setOnClick([](engine::Node*, KQTouchEvent*) {});
    touches.touchBegan(1, kInside);
    EXPECT_EQ(b->getSpriteFileName(), "button_press.png");
    EXPECT_EQ(b->getContentSize(), Size(60, 24));
    touches.touchEnded(1, kInside);
    EXPECT_EQ(b->getSpriteFileName(), "button.png");
    EXPECT_EQ(b->getContentSize(), Size(60, 24));
}

}  // namespace
